"""With a tray host the program puts its icon in the tray; a right click on the icon opens
the tray menu, whose "Next Song" plays the next song and whose "Quit Cantivo" asks first.
On a desktop without a tray host the program starts and plays all the same."""

import os
import subprocess
import time

import desktop
import midifiles

SONGS = ["Aria.mid", "Bolero.mid", "Canon.mid"]
PLAYING = "Cantivo - Playing "


def write_songs(s, ms):
    folder = os.path.join(s.home.name, "songs")
    os.mkdir(folder)
    for i, name in enumerate(SONGS):
        midifiles.tone(os.path.join(folder, name), 60 + 4 * i, ms=ms)
    config = os.path.join(s.env["XDG_CONFIG_HOME"], "cantivo")
    os.makedirs(config)
    with open(os.path.join(config, "cantivo.ini"), "wb") as f:
        f.write(b"[Directories]\r\nLastDir=" + folder.encode() + b"\r\n[Options]\r\nMode=Alpha\r\n")
    return folder


def wait_for(what, condition, timeout=20.0):
    end = time.time() + timeout
    while time.time() < end:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError(f"{what} not within {timeout} s")


def wait_title(s, window, title):
    wait_for(f"the title {title!r}", lambda: s.xdotool("getwindowname", window) == title)


def tray_icons(s):
    """The program's visible windows that are icon-sized."""
    out = []
    for w in s.xdotool("search", "--onlyvisible", "--classname", "^cantivo$").split():
        x, y, width, height = s.geometry(w)
        if width <= 64 and height <= 64:
            out.append(w)
    return out


def popup_opened(s, before):
    """A menu-sized window that was not on the screen before."""
    for w in s.xdotool("search", "--onlyvisible", "--name", "").split():
        if w in before:
            continue
        x, y, width, height = s.geometry(w)
        if width >= 60 and height >= 150:
            return w
    return None


def open_menu(s, icon):
    before = set(s.xdotool("search", "--onlyvisible", "--name", "").split())
    s.xdotool("mousemove", "--window", icon, "10", "10")
    s.xdotool("click", "3")
    return wait_for("the tray menu", lambda: popup_opened(s, before))


def click_item(s, menu, from_top=None, from_bottom=None):
    x, y, width, height = s.geometry(menu)
    item_y = y + from_top if from_top is not None else y + height - from_bottom
    s.xdotool("mousemove", str(x + width // 3), str(item_y))
    s.xdotool("click", "1")


def with_tray_host():
    s = desktop.Session()
    try:
        write_songs(s, ms=30000)
        program = s.start()
        [window] = s.wait_window("^Cantivo")
        wait_title(s, window, PLAYING + "Aria.mid")
        [icon] = wait_for("the tray icon", lambda: tray_icons(s))

        menu = open_menu(s, icon)
        click_item(s, menu, from_top=12)  # "Next Song", the first item
        wait_title(s, window, PLAYING + "Bolero.mid")

        menu = open_menu(s, icon)
        click_item(s, menu, from_bottom=12)  # "Quit Cantivo", the last item
        [box] = s.wait_window("^Confirm Exit$")
        desktop.check(program.poll() is None, "the program ended without asking")
        s.press(box, "Return")  # Enter answers No
        wait_for("the question to close", lambda: not s.windows("^Confirm Exit$"))
        desktop.check(program.poll() is None, "the program ended after No")
        desktop.check(s.xdotool("getwindowname", window) == PLAYING + "Bolero.mid",
                      "the song changed after No")
    finally:
        s.finish()


def free_display():
    n = 120
    while os.path.exists(f"/tmp/.X11-unix/X{n}") or os.path.exists(f"/tmp/.X{n}-lock"):
        n += 1
    return f":{n}"


def without_tray_host():
    s = desktop.Session()
    display = free_display()
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_for("the bare X server", lambda: os.path.exists(f"/tmp/.X11-unix/X{display[1:]}"))
        s.display = display
        s.env["DISPLAY"] = display
        write_songs(s, ms=1000)
        s.start()
        [window] = s.wait_window("^Cantivo")
        wait_title(s, window, PLAYING + "Aria.mid")
        # The songs follow one another unattended.
        wait_title(s, window, PLAYING + "Bolero.mid")
        desktop.check(not tray_icons(s), "an icon window without a tray host")
    finally:
        s.finish()
        xvfb.terminate()
        xvfb.wait()


with_tray_host()
without_tray_host()
print("tray end-to-end: 2 passed, 0 failed")
