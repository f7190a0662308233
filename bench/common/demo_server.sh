# Sourced by the bench scripts that need a server on the demo data.
# start_demo_server SERVER WORK PASSWORD: starts SERVER on the demo data in WORK/data, listening on a free
# loopback port, and waits until it listens. Sets server_pid (for the caller's cleanup) and port; fails
# with the server's log (WORK/server.log) when it does not start.
start_demo_server() {
  local binary=$1 folder=$2 demo_password=$3
  "$binary" --data-dir "$folder/data" --listen 127.0.0.1:0 --seed demo --demo-password "$demo_password" \
    >"$folder/server.log" 2>&1 &
  server_pid=$!
  port=""
  for _ in $(seq 1 600); do
    port=$(sed -n 's|.*listening on http://127\.0\.0\.1:\([0-9]*\).*|\1|p' "$folder/server.log" | head -n 1)
    [ -n "$port" ] && return 0
    kill -0 "$server_pid" 2>/dev/null || { cat "$folder/server.log" >&2; return 1; }
    sleep 0.1
  done
  echo "the server did not start" >&2
  cat "$folder/server.log" >&2
  return 1
}
