#!/usr/bin/env bash
# Starts the real program on a virtual X display under a window manager, checks that the client area
# lies below the menu bar and, from a screenshot, that the spring and its blue weight are drawn in
# the spring panel, clicks Start, sees the figure move and Stop in the place of Start, and closes
# the window mid-run the way a window manager does. The program must then exit with 0.
#   window_e2e.sh PROGRAM [SCREENSHOT]   SCREENSHOT: also keep a picture of the window there
# Exits 77 (skipped) when Xvfb is not installed.
set -euo pipefail

program=$1
keep=${2:-}

source "$(dirname "$0")/xvfb.sh"
needs_x_tools convert import
start_x_session
start_program "$program"

# The window is the menu bar with the client area below it. Every picture is of the client area
# alone, so the layout's coordinates apply as they are.
measure_main_window "$window"
expect_main_window_size
echo "menu bar of $bar pixels above the client area"
shoot() { import -window "$window" "$work/whole.png" && convert "$work/whole.png" -crop "792x562+0+$bar" +repage "$1"; }
pixel() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:; }
# The drawing surface: Panel1 (320, 16) + spring panel (100, 10) + image (1, 1), 48 x 499 pixels.
crop() { convert "$1" -crop "48x499+421+27" +repage "$2"; }
dark_pixels() { convert "$1" -threshold 50% -format "%[fx:int(w*h*(1-mean))]" info:; }

# The first figure is drawn once the window is active; give it a moment to reach the screen.
# With the default fields the weight hangs at rest: its square fills rows 320 to 363 of the surface.
weight_is_blue() {
    shoot "$work/start.png"
    [ "$(pixel "$work/start.png" $((421 + 24)) $((27 + 341)))" = "0,0,255" ]
}
wait_for 300 weight_is_blue || fail "no blue weight at its rest position"
crop "$work/start.png" "$work/start-surface.png"
coil=$(dark_pixels "$work/start-surface.png")
[ "$coil" -gt 100 ] || fail "no coil drawn ($coil dark pixels)"
echo "figure at rest: blue weight, coil of $coil dark pixels"

if [ -n "$keep" ]; then
    import -frame -window "$window" "$keep" # with the window manager's frame and title
    echo "screenshot kept in $keep"
fi

# Start: Panel2 (16, 144) + StartBtn (16, 328), the middle of its 97 x 25.
xdotool mousemove --window "$window" 64 $((484 + bar)) click 1
moved() {
    shoot "$work/now.png"
    crop "$work/now.png" "$work/now-surface.png"
    [ "$(compare -metric AE "$work/start-surface.png" "$work/now-surface.png" null: 2>&1 || true)" != "0" ]
}
wait_for 100 moved || fail "the figure did not move after Start"
echo "the figure moves"

# During the run the red caption of Stop shows where Start was: (32, 472), 97 x 25.
red_pixels() {
    convert "$1" -crop "97x25+32+472" +repage \
        -fx "r > 0.7 && g < 0.3 && b < 0.3 ? 1 : 0" -format "%[fx:int(w*h*mean)]" info:
}
shoot "$work/running.png"
red=$(red_pixels "$work/running.png")
[ "$red" -gt 20 ] || fail "no Stop button during the run ($red red pixels)"
[ "$(red_pixels "$work/start.png")" -eq 0 ] || fail "the Stop button showed before the run"
echo "Stop shows during the run"

# Closing as a window manager does: a WM_DELETE_WINDOW request, mid-run.
close_and_expect_exit "$title" "$program_pid"
echo "closed mid-run, exit status 0"
