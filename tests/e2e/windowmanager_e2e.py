"""Under a window manager (openbox): with ShowBar=0 the main, quick tips and notes windows
have no taskbar entry (_NET_WM_STATE_SKIP_TASKBAR); with ShowBar=1 the main window has one,
and "Show in Taskbar" in the options takes it away and gives it back; the message box's title
bar offers no maximise and no resizing, the box is centred by its outer frame, and a box
minimised anyway comes back when the window it blocks is clicked."""

import os
import shutil
import subprocess
import time

import desktop
import midifiles

if not shutil.which("openbox"):
    print("no openbox; skipped")
    raise SystemExit(desktop.SKIP)

s = desktop.Session()
wm = None
try:
    root = s.x.screen().root
    wm = subprocess.Popen(["openbox", "--sm-disable", "--config-file", "/dev/null"],
                          env=s.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    desktop.wait_for("the window manager", lambda: s._property(
        root, "_NET_SUPPORTING_WM_CHECK", 0) is not None)

    def states(window):
        return list(s._property(s._window(window), "_NET_WM_STATE", 4) or [])

    def allowed(window):
        return [s.x.get_atom_name(a) for a in
                s._property(s._window(window), "_NET_WM_ALLOWED_ACTIONS", 4) or []]

    def frame_extents(window):
        return list(s._property(s._window(window), "_NET_FRAME_EXTENTS", 6) or [])

    def taskbar_entry(window, wanted, timeout=10):
        desktop.wait_for(f"the taskbar entry {'on' if wanted else 'off'}",
                         lambda: s.skips_taskbar(window) != wanted, timeout)

    # "Options..." in the main window and the options dialog's "Show in Taskbar", in pixels.
    OPTIONS = ((1470 + 975 // 2) // 15, (4650 + 375 // 2) // 15)
    SHOW_IN_TASKBAR = ((2640 + 1800 + 150) // 15, (1320 + 2400 + 255 // 2) // 15)

    def switch_taskbar_option(main):
        def opened():
            s.click(main, *OPTIONS)
            try:
                return s.wait_window("^Cantivo Options$", timeout=3)[0]
            except AssertionError:
                return None

        options = desktop.wait_for("the options dialog", opened, timeout=30)
        desktop.wait_for("the options dialog's frame", lambda: frame_extents(options))
        # Clicked once it is the active window, so that no click goes to its activation.
        desktop.wait_for("the options dialog active", lambda: list(
            s._property(root, "_NET_ACTIVE_WINDOW", 33) or []) == [int(options)])
        time.sleep(0.3)  # a user's pace, not a wait for a result
        s.click(options, *SHOW_IN_TASKBAR)
        # Enter presses "OK".
        s.press(options, "Return")
        s.wait_gone("^Cantivo Options$")

    # "Note..." in the main window, in pixels.
    NOTE = ((4580 + 705 // 2) // 15, (5640 + 375 // 2) // 15)
    folder = os.path.join(s.home.name, "songs")
    os.mkdir(folder)
    midifiles.tone(os.path.join(folder, "Aria.mid"), 60, ms=60000)

    for showbar in (0, 1):
        s.tips_at_start = showbar == 0
        s.write_settings(f"[Options]\nConfirmExit=1\nShowBar={showbar}\nShowTray=1\n")
        program = s.start(cwd=folder)
        # The main window once the window manager has framed it.
        main = desktop.wait_for("the main window framed", lambda: next(
            (w for w in s.windows(desktop.MAIN_WINDOW)
             if s.pid_of(w) == program.pid and frame_extents(w)), None))
        taskbar_entry(main, showbar == 1)
        if showbar == 0:
            # Nor have the quick tips.
            tip = s.wait_window("^Cantivo Quick Tip$")[0]
            taskbar_entry(tip, False)
            s.close_window(tip)
            s.wait_gone("^Cantivo Quick Tip$")
            # The notes window of the song that plays has no taskbar entry either.
            s.wait_title(main, lambda t: t.startswith(desktop.PLAYING))

            def notes_opened():
                s.click(main, *NOTE)
                try:
                    return s.wait_window("^Notes$", timeout=3)[0]
                except AssertionError:
                    return None

            notes = desktop.wait_for("the notes window", notes_opened, timeout=30)
            taskbar_entry(notes, False)
            s.close_window(notes)
            s.wait_gone("^Notes$")
        else:
            # "Show in Taskbar" off and on again, on the mapped main window.
            for wanted in (False, True):
                # A click that reaches the dialog before it takes input is lost: the user
                # then opens the options once more.
                for attempt in range(3):
                    switch_taskbar_option(main)
                    try:
                        taskbar_entry(main, wanted)
                        break
                    except AssertionError:
                        if attempt == 2:
                            raise

        # The exit question.
        s.close_window(main)
        box = s.wait_window("^Confirm Exit$")[0]
        desktop.wait_for("the box's frame", lambda: frame_extents(box) and allowed(box))
        actions = allowed(box)
        # Openbox keeps a minimise button on a dialog whatever its hints say; minimised, the
        # box comes back (below).
        for action in ("_NET_WM_ACTION_MAXIMIZE_HORZ",
                       "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"):
            desktop.check(action not in actions, f"the message box allows {action}: {actions}")
        left, right, top, bottom = frame_extents(box)
        x, y, width, height = s.geometry(box)
        screen = s.x.screen()
        centre = (x - left + (left + width + right) / 2, y - top + (top + height + bottom) / 2)
        desktop.check(abs(centre[0] - screen.width_in_pixels / 2) <= 1 and
                      abs(centre[1] - screen.height_in_pixels / 2) <= 1,
                      f"the box's frame is centred at {centre}, extents {left, right, top, bottom}")
        if showbar == 0:
            subprocess.run(["import", "-window", "root",
                            os.path.join(os.environ.get("CANTIVO_SCREENSHOTS", s.home.name),
                                         "openbox-confirm-exit.png")], env=s.env, check=False)

        # Minimised anyway, by a client message as a taskbar sends it.
        from Xlib import X, protocol
        event = protocol.event.ClientMessage(
            window=s._window(box), client_type=s._atom("WM_CHANGE_STATE"), data=(32, [3, 0, 0, 0, 0]))
        root.send_event(event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        s.x.sync()
        hidden = s._atom("_NET_WM_STATE_HIDDEN")
        # The focus that falls back to the main window may bring the box back at once.
        try:
            desktop.wait_for("the box minimised", lambda: hidden in states(box), timeout=5)
        except AssertionError:
            pass
        s.click(main, 100, 100)
        desktop.wait_for("the box back", lambda: hidden not in states(box))

        # "No" keeps the program running; then it ends without the question.
        # A key that reaches the box before it takes input again is lost: pressed once more.
        def answered():
            s.press(box, "Return")
            try:
                s.wait_gone("^Confirm Exit$", timeout=3)
                return True
            except AssertionError:
                return None

        desktop.wait_for("the box answered", answered, timeout=20)
        desktop.check(program.poll() is None, "No ended the program")
        program.kill()
        program.wait()
finally:
    if wm is not None:
        wm.terminate()
        wm.wait()
    s.finish()
