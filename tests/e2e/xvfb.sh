# Shared by the end-to-end scripts (sourced, not run): a virtual X display of its own under a window
# manager, a scratch folder and clean-up on every exit, waiting without fixed sleeps, and the end of
# the program on a window manager's close request.
#   source xvfb.sh; needs_x_tools TOOL...; start_x_session [SCREEN]; start_program PROGRAM; ...
# Sets: work (scratch folder), pids (killed on exit), title (the main window's), DISPLAY once the
# session runs.

# Exits 77 (skipped) without Xvfb; fails when another tool the caller names is missing.
needs_x_tools() {
    if ! command -v Xvfb >/dev/null; then
        echo "SKIP: Xvfb is not installed"
        exit 77
    fi
    local tool
    for tool in xdotool wmctrl openbox "$@"; do
        command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/setup installs it)"; exit 1; }
    done
}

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

# Waits up to $1 tenths of a second for the command that follows to succeed.
wait_for() {
    local tries=$1
    shift
    for ((i = 0; i < tries; i++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# A free display of its own (-noreset keeps the server when the last client leaves) with openbox,
# on a screen of $1 (width x height) or 1024x768.
start_x_session() {
    local screen=${1:-1024x768}
    Xvfb -displayfd 3 -screen 0 "${screen}x24" -noreset -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    pids+=($!)
    wait_for 100 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(head -n1 "$work/display")"

    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    pids+=($!)
    wait_for 100 wmctrl -m >/dev/null 2>&1 || fail "openbox did not start"
}

# Sets `window` to the first visible window titled $2 within $1 tenths of a second; fails otherwise.
wait_for_window() {
    local tries=$1 title=$2
    find_window() { xdotool search --onlyvisible --name "$title" >"$work/window" 2>/dev/null; }
    wait_for "$tries" find_window || return 1
    window=$(head -n1 "$work/window")
}

title="Wobblix V2 - Displays detail data"

# Starts the program $1 with the arguments after it on the display, its output in
# $work/program.log, and waits up to 60 s for its main window. Sets program_pid and window.
# Variables set before the call reach the program (QT_SCALE_FACTOR=2 start_program ...).
start_program() {
    QT_QPA_PLATFORM=xcb "$@" >"$work/program.log" 2>&1 &
    program_pid=$!
    pids+=("$program_pid")
    wait_for_window 600 "$title" || fail "no window appeared: $(cat "$work/program.log")"
}

# The main window is its menu bar above a client area of 792 x 562. Sets width and height of the
# window $1 and bar, the menu bar's height.
measure_main_window() {
    import -window "$1" "$work/size.png"
    read -r width height < <(identify -format "%w %h\n" "$work/size.png")
    bar=$((height - 562))
}

# Fails unless the measured window is 792 wide with a menu bar above the client area.
expect_main_window_size() {
    [ "$width" -eq 792 ] && [ "$bar" -gt 0 ] && [ "$bar" -lt 60 ] ||
        fail "window $width x $height, expected 792 wide and a menu bar above a client area 562 high"
}

# The program $1 (a pid) must end within 10 s of $2 (what asked it to) with status 0. Its output
# is in $work/program.log.
expect_exit() {
    local program_pid=$1 request=$2
    for ((i = 0; i < 100; i++)); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$program_pid" 2>/dev/null && fail "the program did not end within 10 s of $request"
    local status=0
    wait "$program_pid" || status=$?
    [ "$status" -eq 0 ] || fail "the program ended with status $status: $(cat "$work/program.log")"
}

# Asks the window titled $1 to close as a window manager does (WM_DELETE_WINDOW); the program
# $2 (a pid) must end within 10 s with status 0.
close_and_expect_exit() {
    wmctrl -c "$1"
    expect_exit "$2" "the close request"
}
