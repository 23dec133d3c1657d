"""A 16 MB settings file of one key repeated, for the keys whose lines cost the most: the time
from the launch until the window is mapped, and the time the program takes to end after a
SIGTERM sent 1 s after the launch (target: within 1 s). Needs the private desktop of
scripts/headless-desktop.sh:

    CANTIVO_BIN=build/app/cantivo PYTHONPATH=tests/e2e python3 bench/settings/huge_settings_end.py

or `ninja -C build bench_huge_settings_end`. Other work on the machine counts in these times."""

import os
import signal
import subprocess
import sys
import time

import desktop

SIZE = 16 * 1000 * 1000
KEYS = {
    "VolLocked=0 / VolLocked=1": [b"VolLocked=0", b"VolLocked=1"],
    "Mode=Manual / Mode=Alpha": [b"Mode=Manual", b"Mode=Alpha"],
    "PresetFileName01=": [b"PresetFileName01=Song number one.mid"],
}


def huge_settings(s, lines):
    folder = s.config()
    os.makedirs(folder, exist_ok=True)
    piece = b"\r\n".join(lines) + b"\r\n"
    with open(os.path.join(folder, "cantivo.ini"), "wb") as f:
        f.write(b"[Options]\r\nConfirmExit=0\r\n" + piece * (SIZE // len(piece) + 1))


failed = 0
print(f"A {SIZE // 1000000} MB settings file of one key:")
for name, lines in KEYS.items():
    # The window.
    s = desktop.Session()
    try:
        huge_settings(s, lines)
        launched = time.monotonic()
        program = s.start()
        [window] = s.wait_window(desktop.MAIN_WINDOW, timeout=120)
        shown = time.monotonic() - launched
        program.send_signal(signal.SIGTERM)
        program.wait(timeout=60)
    finally:
        s.finish()
    # SIGTERM 1 s after the launch.
    s = desktop.Session()
    try:
        huge_settings(s, lines)
        program = s.start()
        time.sleep(1.0)  # the moment of the signal
        program.send_signal(signal.SIGTERM)
        asked = time.monotonic()
        try:
            code = program.wait(timeout=120)
        except subprocess.TimeoutExpired:
            code = None
        ended = time.monotonic() - asked
    finally:
        s.finish()
    ok = code == 0 and ended <= 1.0
    failed += not ok
    print(f"  {name:28} window after {shown:5.2f} s; SIGTERM at 1 s: ended with {code} "
          f"after {ended:5.2f} s {'(within 1 s)' if ok else '(TOO SLOW or failed)'}")
sys.exit(1 if failed else 0)
