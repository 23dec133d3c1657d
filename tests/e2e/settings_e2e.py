"""Started with a settings file that names a folder and Mode=Alpha, the program plays that
folder in alphabetical order; at exit it writes the file anew in its fixed order, and a run
that changes nothing writes the same file again, also where its values are 8-bit text that is
no UTF-8. A file whose lines end in CR alone is read line by line."""

import os
import time

import desktop
import midifiles

SONGS = ["Aria.mid", "Bolero.mid", "Canon.mid"]


def titles_shown(s, window, count, timeout=30):
    titles = []
    deadline = time.time() + timeout
    while time.time() < deadline and len(titles) < count:
        title = s.title(window)
        if title.startswith("Cantivo - Playing ") and (not titles or titles[-1] != title):
            titles.append(title)
        time.sleep(0.02)
    return [t[len("Cantivo - Playing "):] for t in titles]


def run_and_close(s, expect_songs):
    program = s.start()
    [window] = s.wait_window(desktop.MAIN_WINDOW)
    names = titles_shown(s, window, len(expect_songs)) if expect_songs else []
    s.close_window(window)
    code = program.wait(timeout=15)
    desktop.check(code == 0, f"the program ended with {code}")
    return names


s = desktop.Session()
try:
    folder = os.path.join(s.home.name, "songs")
    os.mkdir(folder)
    for i, name in enumerate(SONGS):
        midifiles.tone(os.path.join(folder, name), 60 + 4 * i, ms=700)
    config = os.path.join(s.env["XDG_CONFIG_HOME"], "cantivo")
    os.makedirs(config)
    ini = os.path.join(config, "cantivo.ini")
    with open(ini, "wb") as f:
        f.write(b"[Directories]\r\nLastDir=" + folder.encode() + b"\r\n"
                b"[Options]\r\nConfirmExit=0\r\nMode=Alpha\r\n")

    names = run_and_close(s, SONGS)
    desktop.check(names == SONGS, f"played {names}")

    with open(ini, "rb") as f:
        first = f.read()
    lines = first.decode().split("\r\n")
    desktop.check(lines[0] == "'Caution - the order of these entries is important.",
                  f"first line {lines[0]!r}")
    desktop.check(lines[3] == "[Window Positions]", f"fourth line {lines[3]!r}")
    for wanted in ("LastDir=" + folder, "ConfirmExit=0", "Mode=Alpha"):
        desktop.check(wanted in lines, f"{wanted!r} missing from {lines}")
    desktop.check(lines.index("[Directories]") < lines.index("[Options]"), "sections out of order")

    # A run that changes nothing writes the same file.
    run_and_close(s, [])
    with open(ini, "rb") as f:
        second = f.read()
    desktop.check(second == first, "the file changed in a run that changed nothing")

    # 8-bit values, and a last folder whose name is no UTF-8, come back byte for byte.
    latin1 = folder.encode() + b"/Lieder f\xfcr Kinder"
    os.mkdir(latin1)
    midifiles.tone(os.path.join(latin1, b"Aria.mid").decode(errors="surrogateescape"), 60,
                   ms=700)
    eight_bit = second.replace(b"LastDir=" + folder.encode() + b"\r\n",
                               b"LastDir=" + latin1 + b"\r\nMoveToDir=/home/u/\xe9t\xe9 \xa0\r\n")
    eight_bit += b"PresetPath01=" + latin1 + b"/\r\nPresetFileName01=Gr\xfc\xdfe.mid\r\n"
    with open(ini, "wb") as f:
        f.write(eight_bit)
    run_and_close(s, [])
    with open(ini, "rb") as f:
        third = f.read()
    desktop.check(third == eight_bit, f"8-bit values changed: {third!r}")

    # Lines that end in CR alone are lines.
    with open(ini, "wb") as f:
        f.write(b"[Directories]\rLastDir=" + folder.encode() + b"\r[Options]\rConfirmExit=0\r"
                b"Beeps=0\rMode=Manual\r")
    run_and_close(s, [])
    lines = s.settings()
    for wanted in ("LastDir=" + folder, "Beeps=0", "Mode=Manual"):
        desktop.check(wanted in lines, f"{wanted!r} missing after a file of CR line ends")
finally:
    s.finish()
print("settings end-to-end: 3 passed, 0 failed")
