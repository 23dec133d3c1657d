"""A copy started while another runs hands its song over and ends. The running copy, in
folder mode, switches to the song's folder, plays it and queues the folder's other songs; a
copy without a song only brings the running one forward; a file that is no song and a
missing file each give an error box while the song plays on; of two songs handed over one
right after the other, the later one plays last (the earlier one before it only when the
inbox's tick fell between them)."""

import os

import desktop
import midifiles
from desktop import PLAYING

s = desktop.Session()
try:
    first_folder = os.path.join(s.home.name, "first")
    other_folder = os.path.join(s.home.name, "other")
    os.mkdir(first_folder)
    os.mkdir(other_folder)
    for i, name in enumerate(["Aria.mid", "Bolero.mid"]):
        midifiles.tone(os.path.join(first_folder, name), 60 + i, ms=60000)
    for i, name in enumerate(["Carol.mid", "Dirge.mid", "Etude.mid"]):
        midifiles.tone(os.path.join(other_folder, name), 64 + i, ms=1000)
    with open(os.path.join(other_folder, "notes.txt"), "w") as f:
        f.write("not a song\n")
    s.write_settings(f"[Directories]\nLastDir={first_folder}\n[Options]\nConfirmExit=0\n"
                     "Mode=Alpha\n")

    program = s.start()
    window = s.window_of(program)
    s.wait_title(window, PLAYING + "Aria.mid")

    def hand_over(*args, cwd=None):
        code = s.start(*args, cwd=cwd).wait(timeout=30)
        desktop.check(code == 0, f"the copy with {args} ended with {code}")

    # No song: the running copy only comes forward and plays on.
    hand_over()
    desktop.check(s.title(window) == PLAYING + "Aria.mid", f"title {s.title(window)!r}")

    for path in (os.path.join(other_folder, "notes.txt"), os.path.join(other_folder, "Gone.mid")):
        hand_over(path)
        [box] = s.wait_window("^Error$")
        s.press(box, "Return")
        s.wait_gone("^Error$")
        desktop.check(s.title(window) == PLAYING + "Aria.mid",
                      f"after {path}: title {s.title(window)!r}")

    # A song of the other folder, given by a name relative to the copy's own folder.
    hand_over("Dirge.mid", cwd=other_folder)
    s.wait_title(window, PLAYING + "Dirge.mid")
    # The queue holds the folder's other songs, which play next.
    followed = []
    for _ in range(2):
        shown = s.wait_title(window, lambda t: t.startswith(PLAYING) and
                             t[len(PLAYING):] not in ["Dirge.mid", *followed])
        followed.append(shown[len(PLAYING):])
    desktop.check(sorted(followed) == ["Carol.mid", "Etude.mid"], f"then played {followed}")

    # Two hand-overs right one after the other: the later one plays last.
    hand_over(os.path.join(first_folder, "Aria.mid"))
    hand_over(os.path.join(first_folder, "Bolero.mid"))
    s.wait_title(window, PLAYING + "Bolero.mid")

    s.close_window(window)
    code = program.wait(timeout=20)
    desktop.check(code == 0, f"the program ended with {code}")
    desktop.check("LastDir=" + first_folder in s.settings(), f"settings {s.settings()}")
finally:
    s.finish()
print("hand-over end-to-end: 1 passed, 0 failed")
