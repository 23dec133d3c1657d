"""At start-up the quick tips open beside the main window. "Explore" hands the desktop a file
URL of the song list's folder (a stand-in for the file manager records it, and no shell is
involved), "Help" opens the help window, and "Tips..." opens the quick tips again."""

import os
import stat
import urllib.parse

import desktop
import midifiles

TWIPS_PER_PIXEL = 15


def centre(left, top, width, height):
    return ((left + width // 2) // TWIPS_PER_PIXEL, (top + height // 2) // TWIPS_PER_PIXEL)


EXPLORE_BUTTON = centre(3610, 5640, 735, 375)
HELP_BUTTON = centre(900, 5655, 870, 375)
TIPS_BUTTON = centre(1830, 5655, 620, 375)


s = desktop.Session()
try:
    # A folder whose name a shell would take apart.
    folder = os.path.join(s.home.name, "songs; $(touch pwned) & more")
    os.mkdir(folder)
    midifiles.tone(os.path.join(folder, "Aria.mid"), 60, ms=700)
    s.tips_at_start = True
    os.makedirs(s.config())
    with open(os.path.join(s.config(), "cantivo.ini"), "wb") as f:
        f.write(b"[Directories]\r\nLastDir=" + folder.encode() + b"\r\n"
                b"[Options]\r\nConfirmExit=0\r\nMode=Manual\r\n")

    # The file manager's stand-in: the desktop's opener, first on the PATH.
    bin_dir = os.path.join(s.home.name, "bin")
    os.mkdir(bin_dir)
    opened = os.path.join(s.home.name, "opened.txt")
    opener = os.path.join(bin_dir, "xdg-open")
    with open(opener, "w") as f:
        f.write(f"#!/bin/sh\nprintf '%s\\n' \"$@\" >> '{opened}'\n")
    os.chmod(opener, stat.S_IRWXU)
    s.env["PATH"] = bin_dir + os.pathsep + s.env["PATH"]

    program = s.start()
    [window] = s.wait_window(desktop.MAIN_WINDOW)
    tips = s.wait_window("^Cantivo Quick Tip$")
    desktop.check(len(tips) == 1, f"quick tips windows at start-up: {tips}")

    s.click(window, *EXPLORE_BUTTON)
    desktop.wait_for("the folder opened",
                     lambda: os.path.exists(opened) and open(opened).read().strip())
    [url] = open(opened).read().split()
    desktop.check(url.startswith("file://"), f"not a file URL: {url}")
    desktop.check(urllib.parse.unquote(urllib.parse.urlparse(url).path) == folder,
                  f"opened {url} for {folder}")
    desktop.check(not os.path.exists(os.path.join(s.home.name, "pwned")), "a shell ran")

    s.click(window, *HELP_BUTTON)
    [help_window] = s.wait_window("^Cantivo Help$")

    s.click(window, *TIPS_BUTTON)
    desktop.wait_for("one quick tips window",
                     lambda: len(s.windows("^Cantivo Quick Tip$")) == 1)

    s.close_window(window)
    code = program.wait(timeout=15)
    desktop.check(code == 0, f"the program ended with {code}")
finally:
    s.finish()
print("commands end-to-end: 1 passed, 0 failed")
