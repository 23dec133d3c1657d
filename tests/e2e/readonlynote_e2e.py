"""A note typed on a folder that has just become read-only, then SIGTERM, SIGHUP or the
session's end: the program shows no box, ends with status 0 within 2 s, writes its settings,
keeps the note's text in the user's state folder and says why on standard error.

The folder is a tmpfs, remounted read-only under the running program, in a mount namespace
of the test's own; without the rights for that the test is skipped."""

import ctypes
import os
import signal
import subprocess
import sys
import time

import desktop
import midifiles

CLONE_NEWNS = 0x00020000


def private_mounts():
    """This process and its children get mounts of their own. It must come before any thread
    starts."""
    if os.geteuid() != 0:
        return False
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.unshare(CLONE_NEWNS) != 0:
        return False
    return subprocess.run(["mount", "--make-rprivate", "/"]).returncode == 0


if not private_mounts():
    print("cannot mount a tmpfs of its own (needs root); skipped")
    sys.exit(desktop.SKIP)

from sessionmanager import SessionManager  # noqa: E402  (starts threads)

TWIPS_PER_PIXEL = 15
END_LIMIT_S = 2.0
TYPED = "kept at the end"


def centre(left, top, width, height):
    return ((left + width // 2) // TWIPS_PER_PIXEL, (top + height // 2) // TWIPS_PER_PIXEL)


NOTE_BUTTON = centre(4580, 5640, 705, 375)
NOTE_TEXT = centre(120, 720, 6000, 3120)


def picture(s, window):
    """The pixels of the note's text box."""
    from Xlib import X

    left, top = NOTE_TEXT[0] - 180, NOTE_TEXT[1] - 90
    return s._window(window).get_image(left, top, 360, 180, X.ZPixmap, 0xFFFFFFFF).data


def wait_until_drawn(s, window, before):
    """Waits until the text box shows something new and has stopped changing: the keys typed
    have all been taken."""
    def settled():
        first = picture(s, window)
        time.sleep(0.1)
        return first != before and picture(s, window) == first
    desktop.wait_for("the typed text on the screen", settled, timeout=30)


passed = 0
for how in (signal.SIGTERM, signal.SIGHUP, "session's end"):
    name = how if isinstance(how, str) else how.name
    s = desktop.Session()
    music = os.path.join(s.home.name, "music")
    os.mkdir(music)
    subprocess.run(["mount", "-t", "tmpfs", "-o", "size=4m", "tmpfs", music], check=True)
    manager = None
    try:
        midifiles.tone(os.path.join(music, "Country fair.mid"), 60, ms=60000)
        s.write_settings(f"[Directories]\nLastDir={music}\n[Options]\nConfirmExit=1\n"
                         "Mode=Alpha\n")
        if how == "session's end":
            manager = SessionManager()
            s.env["SESSION_MANAGER"] = manager.address
        program = s.start()
        if manager:
            manager.wait_event("registered")
        window = s.window_of(program)
        s.wait_title(window, desktop.PLAYING + "Country fair.mid", timeout=60)
        s.click(window, *NOTE_BUTTON)
        [notes] = s.wait_window("^Notes$")
        subprocess.run(["mount", "-o", "remount,ro", music], check=True)
        before = picture(s, notes)
        s.click(notes, *NOTE_TEXT)
        s.press(notes, *[{" ": "space"}.get(c, c) for c in TYPED])
        wait_until_drawn(s, notes, before)

        asked = time.monotonic()
        if manager:
            manager.order("end")
        else:
            program.send_signal(how)
        try:
            code = program.wait(timeout=END_LIMIT_S)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"{name}: still running {END_LIMIT_S} s after the request "
                                 f"(boxes: {s.windows('^Error')})")
        took = time.monotonic() - asked
        desktop.check(code == 0, f"{name}: the program ended with {code}")
        lines = s.settings()
        desktop.check("LastDir=" + music in lines and "ConfirmExit=1" in lines,
                      f"{name}: settings {lines}")
        kept = os.path.join(s.env["XDG_STATE_HOME"], "cantivo", "Country fair.nte")
        desktop.check(os.path.exists(kept), f"{name}: no note kept in the state folder")
        with open(kept, "rb") as f:
            text = f.read()
        desktop.check(text == TYPED.encode() + b"\r\n", f"{name}: kept {text!r}")
        said = program.stdout.read().decode("utf-8", "replace")
        desktop.check("Error Saving Note - Permission denied." in said
                      and "Its text is kept in " + kept in said, f"{name}: said {said!r}")
        desktop.check(not os.path.exists(os.path.join(music, "Country fair.nte")),
                      f"{name}: a note was written on the read-only folder")
        print(f"{name}: ended with 0 in {took:.2f} s, the note kept")
        passed += 1
    finally:
        if manager:
            manager.stop()
        subprocess.run(["umount", "-l", music])
        s.finish()
print(f"read-only note end-to-end: {passed} passed, 0 failed")
