"""The silence between songs: the real program plays a folder of one-second songs on the
private desktop of scripts/headless-desktop.sh into the PulseAudio null sink, and the
recording is measured from the end of each song to the first sound of the next, less the
length of the sequencer reset file that plays in between.

    CANTIVO_BIN=build/app/cantivo CANTIVO_RESET_FILE=build/app/gm_reset.cvo \\
    PYTHONPATH=tests/e2e python3 bench/playback/song_gap.py [SONGS]

A song's end is its first sound plus its length: the recorded sound of a note outlasts the
song by the synthesizer's release, so the second figure, from the last recorded sound, reads
shorter by that tail."""

import os
import statistics
import sys
import time

import desktop
import midifiles
import recording

SONG_MS = 1000
# The program starts in the songs' folder.
os.environ["CANTIVO_BIN"] = os.path.abspath(os.environ["CANTIVO_BIN"])
count = int(sys.argv[1]) if len(sys.argv) > 1 else 10
reset_ms = midifiles.length_ms(os.environ["CANTIVO_RESET_FILE"])

s = desktop.Session()
try:
    folder = os.path.join(s.home.name, "songs")
    os.mkdir(folder)
    for i in range(count):
        midifiles.tone(os.path.join(folder, f"Song{i:02}.mid"), 60 + i, SONG_MS)
    recorder = recording.Recorder(s.env, os.path.join(s.home.name, "recording.raw"))
    time.sleep(0.5)
    s.start(cwd=folder)
    s.wait_window("^Cantivo")
    time.sleep(3 + count * (SONG_MS + reset_ms + 200) / 1000)
    spans = recording.sounds(recorder.stop())
finally:
    s.finish()

if len(spans) < 2:
    sys.exit(f"too few sounds recorded: {spans}")
after_end = [b[0] - (a[0] + SONG_MS) - reset_ms for a, b in zip(spans, spans[1:])]
after_sound = [b[0] - a[1] - reset_ms for a, b in zip(spans, spans[1:])]
print(f"songs played: {len(spans)}, reset file: {reset_ms:.0f} ms")
for name, gaps in (("from the song's end", after_end), ("from the last sound", after_sound)):
    print(f"silence {name}, less the reset file: median {statistics.median(gaps):.0f} ms, "
          f"max {max(gaps):.0f} ms, min {min(gaps):.0f} ms")
