#!/usr/bin/env bash
# Times `selvarinex --exit-after-first-frame` against the bare window program, as whole processes.
# usage: bench/startup/run.sh [BUILD_DIR] [RUNS]   (goal: ratio at most 1.3)
set -euo pipefail
build=${1:-build/release}
runs=${2:-15}
bin="$build/bin"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export SELVARINEX_HOME="$home" QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

median_ms() {
  local times=()
  for _ in $(seq 1 "$runs"); do
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    times+=($(( (end - start) / 1000000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'
}

"$bin/selvarinex" --exit-after-first-frame >/dev/null 2>&1  # warm the file cache
app=$(median_ms "$bin/selvarinex" --exit-after-first-frame)
bare=$(median_ms "$bin/bare_window")
echo "selvarinex first frame: ${app} ms (median of $runs)"
echo "bare Qt window:         ${bare} ms (median of $runs)"
awk -v a="$app" -v b="$bare" 'BEGIN { printf "ratio: %.2f (goal <= 1.30)\n", a / b }'
