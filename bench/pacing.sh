#!/usr/bin/env bash
# The pace of a run on a real clock under Xvfb: wall time and CPU time per drawn frame for each time
# scale at the time increments 0.1 and 1.0, with and without the detail rows, beside a loop that
# only sleeps (bench_pacing prints one line per run; a quarter of the frames at 1.0, whose delays
# are ten times as long); the same runs with the lab's graph and energy windows open against closed
# at the time increments 0.01, 0.1 and 1.0 (bench_lab_pacing); then where a frame's time goes at
# 8X (bench_frame_parts, one line per part).
#   bench/pacing.sh <build-dir> [frames]
set -euo pipefail
build=$(cd "$1" && pwd)
frames=${2:-30}
display=$("$(dirname "$0")/xvfb-display.sh")
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$build/bench/bench_pacing" "$frames" 2>/dev/null | sed 's/^/pacing /'
DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$build/bench/bench_lab_pacing" 2 5 2>/dev/null
DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$build/bench/bench_frame_parts" $((frames * 2)) 12 2>/dev/null | sed 's/^/parts /'
