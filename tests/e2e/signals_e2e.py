"""SIGTERM, SIGHUP and SIGINT while a song plays end the program as its own close does,
without the exit question: the settings file holds what the run changed (the folder a
hand-over switched to), the volume is saved, and the exit status is 0."""

import os
import signal

import desktop
import midifiles
from desktop import PLAYING

for sig in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
    s = desktop.Session()
    try:
        first_folder = os.path.join(s.home.name, "first")
        other_folder = os.path.join(s.home.name, "other")
        for folder, name in ((first_folder, "Aria.mid"), (other_folder, "Carol.mid")):
            os.mkdir(folder)
            midifiles.tone(os.path.join(folder, name), 60, ms=60000)
        s.write_settings(f"[Directories]\nLastDir={first_folder}\n[Options]\nConfirmExit=1\n"
                         "Mode=Alpha\n")
        program = s.start()
        window = s.window_of(program)
        s.wait_title(window, PLAYING + "Aria.mid")
        code = s.start(os.path.join(other_folder, "Carol.mid")).wait(timeout=30)
        desktop.check(code == 0, f"the hand-over ended with {code}")
        s.wait_title(window, PLAYING + "Carol.mid")

        program.send_signal(sig)
        code = program.wait(timeout=30)
        desktop.check(code == 0, f"{sig.name}: the program ended with {code}")
        lines = s.settings()
        desktop.check("LastDir=" + other_folder in lines, f"{sig.name}: settings {lines}")
        volume = os.path.join(s.env["XDG_STATE_HOME"], "cantivo", "midi-volume")
        desktop.check(os.path.exists(volume), f"{sig.name}: the volume was not saved")
    finally:
        s.finish()
print("signals end-to-end: 3 passed, 0 failed")
