#!/usr/bin/python3
"""Headroom: how much of a song's sound reaches full scale, and how loud it is, in the
player's own offline render beside fluidsynth's file renderer (`fluidsynth -F`, same sound
font, its own gain). The songs: loud ones written here (dense chords of many voices at
velocity 127, channel volume and expression at 127), a quiet one, and any given on the
command line. With the private desktop of scripts/headless-desktop.sh (CANTIVO_E2E_DISPLAY
set) and CANTIVO_BIN, the real program also plays the loudest song into the null sink, and the
recording is measured the same way.

    headroom.py CANTIVO_RENDER SOUNDFONT [SONG...]

Full scale: a 16-bit sample at -32768, -32767 or 32767. Loudness: RMS in dBFS over the whole
render, both channels. Target: at most 0.05 % of the samples at full scale on every song."""

import array
import math
import warnings
import os
import subprocess
import sys
import tempfile
import time
import wave

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "e2e"))
import midifiles  # noqa: E402

with warnings.catch_warnings():
    warnings.simplefilter("ignore", DeprecationWarning)
    import audioop

TARGET_PERCENT = 0.05
RECORD_SECONDS = 25


def levels(samples):
    """(percent of samples at full scale, RMS dBFS, peak dBFS) of 16-bit samples."""
    if not samples:
        return 0.0, -math.inf, -math.inf
    full = samples.count(32767) + samples.count(-32767) + samples.count(-32768)
    rms = audioop.rms(samples.tobytes(), 2) / 32768
    peak = audioop.max(samples.tobytes(), 2) / 32768
    db = lambda v: 20 * math.log10(v) if v > 0 else -math.inf  # noqa: E731
    return 100.0 * full / len(samples), db(rms), db(peak)


def wave_samples(path):
    with wave.open(path, "rb") as f:
        if f.getsampwidth() != 2:
            sys.exit(f"{path}: not 16-bit")
        samples = array.array("h")
        samples.frombytes(f.readframes(f.getnframes()))
    return samples


def render_ours(render, font, song, out):
    subprocess.run([render, font, song, out], check=True, stdout=subprocess.DEVNULL)
    return levels(wave_samples(out))


def render_fluidsynth(font, song, out):
    subprocess.run(["fluidsynth", "-ni", "-q", "-F", out, "-r", "44100", "-O", "s16", font, song],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return levels(wave_samples(out))


def record_program(song, font, seconds):
    """The real program plays the song from the command line; the null sink's recording
    (stereo, 16-bit) of `seconds` from its first sound."""
    import desktop

    s = desktop.Session()
    try:
        s.env["CANTIVO_SOUNDFONT"] = font
        path = os.path.join(s.home.name, "recording.raw")
        recorder = subprocess.Popen(
            ["parec", "-d", "nullsink.monitor", "--format=s16le", "--rate=44100",
             "--channels=2", path], env=s.env, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        desktop.wait_for("the recording", lambda: os.path.exists(path) and
                         os.path.getsize(path) > 44100)
        start = os.path.getsize(path) // 2
        s.start(song)

        def recorded():
            samples = array.array("h")
            with open(path, "rb") as f:
                f.seek(start * 2)
                data = f.read()
            samples.frombytes(data[:len(data) // 4 * 4])
            first = next((i for i, x in enumerate(samples) if abs(x) > 64), None)
            if first is None or len(samples) - first < seconds * 88200:
                return None
            return samples[first - first % 2:first - first % 2 + seconds * 88200]

        samples = desktop.wait_for("the song's sound", recorded, timeout=seconds + 30)
        recorder.terminate()
        recorder.wait()
        return levels(samples)
    finally:
        s.finish()


def row(name, ours, theirs):
    print(f"{name:<28} {ours[0]:8.3f} % {ours[1]:7.1f} {ours[2]:6.1f} | "
          f"{theirs[0]:8.3f} % {theirs[1]:7.1f} {theirs[2]:6.1f}")


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    render, font, given = sys.argv[1], sys.argv[2], sys.argv[3:]
    with tempfile.TemporaryDirectory() as folder:
        songs = []
        for name, write in [("loud chords", lambda p: midifiles.loud(p, 30)),
                            ("loud held chords", lambda p: midifiles.loud(p, 30, True)),
                            ("dense 16 channels", lambda p: midifiles.dense(p, 60)),
                            ("quiet piano", lambda p: midifiles.quiet(p, 60))]:
            path = os.path.join(folder, name.replace(" ", "_") + ".mid")
            write(path)
            songs.append((name, path))
        songs += [(os.path.basename(p)[:28], p) for p in given]

        out = os.path.join(folder, "out.wav")
        print(f"{'song':<28} {'Cantivo: full scale, RMS, peak dBFS':>25} | fluidsynth -F")
        worst = 0.0
        for name, path in songs:
            ours = render_ours(render, font, path, out)
            theirs = render_fluidsynth(font, path, out)
            row(name, ours, theirs)
            worst = max(worst, ours[0])
        print(f"most samples at full scale in Cantivo's render: {worst:.3f} % "
              f"(target at most {TARGET_PERCENT} %)")

        if os.environ.get("CANTIVO_E2E_DISPLAY") and os.environ.get("CANTIVO_BIN"):
            loudest = os.path.join(folder, "loud_chords.mid")
            os.environ["CANTIVO_BIN"] = os.path.abspath(os.environ["CANTIVO_BIN"])
            got = record_program(loudest, font, RECORD_SECONDS)
            print(f"recording of the program playing loud chords, {RECORD_SECONDS} s: "
                  f"{got[0]:.3f} % at full scale, RMS {got[1]:.1f} dBFS, peak {got[2]:.1f} dBFS")
        else:
            print("no headless desktop: the recording of the program was left out")


if __name__ == "__main__":
    start = time.time()
    main()
    print(f"({time.time() - start:.0f} s)")
