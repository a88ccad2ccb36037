#!/usr/bin/env bash
# The lab's pause and saving in the real program under Xvfb and openbox, driven with xdotool: one
# run uninterrupted, saved with Ctrl+S and a typed file name; the same run paused with F6 (two
# pictures 2 s apart are the same, the list does not grow, the program waits without using the
# processor), resumed, and saved again. Both files and both final lists must be the same. A third
# run is closed while paused; the program must end with status 0. While paused, View > Energy
# (Alt+V, E) opens the energy window, whose title says "Paused", and F6 there resumes the run.
#   pause_save_e2e.sh PROGRAM [SCREENSHOT]   SCREENSHOT: also keep a picture of the energy window
# Exits 77 (skipped) when Xvfb is not installed.
set -euo pipefail

program=$1
keep=${2:-}

source "$(dirname "$0")/xvfb.sh"
needs_x_tools convert import compare
start_x_session
start_program "$program"
main=$window
measure_main_window "$main"

shoot() { import -window "$main" "$work/whole.png" && convert "$work/whole.png" -crop "792x562+0+$bar" +repage "$1"; }
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = "0" ]; }
# The results list: Memo2 at (544, 16), 233 x 513.
list() { convert "$1" -crop "233x513+544+16" +repage "$2"; }
# The Stop button's red caption shows where Start was while a run goes on: (32, 472), 97 x 25.
running() {
    shoot "$work/state.png"
    [ "$(convert "$work/state.png" -crop "97x25+32+472" +repage \
        -fx "r > 0.7 && g < 0.3 && b < 0.3 ? 1 : 0" -format "%[fx:int(w*h*mean)]" info:)" -gt 20 ]
}
idle() { ! running; }
# The window stands still: two pictures in a row are the same (a paused run draws nothing).
still() { shoot "$work/still-a.png" && shoot "$work/still-b.png" && same "$work/still-a.png" "$work/still-b.png"; }
# The list differs from the one in $work/rows-before.png.
list_changed() {
    shoot "$work/rows.png"
    list "$work/rows.png" "$work/rows-now.png"
    ! same "$work/rows-before.png" "$work/rows-now.png"
}
# Waits until a run that has just begun writes the rows of its frames: its list changes twice,
# cleared to its first row after the run's one-second pause, then by the row of a frame.
wait_for_rows() {
    local change
    for change in cleared frame; do
        shoot "$work/rows.png"
        list "$work/rows.png" "$work/rows-before.png"
        wait_for 100 list_changed || fail "the list did not change ($change) during the run"
    done
}
# The program's windows on the screen, a menu's popup included.
shown_windows() { xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | wc -l; }
keys() { xdotool windowactivate --sync "$main" key --clearmodifiers "$@"; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$program_pid/stat"; }

# Ctrl+S, a typed file name in the desktop's file dialog, Enter; the file must appear.
save_as() {
    local file=$1
    keys ctrl+s
    wait_for_window 100 "Save Results As" || fail "no file dialog after Ctrl+S"
    xdotool windowactivate --sync "$window" key --clearmodifiers ctrl+a
    xdotool type --delay 10 "$file"
    xdotool key --clearmodifiers Return
    wait_for 100 test -s "$file" || fail "no file written at $file"
    echo "saved $(wc -l <"$file") lines into $(basename "$file")"
}

# Start: Panel2 (16, 144) + StartBtn (16, 328), the middle of its 97 x 25.
start_run() {
    xdotool mousemove --window "$main" 64 $((484 + bar)) click 1
    wait_for 50 running || fail "the run did not begin"
}

# The start-up values come to rest after 247 steps: some 17 s at the real-time pace.
start_run
wait_for 600 idle || fail "the uninterrupted run did not end"
shoot "$work/end-1.png"
list "$work/end-1.png" "$work/list-1.png"
save_as "$work/run-1.csv"

start_run
wait_for_rows
keys F6
wait_for 50 still || fail "the window did not stand still after F6" # the step under way has ended
shoot "$work/paused-a.png"
before=$(cpu_ticks)
sleep 2 # what is measured: two seconds of the real clock
after=$(cpu_ticks)
shoot "$work/paused-b.png"
same "$work/paused-a.png" "$work/paused-b.png" || fail "the window changed while paused"
list "$work/paused-a.png" "$work/list-a.png"
running || fail "the run ended on the pause"
used=$((after - before))
echo "paused: the window is still, the list does not grow; ${used} ticks of the processor in 2 s"
[ "$used" -lt 20 ] || fail "the paused program used $used ticks in 2 s: a busy wait"

# The energy window, opened from the menu by its mnemonics, says that the run is paused.
windows=$(shown_windows)
menu_open() { [ "$(shown_windows)" -gt "$windows" ]; }
keys alt+v
wait_for 50 menu_open || fail "Alt+V opened no menu"
xdotool key --clearmodifiers e
wait_for_window 100 "Wobblix - Energy - Paused" || fail "no energy window marked Paused"
energy=$window
# Painted: two pictures in a row are the same, and not of one color.
energy_painted() {
    import -window "$energy" "$work/energy-a.png" && import -window "$energy" "$work/energy-b.png" &&
        same "$work/energy-a.png" "$work/energy-b.png" &&
        [ "$(convert "$work/energy-a.png" -format "%[fx:standard_deviation > 0]" info:)" = 1 ]
}
if [ -n "$keep" ]; then
    wait_for 50 energy_painted || fail "the energy window was not painted"
    import -frame -window "$energy" "$keep"
    echo "screenshot kept in $keep"
fi
xdotool windowactivate --sync "$energy" key --clearmodifiers F6 # the run's keys work there too
wait_for_window 50 "Wobblix - Energy" || fail "the energy window went away"
wait_for 600 idle || fail "the resumed run did not end"
# On this small screen the energy window lies over the main window's list: the main one in front.
xdotool windowactivate --sync "$main"
shoot "$work/end-2.png"
list "$work/end-2.png" "$work/list-2.png"
same "$work/list-1.png" "$work/list-2.png" || fail "the final list differs from the uninterrupted run's"
same "$work/list-a.png" "$work/list-2.png" && fail "the list did not go on after the resume"
save_as "$work/run-2.csv"
cmp "$work/run-1.csv" "$work/run-2.csv" || fail "the paused run's file differs from the uninterrupted one's"
head -c 80 "$work/run-1.csv" | grep -q "^step,listed time (s),step time n\*dt (s)," || fail "no header in the file"
echo "resumed: the final list and the saved file are the uninterrupted run's"

# A third run, paused and then closed as a window manager does: the wait in the event loop ends.
start_run
wait_for_rows
keys F6
wait_for 50 still || fail "the window did not stand still after F6"
close_and_expect_exit "$title" "$program_pid"
echo "closed while paused, exit status 0"
