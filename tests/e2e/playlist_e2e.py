"""In playlist mode, a playlist of songs from two folders is built in the playlist editor and
saved; in a new run "Open a Playlist" loads it again and Forward Alpha plays its songs, one
after another, in the song list's order."""

import os
import time

import desktop
import midifiles

TWIPS_PER_PIXEL = 15


def click(s, window, left, top, width, height):
    """Clicks the middle of a control placed at left, top, width, height (twips)."""
    x = (left + width // 2) // TWIPS_PER_PIXEL
    y = (top + height // 2) // TWIPS_PER_PIXEL
    s.xdotool("mousemove", "--sync", "--window", window, str(x), str(y), "click", "1")


def new_window(s, name, known=()):
    end = time.time() + 20
    while time.time() < end:
        fresh = [w for w in s.windows(name) if w not in known]
        if fresh:
            return fresh[0]
        time.sleep(0.1)
    raise AssertionError(f"no new window named {name!r}")


def gone(s, window, timeout=20):
    end = time.time() + timeout
    while time.time() < end:
        if window not in s.windows("."):
            return True
        time.sleep(0.1)
    return False


def choose_file(s, path, known):
    """Types a path into the file dialog that opens, as a user would, and confirms it."""
    dialog = new_window(s, ".", known)
    s.xdotool("windowfocus", "--sync", dialog)
    s.xdotool("key", "ctrl+a")
    s.xdotool("type", "--delay", "10", path)
    s.xdotool("key", "Return")
    desktop.check(gone(s, dialog), "the file dialog stayed open")


def titles_shown(s, window, count, timeout=40):
    titles = []
    deadline = time.time() + timeout
    while time.time() < deadline and len(titles) < count:
        title = s.xdotool("getwindowname", window)
        if title.startswith("Cantivo - Playing ") and (not titles or titles[-1] != title):
            titles.append(title)
        time.sleep(0.02)
    return [t[len("Cantivo - Playing "):] for t in titles]


s = desktop.Session()
try:
    one = os.path.join(s.home.name, "one")
    two = os.path.join(one, "two")
    os.makedirs(two)
    midifiles.tone(os.path.join(one, "Bolero.mid"), 64, ms=700)
    midifiles.tone(os.path.join(two, "Aria.mid"), 60, ms=700)
    midifiles.tone(os.path.join(two, "Canon.mid"), 67, ms=700)
    config = os.path.join(s.env["XDG_CONFIG_HOME"], "cantivo")
    os.makedirs(config)
    with open(os.path.join(config, "cantivo.ini"), "wb") as f:
        f.write(b"[Directories]\r\nLastDir=" + one.encode() + b"\r\n"
                b"[Options]\r\nConfirmExit=0\r\nMode=Alpha\r\nPlaylist=1\r\n")
    playlist = os.path.join(s.home.name, "evening.lst")

    program = s.start()
    [main] = s.wait_window(desktop.MAIN_WINDOW)
    click(s, main, 2760, 200, 2175, 375)  # "Create/Edit/Save a Playlist"
    editor = new_window(s, "^Edit Playlist$")
    click(s, editor, 3495, 1680, 1455, 375)  # "Add All" of the folder one
    # The folder list: the first row takes the focus, End moves to the last subfolder, Enter
    # opens it.
    s.xdotool("mousemove", "--sync", "--window", editor, "30", "40", "click", "1")
    s.xdotool("key", "End", "Return")
    click(s, editor, 3495, 1680, 1455, 375)  # "Add All" of the folder two
    known = s.windows(".")
    click(s, editor, 3495, 3960, 1455, 375)  # "Save"
    choose_file(s, playlist, known)
    saved = new_window(s, "^Save Complete$")
    s.press(saved, "Return")
    desktop.check(gone(s, saved), "the message box stayed open")
    with open(playlist, "rb") as f:
        written = f.read()
    desktop.check(written == (b"Cantivo Playlist\r\n"
                              b"Aria.mid|" + two.encode() + b"/\r\n"
                              b"Bolero.mid|" + one.encode() + b"/\r\n"
                              b"Canon.mid|" + two.encode() + b"/\r\n"),
                  f"the playlist file holds {written!r}")
    click(s, editor, 3495, 5520, 1455, 375)  # "Done"
    desktop.check(gone(s, editor), "the editor stayed open")
    s.close_window(main)
    desktop.check(program.wait(timeout=30) == 0, "the first run did not end well")

    # A new run starts with an empty playlist; the file brings it back.
    program = s.start()
    [main] = s.wait_window(desktop.MAIN_WINDOW)
    known = s.windows(".")
    click(s, main, 5040, 195, 1215, 375)  # "Open a Playlist"
    choose_file(s, playlist, known)
    names = titles_shown(s, main, 3)
    desktop.check(names == ["Aria.mid", "Bolero.mid", "Canon.mid"], f"played {names}")
    desktop.check(program.poll() is None, "the program ended by itself")
finally:
    s.finish()
print("playlist end-to-end: 1 passed, 0 failed")
