#!/usr/bin/env bash
# Instructions of an undrawn step with the lab listening (the record filling, the graph window open
# and following), against an empty message handling on the same widgets, counted by callgrind.
# The graph follows at least every 100 ms of wall time, and callgrind runs some fifty times slower
# than the machine: under it the graph follows far more often per step than it does at full speed.
# Those follows (the lab's follow, the replot it queues, the relayout of the measurement text) are
# counted apart and reported per follow, for the table to spread over the steps of 100 ms.
#   bench/lab_step.sh <build-dir> [steps]
set -euo pipefail
build=$(cd "$1" && pwd)
steps=${2:-2000}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

inclusive() { # <annotation> <function>: its inclusive instructions, 0 when it never ran
    awk -v f="$2" 'index($0, "???:" f) { gsub(",", "", $1); print $1; found = 1; exit } END { if (!found) print 0 }' "$1"
}

for mode in step empty; do
    QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --collect-atstart=no \
        --callgrind-out-file="$tmp/$mode.out" "$build/bench/bench_lab_step_count" "$mode" "$steps" \
        >"$tmp/$mode.log" 2>&1
    callgrind_annotate --inclusive=yes "$tmp/$mode.out" >"$tmp/$mode.txt" 2>/dev/null
    callgrind_annotate --inclusive=yes --tree=caller "$tmp/$mode.out" >"$tmp/$mode.tree" 2>/dev/null
done

measured=$((steps - 1))
step_total=$(awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }' "$tmp/step.txt")
empty_total=$(awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }' "$tmp/empty.txt")
follow=0
for function in 'QCustomPlot::replot(' 'TRunFollower::FollowNow()' 'QLayout::widgetEvent('; do
    follow=$((follow + $(inclusive "$tmp/step.txt" "$function")))
done
# The calls of the lab's follow: the callers' counts in its block of the caller tree.
follows=$(awk '/^$/ { n = 0; next }
    / < / && match($0, /\(([0-9,]+)x\)/) { c = substr($0, RSTART + 1, RLENGTH - 3); gsub(",", "", c); n += c }
    index($0, " * ") && index($0, "???:TRunFollower::FollowNow()") { print n; exit }' "$tmp/step.tree")
awk -v s="$step_total" -v e="$empty_total" -v f="$follow" -v n="${follows:-0}" -v m="$measured" 'BEGIN {
    printf "labstep step_instructions %.0f empty_instructions %.0f follows %d per_follow %.0f steps %d\n", (s - f) / m, e / m, n, (n > 0 ? f / n : 0), m
}'
