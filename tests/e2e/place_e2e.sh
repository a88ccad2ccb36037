#!/usr/bin/env bash
# Where the lab's windows open, on the real program under a virtual X display and a window
# manager: on a 1920 x 1080 screen the graph window opens beside the main window, to its right and
# at its top, shrunk to the free width, without overlapping it; on a 1280 x 1024 screen and at
# scale 2 on a 1600 x 1200 one, the graph and the energy windows lie inside the screen (the main
# window keeps its size and its centred place, however far that reaches).
#   place_e2e.sh PROGRAM
# Exits 77 (skipped) when Xvfb is not installed.
set -euo pipefail

program=$1
source "$(dirname "$0")/xvfb.sh"
needs_x_tools xwininfo xprop

# Sets frame to "left top right bottom" of the window $1 with its decoration, in screen pixels, and
# decoration to the height its title bar and borders add.
frame_of() {
    local x y w h extents l r t b
    x=$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print $4}')
    y=$(xwininfo -id "$1" | awk '/Absolute upper-left Y/ {print $4}')
    w=$(xwininfo -id "$1" | awk '/Width:/ {print $2}')
    h=$(xwininfo -id "$1" | awk '/Height:/ {print $2}')
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    read -r l r t b <<<"${extents:-0 0 0 0}"
    frame="$((x - l)) $((y - t)) $((x + w + r - 1)) $((y + h + b - 1))"
    decoration=$((t + b))
}

# Opens the graph and the energy window from the main one; sets graph and energy to their ids.
open_lab() {
    xdotool windowactivate --sync "$main" key --clearmodifiers ctrl+g
    wait_for_window 100 "Wobblix - Graph" || fail "Ctrl+G opened no graph window"
    graph=$window
    xdotool windowactivate --sync "$main" key --clearmodifiers ctrl+e
    wait_for_window 100 "Wobblix - Energy" || fail "Ctrl+E opened no energy window"
    energy=$window
    sleep 1 # the window manager's last moves
}

# Fails unless the window $1 (named $2) lies inside the screen of $3 x $4 pixels.
expect_inside() {
    local left top right bottom
    frame_of "$1"
    read -r left top right bottom <<<"$frame"
    echo "$2: frame $left,$top to $right,$bottom on $3 x $4"
    [ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ "$right" -lt "$3" ] && [ "$bottom" -lt "$4" ] ||
        fail "$2 ($left,$top to $right,$bottom) runs past the screen of $3 x $4"
}

session() { # SCREEN [SCALE]
    start_x_session "$1"
    QT_SCALE_FACTOR=${2:-1} start_program "$program"
    main=$window
    open_lab
}

end_session() {
    kill "$program_pid" 2>/dev/null || true
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    pids=()
    rm -f "$work/display"
    sleep 0.5
}

# Beside the main window on a 1920 x 1080 screen: its right neighbour, top edges level, the rest of
# the screen's width, its own height of 560 below its title bar, no pixel over the main window.
session 1920x1080
frame_of "$main"
read -r ml mt mr mb <<<"$frame"
frame_of "$graph"
read -r gl gt gr gb <<<"$frame"
echo "main window: $ml,$mt to $mr,$mb; graph window: $gl,$gt to $gr,$gb"
expected="$((mr + 1)) $mt 1919 $((mt + 560 + decoration - 1))"
[ "$gl $gt $gr $gb" = "$expected" ] || fail "graph window at $gl,$gt to $gr,$gb, expected $expected"
[ "$gl" -gt "$mr" ] || [ "$gr" -lt "$ml" ] || [ "$gt" -gt "$mb" ] || [ "$gb" -lt "$mt" ] ||
    fail "the graph window overlaps the main window"
expect_inside "$energy" "energy window" 1920 1080
end_session

for setting in "1280x1024 1" "1600x1200 2"; do
    read -r screen scale <<<"$setting"
    session "$screen" "$scale"
    IFS=x read -r sw sh <<<"$screen"
    for name in graph energy; do
        expect_inside "${!name}" "$name window at scale $scale" "$sw" "$sh"
    done
    end_session
done
echo "every lab window inside the screen"
