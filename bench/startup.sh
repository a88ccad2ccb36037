#!/usr/bin/env bash
# Start-up to the first frame and resident memory, the program against its floor (the same widgets
# straight on Qt), offscreen and under Xvfb. Runs alternate between the two programs so that both
# see the same machine; prints the medians.
#   bench/startup.sh <build-dir> [runs]
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-15}
launcher=$build/bench/bench_startup
hook=$build/bench/libbench_first_paint.so
programs=("$build/app/Wobblix2" "$build/bench/wobblix_floor")
names=(wobblix floor)
settle_ms=500 # memory is read this long after the first frame

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

measure() { # <platform label>
    local tmp
    tmp=$(mktemp -d)
    for ((run = 0; run < runs; run++)); do
        for i in 0 1; do
            "$launcher" "$hook" "$settle_ms" "${programs[$i]}" 2>/dev/null >>"$tmp/${names[$i]}"
        done
    done
    for name in "${names[@]}"; do
        echo "startup $1 $name startup_us $(awk '{ print $2 }' "$tmp/$name" | median)" \
            "rss_kb $(awk '{ print $4 }' "$tmp/$name" | median) runs $(wc -l <"$tmp/$name")"
    done
    rm -r "$tmp"
}

QT_QPA_PLATFORM=offscreen measure offscreen

display=$("$(dirname "$0")/xvfb-display.sh")
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
DISPLAY=":$display" QT_QPA_PLATFORM=xcb measure xvfb
