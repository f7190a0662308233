"""Three selvarinex-server processes behind HAProxy on one throwaway PostgreSQL and one shared data folder.

Everything listens on loopback only. First the counter load (bench_pos_load) against one process, then
against the three through HAProxy, for sales per second. Then the run that matters, for --seconds: the
counter load (32 clients, every sale with its till id, resent after no answer) and the order life cycle
together; halfway one process is killed with SIGKILL and started again; a backup is taken meanwhile.
Afterwards it checks that every acknowledged sale and order step is recorded once, nothing is oversold,
check-stock holds (when this build has it), a token from one process works on the others, a logo
uploaded through one is served by all, the sign-in limit holds across processes, a till's sale sent to
two processes is one sale, and that the backup restores to a database whose sales are a prefix of the
run's. Exit 0 when every check passes.
"""

import argparse
import http.client
import json
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import uuid

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.abspath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(REPO, "bench", "common"))
from api_call import request  # noqa: E402

PASSWORD = "cluster-bench-password-1"
METRICS_TOKEN = "cluster-bench-metrics-token"
PHARMACY = "owner@baraka.example"
SUPPLIER = "owner@medisource.example"
SHOP = "owner@uzima.example"
LIMITED = "manager@uzima.example"
PNG = (b"\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\x00\x00\x00\x01\x00\x00\x00\x01\x08\x06\x00\x00\x00\x1f\x15\xc4\x89"
       b"\x00\x00\x00\rIDATx\x9cc\xf8\xff\xff?\x03\x00\x08\xfc\x02\xfe\xa7\x9a\xa0\xa0\x00\x00\x00\x00IEND\xaeB`\x82")


def free_port():
    with socket.socket() as sock:
        sock.bind(("127.0.0.1", 0))
        return sock.getsockname()[1]


def call(port, method, path, body=None, token=None, headers=None, timeout=30):
    """(status, parsed JSON or raw bytes); status None when no answer came."""
    try:
        status, payload = request("127.0.0.1", port, method, path, body, token, headers, timeout)
    except (OSError, http.client.HTTPException) as error:
        return None, str(error).encode()
    try:
        return status, json.loads(payload)
    except ValueError:
        return status, payload


def sign_in(port, email, password=PASSWORD, headers=None):
    status, answer = call(port, "POST", "/api/auth/login", {"email": email, "password": password}, headers=headers)
    if status != 200:
        raise RuntimeError(f"signing in as {email} on port {port} answered {status}: {answer!r:.200}")
    return answer


def psql(url, sql):
    done = subprocess.run(["psql", "-X", "-q", "-At", "-v", "ON_ERROR_STOP=1", "-d", url, "-c", sql],
                          capture_output=True, text=True, timeout=120)
    if done.returncode != 0:
        raise RuntimeError(f"psql: {done.stderr.strip()}")
    return [line.split("|") for line in done.stdout.splitlines() if line]


class Server:
    """One selvarinex-server process on a fixed port (HAProxy's configuration names it)."""

    def __init__(self, name, binary, data_dir, database, port, public_url, work):
        self.name, self.binary, self.data_dir, self.database = name, binary, data_dir, database
        self.port, self.public_url = port, public_url
        self.log_path = os.path.join(work, f"{name}.log")
        self.process = None

    def start(self, timeout=60):
        with open(self.log_path, "ab") as log:
            self.process = subprocess.Popen(
                [self.binary, "--data-dir", self.data_dir, "--database", self.database,
                 "--listen", f"127.0.0.1:{self.port}", "--public-url", self.public_url, "--behind-proxy",
                 "--metrics-token", METRICS_TOKEN, "--threads", "8",
                 "--backup-dir", os.path.join(os.path.dirname(self.data_dir), "scheduled-backups"),
                 "--backup-every", "1d", "--backup-keep", "2"],
                stdin=subprocess.DEVNULL, stdout=log, stderr=log, start_new_session=True)
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise RuntimeError(f"{self.name} exited with {self.process.returncode}; see {self.log_path}")
            if call(self.port, "GET", "/ready", timeout=2)[0] == 200:
                return
            time.sleep(0.1)
        raise RuntimeError(f"{self.name} was not ready within {timeout} s")

    def kill(self):
        if self.process and self.process.poll() is None:
            os.kill(self.process.pid, signal.SIGKILL)
            self.process.wait()

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=15)
            except subprocess.TimeoutExpired:
                self.kill()


class Proxy:
    def __init__(self, work, port, servers):
        self.config = os.path.join(work, "haproxy.cfg")
        self.log_path = os.path.join(work, "haproxy.log")
        self.port = port
        backends = "\n".join(f"  server {s.name} 127.0.0.1:{s.port} check" for s in servers)
        with open(self.config, "w") as out:
            out.write(f"""global
  maxconn 4096
defaults
  mode http
  timeout connect 2s
  timeout client 60s
  timeout server 60s
  timeout http-keep-alive 30s
  retries 3
  # Only a connection that never reached a process is tried on another: a request a process may have
  # acted on is answered (502) rather than sent twice.
  retry-on conn-failure
  option redispatch
frontend shop
  bind 127.0.0.1:{port}
  option forwardfor
  default_backend servers
backend servers
  balance roundrobin
  option httpchk GET /ready
  http-check expect status 200
  default-server inter 300ms fall 2 rise 2
{backends}
""")
        self.process = None

    def start(self):
        with open(self.log_path, "ab") as log:
            self.process = subprocess.Popen(["haproxy", "-f", self.config, "-db"], stdin=subprocess.DEVNULL,
                                            stdout=log, stderr=log, start_new_session=True)
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            if call(self.port, "GET", "/ready", timeout=2)[0] == 200:
                return
            time.sleep(0.1)
        raise RuntimeError(f"HAProxy did not answer within 20 s; see {self.log_path}")

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=10)


def run_load(options, port, seconds, database, acknowledged=None):
    command = [options.load, "--target", f"http://127.0.0.1:{port}", "--password", PASSWORD, "--clients",
               str(options.clients), "--seconds", str(seconds), "--sales", "100000", "--history", "0",
               "--units", "1000000", "--database", database]
    if acknowledged:
        command += ["--acknowledged", acknowledged]
    return subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            text=True)


def sales_per_second(output):
    found = re.search(r"([0-9.]+) sales/s", output)
    return float(found.group(1)) if found else 0.0


class OrderCycle(threading.Thread):
    """The pharmacy orders from the supplier, who accepts, prepares and ships; the pharmacy takes delivery.
    Every step answered 200 is kept; a step that got no answer is asked again (409 then means it was taken)."""

    def __init__(self, port, pharmacy_token, supplier_token, supplier_id, products, stopping):
        super().__init__(daemon=True)
        self.port, self.stopping = port, stopping
        self.pharmacy, self.supplier = pharmacy_token, supplier_token
        self.supplier_id, self.products = supplier_id, products
        self.steps = {}  # order id -> statuses acknowledged, in order
        self.units = {}  # order id -> (product id, quantity)
        self.unanswered_places = 0
        self.failures = []

    def step(self, order_id, status, token):
        for _ in range(100):
            code, answer = call(self.port, "PUT", f"/api/orders/{order_id}", {"order_status": status}, token)
            if code == 200:
                self.steps[order_id].append(status)
                return True
            if code == 409:  # an earlier try reached a process that took the step before it went away
                self.steps[order_id].append(status)
                return True
            if code is not None and code < 500:
                self.failures.append(f"order {order_id} {status}: {code} {answer!r:.200}")
                return False
            time.sleep(0.05)
        self.failures.append(f"order {order_id} {status}: never answered")
        return False

    def run(self):
        turn = 0
        while not self.stopping.is_set():
            product = self.products[turn % len(self.products)]
            turn += 1
            body = {"order_type": "MOBILE", "payment_amount": product["price"] + (product["tax"] or 0.0),
                    "payment_type": "MPESA", "payment_ref": "ordr_cluster", "delivery_date": tomorrow(),
                    "delivery_period": "MORNING", "delivery_type": "INTERNAL", "ordered_to": self.supplier_id,
                    "order_details": [{"product_id": product["id"], "quantity": 1, "item_price": product["price"],
                                       "total_price": product["price"]}]}
            code, answer = call(self.port, "POST", "/api/orders/place", body, self.pharmacy)
            if code is None or code >= 500:
                # Placing has no till id: without an answer we cannot know whether it was placed.
                self.unanswered_places += 1
                continue
            if code != 200:
                self.failures.append(f"placing: {code} {answer!r:.200}")
                time.sleep(0.2)
                continue
            order_id = answer["id"]
            self.steps[order_id] = ["PENDING"]
            self.units[order_id] = (product["id"], 1)
            for status, token in (("ACCEPTED", self.supplier), ("PREPARING", self.supplier),
                                  ("SHIPPED", self.supplier), ("DELIVERED", self.pharmacy)):
                if not self.step(order_id, status, token):
                    break


def tomorrow():
    return time.strftime("%Y-%m-%d", time.localtime(time.time() + 86400))


def supplier_catalogue(port, token, supplier_id):
    code, catalogue = call(port, "GET", f"/api/stock/distributor/{supplier_id}", token=token)
    if code != 200:
        raise RuntimeError(f"the supplier's catalogue answered {code}")
    wanted = [entry for entry in catalogue if int(entry["quantity"]) >= 200][:5]
    return [{"id": entry["product_id"], "price": float(entry["price"]), "tax": entry.get("taxAmount")} for entry in wanted]


def multipart(user_id, picture):
    boundary = "cluster0b0undary"
    body = (f"--{boundary}\r\nContent-Disposition: form-data; name=\"userid\"\r\n\r\n{user_id}\r\n"
            f"--{boundary}\r\nContent-Disposition: form-data; name=\"image\"; filename=\"logo.png\"\r\n"
            f"Content-Type: image/png\r\n\r\n").encode() + picture + f"\r\n--{boundary}--\r\n".encode()
    return body, f"multipart/form-data; boundary={boundary}"


def raw(port, method, path, body, headers):
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
    try:
        connection.request(method, path, body=body, headers=headers)
        response = connection.getresponse()
        return response.status, response.read()
    finally:
        connection.close()


class Checks:
    def __init__(self):
        self.rows = []

    def add(self, name, ok, figures):
        self.rows.append((name, bool(ok), figures))
        print(f"  {name:<28} {'pass' if ok else 'FAIL'}  {figures}", flush=True)

    def passed(self):
        return all(ok for _, ok, _ in self.rows)


def check_token_and_logo(servers, checks):
    owner = sign_in(servers[0].port, SHOP)
    token = owner["accessToken"]
    answers = [call(s.port, "GET", "/api/branch/all", token=token)[0] for s in servers[1:]]
    checks.add("token across processes", answers == [200, 200],
               f"signed in on {servers[0].name}, /api/branch/all on the others: {answers}")

    body, kind = multipart(owner["user_id"], PNG)
    status, payload = raw(servers[0].port, "POST", "/api/upload_image", body,
                          {"Authorization": "Bearer " + token, "Content-Type": kind})
    link = json.loads(payload)["link"] if status == 200 else ""
    path = link[link.find("/uploads/"):] if link else "/uploads/none"
    served = [raw(s.port, "GET", path, None, {}) for s in servers]
    set_logo = call(servers[2].port, "POST", "/api/users/profile/edit", {"business_logo": link}, token)[0]
    checks.add("logo served by all", status == 200 and all(code == 200 and data == PNG for code, data in served)
               and set_logo == 200,
               f"uploaded through {servers[0].name} ({status}), served by {[code for code, _ in served]}, "
               f"set as the logo through {servers[2].name} ({set_logo})")


def check_sign_in_limit(servers, checks):
    # One client address (behind the proxy: X-Forwarded-For), its wrong passwords spread over the three.
    headers = {"X-Forwarded-For": "198.51.100.77"}
    wrong = [call(servers[i % 3].port, "POST", "/api/auth/login", {"email": LIMITED, "password": "wrong-" + str(i)},
                  headers=headers)[0] for i in range(5)]
    sixth = call(servers[2].port, "POST", "/api/auth/login", {"email": LIMITED, "password": PASSWORD},
                 headers=headers)[0]
    checks.add("sign-in limit across all", wrong == [401] * 5 and sixth == 429,
               f"5 wrong passwords on {[servers[i % 3].name for i in range(5)]}: {wrong}; the sixth, right one: {sixth}")


def check_till_retry(servers, database, checks):
    token = sign_in(servers[0].port, SHOP)["accessToken"]
    code, stock = call(servers[0].port, "GET", "/api/stock", token=token)
    line = next(entry for entry in stock if (entry.get("quantity") or 0) >= 5 and entry.get("selling_price")
                and not entry.get("promotion"))
    price = float(line["selling_price"])
    sale_id = str(uuid.uuid4())
    body = {"order_type": "POS", "payment_ref": "00000000-0000-4000-8000-000000000000", "payment_status": "PAID",
            "placed_by": "Cluster", "discount": 0.0, "payment_method": "CASH", "payment_amount": price,
            "client_sale_id": sale_id,
            "order_details": [{"product_id": None, "quantity": 1, "item_price": price, "total_price": price,
                               "stock_id": line["id"]}]}
    answers = [call(s.port, "POST", "/api/pos/place", body, token) for s in servers]
    ids = {answer.get("id") for code, answer in answers if code == 200 and isinstance(answer, dict)}
    recorded = int(psql(database, f"SELECT COUNT(*) FROM orders WHERE client_sale_id = '{sale_id}'")[0][0])
    checks.add("till sale on three processes", [code for code, _ in answers] == [200] * 3 and len(ids) == 1
               and recorded == 1, f"answers {[code for code, _ in answers]}, sale ids {sorted(ids)}, rows {recorded}")


def phase_figure(options, port, seconds, database, label):
    load = run_load(options, port, seconds, database)
    output, _ = load.communicate(timeout=seconds + 300)
    rate = sales_per_second(output)
    print(f"{label}: {rate:.0f} sales/s ({output.strip().splitlines()[0] if output.strip() else 'no output'})",
          flush=True)
    return rate, load.returncode == 0, output


def run(options, work):
    checks = Checks()
    pg_dir = os.path.join(work, "pg")
    os.makedirs(pg_dir)
    admin = subprocess.run([os.path.join(REPO, "scripts", "pg-throwaway"), "start", pg_dir], capture_output=True,
                           text=True, check=True).stdout.strip()
    servers, proxy = [], None
    try:
        psql(admin, "CREATE DATABASE cluster")
        database = admin.rsplit("/", 1)[0] + "/cluster"
        shared = os.path.join(work, "shared-data")
        seeded = subprocess.run([options.server, "seed", "demo", "--data-dir", shared, "--database", database,
                                 "--demo-password", PASSWORD], capture_output=True, text=True)
        if seeded.returncode != 0:
            raise RuntimeError(f"seeding failed: {seeded.stderr[-2000:]}")
        proxy_port = free_port()
        public_url = f"http://127.0.0.1:{proxy_port}"
        servers = [Server(f"s{i}", options.server, shared, database, free_port(), public_url, work) for i in (1, 2, 3)]
        for server in servers:
            server.start()
        proxy = Proxy(work, proxy_port, servers)
        proxy.start()
        print(f"three processes on ports {[s.port for s in servers]} behind HAProxy on {proxy_port}; "
              f"PostgreSQL {database}", flush=True)

        one, one_ok, one_output = phase_figure(options, servers[0].port, options.figure_seconds, database,
                                               "one process")
        three, three_ok, three_output = phase_figure(options, proxy_port, options.figure_seconds, database,
                                                     "three processes behind HAProxy")
        checks.add("load on one process", one_ok, one_output.strip().splitlines()[-1] if one_output else "")
        checks.add("load on three processes", three_ok, three_output.strip().splitlines()[-1] if three_output else "")

        # The run with a process killed half way, the order life cycle and a backup alongside the counters.
        pharmacy = sign_in(proxy_port, PHARMACY)
        supplier = sign_in(proxy_port, SUPPLIER)
        supplier_id = supplier["branch"]["business"]["id"]
        products = supplier_catalogue(proxy_port, pharmacy["accessToken"], supplier_id)
        pharmacy_branch = pharmacy["branch"]["id"]
        units_before = dict(psql(database, f"SELECT product_id, COALESCE(SUM(quantity), 0) FROM stock "
                                           f"WHERE branch_id = {pharmacy_branch} GROUP BY product_id"))
        acknowledged_file = os.path.join(work, "acknowledged.txt")
        stopping = threading.Event()
        cycles = [OrderCycle(proxy_port, pharmacy["accessToken"], supplier["accessToken"], supplier_id, products,
                             stopping) for _ in range(2)]
        started = time.time()
        load = run_load(options, proxy_port, options.seconds, database, acknowledged_file)
        for cycle in cycles:
            cycle.start()

        time.sleep(options.seconds / 3)
        archive = os.path.join(work, "during-the-run.tar.zst")
        backup_started = int(time.time() * 1000)
        backup = subprocess.run([options.server, "backup", "--data-dir", shared, "--database", database,
                                 "--to", archive], capture_output=True, text=True)
        backup_ended = int(time.time() * 1000)
        print(f"backup during the run: exit {backup.returncode} in {(backup_ended - backup_started) / 1000:.1f} s",
              flush=True)

        time.sleep(max(0.0, started + options.seconds / 2 - time.time()))
        victim = servers[1]
        victim.kill()
        killed_at = time.time()
        victim.start()
        print(f"{victim.name} killed with SIGKILL {killed_at - started:.0f} s in, serving again after "
              f"{time.time() - killed_at:.1f} s", flush=True)

        output, _ = load.communicate(timeout=options.seconds + 300)
        stopping.set()
        for cycle in cycles:
            cycle.join(timeout=120)
        killed_run = sales_per_second(output)
        print("load during the kill: " + " | ".join(output.strip().splitlines()), flush=True)

        # Acknowledged sales: each recorded once, and the shelves agree (bench_pos_load's own check).
        acknowledged = []
        with open(acknowledged_file) as acks:
            for row in acks:
                sale, at = row.split()
                acknowledged.append((int(sale), int(at)))
        sale_ids = [sale for sale, _ in acknowledged]
        present = int(psql(database, "SELECT COUNT(*) FROM orders WHERE order_type = 'POS' AND id IN (" +
                           ",".join(map(str, sale_ids or [0])) + ")")[0][0])
        checks.add("acknowledged sales", load.returncode == 0 and len(set(sale_ids)) == len(sale_ids) == present,
                   f"{len(sale_ids)} acknowledged, {len(set(sale_ids))} distinct, {present} in the database; "
                   f"{output.strip().splitlines()[-1] if output.strip() else ''}")

        # Order steps: each order's status is its last acknowledged step, its units left the supplier
        # once and reached the pharmacy once.
        steps = {order: statuses for cycle in cycles for order, statuses in cycle.steps.items()}
        units = {order: unit for cycle in cycles for order, unit in cycle.units.items()}
        failures = [failure for cycle in cycles for failure in cycle.failures]
        statuses = dict(psql(database, "SELECT id, order_status FROM orders WHERE id IN (" +
                             ",".join(map(str, list(steps) or [0])) + ")"))
        wrong = [order for order, taken in steps.items() if statuses.get(str(order)) != taken[-1]]
        takes = dict(psql(database, "SELECT d.order_id, SUM(t.quantity) FROM order_stock_takes t JOIN order_details d"
                                    " ON d.id = t.order_detail_id WHERE d.order_id IN (" +
                          ",".join(map(str, list(steps) or [0])) + ") GROUP BY d.order_id"))
        taken_twice = [order for order, taken in steps.items() if "ACCEPTED" in taken
                       and int(takes.get(str(order), 0)) != units[order][1]]
        delivered = {}
        for order, taken in steps.items():
            if taken[-1] == "DELIVERED":
                product, quantity = units[order]
                delivered[str(product)] = delivered.get(str(product), 0) + quantity
        units_after = dict(psql(database, f"SELECT product_id, COALESCE(SUM(quantity), 0) FROM stock "
                                          f"WHERE branch_id = {pharmacy_branch} GROUP BY product_id"))
        arrived = {product: int(units_after.get(product, 0)) - int(units_before.get(product, 0))
                   for product in set(units_after) | set(units_before)}
        arrived = {product: count for product, count in arrived.items() if count}
        unanswered = sum(cycle.unanswered_places for cycle in cycles)
        checks.add("order steps recorded once", not wrong and not taken_twice and not failures and arrived == delivered,
                   f"{len(steps)} orders, {sum(len(s) - 1 for s in steps.values())} steps acknowledged; "
                   f"status off: {wrong[:5]}, taken other than once: {taken_twice[:5]}, delivered {sum(delivered.values())}"
                   f" units, arrived {sum(arrived.values())}; {unanswered} placings without an answer; "
                   f"failures: {failures[:3]}")

        negative = int(psql(database, "SELECT COUNT(*) FROM stock WHERE quantity < 0")[0][0])
        checks.add("nothing oversold", negative == 0, f"{negative} stock lines below zero")

        help_text = subprocess.run([options.server, "--help"], capture_output=True, text=True).stdout
        if "check-stock" in help_text:
            checked = subprocess.run([options.server, "check-stock", "--data-dir", shared, "--database", database],
                                     capture_output=True, text=True)
            checks.add("check-stock", checked.returncode == 0, (checked.stdout + checked.stderr).strip()[-300:])
        else:
            print("  check-stock                  (not in this build: skipped)", flush=True)

        check_token_and_logo(servers, checks)
        check_sign_in_limit(servers, checks)
        check_till_retry(servers, database, checks)

        # The backup restores to a database holding every sale acknowledged before it began, and only
        # sales the live database holds, as they are there.
        psql(admin, "CREATE DATABASE restored")
        restored_url = admin.rsplit("/", 1)[0] + "/restored"
        restored_dir = os.path.join(work, "restored-data")
        restore = subprocess.run([options.server, "restore", "--from", archive, "--data-dir", restored_dir,
                                  "--database", restored_url], capture_output=True, text=True)
        before = {sale for sale, at in acknowledged if at < backup_started}
        query = "SELECT id, payment_amount_cents, created_at FROM orders WHERE order_type = 'POS' ORDER BY id"
        restored_sales = {row[0]: row for row in psql(restored_url, query)} if restore.returncode == 0 else {}
        live_sales = {row[0]: row for row in psql(database, query)}
        missing = [sale for sale in before if str(sale) not in restored_sales]
        foreign = [sale for sale, row in restored_sales.items() if live_sales.get(sale) != row]
        late = [sale for sale, row in restored_sales.items() if int(row[2]) > backup_ended]
        checks.add("backup restores a prefix", backup.returncode == 0 and restore.returncode == 0 and not missing
                   and not foreign and not late,
                   f"{len(restored_sales)} sales restored of {len(live_sales)}; {len(before)} acknowledged before "
                   f"the backup, {len(missing)} of them missing; {len(foreign)} not as in the live database; "
                   f"{len(late)} made after the backup ended" +
                   ("" if restore.returncode == 0 else f"; restore: {(restore.stdout + restore.stderr)[-500:]}"))

        metrics = []
        for server in servers:
            code, text = raw(server.port, "GET", "/metrics", None, {"Authorization": "Bearer " + METRICS_TOKEN})
            metrics.append((server.name, code, sample(text, "selvarinex_sales_recorded_total")))
        scheduled = sorted(os.listdir(os.path.join(work, "scheduled-backups"))) \
            if os.path.isdir(os.path.join(work, "scheduled-backups")) else []
        checks.add("metrics of each process", all(code == 200 for _, code, _ in metrics),
                   "sales recorded since start: " + ", ".join(f"{name} {value:.0f}" for name, _, value in metrics))
        # Each process looks once a minute whether a whole backup, by anyone, is younger than the day
        # between backups: the one taken by hand above counts, so at most one scheduled backup follows.
        taken = [name for name in scheduled if name.endswith(".tar.zst")]
        runs = int(psql(database, "SELECT COUNT(*) FROM backup_runs WHERE succeeded = 1")[0][0])
        checks.add("scheduled backups", len(taken) <= 1 and runs == 1 + len(taken),
                   f"{len(taken)} taken by the schedule of the three, {runs} whole backup(s) recorded in all")

        print(f"\nsales per second: one process {one:.0f}, three behind HAProxy {three:.0f}, "
              f"three with one killed half way {killed_run:.0f} ({options.clients} clients, {os.cpu_count()} cores)")
        return 0 if checks.passed() else 1
    finally:
        if proxy:
            proxy.stop()
        for server in servers:
            server.stop()
        subprocess.run([os.path.join(REPO, "scripts", "pg-throwaway"), "stop", pg_dir], capture_output=True)


def sample(text, name):
    for line in text.decode(errors="replace").splitlines():
        if line.startswith(name + " "):
            return float(line.split()[1])
    return 0.0


def parse_options():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(REPO, "build", "test"),
                        help="build folder holding bin/selvarinex-server and bin/bench_pos_load (default: %(default)s)")
    parser.add_argument("--seconds", type=int, default=60, help="length of the run with the kill (default: %(default)s)")
    parser.add_argument("--figure-seconds", type=int, default=20,
                        help="length of each sales-per-second run (default: %(default)s)")
    parser.add_argument("--clients", type=int, default=32, help="counter clients (default: %(default)s)")
    parser.add_argument("--keep", action="store_true", help="keep the work folder (logs, archive) at the end")
    options = parser.parse_args()
    options.server = os.path.join(options.build, "bin", "selvarinex-server")
    options.load = os.path.join(options.build, "bin", "bench_pos_load")
    for binary in (options.server, options.load):
        if not os.access(binary, os.X_OK):
            parser.error(f"no {binary}: build it, or give --build")
    if shutil.which("haproxy") is None or shutil.which("psql") is None:
        parser.error("needs haproxy and psql (scripts/install-deps installs them)")
    if options.seconds < 20:
        parser.error("--seconds must be at least 20")
    return options


def main():
    options = parse_options()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    work = tempfile.mkdtemp(prefix="selvarinex-cluster-")
    os.chmod(work, 0o755)  # the throwaway PostgreSQL runs as its own user inside it
    try:
        return run(options, work)
    except KeyboardInterrupt:
        print("\ninterrupted", file=sys.stderr)
        return 130
    except (RuntimeError, subprocess.CalledProcessError) as error:
        print(f"cluster: {error}", file=sys.stderr)
        return 2
    finally:
        if options.keep:
            print(f"work folder kept: {work}")
        else:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
