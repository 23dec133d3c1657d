"""First sound: from launch to the first sound on the PulseAudio null sink, the real program
beside fluidsynth playing the same song, on each of the two sound fonts; and the time until the
program's window is mapped. Needs the private desktop of scripts/headless-desktop.sh.

    CANTIVO_BIN=build/app/cantivo PYTHONPATH=tests/e2e python3 bench/playback/first_sound.py \
        [RUNS] [settings] [cold]

or `ninja -C build bench_first_sound` (7 runs).

Every run of the program has a new home of its own with nothing in it: the start of a new
user, with the quick tips and the default play mode (Random Playback) in the folder it is
started in, which holds the songs. With "settings" the home holds a settings file instead
(Alpha, no quick tips, the songs' folder as the last folder): the start of every run but the
first. With "cold" the page cache is dropped before every launch of either program (root
only), so that both read the sound font from the disk.

Each round runs the program and fluidsynth on one font, then on the other. The recording runs
throughout. The recorder writes what it records a few milliseconds late, and by an amount that
varies: the recording's start is taken from the earliest of many looks at its length, and the
launch is placed by that, for both programs alike."""

import os
import statistics
import subprocess
import sys
import tempfile
import time

import desktop
import midifiles
import recording

FONTS = {"TimGM6mb": "/usr/share/sounds/sf2/TimGM6mb.sf2",
         "FluidR3_GM": "/usr/share/sounds/sf2/FluidR3_GM.sf2"}
SONGS = ["Aria.mid", "Bolero.mid", "Canon.mid"]
runs = int(sys.argv[1]) if len(sys.argv) > 1 else 7
with_settings = "settings" in sys.argv[2:]
cold = "cold" in sys.argv[2:]
if cold and os.geteuid() != 0:
    sys.exit("cold: dropping the page cache needs root")
os.environ["CANTIVO_BIN"] = os.path.abspath(os.environ["CANTIVO_BIN"])


class Timeline:
    """The recording's samples against the monotonic clock."""

    def __init__(self, path):
        self.path = path
        self.origin = None

    def look(self):
        """Notes the recording's length now; returns it in samples."""
        samples = os.path.getsize(self.path) // 2 if os.path.exists(self.path) else 0
        if samples:
            start = time.monotonic() - samples / recording.RATE
            self.origin = start if self.origin is None else min(self.origin, start)
        return samples

    def sample_at(self, moment):
        return int((moment - self.origin) * recording.RATE)


def first_loud(path, after, threshold=64):
    """Seconds from sample `after` to the first loud sample recorded so far, or None."""
    with open(path, "rb") as f:
        f.seek(after * 2)
        data = f.read()
    samples = memoryview(data[: len(data) // 2 * 2]).cast("h")
    for i, x in enumerate(samples):
        if abs(x) > threshold:
            return i / recording.RATE
    return None


def window_mapped(env):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Cantivo"],
                           env=env, capture_output=True, text=True).stdout.split()
    return bool(found)


def measure(env, home, command, cwd, with_window, limit=15.0):
    path = os.path.join(home, "recording.raw")
    recorder = recording.Recorder(env, path)
    timeline = Timeline(path)
    while timeline.look() < recording.RATE // 2:
        time.sleep(0.002)
    if cold:
        subprocess.run(["sh", "-c", "sync; echo 1 > /proc/sys/vm/drop_caches"], check=True)
    launched = time.monotonic()
    p = subprocess.Popen(command, env=env, cwd=cwd, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)
    mapped = None if with_window else 0.0
    sound = None
    while (sound is None or mapped is None) and time.monotonic() - launched < limit:
        timeline.look()
        if mapped is None and window_mapped(env):
            mapped = time.monotonic() - launched
        if sound is None:
            sound = first_loud(path, timeline.sample_at(launched))
        time.sleep(0.002)
    p.kill()
    p.wait()
    recorder.stop()
    os.remove(path)
    return sound, mapped


def cantivo_run(font):
    s = desktop.Session()
    try:
        folder = os.path.join(s.home.name, "songs")
        os.mkdir(folder)
        for i, name in enumerate(SONGS):
            midifiles.tone(os.path.join(folder, name), 60 + 4 * i, ms=2000, program=0)
        if with_settings:
            s.write_settings(f"[Directories]\nLastDir={folder}\n"
                             "[Options]\nConfirmExit=0\nMode=Alpha\nShowTips=0\n")
            with open(s.tips_file(), "wb") as f:
                f.write(b"[TIP]\r\nSTART=F\r\n")
        else:
            s.tips_at_start = True
        s.env["CANTIVO_SOUNDFONT"] = font
        return measure(s.env, s.home.name, [desktop.program()], folder, True)
    finally:
        s.finish()


def fluidsynth_run(font):
    desktop.require_desktop()
    with tempfile.TemporaryDirectory() as home:
        song = os.path.join(home, SONGS[0])
        midifiles.tone(song, 60, ms=2000, program=0)
        env = dict(os.environ, HOME=home)
        return measure(env, home, ["fluidsynth", "-ni", "-a", "pulseaudio", font, song], home,
                       False)[0]


def runs_text(values):
    return ", ".join(f"{x:.3f}" for x in values)


results = {name: ([], [], []) for name in FONTS}
for _ in range(runs):
    for name, font in FONTS.items():
        ours, peers, maps = results[name]
        sound, mapped = cantivo_run(font)
        ours.append(sound)
        maps.append(mapped)
        peers.append(fluidsynth_run(font))
failed = False
start = "settings file" if with_settings else "new home"
cache = "cold" if cold else "warm"
print(f"first sound, {runs} rounds, {start}, {cache} page cache")
for name, (ours, peers, maps) in results.items():
    if None in ours or None in peers or None in maps:
        print(f"{name}: no sound or no window in some run: ours {ours}, fluidsynth {peers}, "
              f"window {maps}")
        failed = True
        continue
    a, b = statistics.median(ours), statistics.median(peers)
    print(f"{name}: Cantivo {a:.3f} s (runs {runs_text(ours)}), fluidsynth {b:.3f} s "
          f"(runs {runs_text(peers)}), ratio {a / b:.2f}; window mapped "
          f"{statistics.median(maps):.3f} s (runs {runs_text(maps)})")
sys.exit(1 if failed else 0)
