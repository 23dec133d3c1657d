"""Drop-outs under load: the real program plays a dense song of sixteen busy channels from its
command line into the PulseAudio null sink of scripts/headless-desktop.sh while a busy loop
runs on every core; then fluidsynth, and VLC where it is installed, play the same song on the
same sink under the same load.
Each recording of SECONDS (120 unless given) from the first sound is searched for runs of
exact silence: the song never falls silent, so each run is a drop-out (an offline render of
the song has none). Prints the runs of 1 ms or more and of 10 ms or more, their total and the
longest, for each. Target: no run of 10 ms or more in the program's recording.

    CANTIVO_BIN=build/app/cantivo PYTHONPATH=tests/e2e python3 bench/playback/dropouts.py \\
        [SECONDS [SOUNDFONT]]

or `ninja -C build bench_dropouts`."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import cpu
import desktop
import midifiles
import recording

seconds = int(sys.argv[1]) if len(sys.argv) > 1 else 120
font = sys.argv[2] if len(sys.argv) > 2 else "/usr/share/sounds/sf2/FluidR3_GM.sf2"
os.environ["CANTIVO_BIN"] = os.path.abspath(os.environ["CANTIVO_BIN"])


class BusyLoops:
    """A busy loop on every core, at the same priority as everything else."""

    def __enter__(self):
        self.loops = [subprocess.Popen(["/bin/sh", "-c", "while :; do :; done"])
                      for _ in range(os.cpu_count())]
        return self

    def __exit__(self, *exc):
        for p in self.loops:
            p.kill()
        for p in self.loops:
            p.wait()


def silent_runs(data):
    """Lengths in samples of the runs of exact silence of at least 1 ms in 16-bit mono."""
    shortest = recording.RATE // 1000
    runs = []
    for m in re.finditer(rb"(?:\x00\x00){%d,}" % shortest, data):
        start, end = m.start(), m.end()
        if start % 2:  # a run that begins in the middle of a sample
            start += 1
            end -= 1 if (end - start) % 2 else 0
        if (end - start) // 2 >= shortest:
            runs.append(((end - start) // 2, start // 2))
    return runs


def record_under_load(env, path, start):
    """Starts the recording, then the player (start() returns its stop), waits for the first
    sound, puts every core under load and records `seconds` of the song."""
    recorder = recording.Recorder(env, path)
    desktop.wait_for("the recording", recorder.started)
    begin = os.path.getsize(path) // 2 * 2
    stop = start()
    try:
        def first_sound():
            with open(path, "rb") as f:
                f.seek(begin)
                data = f.read()
            found = re.search(rb"[^\x00]", data)
            return begin + found.start() // 2 * 2 if found else None

        sound = desktop.wait_for("the song's first sound", first_sound, timeout=30)
        with BusyLoops():
            wanted = seconds * recording.RATE * 2
            desktop.wait_for("the recording of the song",
                             lambda: os.path.getsize(path) - sound >= wanted,
                             timeout=seconds + 60)
    finally:
        stop()
        recorder.stop()
    with open(path, "rb") as f:
        f.seek(sound)
        return f.read(seconds * recording.RATE * 2)


def ours(song):
    s = desktop.Session()
    try:
        s.env["CANTIVO_SOUNDFONT"] = font
        data = record_under_load(s.env, os.path.join(s.home.name, "ours.raw"),
                                 lambda: (s.start(song), lambda: None)[1])
        p = s.processes[0]
        p.kill()
        for line in p.communicate()[0].decode(errors="replace").splitlines():
            if "priority" in line:
                print(f"  Cantivo said: {line}")
        return data
    finally:
        s.finish()


def peer(song):
    desktop.require_desktop()
    with tempfile.TemporaryDirectory() as home:
        def start():
            p = subprocess.Popen(["fluidsynth", "-ni", "-a", "pulseaudio", font, song],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            return lambda: (p.kill(), p.wait())

        return record_under_load(dict(os.environ), os.path.join(home, "peer.raw"), start)


def vlc(song):
    desktop.require_desktop()
    with tempfile.TemporaryDirectory() as home:
        return record_under_load(dict(os.environ), os.path.join(home, "vlc.raw"),
                                 lambda: cpu.vlc(font, song)[1])


def figures(name, data):
    found = silent_runs(data)
    runs = [length for length, _ in found]
    long_runs = [(length, at) for length, at in found if length >= recording.RATE // 100]
    ms = lambda samples: 1000.0 * samples / recording.RATE  # noqa: E731
    print(f"{name:>10}: {len(data) / 2 / recording.RATE:.0f} s recorded; runs of silence of "
          f"1 ms or more: {len(runs)}, {ms(sum(runs)) / 1000:.2f} s in all, the longest "
          f"{ms(max(runs, default=0)):.1f} ms; of 10 ms or more: {len(long_runs)}")
    if long_runs and len(long_runs) <= 10:
        print("            at " + ", ".join(f"{ms(at) / 1000:.2f} s ({ms(length):.0f} ms)"
                                              for length, at in long_runs))
    return long_runs


desktop.require_desktop()
with tempfile.TemporaryDirectory() as folder:
    song = os.path.join(folder, "Dense.mid")
    midifiles.dense(song, seconds + 30)
    print(f"{seconds} s of a dense song of sixteen channels, a busy loop on each of "
          f"{os.cpu_count()} cores")
    started = time.time()
    a = figures("Cantivo", ours(song))
    b = figures("fluidsynth", peer(song))
    if shutil.which("cvlc"):
        figures("VLC", vlc(song))
    else:
        print("       VLC: not installed, left out")
    print(f"({time.time() - started:.0f} s; target: no run of 10 ms or more for Cantivo)")
