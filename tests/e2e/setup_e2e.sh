#!/usr/bin/env bash
# The command line and the setup files in the real program. Without a display: --help prints the
# usage and ends with 0, a wrong argument prints the usage line on standard error and ends with 2,
# neither starts the toolkit, and `run` prints the start-up values' results list, 131 lines. Under
# Xvfb and openbox: `PROGRAM case.wobblix` starts with that setup's values in the fields, which
# File > Save Setup As… (Ctrl+Shift+S, a typed file name) writes back as they were.
#   setup_e2e.sh PROGRAM
# Exits 77 (skipped) when Xvfb is not installed.
set -euo pipefail

program=$1

# No display at all: the grammar answers before any window could be made.
(
    unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
    out=$(mktemp) err=$(mktemp)
    trap 'rm -f "$out" "$err"' EXIT
    status=0
    "$program" --help >"$out" 2>"$err" || status=$?
    [ "$status" -eq 0 ] || { echo "FAIL: --help ended with $status: $(cat "$err")"; exit 1; }
    grep -q '^Usage: wobblix \[FILE.wobblix\]' "$out" || { echo "FAIL: --help printed: $(cat "$out")"; exit 1; }
    [ ! -s "$err" ] || { echo "FAIL: --help wrote to standard error: $(cat "$err")"; exit 1; }
    for bad in --bogus draw "run --set mass=0" "a.wobblix b.wobblix"; do
        status=0
        # shellcheck disable=SC2086 # each word is an argument
        "$program" $bad >"$out" 2>"$err" || status=$?
        [ "$status" -eq 2 ] || { echo "FAIL: '$bad' ended with $status, not 2: $(cat "$err")"; exit 1; }
        [ ! -s "$out" ] || { echo "FAIL: '$bad' wrote to standard output: $(cat "$out")"; exit 1; }
        case $bad in
        run*) grep -q '^Mass and Spring constant should be positive.$' "$err" ||
            { echo "FAIL: '$bad' printed: $(cat "$err")"; exit 1; } ;;
        *) grep -q '^Usage: wobblix \[FILE.wobblix\]' "$err" ||
            { echo "FAIL: '$bad' printed no usage line: $(cat "$err")"; exit 1; } ;;
        esac
    done
    status=0
    "$program" run >"$out" 2>"$err" || status=$?
    [ "$status" -eq 0 ] && [ "$(wc -l <"$out")" -eq 131 ] && [ ! -s "$err" ] ||
        { echo "FAIL: run ended with $status after $(wc -l <"$out") lines: $(cat "$err")"; exit 1; }
    echo "--help: the usage, status 0; --bogus, draw and two files: a usage line on standard error, status 2; run with a bad value: its message, status 2"
)

source "$(dirname "$0")/xvfb.sh"
needs_x_tools
start_x_session

mkdir -m 700 "$work/home" "$work/runtime"
cat >"$work/case.wobblix" <<'SETUP'
# A teacher's case, written by hand.
format = 1
v0 = -12.5
damping = 0.25
k = 7.5
mass = 3
gravity = 4.5
dt = 0.25
x0 = 20.5
start = "displaced"
spring = "pull"
scale = 2
detail = false
SETUP

# The setup opens from the first message the loop handles, before any key can come.
HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/runtime \
    start_program "$program" "$work/case.wobblix"
main=$window

xdotool windowactivate --sync "$main" key --clearmodifiers ctrl+shift+s
wait_for_window 100 "Save Setup As" || fail "no file dialog after Ctrl+Shift+S: $(cat "$work/program.log")"
xdotool windowactivate --sync "$window" key --clearmodifiers ctrl+a
xdotool type --delay 10 "$work/saved.wobblix"
xdotool key --clearmodifiers Return
wait_for 100 test -s "$work/saved.wobblix" || fail "no setup written at $work/saved.wobblix"

# The values, without the comments: those the file gave, in the shortest form.
values() { sed -e 's/ *#.*//' -e '/^$/d' "$1"; }
expected="format = 1
v0 = -12.5
damping = 0.25
k = 7.5
mass = 3
gravity = 4.5
dt = 0.25
x0 = 20.5
start = \"displaced\"
spring = \"pull\"
scale = 2
detail = false"
[ "$(values "$work/saved.wobblix")" = "$expected" ] ||
    fail "the window held other values than the setup it was started with:
$(cat "$work/saved.wobblix")"
echo "started with case.wobblix: its values were in the fields, and Save Setup As wrote them back"

grep -q "saved.wobblix" "$work/home/.config/wobblix/wobblix.conf" ||
    fail "File > Open Recent does not list the saved setup"
close_and_expect_exit "$title" "$program_pid"
[ ! -s "$work/program.log" ] || fail "the program printed: $(cat "$work/program.log")"
echo "closed with status 0, nothing printed"
