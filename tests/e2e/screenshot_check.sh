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

source "$(dirname "$0")/xvfb.sh"
needs_x_tools convert import compare
# The same server, screen and window manager as the screenshot target's run.
start_x_session $((1024 * scale))x$((768 * scale))
QT_SCALE_FACTOR=$scale start_program "$program"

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
