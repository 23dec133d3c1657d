"""The song change: the real program plays a folder of one-second songs in Alpha order on the
private desktop of scripts/headless-desktop.sh into the PulseAudio null sink, each song a
short chord at its start; the recording gives the time from one song's onset to the next.
A second beyond the song's length is what the change costs, the sequencer reset included.
fluidsynth's own playlist plays the same files on the same sink as the peer.

    CANTIVO_BIN=build/app/cantivo PYTHONPATH=tests/e2e python3 bench/playback/song_gap.py \\
        [SONGS [SOUNDFONT]]"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

import desktop
import midifiles
import recording

SONG_MS = 1000
os.environ["CANTIVO_BIN"] = os.path.abspath(os.environ["CANTIVO_BIN"])
count = int(sys.argv[1]) if len(sys.argv) > 1 else 8
font = sys.argv[2] if len(sys.argv) > 2 else "/usr/share/sounds/sf2/TimGM6mb.sf2"


def write_songs(folder):
    os.makedirs(folder)
    names = []
    for i in range(count):
        name = f"Song{i:02}.mid"
        midifiles.chord(os.path.join(folder, name), [48 + i, 55 + i, 60 + i], 150, SONG_MS)
        names.append(os.path.join(folder, name))
    return names


def onsets(samples):
    return [a for a, _ in recording.sounds(samples, shortest_ms=60, bridge_ms=20)]


def record(env, path, start):
    """Records while start() plays every song; returns the onsets found."""
    recorder = recording.Recorder(env, path)
    time.sleep(0.5)
    stop = start()
    time.sleep(3 + count * (SONG_MS + 300) / 1000)
    stop()
    return onsets(recorder.stop())


def ours():
    s = desktop.Session()
    try:
        folder = os.path.join(s.home.name, "songs")
        write_songs(folder)
        config = os.path.join(s.env["XDG_CONFIG_HOME"], "cantivo")
        os.makedirs(config)
        with open(os.path.join(config, "cantivo.ini"), "wb") as f:
            f.write(b"[Directories]\r\nLastDir=" + folder.encode() + b"\r\n"
                    b"[Options]\r\nConfirmExit=0\r\nMode=Alpha\r\nShowTips=0\r\n")
        s.env["CANTIVO_SOUNDFONT"] = font

        def start():
            s.start(cwd=folder)
            return lambda: None

        return record(s.env, os.path.join(s.home.name, "ours.raw"), start)[:count]
    finally:
        s.finish()


def peer():
    desktop.require_desktop()
    with tempfile.TemporaryDirectory() as home:
        songs = write_songs(os.path.join(home, "songs"))

        def start():
            p = subprocess.Popen(["fluidsynth", "-ni", "-a", "pulseaudio", font, *songs],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            return lambda: (p.kill(), p.wait())

        return record(dict(os.environ), os.path.join(home, "peer.raw"), start)[:count]


def figures(name, found):
    if len(found) < 2:
        sys.exit(f"{name}: too few songs heard: onsets {found}")
    steps = [b - a for a, b in zip(found, found[1:])]
    change = [step - SONG_MS for step in steps]
    print(f"{name:>10}: {len(found)} songs heard; onset to onset median "
          f"{statistics.median(steps):.0f} ms (min {min(steps)}, max {max(steps)}); "
          f"song change median {statistics.median(change):.0f} ms")
    return statistics.median(steps)


a = figures("Cantivo", ours())
b = figures("fluidsynth", peer())
print(f"onset to onset, Cantivo / fluidsynth: {a / b:.3f}")
