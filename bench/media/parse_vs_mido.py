#!/usr/bin/python3
"""Times the player's MIDI file reader against mido (Debian's python3-mido) reading the same
files, on two sets: a thousand songs of varied length, and one song of about 20 MB. For each
it prints our time and speed, mido's time, and the ratio (mido's time / ours; higher is
faster), and for the large song the peak memory the reading took against the file's size.

    parse_vs_mido.py CANTIVO_PARSEBENCH CANTIVO_BENCHSONGS [WORKDIR]

Both times include reading the files; ours is the best of three runs of five rounds, mido's
the best of three rounds (one for the large song).
"""
import os
import re
import subprocess
import sys
import tempfile
import time

import mido

# cantivo_benchsongs writes about 272 bytes a bar.
LARGE_BARS = 75000


def mido_seconds(paths, rounds):
    best = None
    for _ in range(rounds):
        start = time.perf_counter()
        for path in paths:
            mido.MidiFile(path)
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    return best


def ours(parsebench, folder):
    best = None
    for _ in range(3):
        out = subprocess.run([parsebench, folder, "5"], check=True, capture_output=True,
                             text=True).stdout
        seconds = float(out.split()[0])
        if best is None or seconds < best[0]:
            best = (seconds, out.strip())
    return best


def songs(benchsongs, folder, count, bars=None):
    if not os.path.isdir(folder):
        args = [benchsongs, folder, str(count)] + ([str(bars)] if bars else [])
        subprocess.run(args, check=True)
    return sorted(os.path.join(folder, name) for name in os.listdir(folder))


def compare(title, parsebench, folder, paths, mido_rounds):
    size = sum(os.path.getsize(p) for p in paths)
    seconds, detail = ours(parsebench, folder)
    theirs = mido_seconds(paths, mido_rounds)
    print(f"{title}: {len(paths)} files, {size / 1e6:.1f} MB")
    print(f"  ours {seconds:.4f} s = {size / 1e6 / seconds:.0f} MB/s (target at least 300), "
          f"mido {theirs:.3f} s, ratio {theirs / seconds:.0f}")
    return detail


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    parsebench, benchsongs = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as scratch:
        work = sys.argv[3] if len(sys.argv) == 4 else scratch
        thousand = os.path.join(work, "thousand")
        large = os.path.join(work, "large")
        compare("a thousand songs", parsebench, thousand, songs(benchsongs, thousand, 1000), 3)
        detail = compare("one large song", parsebench, large,
                         songs(benchsongs, large, 1, LARGE_BARS), 1)
        peak = re.search(r"peak memory ([\d.]+) MB = ([\d.]+) times", detail)
        print(f"  peak memory {peak.group(1)} MB, {peak.group(2)} times the file "
              "(target at most 3)")


if __name__ == "__main__":
    main()
