"""A request to end the program that comes early ends it as its own close does, with exit
status 0 and the settings file written: SIGTERM a moment after the start, and SIGTERM, SIGHUP
or the session's end while a start-up error box is open (a broken first song). A checkpoint
of the session leaves the program running. A SIGTERM while a huge settings file is still being
read ends the program without writing the settings it has read only in part."""

import os
import signal
import subprocess
import time

import desktop
import midifiles
from sessionmanager import SessionManager

WRITER_LINE = "'Caution - the order of these entries is important."
# The program's end after a request, on a machine that other tests may load.
END_LIMIT_S = 2.0


def start_user(songs):
    """A fresh user whose settings play the folder of songs (name, bytes) in Alpha order; the
    exit question is on, and no request may ask it."""
    s = desktop.Session()
    folder = os.path.join(s.home.name, "songs")
    os.mkdir(folder)
    for name, data in songs:
        path = os.path.join(folder, name)
        if data is None:
            midifiles.tone(path, 60, ms=60000)
        else:
            with open(path, "wb") as f:
                f.write(data)
    s.write_settings(f"[Directories]\nLastDir={folder}\n[Options]\nConfirmExit=1\nMode=Alpha\n")
    return s, folder


def request(program, how, manager):
    if how == "session's end":
        manager.order("end")
    else:
        program.send_signal(how)


def check_ended(s, program, folder, what, limit=END_LIMIT_S):
    """The program ends with status 0 within limit seconds, its settings written."""
    asked = time.monotonic()
    try:
        code = program.wait(timeout=limit)
    except subprocess.TimeoutExpired:
        raise AssertionError(f"{what}: still running {limit} s after the request")
    took = time.monotonic() - asked
    desktop.check(code == 0, f"{what}: the program ended with {code}")
    lines = s.settings()
    desktop.check(lines[0] == WRITER_LINE and "LastDir=" + folder in lines,
                  f"{what}: settings not written: {lines[:3]}")
    print(f"{what}: ended with 0 in {took:.2f} s")


passed = 0

# A lone SIGTERM in the first seconds once the program catches it, while it starts and loads
# its first song.
for delay in (0.5, 1.0, 2.0, 3.0):
    s, folder = start_user([("Aria.mid", None)])
    try:
        program = s.start()
        what = f"SIGTERM {delay} s after the start"
        desktop.wait_until_catching(program, signal.SIGTERM, what)
        time.sleep(delay)  # the moment of the signal, not a wait for a result
        program.send_signal(signal.SIGTERM)
        check_ended(s, program, folder, what, limit=30)
        passed += 1
    finally:
        s.finish()

# A request while the first song's error box is open.
for how in (signal.SIGTERM, signal.SIGHUP, "session's end"):
    s, folder = start_user([("Broken.mid", b"MThd this is no song")])
    manager = SessionManager() if how == "session's end" else None
    try:
        if manager:
            s.env["SESSION_MANAGER"] = manager.address
        program = s.start()
        if manager:
            manager.wait_event("registered")
        s.wait_window("^Error$", timeout=60)
        name = how if isinstance(how, str) else how.name
        request(program, how, manager)
        check_ended(s, program, folder, f"{name} while the start-up error box is open")
        passed += 1
    finally:
        if manager:
            manager.stop()
        s.finish()

# A checkpoint of the session is no end of it.
s, folder = start_user([("Aria.mid", None)])
manager = SessionManager()
try:
    s.env["SESSION_MANAGER"] = manager.address
    program = s.start()
    manager.wait_event("registered")
    window = s.window_of(program)
    s.wait_title(window, desktop.PLAYING + "Aria.mid", timeout=60)
    manager.order("checkpoint")
    manager.wait_event("saved")
    s.wait_title(window, desktop.PLAYING + "Aria.mid")
    desktop.check(program.poll() is None, "a checkpoint ended the program")
    manager.order("end")
    check_ended(s, program, folder, "the session's end after a checkpoint")
    passed += 1
finally:
    manager.stop()
    s.finish()

# A SIGTERM while the settings file is read: a file of 8 GiB that holds nothing but a few
# settings and then zeros (sparse, so that it costs no disk), far more than the program reads
# before the signal comes.
s = desktop.Session()
try:
    s.write_settings("[Options]\nConfirmExit=1\nMode=Alpha\n")
    ini = os.path.join(s.config(), "cantivo.ini")
    huge = 8 << 30
    os.truncate(ini, huge)
    program = s.start()
    desktop.wait_until_catching(program, signal.SIGTERM, "SIGTERM during the settings' reading")
    time.sleep(0.3)  # the moment of the signal, not a wait for a result
    program.send_signal(signal.SIGTERM)
    try:
        code = program.wait(timeout=60)
    except subprocess.TimeoutExpired:
        raise AssertionError("SIGTERM during the settings' reading: still running after 60 s")
    desktop.check(code == 0, f"SIGTERM during the settings' reading: ended with {code}")
    desktop.check(os.path.getsize(ini) == huge,
                  "SIGTERM during the settings' reading: the settings file was written")
    print("SIGTERM during the settings' reading: ended with 0, the file as it was")
    passed += 1
finally:
    s.finish()

print(f"early end end-to-end: {passed} passed, 0 failed")
