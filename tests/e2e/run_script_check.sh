#!/usr/bin/env bash
# scripts/run as a newcomer uses it, on a virtual X display: it builds into a folder of its own,
# installs there and starts the installed program, whose notice line names the about page that the
# install put beside it; closing the window ends the program with status 0.
#   run_script_check.sh SOURCE_DIR BUILD_DIR
# Exits 77 (skipped) when Xvfb is not installed.
set -euo pipefail

source_dir=$1
build=$2

source "$(dirname "$0")/xvfb.sh"
needs_x_tools
start_x_session

rm -rf "$build"
QT_QPA_PLATFORM=xcb WOBBLIX_RUN_BUILD_DIR=$build "$source_dir/scripts/run" >"$work/run.log" 2>&1 &
run_pid=$!
pids+=("$run_pid")

# Building takes minutes on a busy machine.
find_window() {
    kill -0 "$run_pid" 2>/dev/null || fail "scripts/run ended without a window: $(tail -n 20 "$work/run.log")"
    xdotool search --onlyvisible --name "$title" >"$work/window" 2>/dev/null
}
wait_for 9000 find_window || fail "no window appeared: $(tail -n 20 "$work/run.log")"

# scripts/run replaced itself by the program: the installed one.
prefix=$(cd "$build" && pwd)/prefix
[ "$(readlink "/proc/$run_pid/exe")" = "$prefix/bin/Wobblix2" ] ||
    fail "started $(readlink "/proc/$run_pid/exe"), not the program installed in $prefix"

url=$(sed -n 's/^WOBBLIX_ABOUT_URL:[A-Z]*=//p' "$build/CMakeCache.txt")
[ "$url" = "file://$prefix/share/wobblix/about.html" ] || fail "the notice line opens $url"
[ -f "${url#file://}" ] || fail "the notice line's page ${url#file://} does not exist"
echo "started the installed program; its notice line opens the installed page ${url#file://}"

wmctrl -c "$title"
status=0
wait "$run_pid" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "closed, exit status 0"
