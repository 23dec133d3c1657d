"""The tray icon docked in a real tray host. A right click on the icon opens the tray menu,
whose "Next Song" plays the next song and whose "Quit Cantivo" asks first. The program lives
through a restart of the tray host while a window opened from the tray is open, and the new
icon works. A slow double click skips no song. A double click brings the main window back
behind the window that was current. While the options dialog is open the icon works and the
help window scrolls. A main window hidden when the tray host dies shows within two seconds.
On a desktop without a tray host the program starts and plays all the same."""

import contextlib
import os
import subprocess
import time

import desktop
import midifiles
import trayhost
from desktop import PLAYING

SONGS = ["Aria.mid", "Bolero.mid", "Canon.mid"]
TWIPS_PER_PIXEL = 15


def centre(left, top, width, height):
    return ((left + width // 2) // TWIPS_PER_PIXEL, (top + height // 2) // TWIPS_PER_PIXEL)


def top_of(left, top, width, height):
    """The upper part of a button low in its window, which the window keeps in view
    whatever frame the window system gives it."""
    return ((left + width // 2) // TWIPS_PER_PIXEL, top // TWIPS_PER_PIXEL + 5)


OPTIONS_BUTTON = centre(1470, 4650, 975, 375)
NOTE_BUTTON = centre(4580, 5640, 705, 375)
NOTES_TEXT = centre(120, 720, 6000, 3120)
ABOUT_OK = top_of(360, 5160, 1335, 495)
CONFIRM_NO = top_of(3720, 3480, 1335, 615)
OPTIONS_HELP = top_of(3480, 6000, 1095, 495)
AUTO_RESET_BOX = centre(2640 + 120, 1320 + 240, 1215, 255)


def start(s, ms=60000):
    folder = os.path.join(s.home.name, "songs")
    os.mkdir(folder)
    for i, name in enumerate(SONGS):
        midifiles.tone(os.path.join(folder, name), 60 + 4 * i, ms=ms)
    s.write_settings(f"[Directories]\nLastDir={folder}\n[Options]\nMode=Alpha\n")
    program = s.start()
    window = s.window_of(program, desktop.MAIN_WINDOW)
    s.wait_title(window, PLAYING + "Aria.mid")
    return program, window


@contextlib.contextmanager
def program_in_the_tray(ms=60000):
    """A session whose program plays with its icon docked: (session, program, main window,
    icon)."""
    s = desktop.Session()
    try:
        program, window = start(s, ms)
        yield s, program, window, trayhost.wait_icon(s)
    finally:
        s.finish()


def hide(s, icon, window):
    trayhost.choose(s, icon, "Hide")
    desktop.wait_for("the main window hidden", lambda: window not in s.windows(""))


def click_item(s, menu, from_top=None, from_bottom=None):
    x, y, width, height = s.geometry(menu)
    item_y = y + from_top if from_top is not None else y + height - from_bottom
    s.xdotool("mousemove", str(x + width // 3), str(item_y))
    s.xdotool("click", "1")


def above(s, upper, lower):
    """Whether the window titled upper is stacked above the one titled lower, both viewable."""
    order = trayhost.stacking(s)
    return upper in order and lower in order and order.index(upper) > order.index(lower)


def alive(program, what):
    desktop.check(program.poll() is None, f"the program ended ({program.poll()}) {what}")


def menu_opens(s, program, icon, what):
    """The icon opens the tray menu, which is closed again; the program must live."""
    try:
        menu = trayhost.open_menu(s, icon)
    finally:
        alive(program, what)
    trayhost.close_menu(s, menu)


def restart_host_then_answer(s, program, icon, box, button, title):
    """Restarts the tray host under the open box, then closes the box with its button: the
    program lives and its new icon opens the menu. Returns the new icon."""
    trayhost.stop_host(s)
    trayhost.start_host(s)
    icon = trayhost.wait_icon(s, other_than=icon)
    s.click(box, *button)
    s.wait_gone(title)
    menu_opens(s, program, icon, f"after {title} closed")
    return icon


def next_song_and_quit_from_the_menu():
    with program_in_the_tray(ms=30000) as (s, program, window, icon):
        menu = trayhost.open_menu(s, icon)
        click_item(s, menu, from_top=12)  # "Next Song", the first item
        s.wait_title(window, PLAYING + "Bolero.mid")

        menu = trayhost.open_menu(s, icon)
        click_item(s, menu, from_bottom=12)  # "Quit Cantivo", the last item
        [box] = s.wait_window("^Confirm Exit$")
        alive(program, "without asking")
        s.press(box, "Return")  # Enter answers No
        s.wait_gone("^Confirm Exit$")
        alive(program, "after No")
        desktop.check(s.title(window) == PLAYING + "Bolero.mid", "the song changed after No")


def tray_host_restarts_under_windows_from_the_tray():
    with program_in_the_tray() as (s, program, window, icon):
        trayhost.choose(s, icon, "About...")
        [about] = s.wait_window("^About Cantivo$")
        # A second copy without a song brings the program forward behind its modal window,
        # also when the main window lay over it.
        from Xlib import X
        s._window(window).configure(stack_mode=X.Above)
        s.x.sync()
        code = s.start().wait(timeout=30)
        desktop.check(code == 0, f"the second copy ended with {code}")
        desktop.wait_for("the about box in front of the main window",
                         lambda: above(s, "About Cantivo", s.title(window)))

        icon = restart_host_then_answer(s, program, icon, about, ABOUT_OK, "^About Cantivo$")

        trayhost.choose(s, icon, "Quit Cantivo")
        [box] = s.wait_window("^Confirm Exit$")
        restart_host_then_answer(s, program, icon, box, CONFIRM_NO, "^Confirm Exit$")


def slow_double_click_skips_no_song():
    with program_in_the_tray() as (s, program, window, icon):
        before = set(s.windows(""))
        first = time.time()
        trayhost.click(s, icon)
        menu = trayhost.wait_menu(s, before)
        x, y, width, height = s.geometry(menu)
        pointer = (icon[1] + icon[3] // 2, icon[2] + icon[4] // 2)
        desktop.check(not (x <= pointer[0] < x + width and y <= pointer[1] < y + height),
                      f"the menu at {x},{y} {width}x{height} lies under the pointer {pointer}")
        time.sleep(max(0.0, first + 0.5 - time.time()))  # the user's second click, 0.5 s on
        trayhost.click(s, icon, pace=False)
        desktop.wait_for("the menu to close", lambda: menu not in s.windows(""))
        # Whatever the second click chose has run once the icon opens the menu again.
        menu = trayhost.open_menu(s, icon)
        desktop.check(s.title(window) == PLAYING + "Aria.mid",
                      f"a song was skipped: {s.title(window)!r}")
        trayhost.close_menu(s, menu)


def double_click_restores_behind_the_notes():
    with program_in_the_tray() as (s, program, window, icon):
        s.click(window, *NOTE_BUTTON)
        [notes] = s.wait_window("^Notes$")
        # A click that comes while the new window is still being set up may go nowhere: the
        # user clicks again.
        def clicked_into_the_notes():
            s.click(notes, *NOTES_TEXT)
            try:
                return desktop.wait_for("the notes window focused",
                                        lambda: trayhost.focused(s) == "Notes", timeout=3.0)
            except AssertionError:
                return False
        desktop.wait_for("the notes window focused by a click", clicked_into_the_notes, 30.0)
        hide(s, icon, window)

        trayhost.double_click(s, icon)
        desktop.wait_for("the main window back", lambda: window in s.windows(""))
        # The restore has run once the icon opens the menu again.
        menu = trayhost.open_menu(s, icon)
        desktop.check(above(s, "Notes", s.title(window)),
                      f"the notes window is not on top: {trayhost.stacking(s)}")
        desktop.check(trayhost.focused(s) == "Notes", f"the focus is on {trayhost.focused(s)!r}")
        trayhost.close_menu(s, menu)


def the_icon_works_while_the_options_dialog_is_open():
    with program_in_the_tray() as (s, program, window, icon):
        s.click(window, *OPTIONS_BUTTON)
        [dialog] = s.wait_window("^Cantivo Options$")

        hide(s, icon, window)
        trayhost.choose(s, icon, "Show")
        desktop.wait_for("the main window back", lambda: window in s.windows(""))
        desktop.wait_for("the dialog in front with the focus",
                         lambda: above(s, "Cantivo Options", s.title(window))
                         and trayhost.focused(s) == "Cantivo Options")

        # The help window, opened from the dialog, scrolls.
        s.click(dialog, *OPTIONS_HELP)
        s.click(dialog, *AUTO_RESET_BOX)
        [help_window] = s.wait_window("^Cantivo Help$")
        shot = os.path.join(s.home.name, "help.png")

        def picture():
            subprocess.run(["import", "-window", help_window, "-display", s.display, shot],
                           check=True)
            with open(shot, "rb") as f:
                return f.read()

        shown = picture()
        x, y, width, height = s.geometry(help_window)
        from Xlib import X
        from Xlib.ext import xtest
        xtest.fake_input(s.x, X.MotionNotify, x=x + width // 2, y=y + height // 2)
        for _ in range(5):
            xtest.fake_input(s.x, X.ButtonPress, 5)  # the wheel, down
            xtest.fake_input(s.x, X.ButtonRelease, 5)
        s.x.sync()
        desktop.wait_for("the help scrolled", lambda: picture() != shown)
        alive(program, "with the options dialog open")


def hidden_window_shows_when_the_tray_host_dies():
    with program_in_the_tray() as (s, program, window, icon):
        hide(s, icon, window)
        try:
            trayhost.stop_host(s)
            gone = time.time()
            desktop.wait_for("the main window back", lambda: window in s.windows(""))
            took = time.time() - gone
            desktop.check(took <= 2.0, f"the main window came back after {took:.1f} s")
        finally:
            trayhost.start_host(s)
        # A new tray host docks the icon again.
        trayhost.wait_icon(s, other_than=icon)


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
        desktop.wait_for("the bare X server",
                         lambda: os.path.exists(f"/tmp/.X11-unix/X{display[1:]}"))
        s.display = display
        s.env["DISPLAY"] = display
        program, window = start(s, ms=1000)
        # The songs follow one another unattended.
        s.wait_title(window, PLAYING + "Bolero.mid")
        desktop.check(trayhost.icon(s) is None, "an icon without a tray host")
    finally:
        s.finish()
        xvfb.terminate()
        xvfb.wait()


TESTS = [next_song_and_quit_from_the_menu, tray_host_restarts_under_windows_from_the_tray,
         slow_double_click_skips_no_song, double_click_restores_behind_the_notes,
         the_icon_works_while_the_options_dialog_is_open,
         hidden_window_shows_when_the_tray_host_dies, without_tray_host]
for test in TESTS:
    test()
print(f"tray end-to-end: {len(TESTS)} passed, 0 failed")
