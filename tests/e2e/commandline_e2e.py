"""Started with a song on its command line, the program plays it in the compact window with
a taskbar button and no tray icon. Songs handed over meanwhile queue up; "Next" plays the
oldest and passes silently over one deleted meanwhile. At exit the settings file keeps the
play mode and the taskbar and tray options from before."""

import os

import desktop
import midifiles
from desktop import PLAYING

# The compact window, 2740 by 4140 twips at 15 twips to the pixel: its whole size, or its
# inside within a classic frame (4 pixels each side and a 19-pixel caption).
COMPACT = {(183, 276), (175, 249)}
# The middle of "Next" (Command19) inside the compact window.
NEXT = ((1670 + 685 // 2) // 15, (3090 + 300 // 2) // 15)

s = desktop.Session()
try:
    folder = os.path.join(s.home.name, "queue")
    os.mkdir(folder)
    songs = {}
    for i, name in enumerate(["One.mid", "Two.mid", "Three.mid", "Four.mid"]):
        songs[name] = os.path.join(folder, name)
        midifiles.tone(songs[name], 60 + i, ms=60000)
    s.write_settings("[Options]\nConfirmExit=0\nMode=Alpha\nShowBar=0\nShowTray=1\n")

    program = s.start(songs["One.mid"])
    window = s.window_of(program)
    s.wait_title(window, PLAYING + songs["One.mid"])
    x, y, width, height = s.geometry(window)
    desktop.check(any(abs(width - w) <= 1 and abs(height - h) <= 1 for w, h in COMPACT),
                  f"window is {width}x{height}")
    # The window is mapped first and then given its taskbar button.
    desktop.wait_for("the window's taskbar button", lambda: not s.skips_taskbar(window))
    icons = [w for w in s.windows("") if s.pid_of(w) == program.pid and w != window and
             s.geometry(w)[2] <= 64 and s.geometry(w)[3] <= 64]
    desktop.check(not icons, f"tray icons {icons}")

    # Three hand-overs, one of them by a relative name.
    for args, cwd in ((["Two.mid"], folder), ([songs["Three.mid"]], None),
                      ([songs["Four.mid"]], None)):
        code = s.start(*args, cwd=cwd).wait(timeout=30)
        desktop.check(code == 0, f"the copy with {args} ended with {code}")
    desktop.check(s.title(window) == PLAYING + songs["One.mid"], "a hand-over cut the song off")

    os.remove(songs["Two.mid"])

    # "Next" is enabled once the inbox timer has queued the songs; click until it plays.
    def next_played():
        s.click(window, *NEXT)
        try:
            return s.wait_title(window, lambda t: t.startswith(PLAYING) and
                                t != PLAYING + songs["One.mid"], timeout=5)
        except AssertionError:
            return None

    shown = desktop.wait_for("a song started by Next", next_played, timeout=30)
    desktop.check(shown == PLAYING + songs["Three.mid"], f"Next played {shown!r}")
    desktop.check(not s.windows("^Error"), "a box about the deleted song")

    s.close_window(window)
    code = program.wait(timeout=20)
    desktop.check(code == 0, f"the program ended with {code}")
    lines = s.settings()
    for wanted in ("Mode=Alpha", "ShowBar=0", "ShowTray=1"):
        desktop.check(wanted in lines, f"{wanted!r} missing from {lines}")
finally:
    s.finish()
print("command-line end-to-end: 1 passed, 0 failed")
