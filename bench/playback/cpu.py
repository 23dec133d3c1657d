"""CPU of the program and of the sound server, idle and playing, beside other players. Needs the
private desktop of scripts/headless-desktop.sh (its PulseAudio server with the null sink, which
is recorded throughout, as in the end-to-end tests).

    CANTIVO_BIN=build/app/cantivo PYTHONPATH=tests/e2e python3 bench/playback/cpu.py \\
        idle [SECONDS]
    CANTIVO_BIN=build/app/cantivo PYTHONPATH=tests/e2e python3 bench/playback/cpu.py \\
        peers [SECONDS [ROUNDS]]

or `ninja -C build bench_idle_cpu` and `ninja -C build bench_player_cpu`.

idle: the program with an empty folder and its window up, SECONDS (20) after a warm-up; the
sound server's CPU over SECONDS before the program starts (the recorder alone) is taken off.
peers: the same song (a demo song, CANTIVO_BENCH_SONG) with the same font in Cantivo, fluidsynth's CLI and, where installed,
Audacious and VLC (a player that is missing is left out), in interleaved rounds (3) of SECONDS
(40) after a warm-up of 6 s each, on TimGM6mb and FluidR3_GM. Prints the median CPU of each
player (all its threads) and of the sound server over the same span, in % of a core, and
Cantivo's over each peer's.

CPU is utime+stime from /proc, not wall time: other work on the machine changes it little."""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

import desktop
import recording

FONTS = {"TimGM6mb": "/usr/share/sounds/sf2/TimGM6mb.sf2",
         "FluidR3_GM": "/usr/share/sounds/sf2/FluidR3_GM.sf2"}
# One of the demo songs (51 s), as the build writes it.
SONG = os.environ.get("CANTIVO_BENCH_SONG", "build/app/demo/Rainy Window.mid")
WARM_UP = 6.0
TICK = os.sysconf("SC_CLK_TCK")
os.environ["CANTIVO_BIN"] = os.path.abspath(os.environ["CANTIVO_BIN"])


def cpu_seconds(pid):
    """utime+stime of every thread of the process so far."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def server_pid():
    with open(os.path.join(os.environ["XDG_RUNTIME_DIR"], "pulse", "pid")) as f:
        return int(f.read())


def measure(pid, seconds):
    """% of a core of the process and of the sound server over `seconds`."""
    server = server_pid()
    a, b = cpu_seconds(pid), cpu_seconds(server)
    time.sleep(seconds)
    return (100 * (cpu_seconds(pid) - a) / seconds, 100 * (cpu_seconds(server) - b) / seconds)


def idle(seconds):
    s = desktop.Session()
    recorder = recording.record(s)
    try:
        time.sleep(1)
        _, alone = measure(os.getpid(), seconds)
        folder = os.path.join(s.home.name, "empty")
        os.mkdir(folder)
        s.write_settings(f"[Cantivo]\nMode=Alpha\nLastFolder={folder}\n")
        p = s.start(cwd=folder)
        s.window_of(p)
        time.sleep(WARM_UP)
        own, server = measure(p.pid, seconds)
        share = max(0.0, server - alone)
        print(f"idle for {seconds:.0f} s (an empty folder, the window up), % of a core: Cantivo "
              f"{own:.2f}, the sound server {server:.2f} ({alone:.2f} before the start, with "
              f"the recorder only: Cantivo's share {share:.2f}); Cantivo and its share "
              f"{own + share:.2f} (target: at most 1)")
    finally:
        recorder.stop()
        s.finish()


def cantivo(font, song):
    s = desktop.Session()
    s.env["CANTIVO_SOUNDFONT"] = font
    s.write_settings("[Cantivo]\nMode=Alpha\n")
    p = s.start(song)
    return p, s.finish


def fluidsynth(font, song):
    p = subprocess.Popen(["fluidsynth", "-ni", "-a", "pulseaudio", font, song],
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return p, lambda: (p.kill(), p.wait())


_socket = []


def open_socket():
    if not _socket:
        folder = tempfile.mkdtemp()
        os.chmod(folder, 0o755)
        _socket.append(os.path.join(folder, "native"))
        subprocess.run(["pactl", "load-module", "module-native-protocol-unix",
                        "auth-anonymous=1", f"socket={_socket[0]}"], check=True,
                       stdout=subprocess.DEVNULL)
    return _socket[0]


def vlc(font, song):
    command = ["cvlc", "--no-video", "--play-and-exit", "--aout=pulse", f"--soundfont={font}",
               song]
    env = dict(os.environ)
    home = tempfile.mkdtemp()
    if os.geteuid() == 0:
        # VLC refuses to run as root: it runs as nobody, on a socket of the sound server's
        # that takes anyone.
        os.chmod(home, 0o777)
        socket = open_socket()
        copy = os.path.join(home, os.path.basename(song))
        shutil.copy(song, copy)
        os.chmod(copy, 0o644)
        command = command[:-1] + [copy]
        command = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"] + command
        env.update(PULSE_SERVER=f"unix:{socket}", HOME=home, XDG_RUNTIME_DIR=home)
    p = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def stop():
        p.kill()
        p.wait()
        shutil.rmtree(home, ignore_errors=True)

    return p, stop


def audacious(font, song):
    home = tempfile.mkdtemp()
    config = os.path.join(home, "audacious")
    os.makedirs(config)
    with open(os.path.join(config, "config"), "w") as f:
        f.write(f"[amidiplug]\nfsyn_soundfont_file={font}\n\n"
                "[audacious]\noutput_plugin=pulse_audio\n")
    env = dict(os.environ, XDG_CONFIG_HOME=home, HOME=home)
    p = subprocess.Popen(["audacious", "--headless", "-q", song], env=env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def stop():
        p.kill()
        p.wait()
        shutil.rmtree(home, ignore_errors=True)

    return p, stop


PLAYERS = [("Cantivo", cantivo, None), ("fluidsynth", fluidsynth, "fluidsynth"),
           ("Audacious", audacious, "audacious"), ("VLC", vlc, "cvlc")]


def peers(seconds, rounds):
    song = os.path.abspath(SONG)
    players = [(name, start) for name, start, program in PLAYERS
               if program is None or shutil.which(program)]
    missing = [name for name, _, program in PLAYERS if program and not shutil.which(program)]
    if missing:
        print("left out (not installed): " + ", ".join(missing))
    desktop.require_desktop()
    recorder = recording.Recorder(dict(os.environ),
                                  os.path.join(tempfile.mkdtemp(), "recording.raw"))
    desktop.wait_for("the recording", recorder.started)
    try:
        for font_name, font in FONTS.items():
            figures = {name: [] for name, _ in players}
            for _ in range(rounds):
                for name, start in players:
                    p, stop = start(font, song)
                    try:
                        time.sleep(WARM_UP)
                        figures[name].append(measure(p.pid, seconds))
                    finally:
                        stop()
            own = [statistics.median(x[0] for x in figures["Cantivo"]),
                   statistics.median(x[1] for x in figures["Cantivo"])]
            print(f"{font_name}, {rounds} rounds of {seconds:.0f} s, % of a core "
                  f"(player / sound server / both; Cantivo's over this)")
            for name, _ in players:
                player = statistics.median(x[0] for x in figures[name])
                server = statistics.median(x[1] for x in figures[name])
                ratio = (own[0] + own[1]) / (player + server) if player + server else 0
                print(f"  {name:>10}: {player:6.2f} / {server:6.2f} / {player + server:6.2f}"
                      f"   {ratio:.2f}")
    finally:
        recorder.stop()


if __name__ == "__main__":
    what = sys.argv[1] if len(sys.argv) > 1 else "idle"
    if what == "idle":
        idle(float(sys.argv[2]) if len(sys.argv) > 2 else 20.0)
    else:
        peers(float(sys.argv[2]) if len(sys.argv) > 2 else 40.0,
              int(sys.argv[3]) if len(sys.argv) > 3 else 3)
