"""Readies a demo server for the throughput run: signs in as the demo pharmacy's owner, fills the Main
branch up to the asked number of stock lines (catalogue products in turn, through POST /api/stock), and
writes that branch's GET /api/stock answer to a file, byte for byte. Prints the access token."""

import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from api_call import request  # noqa: E402


def call(port, method, path, body=None, token=None):
    status, payload = request("127.0.0.1", port, method, path, body, token, timeout=120)
    if status != 200:
        raise SystemExit(f"{method} {path} answered {status}: {payload[:300]!r}")
    return payload


def main():
    port, password, lines_wanted, stock_file = int(sys.argv[1]), sys.argv[2], int(sys.argv[3]), sys.argv[4]
    signed_in = json.loads(call(port, "POST", "/api/auth/login",
                                {"email": "owner@uzima.example", "password": password}))
    token = signed_in["accessToken"]
    held = len(json.loads(call(port, "GET", "/api/stock", token=token)))
    if held > lines_wanted:
        raise SystemExit(f"the demo branch already holds {held} stock lines, more than {lines_wanted}")
    products = json.loads(call(port, "GET", "/api/products/all", token=token))
    new_lines = []
    for i in range(lines_wanted - held):
        product = products[i % len(products)]
        new_lines.append({"product": {"id": product["id"]}, "quantity": 100 + i % 400, "alert_quantity": 10,
                          "expiry_date": "2031-01-01", "selling_price": 50.0 + (i % 97) * 2.5,
                          "cost_price": 30.0 + i % 50})
    if new_lines:
        call(port, "POST", "/api/stock", new_lines, token=token)
    answer = call(port, "GET", "/api/stock", token=token)
    count = len(json.loads(answer))
    if count != lines_wanted:
        raise SystemExit(f"the branch holds {count} stock lines, not {lines_wanted}")
    with open(stock_file, "wb") as out:
        out.write(answer)
    print(token)


main()
