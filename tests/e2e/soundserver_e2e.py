"""The sound server fails under a playing song. Frozen (SIGSTOP), it keeps nothing from
ending: a close ends the program with its settings written. Killed and replaced by a new
server, the song is heard again from the new one. With no server at all, the first song's
start shows the failed start's box and nothing plays; once a server runs, the next song
handed over is heard."""

import os
import signal
import subprocess
import time

import desktop
import midifiles
import recording

SONG = "Long.mid"


def server_env(env):
    """The sound server lives in the desktop's runtime folder, not in the test user's."""
    out = dict(env, XDG_RUNTIME_DIR=os.environ["XDG_RUNTIME_DIR"])
    out.pop("PULSE_SERVER", None)
    return out


def pulse_pid(env):
    with open(os.path.join(server_env(env)["XDG_RUNTIME_DIR"], "pulse", "pid")) as f:
        return int(f.read().strip())


def start_pulse(env, log, socket=None):
    """A server as the headless desktop starts one; stop_headless_desktop ends it. With
    socket, a server of the test's own there, which the caller ends."""
    env = server_env(env)
    protocol = "module-native-protocol-unix"
    if socket:
        runtime = os.path.join(os.path.dirname(socket), "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        env.update(XDG_RUNTIME_DIR=runtime, PULSE_SERVER="unix:" + socket)
        protocol += " socket=" + socket
    server = subprocess.Popen(["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                               "--disable-shm=yes", "-L",
                               "module-null-sink sink_name=nullsink rate=44100", "-L", protocol],
                              env=env, stdout=log, stderr=subprocess.STDOUT,
                              start_new_session=True)
    deadline = time.time() + 20
    while time.time() < deadline:
        if subprocess.run(["pactl", "info"], env=env, capture_output=True).returncode == 0:
            subprocess.run(["pactl", "set-default-sink", "nullsink"], env=env, capture_output=True)
            return server
        time.sleep(0.1)
    raise AssertionError("the new sound server did not start")


def wait_playing(s, window):
    deadline = time.time() + 30
    while time.time() < deadline:
        if s.xdotool("getwindowname", window) == "Cantivo - Playing " + SONG:
            return
        time.sleep(0.05)
    raise AssertionError("the song did not start")


def heard(path, threshold=64):
    if not os.path.exists(path):
        return False
    with open(path, "rb") as f:
        data = f.read()
    samples = memoryview(data[: len(data) // 2 * 2]).cast("h")
    return any(abs(x) > threshold for x in samples)


def session():
    s = desktop.Session()
    folder = os.path.join(s.home.name, "songs")
    os.mkdir(folder)
    midifiles.tone(os.path.join(folder, SONG), 60, ms=60000)
    config = os.path.join(s.env["XDG_CONFIG_HOME"], "cantivo")
    os.makedirs(config)
    ini = os.path.join(config, "cantivo.ini")
    with open(ini, "wb") as f:
        f.write(b"[Directories]\r\nLastDir=" + folder.encode() + b"\r\n"
                b"[Options]\r\nConfirmExit=0\r\nMode=Alpha\r\n")
    return s, ini


def close_and_wait(s, program, window, what):
    s.close_window(window)
    try:
        code = program.wait(timeout=20)
    except subprocess.TimeoutExpired:
        raise AssertionError(f"the program did not end after a close {what}")
    desktop.check(code == 0, f"the program ended with {code} after a close {what}")


# A frozen server.
s, ini = session()
pid = pulse_pid(s.env)
try:
    program = s.start()
    [window] = s.wait_window("^Cantivo")
    wait_playing(s, window)
    os.kill(pid, signal.SIGSTOP)
    close_and_wait(s, program, window, "while the sound server is frozen")
    with open(ini, "rb") as f:
        desktop.check(f.read().startswith(b"'Caution"), "the settings were not written")
finally:
    os.kill(pid, signal.SIGCONT)
    s.finish()

# A server killed and replaced.
s, ini = session()
log = open(os.path.join(s.home.name, "pulse.log"), "wb")
try:
    program = s.start()
    [window] = s.wait_window("^Cantivo")
    wait_playing(s, window)
    os.kill(pulse_pid(s.env), signal.SIGKILL)
    start_pulse(s.env, log)
    path = os.path.join(s.home.name, "after.raw")
    recorder = recording.Recorder(s.env, path)
    deadline = time.time() + 20
    while time.time() < deadline and not heard(path):
        time.sleep(0.1)
    recorder.stop()
    desktop.check(heard(path), "nothing was heard from the new sound server")
    desktop.check(program.poll() is None, "the program ended when the server went")
    close_and_wait(s, program, window, "after the sound server restarted")
finally:
    s.finish()
    log.close()
# No server at the start; one comes later.
s, ini = session()
socket = os.path.join(s.home.name, "later", "native")
os.makedirs(os.path.dirname(socket))
s.env["PULSE_SERVER"] = "unix:" + socket
log = open(os.path.join(s.home.name, "pulse.log"), "wb")
server = None
try:
    program = s.start()
    # The first song starts while the main window loads, before it shows.
    [box] = s.wait_window("^Error$", timeout=60)
    s.press(box, "Return")
    s.wait_gone("^Error$")
    [window] = s.wait_window("^Cantivo")
    desktop.check(s.title(window) == "Cantivo",
                  f"the window says {s.title(window)!r} after the failed start")
    server = start_pulse(s.env, log, socket)
    path = os.path.join(s.home.name, "later.raw")
    recorder = recording.Recorder(s.env, path)
    desktop.wait_for("the recording", recorder.started)
    handed = s.start(os.path.join(s.home.name, "songs", SONG))
    desktop.check(handed.wait(timeout=30) == 0, "the hand-over failed")
    wait_playing(s, window)
    deadline = time.time() + 20
    while time.time() < deadline and not heard(path):
        time.sleep(0.1)
    recorder.stop()
    desktop.check(heard(path), "nothing was heard once a sound server ran")
    close_and_wait(s, program, window, "after a start without a sound server")
finally:
    s.finish()
    if server:
        server.kill()
        server.wait()
    log.close()
print("sound server end-to-end: 3 passed, 0 failed")
