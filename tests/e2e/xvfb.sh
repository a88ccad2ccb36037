# Shared by the end-to-end scripts (sourced, not run): a virtual X display of its own under a window
# manager, a scratch folder and clean-up on every exit, waiting without fixed sleeps, and the end of
# the program on a window manager's close request.
#   source xvfb.sh; needs_x_tools TOOL...; start_x_session; ...
# Sets: work (scratch folder), pids (killed on exit), DISPLAY once the session runs.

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

# A free display of its own (-noreset keeps the server when the last client leaves) with openbox.
start_x_session() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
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

# Asks the window titled $1 to close as a window manager does (WM_DELETE_WINDOW); the program
# $2 (a pid) must end within 10 s with status 0. Its output is in $work/program.log.
close_and_expect_exit() {
    local title=$1 program_pid=$2
    wmctrl -c "$title"
    for ((i = 0; i < 100; i++)); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$program_pid" 2>/dev/null && fail "the program did not end within 10 s of the close request"
    local status=0
    wait "$program_pid" || status=$?
    [ "$status" -eq 0 ] || fail "the program ended with status $status: $(cat "$work/program.log")"
}
