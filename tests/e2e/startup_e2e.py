"""The program opens one window titled "Cantivo" at the large display's size; a second copy
opens no window and ends at once; closing asks first."""

import os

import desktop

s = desktop.Session()
try:
    first = s.start()
    [window] = s.wait_window("^Cantivo$")
    x, y, width, height = s.geometry(window)
    # 9000 x 6510 twips is the outer size. Bare Xvfb has no window manager to report a frame,
    # so the inside is that less a classic frame: 4 pixels on each side and a 19-pixel caption.
    desktop.check((width, height) == (600 - 8, 434 - 27), f"window is {width}x{height}")

    second = s.start()
    code = second.wait(timeout=20)
    desktop.check(code == 0, f"second copy ended with {code}")
    desktop.check(len(s.windows("^Cantivo$")) == 1, "more than one Cantivo window")

    # The close box asks first; Enter answers No, and every later close asks again.
    for _ in range(3):
        s.close_window(window)
        [box] = s.wait_window("^Confirm Exit$")
        s.press(box, "Return")
        s.wait_gone("^Confirm Exit$")
        desktop.check(first.poll() is None, "the program ended after No")

    # Tab moves from No to Yes; Return answers Yes and the program ends.
    s.close_window(window)
    [box] = s.wait_window("^Confirm Exit$")
    s.press(box, "Tab", "Return")
    code = first.wait(timeout=10)
    desktop.check(code == 0, f"the program ended with {code}")
    settings = os.path.join(s.env["XDG_CONFIG_HOME"], "cantivo", "cantivo.ini")
    desktop.check(os.path.exists(settings), "no settings file written at exit")
finally:
    s.finish()
print("startup end-to-end: 1 passed, 0 failed")
