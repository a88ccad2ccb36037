#!/usr/bin/env bash
# The README's picture stays true: starts the real program on a virtual X display under a window
# manager, as the screenshot target does, takes the same picture of the start-up window (with the
# window manager's frame) once it has settled, and compares it pixel by pixel with the one in the
# repository. On a difference it keeps the fresh picture for updating the README's.
#   screenshot_check.sh PROGRAM PICTURE [FRESH [SCALE]]
#   FRESH: where a differing capture is kept; SCALE: the toolkit's scale factor (the README's
#   second picture is taken at 2, on a screen twice the size)
# Exits 77 (skipped) when Xvfb is not installed.
set -euo pipefail

program=$1
picture=$2
fresh=${3:-$(dirname "$picture")/screenshot-fresh.png}
scale=${4:-1}

if ! command -v Xvfb >/dev/null; then
    echo "SKIP: Xvfb is not installed"
    exit 77
fi
for tool in xdotool wmctrl openbox convert import compare; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/setup installs it)"; exit 1; }
done

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

wait_for() {
    local tries=$1
    shift
    for ((i = 0; i < tries; i++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# The same server, screen and window manager as the screenshot target's run.
Xvfb -displayfd 3 -screen 0 $((1024 * scale))x$((768 * scale))x24 -noreset -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
wait_for 100 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_for 100 wmctrl -m >/dev/null 2>&1 || fail "openbox did not start"

QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$program" >"$work/program.log" 2>&1 &
pids+=($!)

title="Wobblix V2 - Displays detail data"
find_window() { xdotool search --onlyvisible --name "$title" >"$work/window" 2>/dev/null; }
wait_for 600 find_window || fail "no window appeared: $(cat "$work/program.log")"
window=$(head -n1 "$work/window")

# Settled: two pictures a moment apart are the same, and the weight's blue is drawn.
shoot() { import -frame -window "$window" "$1"; }
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
settled() {
    shoot "$work/a.png"
    sleep 0.3
    shoot "$work/b.png"
    [ "$(differing "$work/a.png" "$work/b.png")" = "0" ] &&
        [ "$(convert "$work/b.png" -fx "b > 0.9 && r < 0.1 && g < 0.1 ? 1 : 0" -format "%[fx:int(w*h*mean)]" info:)" -gt 100 ]
}
wait_for 100 settled || fail "the window did not settle with its weight drawn"

size=$(identify -format "%wx%h" "$work/b.png")
expected=$(identify -format "%wx%h" "$picture")
if [ "$size" != "$expected" ]; then
    cp "$work/b.png" "$fresh"
    fail "the window is now $size, the picture $picture $expected. The fresh one is kept in $fresh:" \
        "when the new look is meant, copy it over the picture"
fi
pixels=$(differing "$work/b.png" "$picture")
if [ "$pixels" != "0" ]; then
    cp "$work/b.png" "$fresh"
    fail "$pixels pixels differ from $picture. The fresh one is kept in $fresh:" \
        "when the new look is meant, copy it over the picture"
fi
echo "the picture $picture shows the start-up window as it is"
