#!/usr/bin/env bash
# Start-up of the application as whole processes, time and peak resident memory (median of RUNS):
#  - signed out, to the first frame (`selvarinex --exit-after-first-frame`), against the bare window
#    program (goals: at most 1.3 times its time and 1.5 times its memory), and an empty program
#    linked as each of the two, which times loading their libraries alone;
#  - signed in with a stored session, to the dashboard's figures painted
#    (`selvarinex --exit-after-dashboard-figures`), against a demo server this script starts and stops.
# usage: bench/startup/run.sh [BUILD_DIR] [RUNS]   (BUILD_DIR defaults to build/release; SERVER, the
#   server binary, defaults to BUILD_DIR/bin/selvarinex-server)
set -euo pipefail
. "$(dirname "$0")/../common/demo_server.sh"
build=${1:-build/release}
runs=${2:-15}
bin="$build/bin"
server=${SERVER:-$bin/selvarinex-server}
command -v /usr/bin/time >/dev/null || { echo "/usr/bin/time is missing: run scripts/install-deps" >&2; exit 1; }

work=$(mktemp -d /tmp/selvarinex-startup.XXXXXX)
server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

# measure COMMAND...: runs it RUNS times and prints "<median ms> <median peak MB>"; fails when a run
# does or takes more than a minute (a start that never gets there).
measure() {
  local times=() peaks=()
  for _ in $(seq 1 "$runs"); do
    local start end
    start=$(date +%s%N)
    /usr/bin/time -f %M -o "$work/peak" timeout 60 "$@" >"$work/out" 2>&1 || { cat "$work/out" >&2; return 1; }
    end=$(date +%s%N)
    times+=($(( (end - start) / 1000000 )))
    peaks+=("$(tail -n 1 "$work/peak")")
  done
  local median='{a[NR]=$1} END {print a[int((NR+1)/2)]}'
  echo "$(printf '%s\n' "${times[@]}" | sort -n | awk "$median")" \
       "$(printf '%s\n' "${peaks[@]}" | sort -n | awk "$median" | awk '{printf "%.1f", $1 / 1024}')"
}

# Signed out: a fresh home holds no session.
export SELVARINEX_HOME="$work/signed-out"
mkdir -p "$SELVARINEX_HOME"
"$bin/selvarinex" --exit-after-first-frame >/dev/null 2>&1  # warm the file cache
read -r app_ms app_mb < <(measure "$bin/selvarinex" --exit-after-first-frame)
read -r bare_ms bare_mb < <(measure "$bin/bare_window")
echo "selvarinex first frame: ${app_ms} ms, peak ${app_mb} MB (median of $runs)"
echo "bare Qt window:         ${bare_ms} ms, peak ${bare_mb} MB (median of $runs)"
awk -v a="$app_ms" -v b="$bare_ms" -v am="$app_mb" -v bm="$bare_mb" \
  'BEGIN { printf "ratio: time %.2f (goal <= 1.30), memory %.2f (goal <= 1.50)\n", a / b, am / bm }'
# The floor under both: an empty program loading the same libraries, nothing else.
read -r libs_app_ms libs_app_mb < <(measure "$bin/libraries_only_app")
read -r libs_bare_ms libs_bare_mb < <(measure "$bin/libraries_only_bare")
echo "libraries alone, as the application links them: ${libs_app_ms} ms, peak ${libs_app_mb} MB;" \
  "as the bare window does: ${libs_bare_ms} ms, peak ${libs_bare_mb} MB"

# Signed in: the demo server on loopback, one sign-in that stores the session, then the measured starts.
password="startup-bench-1"
start_demo_server "$server" "$work" "$password"
export SELVARINEX_BASE_URL="http://127.0.0.1:$port/api" SELVARINEX_HOME="$work/signed-in"
mkdir -p "$SELVARINEX_HOME"
SELVARINEX_DEMO_PASSWORD="$password" "$bin/selvarinex" --account owner@uzima.example --route / \
  --screenshot "$work/signed-in.png" >/dev/null
read -r dash_ms dash_mb < <(measure "$bin/selvarinex" --exit-after-dashboard-figures)
echo "selvarinex signed in, dashboard figures painted: ${dash_ms} ms, peak ${dash_mb} MB (median of $runs)"
