"""Hand-overs that fail say so, and none is lost in silence. With a copy running: a command
line of 1 MB is refused with a message and a non-zero status; copies that get no
acknowledgement while the running copy is stopped end with a message and a non-zero status,
and their songs never play; stalled senders keep no later copy out; a copy without a display
hands over as well, since it never connects to one; 500 copies released at the same moment
each end at once, none aborts, each ends with 0 only when acknowledged and says why
otherwise, and the running copy goes on to play what they handed over; a copy started after
them plays at once, since a newer song replaces those not yet taken in."""

import os
import signal
import socket
import time

import desktop
import midifiles
import recording
from desktop import PLAYING

COPIES = 500
FIRST, STORM = 60, 67


def ended(copies, timeout):
    desktop.wait_for("every copy ending", lambda: all(p.poll() is not None for p, _ in copies),
                     timeout=timeout)
    results = []
    for p, output in copies:
        with open(output, "rb") as f:
            results.append((p.returncode, f.read().decode(errors="replace")))
    return results


s = desktop.Session()
try:
    recorder = recording.record(s)
    folder = os.path.join(s.home.name, "songs")
    os.mkdir(folder)
    midifiles.tone(os.path.join(folder, "Aria.mid"), FIRST, ms=120000)
    for name in ("Final.mid", "Headless.mid", "Last.mid", *(f"Lost{i}.mid" for i in range(3))):
        midifiles.tone(os.path.join(folder, name), FIRST + 2, ms=60000)
    storm = [os.path.join(folder, f"Storm{i:03}.mid") for i in range(COPIES)]
    for path in storm:
        midifiles.tone(path, STORM, ms=60000)
    s.write_settings(f"[Directories]\nLastDir={folder}\n[Options]\nConfirmExit=0\nMode=Alpha\n")
    running = s.start()
    window = s.window_of(running)
    s.wait_title(window, PLAYING + "Aria.mid")

    # A command line too long to hand over.
    long_copy = s.start(*["x" * 65536] * 16)
    code = long_copy.wait(timeout=30)
    said = long_copy.stdout.read().decode(errors="replace")
    desktop.check(code > 0 and "too long" in said,
                  f"the 1 MB command line: status {code}, said {said!r}")

    # No acknowledgement while the running copy is stopped.
    os.kill(running.pid, signal.SIGSTOP)
    try:
        lost = [s.start(os.path.join(folder, f"Lost{i}.mid")) for i in range(3)]
        for copy in lost:
            code = copy.wait(timeout=60)
            said = copy.stdout.read().decode(errors="replace")
            desktop.check(code > 0 and "acknowledg" in said,
                          f"a copy without acknowledgement: status {code}, said {said!r}")
    finally:
        os.kill(running.pid, signal.SIGCONT)
    titles = []

    def final_plays():
        title = s.title(window)
        if not titles or titles[-1] != title:
            titles.append(title)
        return title == PLAYING + "Final.mid"

    # Stalled senders, more than were ever read at once, keep nobody out.
    [link] = [os.path.join(s.runtime, f) for f in os.listdir(s.runtime) if f.endswith(".socket")]
    stalled = []
    for _ in range(20):
        stalled.append(socket.socket(socket.AF_UNIX, socket.SOCK_STREAM))
        stalled[-1].connect(link)
        stalled[-1].send(b"\0\0")
    final = s.start(os.path.join(folder, "Final.mid"))
    desktop.check(final.wait(timeout=30) == 0, "the copy after the stop failed")
    for connection in stalled:
        connection.close()
    desktop.wait_for("the song handed over after the stop", final_plays)
    desktop.check(not [t for t in titles if "Lost" in t], f"titles shown: {titles}")

    # A later copy needs no display: it hands over before it would connect to one.
    headless = s.start(os.path.join(folder, "Headless.mid"),
                       env={"DISPLAY": None, "QT_QPA_PLATFORM": None})
    code = headless.wait(timeout=30)
    said = headless.stdout.read().decode(errors="replace")
    desktop.check(code == 0 and not said, f"without a display: status {code}, said {said!r}")
    s.wait_title(window, PLAYING + "Headless.mid")

    # Many at once.
    began = time.time()
    results = ended(desktop.started_at_once(s, storm), timeout=180)
    took = time.time() - began
    aborted = [(code, said) for code, said in results if code < 0 or code >= 128]
    desktop.check(not aborted, f"{len(aborted)} copies aborted, the first: {aborted[:1]}")
    silent = [(code, said) for code, said in results if code != 0 and "cantivo:" not in said]
    desktop.check(not silent, f"{len(silent)} copies failed without a word: {silent[:1]}")
    chatty = [said for code, said in results if code == 0 and said]
    desktop.check(not chatty, f"copies that succeeded said {chatty[:1]}")
    acknowledged = {os.path.basename(storm[i]) for i, (code, _) in enumerate(results)
                    if code == 0}
    desktop.check(acknowledged, "no copy was acknowledged")
    shown = s.wait_title(window, lambda t: t[len(PLAYING):] in acknowledged)
    desktop.wait_for("the sound of the songs handed over",
                     lambda: recording.sounding(recorder.recent(300), [FIRST, STORM]) == STORM)
    desktop.check(running.poll() is None, "the running copy ended")
    print(f"{len(acknowledged)} of {COPIES} acknowledged, all ended within {took:.1f} s; "
          f"playing {shown!r}")

    # The last copy's song plays next: none of the storm's is still waiting in front of it.
    last = s.start(os.path.join(folder, "Last.mid"))
    desktop.check(last.wait(timeout=30) == 0, "the copy after the storm failed")
    s.wait_title(window, PLAYING + "Last.mid")

    s.close_window(window)
    desktop.check(running.wait(timeout=30) == 0, "the running copy failed")
    recorder.stop()
finally:
    s.finish()
print("many copies end-to-end: 1 passed, 0 failed")
