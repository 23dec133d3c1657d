#!/usr/bin/python3
"""Times the plain song-text scan against mido (Debian's python3-mido) listing the text events
of the same files, on a thousand songs of varied length, and prints ours, mido's time and the
ratio (mido's time / ours; higher is faster); then the scan's speed on one file of 20,000 text
events.

    scan_vs_mido.py CANTIVO_SONGTEXTBENCH CANTIVO_BENCHSONGS [WORKDIR]

Both times include reading the files; ours is the best of three runs of five rounds, mido's
the best of three rounds.
"""
import os
import struct
import subprocess
import sys
import tempfile
import time

import mido

TEXT_TYPES = {"text", "copyright", "track_name", "instrument_name", "lyrics", "marker",
              "cue_marker"}


def mido_seconds(paths):
    best = None
    for _ in range(3):
        start = time.perf_counter()
        for path in paths:
            for track in mido.MidiFile(path).tracks:
                # Track and instrument names keep their text as "name".
                [getattr(msg, "text", None) or msg.name for msg in track
                 if msg.type in TEXT_TYPES]
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    return best


def ours_seconds(bench, folder):
    best = None
    for _ in range(3):
        out = subprocess.run([bench, folder, "5"], check=True, capture_output=True,
                             text=True).stdout
        best = min(best or float("inf"), float(out.split()[0]))
    return best


def write_text_song(path, count):
    """A karaoke-like song: each of `count` lyric syllables with its note."""
    events = bytearray()
    for i in range(count):
        syllable = ("la%d " % (i % 1000)).encode()
        events += b"\x00\xff\x05" + bytes([len(syllable)]) + syllable
        events += b"\x00\x90\x3c\x64" + b"\x60\x80\x3c\x40"
    events += b"\x00\xff\x2f\x00"
    with open(path, "wb") as f:
        f.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, 96))
        f.write(b"MTrk" + struct.pack(">I", len(events)) + events)


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    bench, benchsongs = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as scratch:
        work = sys.argv[3] if len(sys.argv) == 4 else scratch
        thousand = os.path.join(work, "thousand")
        if not os.path.isdir(thousand):
            subprocess.run([benchsongs, thousand, "1000"], check=True)
        paths = sorted(os.path.join(thousand, n) for n in os.listdir(thousand))
        size = sum(os.path.getsize(p) for p in paths)
        ours = ours_seconds(bench, thousand)
        theirs = mido_seconds(paths)
        print(f"a thousand songs, {size / 1e6:.1f} MB: ours {ours:.4f} s, mido {theirs:.3f} s, "
              f"ratio {theirs / ours:.0f} (target at least 100)")

        texts = os.path.join(work, "texts")
        os.makedirs(texts, exist_ok=True)
        song = os.path.join(texts, "lyrics.mid")
        write_text_song(song, 20000)
        size = os.path.getsize(song)
        seconds = ours_seconds(bench, texts)
        print(f"one song of 20,000 text events, {size / 1e6:.2f} MB: ours {seconds:.5f} s = "
              f"{size / 1e6 / seconds:.0f} MB/s (target at least 300)")


if __name__ == "__main__":
    main()
