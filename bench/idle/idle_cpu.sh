#!/usr/bin/env bash
# CPU time the program uses while it waits for the operator: the built program started
# with "/OFFLINE" on a copy of the build's program folder, left alone for 15 s after a
# 5 s start, on a virtual X display (Xvfb), against a bare Qt window left open the same way.
#   bench/idle/idle_cpu.sh [build dir]      (after a build; needs Xvfb)
set -euo pipefail
build=$(cd "${1:-$(dirname "$0")/../../build}" && pwd)
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$work/display")"
unset QT_QPA_PLATFORM

hz=$(getconf CLK_TCK)
# Seconds of CPU (user + system) the process used so far.
cpu() { awk -v hz="$hz" '{print ($14 + $15) / hz}' "/proc/$1/stat"; }

measure() { # label, command...
  local label=$1; shift
  "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep 5
  local a b
  a=$(cpu $pid); sleep 15; b=$(cpu $pid)
  kill $pid; wait $pid 2>/dev/null || true
  awk -v l="$label" -v a="$a" -v b="$b" 'BEGIN {printf "%-34s %6.3f s CPU in 15 s idle = %5.2f %% of a core\n", l, b - a, (b - a) / 15 * 100}'
}

mkdir -p "$work/vuzuda"
cp -r "$build/program/." "$work/vuzuda/"
rm -f "$work/vuzuda/"*.log
measure "bare Qt window (baseline)" "$build/bench/startup/bench_bare_window" --stay
measure "vuzuda /OFFLINE, main window" "$work/vuzuda/vuzuda" /OFFLINE
