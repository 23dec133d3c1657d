"""Copies that share a settings folder always meet, whatever runtime folder each was started
with: for a valid XDG_RUNTIME_DIR paired with one that is unset, relative, empty, too long
for a socket, another user's, open to all or a link, in both orders, exactly one copy runs,
the later one hands its song over, and the running copy's exit leaves no lock behind. The
same when the program's own state folder cannot be trusted (another user planted it, or it
links to another user's folder open to all) or is too deep for a socket."""

import os

import desktop
import midifiles
from desktop import PLAYING

NOBODY = 65534
AS_ROOT = os.geteuid() == 0


def kinds(s):
    """What XDG_RUNTIME_DIR is, by kind."""
    home = s.home.name

    def made(name, mode, owner=None):
        path = os.path.join(home, name)
        os.makedirs(path, exist_ok=True)
        os.chmod(path, mode)
        if owner is not None:
            os.chown(path, owner, owner)
        return path

    found = {
        "valid": lambda: s.runtime,
        "unset": lambda: None,
        "relative": lambda: "runtime",
        "empty": lambda: "",
        "too long": lambda: made("r" * (120 - len(home)), 0o700),
        "open to all": lambda: made("open", 0o777),
        "a link": lambda: (os.symlink(s.runtime, os.path.join(home, "link")) or
                           os.path.join(home, "link")),
    }
    if AS_ROOT:
        found["another user's"] = lambda: made("theirs", 0o700, NOBODY)
    return found


def start_alone(s, env):
    """The first copy, playing the folder's first song."""
    running = s.start(env=env)
    window = s.window_of(running, timeout=60)
    s.wait_title(window, PLAYING + "Aria.mid")
    return running, window


def hands_over(s, running, window, env, what):
    copy = s.start(os.path.join(s.home.name, "songs", "Bolero.mid"), env=env)
    code = copy.wait(timeout=60)
    said = copy.stdout.read().decode(errors="replace")
    desktop.check(code == 0 and "cantivo:" not in said,
                  f"{what}: the later copy ended with {code} and said {said!r}")
    s.wait_title(window, PLAYING + "Bolero.mid", timeout=30)
    desktop.check(running.poll() is None, f"{what}: the running copy ended")
    desktop.check(len(s.windows(desktop.MAIN_WINDOW)) == 1,
                  f"{what}: windows {s.windows(desktop.MAIN_WINDOW)}")
    s.close_window(window)
    desktop.check(running.wait(timeout=30) == 0, f"{what}: the running copy failed")
    left = [f for f in os.listdir(s.config()) if f.endswith(".lock")]
    desktop.check(not left, f"{what}: left in the settings folder: {left}")


def session():
    s = desktop.Session()
    folder = os.path.join(s.home.name, "songs")
    os.mkdir(folder)
    for i, name in enumerate(["Aria.mid", "Bolero.mid"]):
        midifiles.tone(os.path.join(folder, name), 60 + i, ms=60000)
    s.write_settings(f"[Directories]\nLastDir={folder}\n[Options]\nConfirmExit=0\nMode=Alpha\n")
    return s


passed = 0
KINDS = ["unset", "relative", "empty", "too long", "open to all", "a link"]
if AS_ROOT:
    KINDS.append("another user's")
pairs = [(k, "valid") for k in KINDS]
pairs += [(b, a) for a, b in pairs]
for first, later in pairs:
    s = session()
    try:
        what = f"{first}, then {later}"
        made = kinds(s)
        first_env = {"XDG_RUNTIME_DIR": made[first]()}
        later_env = {"XDG_RUNTIME_DIR": made[later]()}
        running, window = start_alone(s, first_env)
        hands_over(s, running, window, later_env, what)
        passed += 1
    finally:
        s.finish()


# State folders that cannot hold the socket, with no runtime folder: both copies have the same
# environment, and neither may run beside the other.
def planted(s):
    state = s.env["XDG_STATE_HOME"]
    os.makedirs(os.path.join(state, "cantivo", "link"))
    os.chmod(state, 0o777)
    for path in (os.path.join(state, "cantivo"), os.path.join(state, "cantivo", "link")):
        os.chown(path, NOBODY, NOBODY)
    return {}


def linked(s):
    state = s.env["XDG_STATE_HOME"]
    theirs = os.path.join(s.home.name, "theirs")
    os.makedirs(theirs)
    os.chmod(theirs, 0o777)
    os.chown(theirs, NOBODY, NOBODY)
    os.makedirs(state)
    os.symlink(theirs, os.path.join(state, "cantivo"))
    return {}


def deep(s):
    state = os.path.join(s.home.name, "s" * (147 - len(s.home.name) - 40))
    return {"XDG_STATE_HOME": state}


states = {"a deep state folder": deep}
if AS_ROOT:
    states.update({"another user's folders in a state folder open to all": planted,
                   "a link to another user's folder open to all": linked})
for what, make in states.items():
    s = session()
    try:
        env = {"XDG_RUNTIME_DIR": None, **make(s)}
        running, window = start_alone(s, env)
        hands_over(s, running, window, env, what)
        out = running.stdout.read().decode(errors="replace")
        desktop.check("without looking" not in out, f"{what}: the running copy said {out!r}")
        passed += 1
    finally:
        s.finish()
print(f"runtime folders end-to-end: {passed} passed, 0 failed")
