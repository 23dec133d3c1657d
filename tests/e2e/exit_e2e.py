"""Quitting asks "Are you sure you want to quit Cantivo?" in the program's own message box,
whose inside is its 5250 x 4185 twips on a bare X server too. A click at the centre of "No"
leaves the program running; a click at the centre of "Yes" ends it, and the settings are
written."""

import desktop

TWIPS_PER_PIXEL = 15


def centre(left, top, width, height):
    return ((left + width // 2) // TWIPS_PER_PIXEL, (top + height // 2) // TWIPS_PER_PIXEL)


QUIT_BUTTON = centre(1470, 5065, 975, 375)
YES_BUTTON = centre(225, 3480, 1335, 615)
NO_BUTTON = centre(3720, 3480, 1335, 615)
BOX_INSIDE = (5250 // TWIPS_PER_PIXEL, 4185 // TWIPS_PER_PIXEL)


def ask_to_quit(s, window):
    s.click(window, *QUIT_BUTTON)
    [box] = s.wait_window("^Confirm Exit$")
    size = tuple(s.geometry(box)[2:])
    desktop.check(size == BOX_INSIDE, f"the message box's inside is {size}, not {BOX_INSIDE}")
    return box


s = desktop.Session()
try:
    s.write_settings("[Options]\nConfirmExit=1\nMode=Manual\n")
    program = s.start()
    [window] = s.wait_window(desktop.MAIN_WINDOW)

    box = ask_to_quit(s, window)
    s.click(box, *NO_BUTTON)
    s.wait_gone("^Confirm Exit$")
    desktop.check(program.poll() is None, "the program ended on No")

    box = ask_to_quit(s, window)
    s.click(box, *YES_BUTTON)
    code = program.wait(timeout=15)
    desktop.check(code == 0, f"the program ended with {code}")
    desktop.check("ConfirmExit=1" in s.settings(), f"settings not written: {s.settings()}")
finally:
    s.finish()
print("exit end-to-end: 1 passed, 0 failed")
