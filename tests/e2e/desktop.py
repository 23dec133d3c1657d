"""Helpers for end-to-end tests: the real program on the private X server that
scripts/headless-desktop.sh starts, driven with xdotool and python3-xlib."""

import os
import subprocess
import sys
import tempfile
import time

SKIP = 77
# The main window's title: "Cantivo", or "Cantivo - " and what it plays.
MAIN_WINDOW = "^Cantivo($| - )"


def require_desktop():
    display = os.environ.get("CANTIVO_E2E_DISPLAY")
    if not display:
        print("no headless desktop (run through scripts/test.sh); skipped")
        sys.exit(SKIP)
    return display


def program():
    return os.environ["CANTIVO_BIN"]


class Session:
    """A fresh user: own configuration and state folders, the test display."""

    def __init__(self):
        self.display = require_desktop()
        self.home = tempfile.TemporaryDirectory()
        self.env = dict(os.environ)
        self.env.update(
            DISPLAY=self.display,
            XDG_CONFIG_HOME=os.path.join(self.home.name, "config"),
            XDG_STATE_HOME=os.path.join(self.home.name, "state"),
            HOME=self.home.name,
            QT_QPA_PLATFORM="xcb",
        )
        self.env.pop("CANTIVO_APP_DIR", None)
        self.processes = []
        # Without quick tips at start-up, whose window would stand over the main window. A test
        # of the tips sets this, and the program then copies the shipped tips.
        self.tips_at_start = False

    def config(self):
        """The program's folder of the user's files."""
        return os.path.join(self.env["XDG_CONFIG_HOME"], "cantivo")

    def tips_file(self):
        return os.path.join(self.config(), "QUICKTIP.INI")

    def start(self, *args, cwd=None):
        if not self.tips_at_start and not os.path.exists(self.tips_file()):
            os.makedirs(self.config(), exist_ok=True)
            with open(self.tips_file(), "wb") as f:
                f.write(b"[TIP]\r\nSTART=F\r\n")
        p = subprocess.Popen([program(), *args], env=self.env, cwd=cwd or self.home.name,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        self.processes.append(p)
        return p

    def xdotool(self, *args, check=False):
        r = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True)
        if check and r.returncode != 0:
            raise RuntimeError(f"xdotool {args}: {r.stderr}")
        return r.stdout.strip()

    def press(self, window, *keys):
        """Gives the window the keyboard focus and types keys, as a user would."""
        self.xdotool("windowactivate", "--sync", window)
        self.xdotool("windowfocus", "--sync", window)
        time.sleep(0.1)
        self.xdotool("key", "--delay", "100", *keys)

    def click(self, window, x, y):
        """A left click at (x, y) pixels of the window's client area, raised above the others."""
        self.xdotool("windowraise", window, check=True)
        self.xdotool("mousemove", "--window", window, str(x), str(y), check=True)
        self.xdotool("click", "1", check=True)

    def windows(self, name):
        out = self.xdotool("search", "--onlyvisible", "--name", name)
        return [w for w in out.split() if w]

    def wait_window(self, name, timeout=20.0):
        end = time.time() + timeout
        while time.time() < end:
            found = self.windows(name)
            if found:
                return found
            time.sleep(0.1)
        raise AssertionError(f"no window named {name!r} within {timeout} s")

    def geometry(self, window):
        out = self.xdotool("getwindowgeometry", "--shell", window)
        values = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def close_window(self, window):
        """Asks a window to close as a window manager's close box does."""
        from Xlib import X, display, protocol

        d = display.Display(self.display)
        w = d.create_resource_object("window", int(window))
        wm_protocols = d.intern_atom("WM_PROTOCOLS")
        wm_delete = d.intern_atom("WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(window=w, client_type=wm_protocols,
                                             data=(32, [wm_delete, X.CurrentTime, 0, 0, 0]))
        w.send_event(event, event_mask=X.NoEventMask)
        # A round trip before the connection closes: under load the server may otherwise drop
        # the message.
        d.sync()
        d.close()

    def finish(self):
        for p in self.processes:
            if p.poll() is None:
                p.kill()
                p.wait()
        self.home.cleanup()


def wait_for(condition, what, timeout=20.0):
    end = time.time() + timeout
    while time.time() < end:
        if condition():
            return
        time.sleep(0.05)
    raise AssertionError(f"{what} within {timeout} s")


def check(condition, message):
    if not condition:
        raise AssertionError(message)
