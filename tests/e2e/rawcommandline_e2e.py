"""The command line is the song as it was typed, also where it looks like one of the toolkit's
own options. A copy started with -style=x.mid while another copy runs hands "-style=x.mid"
over, made absolute by its working folder, and that song sounds from the running copy; a copy
started alone with the two arguments -platform and x.mid plays the song "-platform x.mid" in
the compact window."""

import os

import desktop
import midifiles
import recording
from desktop import PLAYING

SONGS = {"Aria.mid": 60, "-style=x.mid": 67, "-platform x.mid": 64}

s = desktop.Session()
try:
    recorder = recording.record(s)
    # Each song in a folder of its own, so that the running copy starts with Aria.
    first = os.path.join(s.home.name, "first")
    folder = os.path.join(s.home.name, "songs")
    for place, name in ((first, "Aria.mid"), (folder, "-style=x.mid"),
                        (folder, "-platform x.mid")):
        os.makedirs(place, exist_ok=True)
        midifiles.tone(os.path.join(place, name), SONGS[name], ms=60000)
    s.write_settings(f"[Directories]\nLastDir={first}\n[Options]\nConfirmExit=0\nMode=Alpha\n")

    def sounds(name):
        desktop.wait_for(f"the sound of {name}", lambda: recording.sounding(
            recorder.recent(300), SONGS.values()) == SONGS[name])

    running = s.start()
    window = s.window_of(running)
    s.wait_title(window, PLAYING + "Aria.mid")
    sounds("Aria.mid")

    copy = s.start("-style=x.mid", cwd=folder)
    code = copy.wait(timeout=30)
    said = copy.stdout.read().decode(errors="replace")
    desktop.check(code == 0 and not said, f"the later copy ended with {code} and said {said!r}")
    s.wait_title(window, PLAYING + "-style=x.mid")
    sounds("-style=x.mid")
    s.close_window(window)
    desktop.check(running.wait(timeout=20) == 0, "the running copy failed")

    alone = s.start("-platform", "x.mid", cwd=folder)
    window = s.window_of(alone)
    s.wait_title(window, PLAYING + os.path.join(folder, "-platform x.mid"))
    sounds("-platform x.mid")
    s.close_window(window)
    desktop.check(alone.wait(timeout=20) == 0, "the copy with the song failed")
    recorder.stop()
finally:
    s.finish()
print("raw command line end-to-end: 1 passed, 0 failed")
