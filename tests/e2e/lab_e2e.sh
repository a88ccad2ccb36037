#!/usr/bin/env bash
# The lab on the real program under a virtual X display and a window manager: the main window's
# client area shows the layout at its places below the menu bar; Ctrl+G opens the graph window; F5
# starts a run, and a picture of the graph window during the run shows its three traces; Ctrl+Q in
# the middle of the run ends the program with status 0.
#   lab_e2e.sh PROGRAM [SCREENSHOT]   SCREENSHOT: also keep a picture of the graph window there
# Exits 77 (skipped) when Xvfb is not installed.
set -euo pipefail

program=$1
keep=${2:-}

source "$(dirname "$0")/xvfb.sh"
needs_x_tools convert import
start_x_session
start_program "$program"
main=$window
measure_main_window "$main"
expect_main_window_size

pixel() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:; }
client() { import -window "$main" "$work/whole.png" && convert "$work/whole.png" -crop "792x562+0+$bar" +repage "$1"; }

# Landmarks of the layout in client coordinates: the yellow explanation memo (16, 16, 289 x 113),
# the white results memo (544, 16, 233 x 513), the blue weight at rest on the spring's surface
# (421, 27 + 341), and the panel color left of the memos.
layout_in_place() {
    client "$work/client.png"
    [ "$(pixel "$work/client.png" 150 120)" = "255,255,0" ] &&
        [ "$(pixel "$work/client.png" 660 400)" = "255,255,255" ] &&
        [ "$(pixel "$work/client.png" $((421 + 24)) $((27 + 341)))" = "0,0,255" ] &&
        [ "$(pixel "$work/client.png" 8 300)" != "255,255,0" ]
}
wait_for 300 layout_in_place || fail "the client area below the menu bar is not the layout at its places"
# The menu bar lies above the client area, not over it.
[ "$(pixel "$work/whole.png" 150 $((bar - 2)))" != "255,255,0" ] || fail "the memo reaches into the menu bar"
echo "menu bar of $bar pixels; the layout at its places below it"

xdotool windowactivate --sync "$main" key --clearmodifiers ctrl+g
graph_title="Wobblix - Graph"
wait_for_window 100 "$graph_title" || fail "Ctrl+G opened no graph window"
graph=$window
echo "Ctrl+G opened the graph window"

xdotool windowactivate --sync "$main" key --clearmodifiers F5
xdotool windowactivate --sync "$graph" # in front of the main window for its pictures

# The palette's motion colors (blue, dark orange, reddish purple), near enough for the smoothed
# edges; more than the legend and the check boxes show of them.
count_color() {
    convert "$1" -alpha off -fuzz 6% -fill "#FF00FF" -opaque "rgb($2,$3,$4)" -fill black +opaque "#FF00FF" \
        -format "%[fx:int(w*h*mean.r)]" info:
}
x=0 v=0 a=0
three_traces() {
    import -window "$graph" "$work/graph.png"
    x=$(count_color "$work/graph.png" 0 114 178)
    v=$(count_color "$work/graph.png" 192 120 0)
    a=$(count_color "$work/graph.png" 190 100 150)
    [ "$x" -gt 100 ] && [ "$v" -gt 100 ] && [ "$a" -gt 100 ]
}
wait_for 100 three_traces || fail "no three traces in the graph during the run (x $x, v $v, a $a pixels)"
echo "three traces during the run: $x, $v and $a pixels"
if [ -n "$keep" ]; then
    sleep 8 # some periods more in the picture
    import -frame -window "$graph" "$keep"
    echo "screenshot kept in $keep"
fi

# Quit in the middle of the run: a close request like any other, and a normal end.
kill -0 "$program_pid" || fail "the program ended before Ctrl+Q"
xdotool windowactivate --sync "$main" key --clearmodifiers ctrl+q
expect_exit "$program_pid" Ctrl+Q
echo "Ctrl+Q mid-run: exit status 0"
