#!/usr/bin/env bash
# Instructions of one Configure at the default values, counted by callgrind: the benchmark's loop
# runs under it with collection only inside Configure, divided by the number of calls.
# (valgrind runs the x87 at double precision; the count is what matters here, not the bits.)
#   bench/configure_count.sh <build-dir>
set -euo pipefail
build=$(cd "$1" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --collect-atstart=no \
    --toggle-collect='TSpring::Configure(*' --callgrind-out-file="$tmp/out" \
    "$build/bench/bench_spring" --benchmark_filter='BM_ConfigureDefaults$' --benchmark_min_time=1 \
    >/dev/null 2>&1
callgrind_annotate --inclusive=yes --tree=caller "$tmp/out" >"$tmp/tree" 2>/dev/null
collected=$(awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }' "$tmp/tree")
calls=$(awk '/^$/ { n = 0; next }
    / < / && match($0, /\(([0-9,]+)x\)/) { c = substr($0, RSTART + 1, RLENGTH - 3); gsub(",", "", c); n += c }
    index($0, " * ") && index($0, "???:TSpring::Configure(") { print n; exit }' "$tmp/tree")
awk -v t="$collected" -v n="${calls:-0}" 'BEGIN { printf "configure instructions %.0f calls %d\n", (n > 0 ? t / n : 0), n }'
