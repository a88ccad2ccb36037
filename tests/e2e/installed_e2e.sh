#!/usr/bin/env bash
# Starts the installed program as a desktop menu does, through the Exec line of its desktop entry
# and PATH, on a virtual X display under a window manager, in a user's session of its own. Checks
# that the window carries the program's icon, that a box of the application shows the title
# "Wobblix2" although the program was started as "wobblix", that closing the window ends the
# program with status 0, and that it printed nothing on the way.
#   installed_e2e.sh STAGE BINDIR DATADIR APP_ID
# Exits 77 (skipped) when Xvfb is not installed.
set -euo pipefail

stage=$1
bin=$stage/$2
entry=$stage/$3/applications/$4.desktop

source "$(dirname "$0")/xvfb.sh"
needs_x_tools
start_x_session

# A user's X11 session: a private runtime folder and home; the toolkit picks its platform itself.
mkdir -m 700 "$work/runtime" "$work/home"
# Started from the menu with no file, the file's field code %f stands for nothing.
command=$(sed -n 's/^Exec=//p' "$entry" | sed 's/ %f//')
(
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY XDG_SESSION_TYPE
    export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home PATH=$bin:$PATH
    cd "$work/home"
    exec $command
) >"$work/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")

if ! wait_for_window 150 "$title"; then
    state="still running"
    if ! kill -0 "$program_pid" 2>/dev/null; then
        status=0
        wait "$program_pid" || status=$?
        state="ended with status $status"
    fi
    fail "'$command' opened no window within 15 s, $state: $(cat "$work/program.log")"
fi
echo "'$command' from the desktop entry opened the window"

if command -v xprop >/dev/null; then
    # The icon the window manager reads: each size the program gives, as pixels.
    sizes=$(xprop -id "$window" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]* x [0-9]*\)).*/\1/p' | tr '\n' ' ')
    [[ " $sizes" == *" 32 x 32 "* && " $sizes" == *" 64 x 64 "* ]] ||
        fail "the window's icon comes in sizes '$sizes', not in the program's 32 x 32 and 64 x 64"
    echo "the window carries the program's icon, sizes $sizes"
    # Task bars match windows to their menu entry by the class.
    class=$(xprop -id "$window" WM_CLASS | sed 's/.*= //')
    startup_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
    [[ $class == *"\"$startup_class\""* ]] || fail "WM_CLASS $class does not hold the entry's StartupWMClass $startup_class"
    echo "WM_CLASS $class matches the entry"
else
    echo "xprop is not installed (x11-utils): the window icon is not checked"
fi

# An error box: a mass beyond the single range. The field is Panel2 (16, 144) + MassEdt (104, 188)
# in the client area, which lies below the menu bar.
eval "$(xdotool getwindowgeometry --shell "$window")"
bar=$((HEIGHT - 562))
xdotool mousemove --window "$window" 128 $((342 + bar)) click 1
xdotool key --clearmodifiers Home
xdotool type --delay 20 "9999999999999999999999999999999999999999"
find_box() { xdotool search --onlyvisible --name '^Wobblix2$' >"$work/box" 2>/dev/null; }
wait_for 100 find_box || fail "no box titled Wobblix2 appeared: $(xdotool search --onlyvisible --name . getwindowname %@ 2>&1)"
echo "the error box is titled Wobblix2"
no_box() { ! find_box; }
for ((closes = 0; closes < 5; closes++)); do
    no_box && break
    # To the focused window, the modal box: a box that has just gone takes no event by its id.
    xdotool key Return
    wait_for 50 no_box || true
done
no_box || fail "the error box does not close on Return"

close_and_expect_exit "$title" "$program_pid"
echo "closed, exit status 0"
[ ! -s "$work/program.log" ] || fail "the program printed: $(cat "$work/program.log")"
echo "nothing printed"
