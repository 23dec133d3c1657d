"""Closes under load: with every core busy, a fresh user for each try and the close sent at
a random moment while songs change, a close with ConfirmExit=0 ends the program (within 5 s
on a machine that only this test loads; the limit leaves room for a shared machine), and one
with ConfirmExit=1 shows the question, which asks again after each No."""

import os
import random
import subprocess
import sys
import time

import desktop
import midifiles

TRIES_WITHOUT_QUESTION = 8
TRIES_WITH_QUESTION = 4
END_LIMIT_S = 20
# The moments of the closes follow from the seed: CANTIVO_E2E_SEED replays a run.
SEED = int(os.environ.get("CANTIVO_E2E_SEED") or random.SystemRandom().randrange(2**32))
random.seed(SEED)
print(f"closes end-to-end: random seed {SEED} (CANTIVO_E2E_SEED={SEED} replays it)", flush=True)


def busy_loops():
    return [subprocess.Popen([sys.executable, "-c", "while True: pass"])
            for _ in range(os.cpu_count() or 1)]


def start_user(confirm):
    s = desktop.Session()
    folder = os.path.join(s.home.name, "songs")
    os.mkdir(folder)
    for i, name in enumerate(["Aria.mid", "Bolero.mid", "Canon.mid", "Dance.mid"]):
        midifiles.tone(os.path.join(folder, name), 60 + i, ms=300 + 150 * i)
    s.write_settings(f"[Directories]\nLastDir={folder}\n[Options]\nConfirmExit={confirm}\n"
                     "Mode=Alpha\n")
    program = s.start()
    window = s.window_of(program, timeout=60)
    s.wait_title(window, lambda t: t.startswith(desktop.PLAYING), timeout=60)
    # A random moment during the song changes.
    time.sleep(random.uniform(0.0, 2.0))
    return s, program, window


load = busy_loops()
try:
    for attempt in range(TRIES_WITHOUT_QUESTION):
        s, program, window = start_user(0)
        try:
            s.close_window(window)
            try:
                code = program.wait(timeout=END_LIMIT_S)
            except subprocess.TimeoutExpired:
                raise AssertionError(f"try {attempt}: still running {END_LIMIT_S} s after the close")
            desktop.check(code == 0, f"try {attempt}: the program ended with {code}")
        finally:
            s.finish()

    for attempt in range(TRIES_WITH_QUESTION):
        s, program, window = start_user(1)
        try:
            for _ in range(2):
                s.close_window(window)
                [box] = s.wait_window("^Confirm Exit$", timeout=30)
                s.press(box, "Return")  # No
                s.wait_gone("^Confirm Exit$", timeout=30)
                desktop.check(program.poll() is None, f"try {attempt}: ended after No")
            s.close_window(window)
            [box] = s.wait_window("^Confirm Exit$", timeout=30)
            s.press(box, "Tab", "Return")  # Yes
            code = program.wait(timeout=30)
            desktop.check(code == 0, f"try {attempt}: the program ended with {code}")
        finally:
            s.finish()
finally:
    for p in load:
        p.kill()
        p.wait()
print(f"closes end-to-end: {TRIES_WITHOUT_QUESTION + TRIES_WITH_QUESTION} passed, 0 failed")
