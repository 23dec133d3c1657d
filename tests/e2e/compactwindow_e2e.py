"""The compact window of command-line mode shows every time: 100 starts with a song on the
command line, under a real window manager (openbox) and with every core busy, each map the
window (viewable, with the window manager's WM_STATE) while the song plays; then the window
closes and the program ends."""

import os
import shutil
import subprocess
import sys

import desktop
import midifiles
from desktop import PLAYING

STARTS = 100


def busy_loops():
    return [subprocess.Popen([sys.executable, "-c", "while True: pass"])
            for _ in range(os.cpu_count() or 1)]


if not shutil.which("openbox"):
    print("openbox is not installed (scripts/setup.sh installs it); skipped")
    sys.exit(desktop.SKIP)

s = desktop.Session()
loops = []
manager = None
try:
    manager = subprocess.Popen(["openbox", "--sm-disable"], env=s.env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    s.processes.append(manager)
    desktop.wait_for("the window manager", lambda: s.x.screen().root.get_full_property(
        s.x.intern_atom("_NET_SUPPORTING_WM_CHECK"), 0) is not None)
    song = os.path.join(s.home.name, "Song.mid")
    midifiles.tone(song, 60, ms=60000)
    s.write_settings("[Options]\nConfirmExit=0\n")
    loops = busy_loops()
    wm_state = s.x.intern_atom("WM_STATE")
    for i in range(STARTS):
        program = s.start(song)
        window = desktop.wait_for(f"start {i + 1}: the compact window on the screen",
                                  lambda: next((w for w in s.windows("^Cantivo")
                                                if s.pid_of(w) == program.pid), None),
                                  timeout=60)
        s.wait_title(window, PLAYING + song, timeout=60)
        desktop.wait_for(f"start {i + 1}: WM_STATE on the window",
                         lambda: s.x.create_resource_object("window", int(window))
                         .get_full_property(wm_state, 0) is not None, timeout=30)
        s.close_window(window)
        code = program.wait(timeout=60)
        desktop.check(code == 0, f"start {i + 1}: the program ended with {code}")
finally:
    for loop in loops:
        loop.kill()
        loop.wait()
    s.finish()
print(f"compact window end-to-end: {STARTS} passed, 0 failed")
