"""Switching the large display off in the options dialog narrows the main window to the
normal layout's 6500 twips as soon as OK is pressed, and the choice survives a restart
through the settings file."""

import os

import desktop

TWIPS_PER_PIXEL = 15
LARGE, NORMAL = 9000, 6500
# Places in the windows' client areas, in pixels: the main window's "Options..." button and
# the dialog's "Large Display" box.
OPTIONS_BUTTON = ((1470 + 975 // 2) // TWIPS_PER_PIXEL, (4650 + 375 // 2) // TWIPS_PER_PIXEL)
LARGE_DISPLAY_BOX = ((2640 + 1800 + 100) // TWIPS_PER_PIXEL, (1320 + 1320 + 127) // TWIPS_PER_PIXEL)


def width(s, window):
    return s.geometry(window)[2]


def close_and_wait(s, program, window):
    s.close_window(window)
    code = program.wait(timeout=15)
    desktop.check(code == 0, f"the program ended with {code}")


s = desktop.Session()
try:
    config = os.path.join(s.env["XDG_CONFIG_HOME"], "cantivo")
    os.makedirs(config)
    ini = os.path.join(config, "cantivo.ini")
    with open(ini, "wb") as f:
        f.write(b"[Options]\r\nConfirmExit=0\r\nMode=Manual\r\n")

    program = s.start()
    [window] = s.wait_window("^Cantivo$")
    large = width(s, window)
    # What the window system takes off the outer width is the same in both layouts.
    frame = round(LARGE / TWIPS_PER_PIXEL) - large
    normal = round(NORMAL / TWIPS_PER_PIXEL) - frame

    s.click(window, *OPTIONS_BUTTON)
    [dialog] = s.wait_window("^Cantivo Options$")
    s.click(dialog, *LARGE_DISPLAY_BOX)
    s.press(dialog, "Return")
    desktop.wait_for("the dialog closed", lambda: not s.windows("^Cantivo Options$"))
    desktop.wait_for(f"the main window {normal} pixels wide (it is {width(s, window)})",
                     lambda: width(s, window) == normal)
    close_and_wait(s, program, window)

    with open(ini, "rb") as f:
        lines = f.read().decode().split("\r\n")
    desktop.check("Extended=0" in lines, f"Extended=0 missing from {lines}")

    program = s.start()
    [window] = s.wait_window("^Cantivo$")
    desktop.wait_for(f"the restarted window {normal} pixels wide (it is {width(s, window)})",
                     lambda: width(s, window) == normal)
    close_and_wait(s, program, window)
finally:
    s.finish()
print("options end-to-end: 1 passed, 0 failed")
