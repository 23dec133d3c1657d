#!/usr/bin/python3
"""Times the player's renderer against fluidsynth's own file renderer on the same songs and
sound font, and prints the ratio (ours / fluidsynth's; lower is faster).

    render_vs_fluidsynth.py CANTIVO_RENDER SOUNDFONT SONG...

Each song is rendered three times by each; the fastest time of each counts.
"""
import os
import subprocess
import sys
import tempfile
import time


def fastest(command, runs=3):
    best = None
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    return best


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    render, soundfont, songs = sys.argv[1], sys.argv[2], sys.argv[3:]
    ours_total = theirs_total = 0.0
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "out.wav")
        for song in songs:
            length = subprocess.run([render, soundfont, song, out], check=True,
                                    capture_output=True, text=True).stdout.strip()
            ours = fastest([render, soundfont, song, out])
            theirs = fastest(["fluidsynth", "-ni", "-F", out, "-r", "44100", soundfont, song])
            ours_total += ours
            theirs_total += theirs
            print(f"{os.path.basename(song)}: {length} ms, ours {ours:.3f} s, "
                  f"fluidsynth {theirs:.3f} s, ratio {ours / theirs:.3f}")
    print(f"total: ours {ours_total:.3f} s, fluidsynth {theirs_total:.3f} s, "
          f"ratio {ours_total / theirs_total:.3f} (target at most 1.05)")


if __name__ == "__main__":
    main()
