"""The tray host of the headless desktop and the program's icon docked in it. The icon is
found as `xwininfo -root -tree` shows it, a window of the program's class inside the tray
host's window. A test that ends or restarts the tray host touches only the one that its own
desktop started: the pid that scripts/headless-desktop.sh keeps in $XDG_RUNTIME_DIR/trayer.pid,
checked to be a trayer of this user on this display (or, without that file, the trayer of
this user whose display is this one)."""

import os
import re
import signal
import subprocess
import time

import desktop

TRAYER = ["trayer", "--edge", "top", "--align", "right", "--widthtype", "pixel", "--width",
          "200", "--height", "24"]
# A window of the tree: indent, id, (class names), size, place in its parent, place on screen.
LINE = re.compile(r"^(\s*)(0x[0-9a-f]+) .*?\((.*?)\)\s+(\d+)x(\d+)\+-?\d+\+-?\d+"
                  r"\s+\+(-?\d+)\+(-?\d+)")


def pid_file():
    return os.path.join(os.environ["XDG_RUNTIME_DIR"], "trayer.pid")


def _is_our_trayer(pid, display):
    try:
        if os.stat(f"/proc/{pid}").st_uid != os.getuid():
            return False
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            if os.path.basename(f.read().split(b"\0")[0]) != b"trayer":
                return False
        with open(f"/proc/{pid}/environ", "rb") as f:
            return f"DISPLAY={display}".encode() in f.read().split(b"\0")
    except OSError:
        return False


def host_pid(display):
    """The pid of the tray host on this display, started by this user's desktop."""
    if os.path.exists(pid_file()):
        with open(pid_file()) as f:
            pid = int(f.read().strip())
        desktop.check(_is_our_trayer(pid, display),
                      f"pid {pid} of {pid_file()} is not a trayer on {display}")
        return pid
    found = [int(p) for p in os.listdir("/proc") if p.isdigit() and _is_our_trayer(p, display)]
    desktop.check(len(found) == 1, f"trayers of this user on {display}: {found}")
    return found[0]


def _gone(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().split(")")[-1].split()[0] == "Z"
    except OSError:
        return True


def stop_host(s):
    pid = host_pid(s.display)
    os.kill(pid, signal.SIGTERM)
    desktop.wait_for(f"the tray host {pid} to end", lambda: _gone(pid))


def start_host(s):
    """A tray host as the headless desktop starts one; stop_headless_desktop ends it."""
    env = dict(os.environ, DISPLAY=s.display)
    host = subprocess.Popen(TRAYER, env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, start_new_session=True)
    with open(pid_file(), "w") as f:
        f.write(f"{host.pid}\n")


def icon(s):
    """The program's icon docked in the tray host, as (window id, x, y, width, height) on the
    screen, or None."""
    tree = subprocess.run(["xwininfo", "-root", "-tree"], env=s.env, capture_output=True,
                          text=True).stdout.splitlines()
    host_indent = None
    for line in tree:
        m = LINE.match(line)
        if not m:
            continue
        indent, window, names = len(m.group(1)), m.group(2), m.group(3)
        if host_indent is not None and indent <= host_indent:
            host_indent = None
        if host_indent is None:
            if names.endswith('"trayer"'):
                host_indent = indent
            continue
        if names == '"cantivo" "cantivo"':
            width, height, x, y = (int(m.group(i)) for i in (4, 5, 6, 7))
            return str(int(window, 16)), x, y, width, height
    return None


def wait_icon(s, other_than=None):
    """The docked icon, once there is one: a new one when other_than is the old one."""
    def docked():
        found = icon(s)
        if not found or (other_than is not None and found[0] == other_than[0]):
            return None
        return found if found[0] in s.windows("") else None

    return desktop.wait_for("the icon docked in the tray host", docked)


# Qt's double-click time: a second press sooner makes a double click, and Qt's icon reports
# none for the right button.
DOUBLE_CLICK_S = 0.4
_last_press = {}


def click(s, at, button=1, pace=True):
    """A click with that button on the middle of the icon: a click of its own, unless it is
    the second click of a double click."""
    from Xlib import X
    from Xlib.ext import xtest

    if pace:
        # A user's pace between separate clicks, not a wait for a result.
        time.sleep(max(0.0, _last_press.get(button, 0.0) + DOUBLE_CLICK_S + 0.05 - time.time()))
    _last_press[button] = time.time()
    # Where the tray host has put the icon by now.
    x, y, width, height = s.geometry(at[0])
    xtest.fake_input(s.x, X.MotionNotify, x=x + width // 2, y=y + height // 2)
    s.x.sync()
    xtest.fake_input(s.x, X.ButtonPress, button)
    s.x.sync()
    xtest.fake_input(s.x, X.ButtonRelease, button)
    s.x.sync()


def double_click(s, at):
    click(s, at)
    time.sleep(0.1)  # a user's double click, not a wait for a result
    click(s, at, pace=False)


def key(s, name):
    """A key as the user types it; an open menu has the keyboard."""
    from Xlib import X
    from Xlib.ext import xtest

    code = s._keycode(name)
    xtest.fake_input(s.x, X.KeyPress, code)
    s.x.sync()
    xtest.fake_input(s.x, X.KeyRelease, code)
    s.x.sync()


def menu(s, before):
    """A menu-sized window of the program that was not on the screen before."""
    from Xlib import error

    for w in s.windows(""):
        if w in before or s.window_class(w) != "cantivo":
            continue
        try:
            _, _, width, height = s.geometry(w)
        except error.XError:  # gone meanwhile
            continue
        if width >= 60 and height >= 150:
            return w
    return None


def grabbed(s):
    """Whether a client holds the pointer, as an open menu does once it takes the mouse and
    the keys."""
    from Xlib import X

    status = s.x.screen().root.grab_pointer(False, 0, X.GrabModeAsync, X.GrabModeAsync, X.NONE,
                                             X.NONE, X.CurrentTime)
    if status == X.GrabSuccess:
        s.x.ungrab_pointer(X.CurrentTime)
    s.x.sync()
    return status == X.AlreadyGrabbed


def wait_menu(s, before):
    """The tray menu that opens, once it has taken the mouse and the keys."""
    window = desktop.wait_for("the tray menu", lambda: menu(s, before))
    desktop.wait_for("the tray menu to take the mouse", lambda: grabbed(s))
    return window


def open_menu(s, at, button=3):
    """Clicks the icon and waits for the tray menu; returns its window."""
    before = set(s.windows(""))
    click(s, at, button)
    return wait_menu(s, before)


def close_menu(s, window):
    key(s, "Escape")
    desktop.wait_for("the tray menu to close", lambda: window not in s.windows(""))


# The menu's last items, counted from its bottom: what Up chooses from a menu just opened.
FROM_BOTTOM = {"Quit Cantivo": 1, "About...": 2, "Hide": 3, "Show": 4}


def choose(s, at, item):
    """Opens the tray menu with a right click and chooses the item with the keys."""
    window = open_menu(s, at)
    for _ in range(FROM_BOTTOM[item]):
        key(s, "Up")
    key(s, "Return")
    desktop.wait_for("the tray menu to close", lambda: window not in s.windows(""))


def stacking(s):
    """The program's viewable top-level windows from the bottom up, by title."""
    from Xlib import X, error

    out = []
    for w in s.x.screen().root.query_tree().children:
        try:
            viewable = w.get_attributes().map_state == X.IsViewable
        except error.XError:
            continue
        if viewable and s.window_class(w.id) == "cantivo":
            out.append(s.title(w.id))
    return out


def focused(s):
    """The title of the window with the keyboard focus, "" when no window has it."""
    focus = s.x.get_input_focus().focus
    return s.title(focus.id) if hasattr(focus, "id") else ""
