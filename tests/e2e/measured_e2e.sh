#!/usr/bin/env bash
# Measured data on the real program under a virtual X display and a window manager: Ctrl+G opens
# the graph window; Ctrl+I with a file name typed into the file dialog imports the sample file,
# whose points then show in the graph window in the data's green; Alt+F in the import window fits
# it, and the fitted curve shows in black over the points; F5 starts a run, and the graph window
# then holds the run's blue, orange and reddish purple beside the data and the fit.
#   measured_e2e.sh PROGRAM [SCREENSHOT]   SCREENSHOT: also keep a picture of the fit over the data
# Exits 77 (skipped) when Xvfb is not installed.
set -euo pipefail

program=$1
keep=${2:-}
sample="$(cd "$(dirname "$0")/../.." && pwd)/data/measured/spring-sample.csv"

source "$(dirname "$0")/xvfb.sh"
needs_x_tools convert import
start_x_session 1920x1080
start_program "$program"
main=$window

xdotool windowactivate --sync "$main" key --clearmodifiers ctrl+g
wait_for_window 100 "Wobblix - Graph" || fail "Ctrl+G opened no graph window"
graph=$window

xdotool windowactivate --sync "$main" key --clearmodifiers ctrl+i
wait_for_window 100 "Import Measured Data" || fail "no file dialog after Ctrl+I: $(cat "$work/program.log")"
xdotool windowactivate --sync "$window" key --clearmodifiers ctrl+a
xdotool type --delay 10 "$sample"
xdotool key --clearmodifiers Return
wait_for_window 300 "Measured data: spring-sample.csv" || fail "no import window: $(cat "$work/program.log")"
imported=$window
echo "Ctrl+I with a typed name imported the sample file"

# Pixels near a color (smoothed edges: within 6 %, or $5), in a fresh picture of the graph window
# in front. The fit's one-pixel black line is smoothed to dark greys: 25 % takes them in.
count_color() {
    convert "$1" -alpha off -fuzz "${5:-6}%" -fill "#FF00FF" -opaque "rgb($2,$3,$4)" -fill black +opaque "#FF00FF" \
        -format "%[fx:int(w*h*mean.r)]" info:
}
grab_graph() {
    xdotool windowactivate --sync "$graph"
    import -window "$graph" "$work/graph.png"
}
data=0
data_shown() {
    grab_graph
    data=$(count_color "$work/graph.png" 0 150 90)
    [ "$data" -gt 200 ]
}
wait_for 100 data_shown || fail "no measured data in the graph window ($data pixels of its green)"
black_before=$(count_color "$work/graph.png" 0 0 0 25)
echo "the data's points in the graph window: $data pixels ($black_before black ones)"

xdotool windowactivate --sync "$imported" key --clearmodifiers alt+f
black=0
# The fit's black line over the points (a picture taken while the window is redrawn shows neither).
fit_shown() {
    grab_graph
    black=$(count_color "$work/graph.png" 0 0 0 25)
    data=$(count_color "$work/graph.png" 0 150 90)
    [ "$black" -gt $((black_before + 300)) ] && [ "$data" -gt 200 ]
}
wait_for 300 fit_shown || fail "no fitted curve in the graph window ($black_before black pixels before the fit, $black after)"
echo "the fitted curve over the data: $((black - black_before)) more black pixels"
if [ -n "$keep" ]; then
    import -frame -window "$graph" "$keep"
    echo "screenshot kept in $keep"
fi

xdotool windowactivate --sync "$main" key --clearmodifiers F5
x=0 v=0 a=0
all_together() {
    grab_graph
    x=$(count_color "$work/graph.png" 0 114 178)
    v=$(count_color "$work/graph.png" 192 120 0)
    a=$(count_color "$work/graph.png" 190 100 150)
    data=$(count_color "$work/graph.png" 0 150 90)
    black=$(count_color "$work/graph.png" 0 0 0 25)
    [ "$x" -gt 100 ] && [ "$v" -gt 100 ] && [ "$a" -gt 100 ] && [ "$data" -gt 100 ] &&
        [ "$black" -gt $((black_before + 300)) ]
}
wait_for 150 all_together ||
    fail "not the run, the data and the fit together (x $x, v $v, a $a, data $data, black $black pixels)"
echo "during the run: x $x, v $v, a $a, data $data and black $black pixels"

kill -0 "$program_pid" || fail "the program ended before Ctrl+Q"
xdotool windowactivate --sync "$main" key --clearmodifiers ctrl+q
expect_exit "$program_pid" Ctrl+Q
echo "Ctrl+Q mid-run: exit status 0"
