"""An end while the large sound font loads: with every core busy and FluidR3_GM to load, a
fresh user's program that gets SIGTERM 0.2, 0.5, 1 or 2 s after it began to catch the signal
(right before the font's load starts) ends with 0 and without a word from the sanitizers.
Registered for the AddressSanitizer build, the only one that shows a thread of the program
still at work while the end tears down what it uses."""

import os
import signal
import subprocess
import sys
import time

import desktop
import midifiles

LARGE_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
DELAYS_S = [0.2, 0.5, 1.0, 2.0]
ROUNDS = 5
END_LIMIT_S = 60
REPORTS = ["AddressSanitizer", "LeakSanitizer", "runtime error:"]


def busy_loops():
    return [subprocess.Popen([sys.executable, "-c", "while True: pass"])
            for _ in range(os.cpu_count() or 1)]


def ends_cleanly(delay, round_):
    s = desktop.Session()
    try:
        folder = os.path.join(s.home.name, "songs")
        os.mkdir(folder)
        for i, name in enumerate(["Aria.mid", "Bolero.mid"]):
            midifiles.tone(os.path.join(folder, name), 60 + i, ms=2000)
        s.write_settings(f"[Directories]\nLastDir={folder}\n[Options]\nMode=Alpha\n")
        program = s.start(env={"CANTIVO_SOUNDFONT": LARGE_FONT})
        where = f"{delay} s, round {round_}"
        desktop.wait_until_catching(program, signal.SIGTERM, where)
        time.sleep(delay)
        program.send_signal(signal.SIGTERM)
        try:
            output, _ = program.communicate(timeout=END_LIMIT_S)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"{delay} s, round {round_}: still running {END_LIMIT_S} s "
                                 "after SIGTERM")
        said = output.decode(errors="replace")
        desktop.check(program.returncode == 0,
                      f"{where}: the program ended with {program.returncode}:\n{said}")
        for report in REPORTS:
            desktop.check(report not in said, f"{where}: a sanitizer report:\n{said}")
    finally:
        s.finish()


if not os.path.isfile(LARGE_FONT):
    print(f"no {LARGE_FONT} (fluid-soundfont-gm); skipped")
    sys.exit(desktop.SKIP)
desktop.require_desktop()
load = busy_loops()
try:
    for delay in DELAYS_S:
        for round_ in range(ROUNDS):
            ends_cleanly(delay, round_)
finally:
    for p in load:
        p.kill()
        p.wait()
print(f"font load exit end-to-end: {len(DELAYS_S) * ROUNDS} passed, 0 failed")
