"""One copy runs per settings folder, however the folder is spelled. With a copy running on
the default folder (XDG_CONFIG_HOME unset), a copy started with that folder by its name, with
a trailing "/", through a link or with "/./" hands its song over and ends, and the song sounds
from the running copy. A runtime folder that cannot hold the link (a relative one, one too
long for a socket, none at all) changes nothing of that, and after the running copy's exit no
file of the link is left."""

import os

import desktop
import midifiles
import recording
from desktop import PLAYING

FIRST_KEY = 55


def songs_in(s, names):
    """Songs of a minute, each its own key; the first sorts first."""
    folder = os.path.join(s.home.name, "songs")
    os.makedirs(folder, exist_ok=True)
    keys = {}
    for i, name in enumerate(names):
        keys[name] = FIRST_KEY + 2 * i
        midifiles.tone(os.path.join(folder, name), keys[name], ms=60000)
    s.write_settings(f"[Directories]\nLastDir={folder}\n[Options]\nConfirmExit=0\nMode=Alpha\n")
    return folder, keys


def hand_over(s, window, recorder, folder, keys, name, env, what):
    """A later copy with the song name: it ends at once, without a word, and the song sounds
    from the running copy."""
    copy = s.start(os.path.join(folder, name), env=env)
    code = copy.wait(timeout=30)
    said = copy.stdout.read().decode(errors="replace")
    desktop.check(code == 0 and "cantivo:" not in said,
                  f"{what}: the later copy ended with {code} and said {said!r}")
    s.wait_title(window, PLAYING + name)
    desktop.wait_for(f"{what}: the sound of {name}",
                     lambda: recording.sounding(recorder.recent(300), keys.values()) == keys[name])
    desktop.check(len(s.windows(desktop.MAIN_WINDOW)) == 1,
                  f"{what}: windows {s.windows(desktop.MAIN_WINDOW)}")


def link_files(s, runtime):
    """The files of the link left in the runtime folder and in the program's own one."""
    own = os.path.join(s.env["XDG_STATE_HOME"], "cantivo", "link")
    left = []
    for folder in (runtime, own):
        if folder and os.path.isdir(folder):
            left += [os.path.join(folder, f) for f in os.listdir(folder)
                     if f.startswith("cantivo")]
    return left


# The settings folder by other names.
s = desktop.Session()
try:
    recorder = recording.record(s)
    default = os.path.join(s.home.name, ".config")
    del s.env["XDG_CONFIG_HOME"]
    spellings = {
        "its name": default,
        "a trailing /": default + "/",
        "a link": os.path.join(s.home.name, "settings-link"),
        "/./": os.path.join(s.home.name, ".", ".config"),
        "..": os.path.join(s.home.name, "songs", "..", ".config"),
    }
    os.symlink(default, spellings["a link"])
    folder, keys = songs_in(s, ["Aria.mid"] + [f"Song{i}.mid" for i in range(len(spellings))])
    running = s.start()
    window = s.window_of(running)
    s.wait_title(window, PLAYING + "Aria.mid")
    for i, (what, spelling) in enumerate(spellings.items()):
        hand_over(s, window, recorder, folder, keys, f"Song{i}.mid",
                  {"XDG_CONFIG_HOME": spelling}, what)
    s.close_window(window)
    desktop.check(running.wait(timeout=20) == 0, "the running copy failed")
    recorder.stop()
finally:
    s.finish()

# Runtime folders that cannot hold the link.
cases = {
    "relative": lambda home: "runtime",
    "120 bytes long": lambda home: os.path.join(home, "r" * (119 - len(home))),
    "unset": lambda home: None,
}
for what, runtime_of in cases.items():
    s = desktop.Session()
    try:
        recorder = recording.record(s)
        runtime = runtime_of(s.home.name)
        if runtime:
            absolute = os.path.join(s.home.name, runtime)
            os.makedirs(absolute, mode=0o700, exist_ok=True)
            desktop.check(len(absolute.encode()) == 120 or not os.path.isabs(runtime),
                          f"{what}: {absolute}")
        env = {"XDG_RUNTIME_DIR": runtime}
        folder, keys = songs_in(s, ["Aria.mid", "Bolero.mid"])
        running = s.start(env=env)
        window = s.window_of(running)
        s.wait_title(window, PLAYING + "Aria.mid")
        hand_over(s, window, recorder, folder, keys, "Bolero.mid", env, what)
        s.close_window(window)
        desktop.check(running.wait(timeout=20) == 0, f"{what}: the running copy failed")
        left = link_files(s, runtime and os.path.join(s.home.name, runtime))
        desktop.check(not left, f"{what}: left after the exit: {left}")
        recorder.stop()
    finally:
        s.finish()
print(f"settings folder end-to-end: {len(spellings) + len(cases)} passed, 0 failed")
