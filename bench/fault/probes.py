"""The faults we look for, one function each. Every probe is bounded in time and gives table rows:
(name, figures, verdict) with verdict True (pass), False (fail) or None (a figure only)."""

import errno
import http.client
import os
import re
import select
import selectors
import socket
import statistics
import threading
import time
from collections import Counter

import shop
from held_connections import HeldConnections
from server_process import RssWatcher

MB = 1024 * 1024


def _latencies(answers, limit):
    """Figures of a series of timed answers: how many came back 200 within `limit` seconds."""
    timely = [a for a in answers if a.status == 200 and a.seconds <= limit]
    unanswered = [a for a in answers if a.status is None]
    answered = [a.seconds for a in answers if a.status is not None]
    text = f"{len(timely)}/{len(answers)} within {limit:g} s"
    if answered:
        text += f", median {statistics.median(answered):.2f} s, slowest {max(answered):.2f} s"
    if unanswered:
        text += f", {len(unanswered)} without an answer in {max(a.seconds for a in unanswered):.0f} s"
    others = sorted({a.status for a in answers if a.status not in (None, 200)})
    if others:
        text += f", answered {others}"
    return text, bool(answers) and len(timely) == len(answers)


def stall(ctx):
    """Idle and slow connections must not keep other clients waiting."""
    server, seconds = ctx.server, ctx.stall_seconds
    seller = shop.Seller(server, ctx.token, ctx.sale_lines, seed=11)
    seller.start()
    held = HeldConnections(server, idle=200, slow=200)
    held.start()
    held.all_open.wait(3)
    health, signins, samplers = [], [], []

    def sample(into, request):
        into.append(request())

    sold_before = len(seller.acknowledged)
    held_counts = []
    started = time.monotonic()
    for tick in range(seconds):
        held_counts.append(held.open_count())
        for into, request in ((health, lambda: shop.call(server, "GET", "/health", timeout=5)),
                              (signins, lambda: shop.sign_in(server, shop.MANAGER, timeout=5))):
            thread = threading.Thread(target=sample, args=(into, request), daemon=True)
            thread.start()
            samplers.append(thread)
        time.sleep(max(0.0, started + tick + 1 - time.monotonic()))
    for thread in samplers:
        thread.join(timeout=6)
    sold = len(seller.acknowledged) - sold_before
    seller.stop()
    held.stop()

    health_text, health_ok = _latencies(health, 1.0)
    signin_text, signin_ok = _latencies(signins, 1.0)
    closed = held.closed_by_server
    pressure = (f"held {min(held_counts)} to {max(held_counts)} of 400 (server closed {closed['idle']} idle, "
                f"{closed['slow']} slow; {held.connect_failures} connects failed); "
                f"seller: {sold} sales in {seconds} s, {seller.failed} failed, slowest {seller.slowest:.1f} s")
    return [("1 stall: /health", health_text, health_ok),
            ("1 stall: sign-in", signin_text, signin_ok),
            ("1 stall: pressure", pressure, None)]


def durability(ctx):
    """Every sale the server acknowledged is still there after kill -9 and a restart."""
    server, token, lines = ctx.server, ctx.token, ctx.sale_lines
    before = shop.stock(server, token)
    sellers = [shop.Seller(server, token, lines, seed=21 + i) for i in range(2)]
    for seller in sellers:
        seller.start()
    time.sleep(3)
    server.kill()
    for seller in sellers:
        seller.stop()
    acknowledged = [sale for seller in sellers for sale in seller.acknowledged]
    server.start()

    wanted = {sale_id for sale_id, _ in acknowledged}
    found = set()
    path = "/api/pos?limit=5000"
    for _ in range(10):  # the newest pages: the probe's sales are the latest of the branch
        answer = shop.call(server, "GET", path, token=token)
        if answer.status != 200:
            return [("2 durability", f"history after the restart answered {answer.status}", False)]
        page = answer.json()
        if not page:
            break
        found |= wanted & {sale["id"] for sale in page}
        if found == wanted:
            break
        path = f"/api/pos?limit=5000&before={min(sale['id'] for sale in page)}"
    # A sale in flight at the kill may have been kept without its answer: lines may hold fewer units, never more.
    after = shop.stock(server, token)
    taken = Counter(line for _, line in acknowledged)
    restored = [line for line in lines if after[line]["quantity"] > before[line]["quantity"] - taken[line]]
    lost = len(wanted - found)
    figures = (f"{len(wanted)} sales acknowledged before kill -9, {lost} missing after the restart; "
               f"{len(restored)} of {len(lines)} stock lines got units of acknowledged sales back")
    return [("2 durability", figures, bool(wanted) and lost == 0 and not restored)]


def _ranged(server, path, token, header, read_cap):
    """Reads an answer up to read_cap bytes; gives (status, announced or counted size, capped)."""
    connection = http.client.HTTPConnection(server.host, server.port, timeout=60)
    headers = {"Authorization": "Bearer " + token}
    if header:
        headers["Range"] = header
    try:
        connection.request("GET", path, headers=headers)
        response = connection.getresponse()
        length = response.getheader("Content-Length")
        read = 0
        while read < read_cap:
            chunk = response.read(1 << 20)
            if not chunk:
                break
            read += len(chunk)
        capped = read >= read_cap
        return response.status, int(length) if length else read, capped and not length
    except (OSError, http.client.HTTPException) as error:
        return type(error).__name__, 0, False
    finally:
        connection.close()


def ranges(ctx):
    """Many overlapping ranges must not multiply the answer, nor the server's memory."""
    server, token = ctx.server, ctx.token
    header = "bytes=" + ",".join(["0-"] * 250)
    rows = []
    for path in ("/api/stock", "/api/pos?limit=5000"):
        status, plain, _ = _ranged(server, path, token, None, 64 * MB)
        with RssWatcher(server, ctx.guard_mb) as watcher:
            ranged_status, size, capped = _ranged(server, path, token, header, 64 * MB)
        if watcher.killed:
            server.start()
        ok = size <= plain and watcher.growth_mb < 100 and not watcher.killed
        answer = (f"no answer ({ranged_status})" if not isinstance(ranged_status, int) else
                  f"{ranged_status}, {'over ' if capped else ''}{size / MB:.1f} MB ({size / max(plain, 1):.0f}x)")
        figures = f"plain {plain / MB:.1f} MB ({status}); 250 ranges: {answer}; {watcher.figures()}"
        rows.append((f"3 range {path.split('?')[0]}", figures, ok))
    return rows


def header_flood(ctx):
    """A request that never stops sending header lines is refused before it costs memory."""
    server, total = ctx.server, 300_000
    sent, outcome, status = 0, "sent every line", None
    deadline = time.monotonic() + 30
    with RssWatcher(server, ctx.guard_mb) as watcher:
        sock = socket.create_connection((server.host, server.port), timeout=5)
        try:
            sock.sendall(f"GET /health HTTP/1.1\r\nHost: {server.host}\r\n".encode())
            while sent < total and time.monotonic() < deadline:
                if select.select([sock], [], [], 0)[0]:
                    outcome = "the server answered or closed"
                    break
                batch = min(2000, total - sent)
                sock.sendall(b"".join(f"X-Flood-{n}: {n}\r\n".encode() for n in range(sent, sent + batch)))
                sent += batch
            if sent == total:
                sock.sendall(b"\r\n")
            sock.settimeout(10)
            answer = b""
            while len(answer) < 4096:
                chunk = sock.recv(4096)
                if not chunk:
                    break
                answer += chunk
            status = shop.status_of(answer)
            if status is None:
                outcome = "closed without an answer" if sent < total else "no answer"
        except (BrokenPipeError, ConnectionResetError):
            outcome = "connection reset"
        except socket.timeout:
            outcome = "the server stopped reading" if sent < total else "no answer in 10 s"
        finally:
            sock.close()
    if watcher.killed:
        server.start()
    refused = (status is not None and 400 <= status < 500) or (status is None and sent < total)
    figures = f"{sent:,} of {total:,} lines sent, {outcome}, status {status}; {watcher.figures()}"
    return [("4 header flood", figures, refused and watcher.growth_mb < 50 and not watcher.killed)]


def _message(answer):
    try:
        return str(answer.json().get("message", ""))[:90]
    except (ValueError, AttributeError):
        return ""


def overflow(ctx):
    """A price no shop charges is refused; the sales summary still answers."""
    server, token = ctx.server, ctx.token
    huge = 1e12
    added, new_lines = shop.add_lines(server, token, 1, price=huge, units=10)
    edited = shop.call(server, "PUT", f"/api/stock/{ctx.edit_line}", {"selling_price": huge}, token=token)
    priced = new_lines[:1] or ([ctx.edit_line] if edited.status == 200 else [])
    sale = shop.call(server, "POST", "/api/pos/place", shop.sale_body(priced[0], price=huge), token=token) \
        if priced else None
    analytics = shop.call(server, "GET", "/api/orders/analytics", token=token)
    figures = (f"add at 1e12: {added.status} {_message(added)!r}; edit to 1e12: {edited.status} {_message(edited)!r}"
               + (f"; sale at 1e12: {sale.status}" if sale else "") + f"; analytics: {analytics.status}")
    ok = added.status == 400 and edited.status == 400 and analytics.status == 200
    return [("5 overflow", figures, ok)]


FORGED = b"2026-01-01 00:00:00.000 info forged"


def log_injection(ctx):
    """Request text cannot forge a log line nor put terminal controls into the log."""
    server = ctx.server
    offset = server.log_size()
    targets = [b"/api/x%0a2026-01-01%2000:00:00.000%20info%20forged",
               b"/api/x%0d%0a2026-01-01%2000:00:00.000%20info%20forged",
               b"/api/x?note=%0a2026-01-01%2000:00:00.000%20info%20forged",
               b"/api/x%00nul%1b%5b2J%1b%5b31mesc"]
    statuses = []
    for target in targets:
        request = (b"GET " + target + b" HTTP/1.1\r\nHost: " + server.host.encode() +
                   b"\r\nConnection: close\r\n\r\n")
        try:
            statuses.append(shop.raw_exchange(server, request)[0])
        except OSError as error:
            statuses.append(type(error).__name__)
    time.sleep(0.5)  # the log line is written after the answer
    written = server.log_bytes(offset)
    forged = sum(1 for line in re.split(rb"\r\n|\r|\n", written) if line.startswith(FORGED))
    controls = written.count(b"\x00") + written.count(b"\x1b")
    return [("6 log: forged line", f"{forged} forged lines from {len(targets)} requests (answers {statuses})",
             forged == 0),
            ("6 log: NUL/ESC bytes", f"{controls} raw NUL/ESC bytes written to the log", controls == 0)]


def _burst_round(server, count, wait):
    """Gives each connection's (outcome, seconds): an HTTP status, "reset", "refused", "closed" (no answer
    before the server closed) or "unanswered"."""
    request = f"GET /health HTTP/1.1\r\nHost: {server.host}\r\nConnection: close\r\n\r\n".encode()
    selector = selectors.DefaultSelector()
    outcomes, answers, sent = {}, {}, set()
    # Non-blocking connects in one tight loop: the connection requests reach the server together, as a
    # crowd of clients reconnecting after a network blip would.
    start = time.monotonic()
    for index in range(count):
        sock = socket.socket(socket.AF_INET6 if ":" in server.host else socket.AF_INET, socket.SOCK_STREAM)
        sock.setblocking(False)
        sock.connect_ex((server.host, server.port))
        answers[index] = b""
        selector.register(sock, selectors.EVENT_WRITE | selectors.EVENT_READ, index)
    deadline = start + wait
    while len(outcomes) < count and time.monotonic() < deadline:
        for key, events in selector.select(0.2):
            sock, index = key.fileobj, key.data
            error = sock.getsockopt(socket.SOL_SOCKET, socket.SO_ERROR)
            try:
                if error:
                    raise OSError(error, os.strerror(error))
                if index not in sent and events & selectors.EVENT_WRITE:
                    sock.sendall(request)
                    sent.add(index)
                    selector.modify(sock, selectors.EVENT_READ, index)
                    continue
                chunk = sock.recv(4096)
                if chunk:
                    answers[index] += chunk
                    continue
                outcomes[index] = (shop.status_of(answers[index]) or "closed", time.monotonic() - start)
            except BlockingIOError:
                continue
            except OSError as failure:
                word = {errno.ECONNRESET: "reset", errno.ECONNREFUSED: "refused"}.get(failure.errno, "error")
                outcomes[index] = (word, time.monotonic() - start)
            selector.unregister(sock)
            sock.close()
    for key in list(selector.get_map().values()):
        outcomes.setdefault(key.data, (f"unanswered in {wait} s", time.monotonic() - start))
        key.fileobj.close()
    selector.close()
    return list(outcomes.values())


def burst(ctx):
    """Many connections at once are all served: none reset, none left without an answer. Whether a burst
    overflows the listen queue depends on timing, so up to three bursts are made; the first bad one is shown."""
    count, rounds = 64, 0
    while rounds < 3:
        rounds += 1
        outcomes = _burst_round(ctx.server, count, wait=10)
        tally = Counter(outcome for outcome, _ in outcomes)
        if tally.get(200, 0) != count:
            break
        time.sleep(0.5)
    resets = tally.get("reset", 0) + tally.get("closed", 0)
    late = sum(1 for outcome, seconds in outcomes if outcome == 200 and seconds > 1)
    slowest = max(seconds for _, seconds in outcomes)
    figures = (f"burst {rounds} of 3, {count} connections at once: "
               f"{', '.join(f'{n} {k}' for k, n in sorted(tally.items(), key=str))}; "
               f"{late} answered after more than 1 s, slowest {slowest:.2f} s")
    return [("7 burst", figures, resets == 0 and tally.get(200, 0) == count)]


PROBES = [(1, "stall", stall), (2, "durability", durability), (3, "range", ranges), (4, "header flood", header_flood),
          (5, "overflow", overflow), (6, "log injection", log_injection), (7, "burst", burst)]
