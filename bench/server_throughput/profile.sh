#!/usr/bin/env bash
# Where a list answer's time goes: callgrind over one handler while it answers a few requests.
# usage: bench/server_throughput/profile.sh [SERVER_BINARY] [PATH] [HANDLER] [REQUESTS]
#   PATH defaults to /api/stock (on a branch of 1,000 lines, as run.sh), HANDLER to listStock (the
#   function whose instructions are counted), REQUESTS to 10. Prints callgrind_annotate's inclusive
#   view and leaves the profile in the folder it names. Needs valgrind.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
server=${1:-$root/build/release/bin/selvarinex-server}
path=${2:-/api/stock}
handler=${3:-listStock}
requests=${4:-10}
lines=1000

work=$(mktemp -d /tmp/selvarinex-profile.XXXXXX)
server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT

# start LOG [valgrind ...]: runs the server on the work folder, sets server_pid and port.
start() {
  local log=$1
  shift
  "$@" "$server" --data-dir "$work/data" --listen 127.0.0.1:0 --seed demo --demo-password "$password" \
    >"$log" 2>&1 &
  server_pid=$!
  port=""
  for _ in $(seq 1 1200); do
    port=$(sed -n 's|.*listening on http://127\.0\.0\.1:\([0-9]*\).*|\1|p' "$log" | head -n 1)
    [ -n "$port" ] && curl -sf "http://127.0.0.1:$port/health" >/dev/null && return
    kill -0 "$server_pid" 2>/dev/null || { cat "$log" >&2; exit 1; }
    sleep 0.1
  done
  echo "the server did not start" >&2
  exit 1
}
stop() {
  kill "$server_pid"
  wait "$server_pid" || true
  server_pid=""
}

password="profile-bench-1"
start "$work/server.log"
token=$(python3 "$here/prepare.py" "$port" "$password" "$lines" "$work/stock.json")
stop

start "$work/callgrind.log" valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" \
  --toggle-collect="*$handler*"
for _ in $(seq 1 "$requests"); do
  curl -sf -o /dev/null -H "Authorization: Bearer $token" "http://127.0.0.1:$port$path"
done
stop
echo "profile: $work/callgrind.out"
callgrind_annotate --inclusive=yes "$work/callgrind.out" >"$work/inclusive.txt"
head -n 60 "$work/inclusive.txt"
