"""The server under probe: started by us on loopback, on a data folder we own, with its log in a file."""

import http.client
import os
import re
import signal
import subprocess
import threading
import time

DEMO_PASSWORD = "fault-probe-password-1"
_LISTENING = re.compile(rb"listening on https?://[^\s:]+:(\d+)")


class ServerProcess:
    def __init__(self, binary, data_dir, host, database=None, threads=None):
        self.binary = binary
        self.data_dir = data_dir
        self.host = host
        self.database = database
        self.threads = threads
        self.log_path = os.path.join(data_dir, "server.log")
        self.process = None
        self.port = None
        self.starts = 0

    def command(self):
        command = [self.binary, "--data-dir", self.data_dir, "--listen", f"{self.host}:0",
                   "--seed", "demo", "--demo-password", DEMO_PASSWORD]
        if self.database:
            command += ["--database", self.database]
        if self.threads:
            command += ["--threads", str(self.threads)]
        return command

    def start(self, timeout=90):
        """Starts the server and waits for its /health; the log is appended to across restarts."""
        offset = os.path.getsize(self.log_path) if os.path.exists(self.log_path) else 0
        with open(self.log_path, "ab") as log:
            # A session of its own: Ctrl-C reaches only us, and we stop the server ourselves.
            self.process = subprocess.Popen(self.command(), stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                            start_new_session=True)
        self.starts += 1
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise RuntimeError(f"the server exited with status {self.process.returncode}; see {self.log_path}:\n"
                                   + self.log_tail(offset))
            found = _LISTENING.search(self.log_bytes(offset))
            if found:
                self.port = int(found.group(1))
                if self.wait_healthy(deadline - time.monotonic()):
                    return
            time.sleep(0.05)
        self.kill()
        raise RuntimeError(f"the server did not answer /health within {timeout} s:\n" + self.log_tail(offset))

    def wait_healthy(self, seconds):
        deadline = time.monotonic() + max(seconds, 0.1)
        while time.monotonic() < deadline:
            if not self.alive():
                return False
            try:
                connection = http.client.HTTPConnection(self.host, self.port, timeout=2)
                connection.request("GET", "/health")
                if connection.getresponse().status == 200:
                    connection.close()
                    return True
                connection.close()
            except OSError:
                pass
            time.sleep(0.1)
        return False

    def alive(self):
        return self.process is not None and self.process.poll() is None

    def kill(self):
        """kill -9, as a power cut of the process would."""
        if self.alive():
            os.kill(self.process.pid, signal.SIGKILL)
        if self.process is not None:
            self.process.wait()

    def stop(self):
        if self.alive():
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.kill()

    def ensure_ready(self, seconds=30):
        """After a probe: the server must serve again soon; otherwise it is started afresh on the same data.
        Gives why it had to be started again, or None."""
        if not self.alive():
            reason = f"the server had exited ({self.process.returncode}): started again"
        elif self.wait_healthy(seconds):
            return None
        else:
            reason = f"the server did not serve again within {seconds} s: started afresh"
        self.kill()
        self.start()
        return reason

    def rss_kb(self):
        try:
            with open(f"/proc/{self.process.pid}/status") as status:
                for line in status:
                    if line.startswith("VmRSS:"):
                        return int(line.split()[1])
        except (OSError, AttributeError):
            pass
        return None

    def log_size(self):
        return os.path.getsize(self.log_path)

    def log_bytes(self, offset=0):
        with open(self.log_path, "rb") as log:
            log.seek(offset)
            return log.read()

    def log_tail(self, offset=0, lines=20):
        return b"\n".join(self.log_bytes(offset).splitlines()[-lines:]).decode("utf-8", "replace")


class RssWatcher:
    """Samples the server's resident memory while a probe runs; kills the server when it grows past the
    guard, so one probe cannot take the machine's memory from everything else running on it."""

    def __init__(self, server, guard_mb):
        self.server = server
        self.guard_kb = guard_mb * 1024
        self.before_kb = server.rss_kb() or 0
        self.peak_kb = self.before_kb
        self.killed = False
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._watch, daemon=True)

    def __enter__(self):
        self._thread.start()
        return self

    def __exit__(self, *exc):
        self._stop.set()
        self._thread.join()
        self.after_kb = self.server.rss_kb() if self.server.alive() else None

    def _watch(self):
        while not self._stop.is_set():
            rss = self.server.rss_kb()
            if rss is None:
                return
            self.peak_kb = max(self.peak_kb, rss)
            if rss - self.before_kb > self.guard_kb:
                self.killed = True
                self.server.kill()
                return
            self._stop.wait(0.01)

    @property
    def growth_mb(self):
        return (self.peak_kb - self.before_kb) / 1024

    def figures(self):
        text = f"RSS {self.before_kb / 1024:.0f} MB -> peak {self.peak_kb / 1024:.0f} MB (+{self.growth_mb:.0f} MB)"
        if self.killed:
            text += f", passed the {self.guard_kb // 1024} MB guard: server killed"
        return text
