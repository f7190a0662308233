#!/usr/bin/env bash
# GET /api/stock of a 1,000-line branch: requests per second of our server against json-server sending
# the same bytes, with wrk (8 connections), in alternation; then the catalogue, a point-of-sale history
# page and an orders page against our server alone.
# usage: bench/server_throughput/run.sh [SERVER_BINARY] [ROUNDS] [SECONDS]
#   SERVER_BINARY defaults to build/release/bin/selvarinex-server (the release preset's target, built
#   when missing). Needs wrk (scripts/install-deps), python3, node and npm (json-server is installed under /tmp).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$here/../common/demo_server.sh"
server=${1:-$root/build/release/bin/selvarinex-server}
rounds=${2:-3}
seconds=${3:-10}
lines=1000
json_server_version=0.17.4
connections=8

if [ ! -x "$server" ]; then
  (cd "$root" && cmake --preset release >/dev/null && cmake --build build/release --target selvarinex-server)
fi
command -v wrk >/dev/null || { echo "wrk is missing: run scripts/install-deps" >&2; exit 1; }

work=$(mktemp -d /tmp/selvarinex-throughput.XXXXXX)
server_pid=""
json_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  if [ -n "$json_pid" ]; then kill "$json_pid" 2>/dev/null || true; wait "$json_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# GET URL FILE [HEADER]: the answer's body into FILE; fails on anything but 200.
get() {
  python3 - "$@" <<'PY'
import sys, urllib.request
request = urllib.request.Request(sys.argv[1])
for header in sys.argv[3:]:
    request.add_header(*header.split(": ", 1))
with urllib.request.urlopen(request, timeout=30) as answer, open(sys.argv[2], "wb") as out:
    out.write(answer.read())
PY
}

password="throughput-bench-1"
start_demo_server "$server" "$work" "$password"

token=$(python3 "$here/prepare.py" "$port" "$password" "$lines" "$work/stock.json")
auth="Authorization: Bearer $token"

(cd "$work" && npm install --silent --no-audit --no-fund --prefix "$work/json-server" \
  "json-server@$json_server_version" >/dev/null)
json_port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
NODE_PATH="$work/json-server/node_modules" node "$here/json_server.js" "$json_port" "$work/stock.json" \
  >"$work/json-server.log" 2>&1 &
json_pid=$!
for _ in $(seq 1 100); do
  get "http://127.0.0.1:$json_port/api/stock" "$work/json-server-stock.json" 2>/dev/null && break
  sleep 0.1
done
cmp -s "$work/stock.json" "$work/json-server-stock.json" || { echo "json-server sends other bytes" >&2; exit 1; }

# measure PID URL [HEADER]: "requests/s CPU-ms/answer", the second the CPU time the process PID spent
# per answer (user and system, all threads), which the machine's other load moves less than the rate.
measure() {
  local pid=$1 url=$2 before after
  before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  wrk -t2 -c"$connections" -d"${seconds}s" ${3:+-H "$3"} "$url" >"$work/wrk.txt"
  after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  awk -v ticks=$((after - before)) -v hz="$(getconf CLK_TCK)" '
    / requests in / {count = $1}
    /^Requests\/sec:/ {rate = $2}
    END {printf "%s %.2f\n", rate, count ? ticks * 1000 / hz / count : 0}' "$work/wrk.txt"
}
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

echo "GET /api/stock, $lines lines, $(wc -c <"$work/stock.json") bytes, $connections connections, $rounds rounds of $seconds s"
ours=()
theirs=()
our_cpu=()
their_cpu=()
for round in $(seq 1 "$rounds"); do
  read -r rate cpu < <(measure "$server_pid" "http://127.0.0.1:$port/api/stock" "$auth")
  ours+=("$rate")
  our_cpu+=("$cpu")
  read -r rate cpu < <(measure "$json_pid" "http://127.0.0.1:$json_port/api/stock")
  theirs+=("$rate")
  their_cpu+=("$cpu")
  echo "  round $round: selvarinex-server ${ours[-1]} requests/s (${our_cpu[-1]} ms CPU an answer)," \
    "json-server ${theirs[-1]} requests/s (${their_cpu[-1]} ms)"
done
a=$(median "${ours[@]}")
b=$(median "${theirs[@]}")
echo "median: selvarinex-server $a requests/s ($(median "${our_cpu[@]}") ms CPU an answer)," \
  "json-server $b requests/s ($(median "${their_cpu[@]}") ms)"
awk -v a="$a" -v b="$b" 'BEGIN { printf "ratio: %.1f (goal >= 5)\n", a / b }'

kill "$json_pid" 2>/dev/null || true
wait "$json_pid" 2>/dev/null || true
json_pid=""

for path in /api/products/all /api/pos /api/orders/myorders; do
  get "http://127.0.0.1:$port$path" "$work/answer.json" "$auth"
  bytes=$(wc -c <"$work/answer.json")
  read -r rate cpu < <(measure "$server_pid" "http://127.0.0.1:$port$path" "$auth")
  echo "GET $path ($bytes bytes): $rate requests/s ($cpu ms CPU an answer)"
done
