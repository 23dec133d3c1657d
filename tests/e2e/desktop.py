"""Helpers for end-to-end tests: the real program on the private X server that
scripts/headless-desktop.sh starts. The helpers keep one X connection for the whole test, as
a window manager does, and finish every request with a round trip (sync) before they go on,
so that nothing they send is still in flight when the test looks at the result."""

import os
import re
import subprocess
import sys
import tempfile
import time

SKIP = 77
PLAYING = "Cantivo - Playing "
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


def wait_for(what, condition, timeout=20.0):
    """Polls condition until it gives a true value, which is returned."""
    end = time.time() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.time() > end:
            raise AssertionError(f"{what} not within {timeout} s")
        time.sleep(0.05)


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def catches(pid, signal_number):
    """Whether the process has its own handler for the signal (its caught-signal mask)."""
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("SigCgt:"):
                    return (int(line.split()[1], 16) >> (signal_number - 1)) & 1 == 1
    except FileNotFoundError:
        pass
    return False


def wait_until_catching(program, signal_number, what, timeout=60.0):
    """Waits until the program catches the signal: it does once it knows it is the copy that
    runs. Before that, a signal ends it at once, as it ends any short command."""
    end = time.time() + timeout
    while not catches(program.pid, signal_number):
        check(program.poll() is None,
              f"{what}: the program ended with {program.returncode} before it caught the signal")
        check(time.time() < end, f"{what}: the signal not caught {timeout} s after the start")
        time.sleep(0.005)


class Session:
    """A fresh user: own home, configuration, state and runtime folders, the test display."""

    def __init__(self):
        self.display = require_desktop()
        self.home = tempfile.TemporaryDirectory()
        self.runtime = os.path.join(self.home.name, "runtime")
        os.mkdir(self.runtime, 0o700)
        self.env = dict(os.environ)
        self.env.update(
            DISPLAY=self.display,
            XDG_CONFIG_HOME=os.path.join(self.home.name, "config"),
            XDG_STATE_HOME=os.path.join(self.home.name, "state"),
            XDG_RUNTIME_DIR=self.runtime,
            HOME=self.home.name,
            QT_QPA_PLATFORM="xcb",
        )
        # The sound server of the desktop lives in the desktop's runtime folder.
        desktop_runtime = os.environ.get("XDG_RUNTIME_DIR")
        if desktop_runtime and "PULSE_SERVER" not in os.environ:
            self.env["PULSE_SERVER"] = "unix:" + os.path.join(desktop_runtime, "pulse", "native")
        self.env.pop("CANTIVO_APP_DIR", None)
        self.processes = []
        # Without quick tips at start-up, whose window would stand over the main window. A test
        # of the tips sets this, and the program then copies the shipped tips.
        self.tips_at_start = False
        self._x = None

    def config(self):
        """The program's folder of the user's files."""
        base = self.env.get("XDG_CONFIG_HOME") or os.path.join(self.home.name, ".config")
        return os.path.join(base, "cantivo")

    def tips_file(self):
        return os.path.join(self.config(), "QUICKTIP.INI")

    # The X connection.

    @property
    def x(self):
        if self._x is None:
            from Xlib import display

            self._x = display.Display(self.display)
            self._x.set_error_handler(lambda *args: None)
        return self._x

    def _window(self, window):
        return self.x.create_resource_object("window", int(window))

    def _atom(self, name):
        return self.x.intern_atom(name)

    def _property(self, w, name, kind):
        prop = w.get_full_property(self._atom(name), kind)
        return prop.value if prop is not None else None

    # Programs.

    def start(self, *args, cwd=None, env=None):
        """The program with args, in cwd (the home folder unless given); env changes the
        session's environment for this process only (None removes a variable)."""
        if not self.tips_at_start and not os.path.exists(self.tips_file()):
            os.makedirs(self.config(), exist_ok=True)
            with open(self.tips_file(), "wb") as f:
                f.write(b"[TIP]\r\nSTART=F\r\n")
        environment = dict(self.env)
        for name, value in (env or {}).items():
            if value is None:
                environment.pop(name, None)
            else:
                environment[name] = value
        p = subprocess.Popen([program(), *args], env=environment, cwd=cwd or self.home.name,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        self.processes.append(p)
        return p

    def write_settings(self, text):
        """The settings file the next start reads; lines end in CR LF."""
        folder = self.config()
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "cantivo.ini"), "wb") as f:
            f.write(text.replace("\n", "\r\n").encode())

    def settings(self):
        path = os.path.join(self.config(), "cantivo.ini")
        with open(path, "rb") as f:
            return f.read().decode().split("\r\n")

    def xdotool(self, *args, check=False):
        r = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True)
        if check and r.returncode != 0:
            raise RuntimeError(f"xdotool {args}: {r.stderr}")
        return r.stdout.strip()

    # Windows.

    def title(self, window):
        from Xlib import error

        try:
            w = self._window(window)
            name = self._property(w, "_NET_WM_NAME", self._atom("UTF8_STRING"))
            if name is None:
                name = self._property(w, "WM_NAME", 0)
        except error.XError:
            return ""
        if isinstance(name, bytes):
            return name.decode("utf-8", "replace")
        return name or ""

    def windows(self, name):
        """The viewable windows whose title matches the pattern name, as decimal ids."""
        from Xlib import X, error

        pattern = re.compile(name)
        found = []
        pending = [self.x.screen().root]
        while pending:
            w = pending.pop()
            try:
                children = w.query_tree().children
                viewable = w.get_attributes().map_state == X.IsViewable
            except error.XError:
                continue
            pending.extend(children)
            if viewable and pattern.search(self.title(w.id)):
                found.append(str(w.id))
        return found

    def pid_of(self, window):
        value = self._property(self._window(window), "_NET_WM_PID", 0)
        return value[0] if value else None

    def window_of(self, process, name="^Cantivo", timeout=20.0):
        """The viewable window of that process whose title matches name."""
        return wait_for(f"a window of process {process.pid}",
                        lambda: next((w for w in self.windows(name)
                                      if self.pid_of(w) == process.pid), None), timeout)

    def wait_window(self, name, timeout=20.0):
        return wait_for(f"a window named {name!r}", lambda: self.windows(name), timeout)

    def wait_gone(self, name, timeout=20.0):
        wait_for(f"no window named {name!r}", lambda: not self.windows(name), timeout)

    def wait_title(self, window, wanted, timeout=20.0):
        """Waits until the window's title is wanted (a string) or passes it (a function)."""
        test = wanted if callable(wanted) else (lambda t: t == wanted)
        return wait_for(f"the title {wanted!r} (now {self.title(window)!r})",
                        lambda: (lambda t: t if test(t) else None)(self.title(window)), timeout)

    def geometry(self, window):
        """The window's place on the screen and its size, in pixels."""
        w = self._window(window)
        g = w.get_geometry()
        origin = self.x.screen().root.translate_coords(w, 0, 0)
        return origin.x, origin.y, g.width, g.height

    def skips_taskbar(self, window):
        states = self._property(self._window(window), "_NET_WM_STATE", 4) or []
        return self._atom("_NET_WM_STATE_SKIP_TASKBAR") in list(states)

    def window_class(self, window):
        value = self._property(self._window(window), "WM_CLASS", 0)
        if isinstance(value, bytes):
            value = value.decode("latin-1")
        return (value or "").split("\0")[0]

    # Input.

    def focus(self, window):
        from Xlib import X

        w = self._window(window)
        self.x.set_input_focus(w, X.RevertToParent, X.CurrentTime)
        self.x.sync()
        wait_for("the keyboard focus", lambda: self.x.get_input_focus().focus.id == w.id)

    def _keycode(self, name):
        from Xlib import XK

        names = {"ctrl": "Control_L", "shift": "Shift_L", "alt": "Alt_L"}
        code = self.x.keysym_to_keycode(XK.string_to_keysym(names.get(name, name)))
        check(code != 0, f"no key {name!r}")
        return code

    def press(self, window, *keys):
        """Gives the window the keyboard focus and types keys ("Return", "ctrl+a"), as a user
        would."""
        from Xlib import X
        from Xlib.ext import xtest

        self.focus(window)
        for key in keys:
            codes = [self._keycode(part) for part in key.split("+")]
            for code in codes:
                xtest.fake_input(self.x, X.KeyPress, code)
                self.x.sync()
            for code in reversed(codes):
                xtest.fake_input(self.x, X.KeyRelease, code)
                self.x.sync()
            time.sleep(0.1)  # a user's pace between keys, not a wait for a result

    def click(self, window, x, y):
        """A left click at x, y inside the window."""
        from Xlib import X
        from Xlib.ext import xtest

        self._window(window).configure(stack_mode=X.Above)
        left, top, _, _ = self.geometry(window)
        xtest.fake_input(self.x, X.MotionNotify, x=left + x, y=top + y)
        self.x.sync()
        xtest.fake_input(self.x, X.ButtonPress, 1)
        self.x.sync()
        xtest.fake_input(self.x, X.ButtonRelease, 1)
        self.x.sync()

    def close_window(self, window):
        """Asks a window to close as a window manager's close box does."""
        from Xlib import X, protocol

        w = self._window(window)
        event = protocol.event.ClientMessage(
            window=w, client_type=self._atom("WM_PROTOCOLS"),
            data=(32, [self._atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        w.send_event(event, event_mask=X.NoEventMask)
        self.x.sync()

    def finish(self):
        for p in self.processes:
            if p.poll() is None:
                p.kill()
                p.wait()
        if self._x is not None:
            self._x.close()
            self._x = None
        self.home.cleanup()


def started_at_once(s, paths):
    """A copy for each path, all held at one barrier and then released together; their
    output goes to a file each. The barrier is a pipe that every copy reads from its standard
    input before it starts: closing its one writing end releases them all."""
    gate, opener = os.pipe()
    copies = []
    try:
        for i, path in enumerate(paths):
            output = os.path.join(s.home.name, f"copy{i}.out")
            with open(output, "wb") as f:
                p = subprocess.Popen(["sh", "-c", 'read go; exec "$@" </dev/null', "sh",
                                      program(), path], stdin=gate, env=s.env,
                                     cwd=s.home.name, stdout=f, stderr=subprocess.STDOUT)
            s.processes.append(p)
            copies.append((p, output))
    finally:
        os.close(gate)
        os.close(opener)
    return copies
