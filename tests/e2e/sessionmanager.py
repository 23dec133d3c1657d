"""The test's desktop session manager (tools/sessionend): a program started with its
SESSION_MANAGER joins the session; the test then orders a checkpoint or the session's end."""

import os
import queue
import subprocess
import threading

import desktop


class SessionManager:
    def __init__(self):
        self.process = subprocess.Popen([os.environ["CANTIVO_SESSIONEND"]], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True, bufsize=1)
        first = self.process.stdout.readline().strip()
        desktop.check(first.startswith("SESSION_MANAGER="), f"no session manager: {first!r}")
        self.address = first.split("=", 1)[1]
        self.events = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            self.events.put(line.strip())

    def wait_event(self, wanted, timeout=30.0):
        """Waits for the next event named wanted; other events on the way are skipped."""
        while True:
            try:
                event = self.events.get(timeout=timeout)
            except queue.Empty:
                raise AssertionError(f"no {wanted!r} from the session manager within {timeout} s")
            if event == wanted:
                return

    def order(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
