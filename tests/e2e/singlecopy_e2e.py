"""Two copies started at the same moment: exactly one runs, the other hands over and ends,
every time. After the running copy's normal exit neither its socket nor its lock file is
left in the user's runtime folder."""

import os

import desktop

PAIRS = 50
AT_ONCE = 5  # pairs of separate users running side by side


def start_pair():
    s = desktop.Session()
    empty = os.path.join(s.home.name, "empty")
    os.mkdir(empty)
    s.write_settings(f"[Directories]\nLastDir={empty}\n[Options]\nConfirmExit=0\n")
    return s, [s.start(), s.start()]


def check_pair(s, copies):
    ended = desktop.wait_for("one of the two copies ending",
                             lambda: [p for p in copies if p.poll() is not None], timeout=60)
    desktop.check(len(ended) == 1, "both copies ended")
    desktop.check(ended[0].returncode == 0, f"the second copy ended with {ended[0].returncode}")
    [running] = [p for p in copies if p is not ended[0]]
    window = s.window_of(running, "^Cantivo$", timeout=60)
    desktop.check(running.poll() is None, "the running copy ended")
    s.close_window(window)
    code = running.wait(timeout=30)
    desktop.check(code == 0, f"the running copy ended with {code}")
    left = [f for f in os.listdir(s.runtime) if f.startswith("cantivo")]
    desktop.check(not left, f"left in the runtime folder: {left}")


done = 0
while done < PAIRS:
    batch = [start_pair() for _ in range(min(AT_ONCE, PAIRS - done))]
    try:
        for s, copies in batch:
            check_pair(s, copies)
            done += 1
    finally:
        for s, _ in batch:
            s.finish()
print(f"single copy end-to-end: {done} pairs passed, 0 failed")
