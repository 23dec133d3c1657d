"""Started in a folder of three one-second songs, the program plays all three, one after
another, each titled "Cantivo - Playing " and its name; the null sink's recording holds the
sound of each, in that order, a second each."""

import os
import time

import desktop
import midifiles
import recording

SONGS = {"Aria.mid": 60, "Bolero.mid": 64, "Canon.mid": 67}  # name: key

s = desktop.Session()
try:
    folder = os.path.join(s.home.name, "songs")
    os.mkdir(folder)
    for name, key in SONGS.items():
        midifiles.tone(os.path.join(folder, name), key)

    recorder = recording.record(s)
    program = s.start(cwd=folder)
    [window] = s.wait_window(desktop.MAIN_WINDOW)

    # The window's titles in the order shown (Random Playback: each song once in a pass).
    titles = []
    deadline = time.time() + 30
    while time.time() < deadline and len(titles) < 3:
        title = s.title(window)
        if title.startswith("Cantivo - Playing ") and (not titles or titles[-1] != title):
            titles.append(title)
        time.sleep(0.02)

    # The last song plays to its end: the recording runs three seconds past the first sound.
    def three_songs_recorded():
        samples = recorder.samples()
        spans = recording.sounds(samples)
        return spans and len(samples) * 1000 / recording.RATE >= spans[0][0] + 3300

    desktop.wait_for("three songs in the recording", three_songs_recorded, timeout=30)
    samples = recorder.stop()
    desktop.check(program.poll() is None, "the program ended by itself")

    names = [t[len("Cantivo - Playing "):] for t in titles]
    desktop.check(sorted(names) == sorted(SONGS), f"titles shown: {titles}")

    # Songs follow each other without a gap, so the sounds are found by their notes: each
    # second from the first sound on holds one song's tone.
    spans = recording.sounds(samples)
    desktop.check(spans, "nothing was recorded")
    first = spans[0][0]
    sounding = sum(b - a for a, b in spans if a < first + 3500)
    desktop.check(2800 <= sounding <= 3600, f"{sounding} ms of sound for three songs of a second: "
                                            f"{spans}")
    frequencies = {recording.key_frequency(key): name for name, key in SONGS.items()}
    heard = [frequencies[recording.strongest(samples, (first + 1000 * i, first + 1000 * (i + 1)),
                                             list(frequencies))] for i in range(3)]
    desktop.check(heard == names, f"heard {heard}, titled {names}")
finally:
    s.finish()
print("playback end-to-end: 1 passed, 0 failed")
