"""The shop's requests the probes need: signing in, stocking probe lines, and a seller at the counter."""

import http.client
import json
import os
import random
import socket
import sys
import threading
import time

from server_process import DEMO_PASSWORD

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from api_call import request  # noqa: E402

OWNER = "owner@uzima.example"  # ALL, Main branch: may stock and sell
MANAGER = "manager@uzima.example"
UNIT_PRICE = 50.0
PROBE_UNITS = 1_000_000


class Answer:
    def __init__(self, status, body, seconds):
        self.status = status
        self.body = body
        self.seconds = seconds

    def json(self):
        return json.loads(self.body)


def call(server, method, path, body=None, token=None, headers=None, timeout=30):
    """One request on a connection of its own. Gives an Answer; status None when no answer came
    (the error's name in the body)."""
    start = time.monotonic()
    try:
        status, payload = request(server.host, server.port, method, path, body, token, headers, timeout)
        return Answer(status, payload, time.monotonic() - start)
    except (OSError, http.client.HTTPException) as error:
        return Answer(None, type(error).__name__.encode(), time.monotonic() - start)


def sign_in(server, email=OWNER, timeout=30):
    return call(server, "POST", "/api/auth/login", {"email": email, "password": DEMO_PASSWORD}, timeout=timeout)


def token_of(server, email=OWNER):
    answer = sign_in(server, email)
    if answer.status != 200:
        raise RuntimeError(f"signing in as {email} answered {answer.status}: {answer.body[:200]!r}")
    return answer.json()["accessToken"]


def stock(server, token):
    answer = call(server, "GET", "/api/stock", token=token)
    if answer.status != 200:
        raise RuntimeError(f"GET /api/stock answered {answer.status}")
    return {line["id"]: line for line in answer.json()}


def add_lines(server, token, count, price=UNIT_PRICE, units=PROBE_UNITS):
    """Adds `count` lines of the first catalogue products; gives the answer and the new lines' ids."""
    catalogue = call(server, "GET", "/api/products/all", token=token)
    if catalogue.status != 200:
        raise RuntimeError(f"GET /api/products/all answered {catalogue.status}")
    products = catalogue.json()[:count]
    before = set(stock(server, token))
    lines = [{"product": {"id": product["id"]}, "quantity": units, "expiry_date": "2031-01-01",
              "selling_price": price} for product in products]
    answer = call(server, "POST", "/api/stock", lines, token=token)
    added = sorted(set(stock(server, token)) - before) if answer.status == 200 else []
    return answer, added


def sale_body(line_id, quantity=1, price=UNIT_PRICE):
    return {"order_type": "POS", "payment_ref": "00000000-0000-4000-8000-000000000000", "payment_status": "PAID",
            "placed_by": "Fault probe", "discount": 0.0, "payment_method": "CASH",
            "payment_amount": price * quantity,
            "order_details": [{"product_id": None, "quantity": quantity, "item_price": price,
                               "total_price": price * quantity, "stock_id": line_id}]}


class Seller(threading.Thread):
    """Places one-unit sales from the probe lines until stopped, on a kept-alive connection. Records
    every acknowledged sale (a 200 answer with its id) with the line it took a unit from."""

    def __init__(self, server, token, lines, seed=1):
        super().__init__(daemon=True)
        self.server = server
        self.token = token
        self.lines = lines
        self.random = random.Random(seed)
        self.stopping = threading.Event()
        self.acknowledged = []  # (sale id, stock line id)
        self.refused = 0
        self.failed = 0
        self.slowest = 0.0

    def run(self):
        connection = None
        while not self.stopping.is_set():
            line = self.random.choice(self.lines)
            body = json.dumps(sale_body(line)).encode()
            start = time.monotonic()
            try:
                if connection is None:
                    connection = http.client.HTTPConnection(self.server.host, self.server.port, timeout=5)
                connection.request("POST", "/api/pos/place", body=body,
                                   headers={"Authorization": "Bearer " + self.token,
                                            "Content-Type": "application/json"})
                response = connection.getresponse()
                payload = response.read()
                if response.status == 200:
                    self.acknowledged.append((json.loads(payload)["id"], line))
                else:
                    self.refused += 1
                if response.getheader("Connection", "").lower() == "close":
                    connection.close()
                    connection = None
            except (OSError, http.client.HTTPException, ValueError):
                self.failed += 1
                if connection is not None:
                    connection.close()
                connection = None
                self.stopping.wait(0.05)
            self.slowest = max(self.slowest, time.monotonic() - start)
        if connection is not None:
            connection.close()

    def stop(self):
        self.stopping.set()
        self.join(timeout=10)


def raw_exchange(server, data, timeout=5):
    """Sends bytes as they are (requests http.client would refuse to write) and reads the answer until
    the server closes or goes quiet. Gives (status or None, bytes read)."""
    with socket.create_connection((server.host, server.port), timeout=timeout) as sock:
        sock.sendall(data)
        received = b""
        try:
            while True:
                chunk = sock.recv(65536)
                if not chunk:
                    break
                received += chunk
                if b"\r\n\r\n" in received and len(received) > 1 << 20:
                    break
        except socket.timeout:
            pass
    return status_of(received), received


def status_of(received):
    if received.startswith(b"HTTP/"):
        parts = received.split(b" ", 2)
        if len(parts) > 1 and parts[1].isdigit():
            return int(parts[1])
    return None
