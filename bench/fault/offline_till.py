#!/usr/bin/env python3
"""A till that keeps selling while its server goes away, on loopback only.

Starts its own server (a temporary data folder, the demo data) on a fixed loopback port, stocks two
lines at the owner's branch (one plentiful, one that the till will oversell), then sells --sales
counter sales, each completed at the counter at once ("sold_offline"). Each sale goes first into the
till's outbox with its own "client_sale_id" and "sold_at";
a sender drains the outbox in order and retries a sale until the server answers it: after a refused
connection, a timeout or a 5xx it backs off (50 ms doubling to 1 s) and sends the same sale again. Some
sales have their first answer thrown away unread, as a dropped connection would, and are sent again.

Meanwhile the server is stopped (SIGTERM) and started three times and killed with SIGKILL once, each
time staying away for --outage seconds while the till sells on. At the end it checks that every sale
was acknowledged once with its own sale id, that the branch holds exactly --sales more sales worth
what was charged, that the plentiful line lost exactly the units sold, that the oversold line stands at
zero, and that the units sold beyond it were each reported in a "Sold offline beyond stock" message.

  bench/fault/offline_till.sh [--server build/test/bin/selvarinex-server] [--database postgresql://...]
                              [--sales 500] [--outage 2] [--pace-ms 40]

Exits 0 when every check passes, 1 when one fails, 2 when the run could not be made.
"""

import argparse
import collections
import http.client
import json
import os
import random
import re
import shutil
import signal
import socket
import sys
import tempfile
import threading
import time
import uuid

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import shop  # noqa: E402
from server_process import ServerProcess  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
HOST = "127.0.0.1"
PRICE = 50.0
PLENTY = 100_000
SCARCE = 40
SHORTFALL_MESSAGE = re.compile(r"^Sold offline beyond stock: (\d+) of (.+)$")


class FixedPortServer(ServerProcess):
    """The till knows one address, so the server comes back on the same port after each restart."""

    def __init__(self, binary, data_dir, database, port):
        super().__init__(binary, data_dir, HOST, database)
        self.fixed_port = port

    def command(self):
        return [part if part != f"{HOST}:0" else f"{HOST}:{self.fixed_port}" for part in super().command()]


def free_port():
    with socket.socket() as probe:
        probe.bind((HOST, 0))
        return probe.getsockname()[1]


class Till:
    """Makes sales into its outbox at a steady pace and sends them in order, retrying until answered."""

    def __init__(self, port, token, plenty_line, scarce_line, sales, pace):
        self.port = port
        self.token = token
        self.plenty_line = plenty_line
        self.scarce_line = scarce_line
        self.total = sales
        self.pace = pace
        self.random = random.Random(23)
        self.outbox = collections.deque()
        self.lock = threading.Lock()
        self.made = 0
        self.units = collections.Counter()  # stock line -> units sold
        self.charged = 0.0
        self.answers = {}  # client_sale_id -> (status, body) of the answer kept
        self.requests = 0
        self.failed_requests = 0
        self.answers_dropped = 0
        self.longest_queue = 0
        self.last_failure = None
        self.done = threading.Event()

    def make_sales(self):
        for number in range(self.total):
            lines = [(self.plenty_line, self.random.randint(1, 3))]
            if number % 5 == 0:  # every fifth sale also takes one of the scarce line
                lines.append((self.scarce_line, 1))
            body = {"order_type": "POS", "payment_ref": "00000000-0000-4000-8000-000000000000",
                    "payment_status": "PAID", "placed_by": "Offline till", "discount": 0.0,
                    "payment_method": "CASH", "payment_amount": sum(PRICE * q for _, q in lines),
                    "order_details": [{"product_id": None, "quantity": q, "item_price": PRICE,
                                       "total_price": PRICE * q, "stock_id": line} for line, q in lines],
                    "client_sale_id": str(uuid.uuid4()), "sold_at": int(time.time() * 1000),
                    # The till hands the goods over at once, connected or not, as a counter without
                    # its server does.
                    "sold_offline": True}
            with self.lock:
                for line, quantity in lines:
                    self.units[line] += quantity
                self.charged += body["payment_amount"]
                self.outbox.append((body, number % 50 == 25))  # every fiftieth sale loses its first answer
                self.made += 1
                self.longest_queue = max(self.longest_queue, len(self.outbox))
            time.sleep(self.pace)

    def send_all(self):
        backoff = 0.05
        while True:
            with self.lock:
                if not self.outbox:
                    if self.made == self.total:
                        break
                    head = None
                else:
                    head = self.outbox[0]
            if head is None:
                time.sleep(0.005)
                continue
            body, drop_answer = head
            status, payload = self.send(body, drop_answer)
            if drop_answer:
                with self.lock:
                    self.outbox[0] = (body, False)
                    self.answers_dropped += 1
                continue
            if status is None or status >= 500:
                self.failed_requests += 1
                self.last_failure = status, payload[:200]
                time.sleep(backoff)
                backoff = min(backoff * 2, 1.0)
                continue
            backoff = 0.05
            with self.lock:
                self.answers[body["client_sale_id"]] = (status, payload)
                self.outbox.popleft()
        self.done.set()

    def send(self, body, drop_answer):
        self.requests += 1
        data = json.dumps(body).encode()
        connection = http.client.HTTPConnection(HOST, self.port, timeout=3)
        try:
            connection.request("POST", "/api/pos/place", body=data,
                               headers={"Authorization": "Bearer " + self.token,
                                        "Content-Type": "application/json"})
            if drop_answer:
                # The server gets the whole request; the till hangs up before the answer, as when the
                # line drops. Give the server the time to record the sale first.
                time.sleep(0.2)
                return None, b""
            response = connection.getresponse()
            return response.status, response.read()
        except (OSError, http.client.HTTPException):
            return None, b""
        finally:
            connection.close()


def stock_line_ids(server, token):
    """Adds the plentiful and the scarce line for the first two catalogue products; gives their ids."""
    catalogue = shop.call(server, "GET", "/api/products/all", token=token)
    if catalogue.status != 200:
        raise RuntimeError(f"GET /api/products/all answered {catalogue.status}")
    products = catalogue.json()[:2]
    before = set(shop.stock(server, token))
    lines = [{"product": {"id": products[0]["id"]}, "quantity": PLENTY, "expiry_date": "2031-01-01",
              "selling_price": PRICE},
             {"product": {"id": products[1]["id"]}, "quantity": SCARCE, "expiry_date": "2031-01-01",
              "selling_price": PRICE}]
    answer = shop.call(server, "POST", "/api/stock", lines, token=token)
    if answer.status != 200:
        raise RuntimeError(f"adding the till's lines answered {answer.status}: {answer.body[:200]!r}")
    added = sorted(set(shop.stock(server, token)) - before)
    if len(added) != 2:
        raise RuntimeError(f"expected two new stock lines, found {added}")
    return added[0], added[1], products[1]["name"]


def branch_figures(server, token):
    answer = shop.call(server, "GET", "/api/orders/analytics", token=token)
    if answer.status != 200:
        raise RuntimeError(f"GET /api/orders/analytics answered {answer.status}")
    summary = answer.json()
    return summary["total_orders"], summary["total_sales"]


def shortfall_reported(server, token, product_name):
    account = shop.sign_in(server).json()
    business = account["branch"]["business"]["id"]
    answer = shop.call(server, "GET", f"/message/{business}", token=token)
    if answer.status != 200:
        raise RuntimeError(f"GET /message/{business} answered {answer.status}")
    units = messages = 0
    for message in answer.json():
        found = SHORTFALL_MESSAGE.match(message["action"])
        if found and found.group(2) == product_name:
            units += int(found.group(1))
            messages += 1
    return units, messages


def operate(server, till, outage, log):
    """Takes the server away four times while the till sells: three stops, one SIGKILL."""
    plan = [(0.12, "stop"), (0.32, "stop"), (0.52, "kill"), (0.72, "stop")]
    for share, how in plan:
        while till.made < share * till.total:
            time.sleep(0.01)
        went, at_sale = time.monotonic(), till.made
        if how == "kill":
            server.kill()
        else:
            server.stop()
        time.sleep(outage)
        server.start()
        log.append(f"{how} at sale {at_sale}, back after {time.monotonic() - went:.1f} s")


def parse_options():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--server", default=os.path.join(REPO, "build", "test", "bin", "selvarinex-server"),
                        help="server binary (default: %(default)s)")
    parser.add_argument("--database", help="PostgreSQL URL of a throwaway database on this machine (default: SQLite)")
    parser.add_argument("--sales", type=int, default=500, help="sales the till makes (default: %(default)s)")
    parser.add_argument("--outage", type=float, default=2.0, help="seconds the server stays away (default: %(default)s)")
    parser.add_argument("--pace-ms", type=int, default=40, help="time between two sales (default: %(default)s)")
    parser.add_argument("--keep-log", metavar="FILE", help="copy the server's log here at the end")
    options = parser.parse_args()
    if not os.access(options.server, os.X_OK):
        parser.error(f"no server binary at {options.server} (build it, or give --server)")
    if options.sales < 50:
        parser.error("--sales must be at least 50, so every outage falls inside the run")
    return options


def run(options, data_dir):
    server = FixedPortServer(options.server, data_dir, options.database, free_port())
    started = time.monotonic()
    checks = []
    try:
        server.start()
        token = shop.token_of(server)
        plenty, scarce, scarce_name = stock_line_ids(server, token)
        orders_before, takings_before = branch_figures(server, token)
        till = Till(server.fixed_port, token, plenty, scarce, options.sales, options.pace_ms / 1000)
        outages = []
        threads = [threading.Thread(target=till.make_sales, daemon=True),
                   threading.Thread(target=till.send_all, daemon=True),
                   threading.Thread(target=operate, args=(server, till, options.outage, outages), daemon=True)]
        for thread in threads:
            thread.start()
        threads[2].join()
        if not till.done.wait(timeout=120):
            raise RuntimeError(f"the till still holds {len(till.outbox)} sales two minutes after the last outage; "
                               f"its last failed request: {till.last_failure}")
        selling = time.monotonic() - started

        orders_after, takings_after = branch_figures(server, token)
        stock = shop.stock(server, token)
        shortfall_units, shortfall_messages = shortfall_reported(server, token, scarce_name)
    finally:
        server.stop()
        delivered = server.log_bytes().count(b"POST /api/pos/place 200") if os.path.exists(server.log_path) else 0
        if options.keep_log and os.path.exists(server.log_path):
            shutil.copyfile(server.log_path, options.keep_log)

    statuses = collections.Counter(status for status, _ in till.answers.values())
    sale_ids = {json.loads(payload)["id"] for status, payload in till.answers.values() if status == 200}
    scarce_sold = till.units[scarce]
    expected_short = max(0, scarce_sold - SCARCE)
    checks += [
        ("acknowledged", f"{statuses[200]} of {options.sales} sales answered 200, {len(sale_ids)} distinct sale ids"
                         + (f", other answers {dict(statuses - collections.Counter({200: statuses[200]}))}"
                            if len(statuses) > 1 else ""),
         statuses[200] == options.sales and len(sale_ids) == options.sales),
        ("recorded", f"{orders_after - orders_before} sales added to the branch, worth "
                     f"{takings_after - takings_before:.2f} (the till charged {till.charged:.2f})",
         orders_after - orders_before == options.sales and abs(takings_after - takings_before - till.charged) < 0.005),
        ("plentiful line", f"{stock[plenty]['quantity']} left of {PLENTY} after selling {till.units[plenty]}",
         stock[plenty]["quantity"] == PLENTY - till.units[plenty]),
        ("oversold line", f"{stock[scarce]['quantity']} left of {SCARCE} after selling {scarce_sold}; "
                          f"{shortfall_units} units in {shortfall_messages} beyond-stock messages "
                          f"(expected {expected_short})",
         stock[scarce]["quantity"] == max(0, SCARCE - scarce_sold) and shortfall_units == expected_short),
    ]
    print(f"engine: {'PostgreSQL' if options.database else 'SQLite'}; {options.sales} sales, one every "
          f"{options.pace_ms} ms, in {selling:.1f} s")
    for line in outages:
        print(f"  {line}")
    print(f"requests: {till.requests} for {options.sales} sales ({till.failed_requests} without an answer, "
          f"{till.answers_dropped} answers dropped by the till and sent again); "
          f"longest outbox: {till.longest_queue} sales; server starts: {server.starts}; deliveries the server "
          f"answered 200: {delivered}, {delivered - statuses[200]} of them repeats answered from the recorded sale")
    width = max(len(name) for name, _, _ in checks)
    for name, figures, ok in checks:
        print(f"{name:<{width}}  {'pass' if ok else 'FAIL'}  {figures}")
    return 0 if all(ok for _, _, ok in checks) else 1


def main():
    options = parse_options()
    signal.signal(signal.SIGINT, signal.default_int_handler)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    data_dir = tempfile.mkdtemp(prefix="selvarinex-till-")
    try:
        return run(options, data_dir)
    except KeyboardInterrupt:
        print("\ninterrupted", file=sys.stderr)
        return 130
    except RuntimeError as error:
        print(f"offline_till: {error}", file=sys.stderr)
        return 2
    finally:
        shutil.rmtree(data_dir, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
