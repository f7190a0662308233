"""Connections that hold a server's attention without asking it anything: idle ones send nothing, slow
ones trickle one header line every few seconds and never finish the request. When the server closes
one, it is opened again after a short pause, so the pressure stays on for the whole probe."""

import selectors
import socket
import threading
import time

REOPEN_PAUSE = 0.5


class _Slot:
    def __init__(self, kind):
        self.kind = kind
        self.sock = None
        self.connected = False
        self.reopen_at = 0.0
        self.next_line_at = 0.0
        self.lines = 0


class HeldConnections(threading.Thread):
    def __init__(self, server, idle, slow, line_every=4.0):
        super().__init__(daemon=True)
        self.server = server
        self.line_every = line_every
        self.slots = [_Slot("idle") for _ in range(idle)] + [_Slot("slow") for _ in range(slow)]
        self.selector = selectors.DefaultSelector()
        self.stopping = threading.Event()
        self.all_open = threading.Event()
        self.closed_by_server = {"idle": 0, "slow": 0}
        self.answered = {"idle": 0, "slow": 0}
        self.connect_failures = 0

    def run(self):
        try:
            for slot in self.slots:
                self._open(slot)
            while not self.stopping.is_set():
                self._serve_once()
                if self.open_count() == len(self.slots):
                    self.all_open.set()
        finally:
            for slot in self.slots:
                self._close(slot)
            self.selector.close()

    def stop(self):
        self.stopping.set()
        self.join(timeout=10)

    def open_count(self):
        return sum(1 for slot in self.slots if slot.connected)

    def _serve_once(self):
        for key, _ in self.selector.select(0.2):
            slot = key.data
            if not slot.connected:
                self._connected(slot)
                continue
            try:
                data = slot.sock.recv(4096)
            except BlockingIOError:
                continue
            except OSError:
                data = b""
            if data:
                self.answered[slot.kind] += 1
            self.closed_by_server[slot.kind] += 1
            self._reopen_later(slot)
        now = time.monotonic()
        for slot in self.slots:
            if slot.sock is None and now >= slot.reopen_at:
                self._open(slot)
            elif slot.connected and slot.kind == "slow" and now >= slot.next_line_at:
                self._send(slot, f"X-Slow-{slot.lines}: {slot.lines}\r\n".encode())

    def _open(self, slot):
        # Connects without waiting, so a full listen queue delays these sockets and nothing else.
        sock = socket.socket(socket.AF_INET6 if ":" in self.server.host else socket.AF_INET, socket.SOCK_STREAM)
        sock.setblocking(False)
        sock.connect_ex((self.server.host, self.server.port))
        slot.sock = sock
        slot.connected = False
        slot.lines = 0
        self.selector.register(sock, selectors.EVENT_WRITE, slot)

    def _connected(self, slot):
        if slot.sock.getsockopt(socket.SOL_SOCKET, socket.SO_ERROR):
            self.connect_failures += 1
            self._reopen_later(slot)
            return
        slot.connected = True
        self.selector.modify(slot.sock, selectors.EVENT_READ, slot)
        if slot.kind == "slow":
            self._send(slot, f"GET /health HTTP/1.1\r\nHost: {self.server.host}\r\n".encode())

    def _send(self, slot, data):
        try:
            slot.sock.send(data)
            slot.lines += 1
            slot.next_line_at = time.monotonic() + self.line_every
        except OSError:
            self.closed_by_server[slot.kind] += 1
            self._reopen_later(slot)

    def _reopen_later(self, slot):
        self._close(slot)
        slot.reopen_at = time.monotonic() + REOPEN_PAUSE

    def _close(self, slot):
        if slot.sock is None:
            return
        try:
            self.selector.unregister(slot.sock)
        except (KeyError, ValueError):
            pass
        slot.sock.close()
        slot.sock = None
        slot.connected = False
