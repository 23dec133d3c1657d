"""First sound: from launch to the first sound on the PulseAudio null sink, the real program
started in a folder of songs in Alpha order beside fluidsynth playing the same first song,
on each of the two sound fonts; and the time until the program's window is mapped. Needs the
private desktop of scripts/headless-desktop.sh.

    CANTIVO_BIN=build/app/cantivo PYTHONPATH=tests/e2e python3 bench/playback/first_sound.py \
        [RUNS [tips]]

or `ninja -C build bench_first_sound` (5 runs).

The recording runs throughout: the launch is placed in it by the number of samples recorded
by then, so both programs are measured alike, the recorder's own delay included."""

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
runs = int(sys.argv[1]) if len(sys.argv) > 1 else 5
# "tips": the first run's start, which copies the shipped tips file and opens the quick tips.
with_tips = "tips" in sys.argv[2:]
os.environ["CANTIVO_BIN"] = os.path.abspath(os.environ["CANTIVO_BIN"])


def samples_so_far(path):
    return os.path.getsize(path) // 2 if os.path.exists(path) else 0


def first_loud(path, after, threshold=64, limit=15.0):
    """Seconds from sample `after` to the first loud sample, waiting for it to be recorded."""
    deadline = time.time() + limit
    while time.time() < deadline:
        with open(path, "rb") as f:
            f.seek(after * 2)
            data = f.read()
        samples = memoryview(data[: len(data) // 2 * 2]).cast("h")
        for i, x in enumerate(samples):
            if abs(x) > threshold:
                return i / recording.RATE
        time.sleep(0.05)
    return None


def measure(env, home, command, cwd, window_name=None):
    path = os.path.join(home, f"rec{time.time_ns()}.raw")
    recorder = recording.Recorder(env, path)
    while samples_so_far(path) < recording.RATE // 2:
        time.sleep(0.01)
    at = samples_so_far(path)
    launched = time.time()
    p = subprocess.Popen(command, env=env, cwd=cwd, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)
    mapped = None
    if window_name:
        while mapped is None and time.time() - launched < 10:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", window_name],
                                   env=env, capture_output=True, text=True).stdout.split()
            if found:
                mapped = time.time() - launched
    sound = first_loud(path, at)
    p.kill()
    p.wait()
    recorder.stop()
    os.remove(path)
    return sound, mapped


def cantivo_run(font, with_tips):
    s = desktop.Session()
    try:
        folder = os.path.join(s.home.name, "songs")
        os.mkdir(folder)
        for i, name in enumerate(["Aria.mid", "Bolero.mid", "Canon.mid"]):
            midifiles.tone(os.path.join(folder, name), 60 + 4 * i, ms=2000, program=0)
        config = os.path.join(s.env["XDG_CONFIG_HOME"], "cantivo")
        os.makedirs(config)
        with open(os.path.join(config, "cantivo.ini"), "wb") as f:
            f.write(b"[Directories]\r\nLastDir=" + folder.encode() + b"\r\n"
                    b"[Options]\r\nConfirmExit=0\r\nMode=Alpha\r\nShowTips=0\r\n")
        # Quick tips switched off, as ShowTips=0 says: the start of every run but the first.
        if not with_tips:
            with open(os.path.join(config, "QUICKTIP.INI"), "wb") as f:
                f.write(b"[TIP]\r\nSTART=F\r\n")
        s.env["CANTIVO_SOUNDFONT"] = font
        return measure(s.env, s.home.name, [desktop.program()], folder, "^Cantivo")
    finally:
        s.finish()


def fluidsynth_run(font):
    desktop.require_desktop()
    with tempfile.TemporaryDirectory() as home:
        song = os.path.join(home, "Aria.mid")
        midifiles.tone(song, 60, ms=2000, program=0)
        return measure(dict(os.environ), home, ["fluidsynth", "-ni", "-a", "pulseaudio", font,
                                                song], home)


for name, font in FONTS.items():
    ours, peers, maps = [], [], []
    for _ in range(runs):
        sound, mapped = cantivo_run(font, with_tips)
        ours.append(sound)
        maps.append(mapped)
        peers.append(fluidsynth_run(font)[0])
    if None in ours or None in peers:
        sys.exit(f"{name}: no sound heard in some run: ours {ours}, fluidsynth {peers}")
    a, b = statistics.median(ours), statistics.median(peers)
    print(f"{name}: first sound Cantivo {a:.3f} s (runs {', '.join(f'{x:.3f}' for x in ours)}), "
          f"fluidsynth {b:.3f} s (runs {', '.join(f'{x:.3f}' for x in peers)}), ratio {a / b:.2f}; "
          f"window mapped {statistics.median(maps):.3f} s")
