#!/usr/bin/python3
"""Times the player's MIDI file reader against mido (Debian's python3-mido) reading the same
folder of files, and prints the ratio (mido's time / ours; higher is faster).

    parse_vs_mido.py CANTIVO_PARSEBENCH FOLDER

Both times include reading the files; each is the best of three rounds.
"""
import os
import subprocess
import sys
import time

import mido


def mido_seconds(paths):
    best = None
    for _ in range(3):
        start = time.perf_counter()
        for path in paths:
            mido.MidiFile(path)
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    return best


def ours_seconds(parsebench, folder):
    best = None
    for _ in range(3):
        out = subprocess.run([parsebench, folder, "5"], check=True, capture_output=True,
                             text=True).stdout
        seconds = float(out.split()[0])
        best = seconds if best is None else min(best, seconds)
    return best, out.strip()


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    parsebench, folder = sys.argv[1], sys.argv[2]
    paths = sorted(os.path.join(folder, name) for name in os.listdir(folder))
    size = sum(os.path.getsize(p) for p in paths)
    ours, detail = ours_seconds(parsebench, folder)
    theirs = mido_seconds(paths)
    print(f"{len(paths)} files, {size / 1e6:.1f} MB: {detail}")
    print(f"ours {ours:.4f} s, mido {theirs:.3f} s, ratio {theirs / ours:.0f} "
          f"(target at least 100)")


if __name__ == "__main__":
    main()
