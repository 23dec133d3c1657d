"""Songs opened together, as a file manager opens each selected song with a copy of its own,
with nothing running: one copy runs in the compact window with its own song, every other
copy hands its song over and ends with 0, every song handed over joins the queue, and "Next"
plays each of them once."""

import os

import desktop
import midifiles
from desktop import PLAYING

# The middle of "Next" (Command19) inside the compact window.
NEXT = ((1670 + 685 // 2) // 15, (3090 + 300 // 2) // 15)


def opened_together(count):
    s = desktop.Session()
    try:
        folder = os.path.join(s.home.name, "songs")
        os.mkdir(folder)
        songs = [os.path.join(folder, f"Song {301 + i}.mid") for i in range(count)]
        for i, path in enumerate(songs):
            midifiles.tone(path, 40 + i % 40, ms=120000)
        s.write_settings("[Options]\nConfirmExit=0\nMode=Alpha\n")
        os.makedirs(s.config(), exist_ok=True)
        with open(s.tips_file(), "wb") as f:
            f.write(b"[TIP]\r\nSTART=F\r\n")
        copies = desktop.started_at_once(s, songs)
        desktop.wait_for("every copy but one ending",
                         lambda: sum(p.poll() is not None for p, _ in copies) == count - 1,
                         timeout=120)
        [running] = [p for p, _ in copies if p.poll() is None]
        failed = [(p.returncode, open(out, "rb").read()) for p, out in copies
                  if p is not running and p.returncode != 0]
        desktop.check(not failed, f"{len(failed)} copies failed, the first: {failed[:1]}")
        window = s.window_of(running, timeout=60)
        first = s.wait_title(window, lambda t: t.startswith(PLAYING))[len(PLAYING):]
        played = [first]

        def next_played():
            s.click(window, *NEXT)
            try:
                return s.wait_title(window, lambda t: t.startswith(PLAYING) and
                                    t[len(PLAYING):] != played[-1], timeout=5)
            except AssertionError:
                return None

        while len(played) < count:
            shown = desktop.wait_for(f"song {len(played) + 1} of {count} started by Next",
                                     next_played, timeout=30)
            played.append(shown[len(PLAYING):])
        desktop.check(sorted(played) == sorted(songs),
                      f"played {len(set(played))} different of {count}: "
                      f"missing {sorted(set(songs) - set(played))[:3]}, twice "
                      f"{[p for p in set(played) if played.count(p) > 1][:3]}")
        s.close_window(window)
        desktop.check(running.wait(timeout=30) == 0, "the running copy failed")
    finally:
        s.finish()


for count in (10, 50):
    opened_together(count)
print("songs opened together end-to-end: 2 passed, 0 failed")
