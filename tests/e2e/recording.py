"""Records what the PulseAudio null sink plays and finds the sounds in the recording."""

import array
import math
import os
import subprocess

import desktop

RATE = 44100


class Recorder:
    """parec on the null sink's monitor, 16-bit mono at RATE, into a raw file."""

    def __init__(self, env, path):
        self.path = path
        self.process = subprocess.Popen(
            ["parec", "-d", "nullsink.monitor", "--format=s16le", f"--rate={RATE}",
             "--channels=1", "--latency-msec=10", path],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def started(self):
        """Whether the recording runs: the monitor delivers silence from the start."""
        return os.path.exists(self.path) and os.path.getsize(self.path) > 0

    def samples(self):
        """What has been recorded so far."""
        samples = array.array("h")
        with open(self.path, "rb") as f:
            data = f.read()
        samples.frombytes(data[:len(data) // 2 * 2])
        return samples

    def recent(self, ms):
        """The last ms milliseconds recorded."""
        samples = array.array("h")
        with open(self.path, "rb") as f:
            f.seek(0, os.SEEK_END)
            size = f.tell()
            wanted = int(ms * RATE / 1000) * 2
            f.seek(max(0, size - wanted) // 2 * 2)
            data = f.read()
        samples.frombytes(data[:len(data) // 2 * 2])
        return samples

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)
        return self.samples()


def record(session):
    """A recording of the null sink into the session's home, once it runs."""
    recorder = Recorder(session.env, os.path.join(session.home.name, "recording.raw"))
    desktop.wait_for("the recording", recorder.started)
    return recorder


def sounds(samples, threshold=64, bridge_ms=10, shortest_ms=200):
    """The stretches of sound, as (start ms, end ms): milliseconds holding a sample louder
    than threshold, joined across gaps of up to bridge_ms, of at least shortest_ms."""
    per_ms = RATE / 1000
    total = int(len(samples) / per_ms)
    loud = []
    for ms in range(total):
        window = samples[int(ms * per_ms):int((ms + 1) * per_ms)]
        loud.append(max(window, default=0) > threshold or -min(window, default=0) > threshold)
    spans = []
    start = None
    last = None
    for ms, is_loud in enumerate(loud):
        if not is_loud:
            continue
        if start is None:
            start = ms
        elif ms - last > bridge_ms + 1:
            spans.append((start, last + 1))
            start = ms
        last = ms
    if start is not None:
        spans.append((start, last + 1))
    return [(a, b) for a, b in spans if b - a >= shortest_ms]


def strongest(samples, span, frequencies):
    """Which of the frequencies is strongest in the middle half of a span (Goertzel)."""
    a, b = span
    quarter = (b - a) // 4
    part = samples[int((a + quarter) * RATE / 1000):int((b - quarter) * RATE / 1000)]

    def power(frequency):
        coefficient = 2 * math.cos(2 * math.pi * frequency / RATE)
        s1 = s2 = 0.0
        for x in part:
            s1, s2 = x + coefficient * s1 - s2, s1
        return s1 * s1 + s2 * s2 - coefficient * s1 * s2

    return max(frequencies, key=power)


def key_frequency(key):
    return 440.0 * 2 ** ((key - 69) / 12)


def sounding(samples, keys, threshold=64):
    """Which of keys sounds in samples (a short stretch of a steady tone), or None when they
    are silent."""
    if max(samples, default=0) <= threshold and -min(samples, default=0) <= threshold:
        return None
    frequencies = {key_frequency(key): key for key in keys}
    return frequencies[strongest(samples, (0, len(samples) * 1000 // RATE), list(frequencies))]
