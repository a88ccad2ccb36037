#!/usr/bin/env bash
# Runs the screen reader Orca (Debian's package orca) on the real program under Xvfb, with a
# private session bus and the accessibility bus, and takes Orca's debug log as the record of what
# it would have spoken (no sound is needed: "SPEECH OUTPUT" lines). It starts a run, pauses it with
# F6, opens the energy window with Ctrl+E, moves through it with Tab, and checks that each energy
# was spoken with its number and that F6 was spoken as the paused state. Not part of the suite.
#   orca_speech.sh PROGRAM [LOG]   LOG: where to keep the spoken lines (else only printed)
# Exits 77 (skipped) when Xvfb, the buses or Orca are missing.
set -euo pipefail

if [ "${WOBBLIX_IN_BUS_SESSION:-}" != 1 ]; then
    source "$(dirname "$0")/../e2e/xvfb.sh"
    needs_x_tools
    command -v orca >/dev/null || { echo "SKIP: orca is not installed (apt-get install orca)"; exit 77; }
    command -v dbus-run-session >/dev/null || { echo "SKIP: dbus-run-session is not installed"; exit 77; }
    [ -x /usr/libexec/at-spi-bus-launcher ] || { echo "SKIP: at-spi-bus-launcher is not installed"; exit 77; }
    start_x_session
    status=0
    WOBBLIX_IN_BUS_SESSION=1 dbus-run-session -- "$0" "$@" 2>"$work/bus.log" || status=$?
    [ "$status" -ne 0 ] && grep -v "Failed to set fd limit" "$work/bus.log" | tail -20 >&2
    exit "$status"
fi

source "$(dirname "$0")/../e2e/xvfb.sh"


program=$1
keep=${2:-}

/usr/libexec/at-spi-bus-launcher --launch-immediately &
pids+=($!)
bus_up() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1
}
wait_for 100 bus_up || { echo "SKIP: the accessibility bus did not start"; exit 77; }

# Orca with preferences of its own, speaking to no speech server: what it says is in its log.
mkdir -p "$work/orca-prefs"
export GSETTINGS_BACKEND=memory
orca --replace --disable speech --user-prefs "$work/orca-prefs" --debug-file "$work/orca.log" \
    >"$work/orca.out" 2>&1 &
orca_pid=$!
pids+=("$orca_pid")
wait_for 300 test -s "$work/orca.log" || fail "Orca wrote no log: $(cat "$work/orca.out")"
sleep 2 # Orca registers its listeners

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_program "$program"
main=$window
keys() { xdotool windowactivate --sync "$1" key --clearmodifiers "${@:2}"; }
# Orca writes its log in blocks and stamps each line with the time of day: what it said between two
# moments is read once it has ended.
now() { date +%H:%M:%S.%N | cut -c1-15; }
spoken_between() {
    grep -a " - SPEECH OUTPUT: " "$work/orca.log" | awk -v from="$1" -v to="$2" \
        '{ stamp = substr($0, 1, 15); if (stamp >= from && stamp < to) { sub(/^.* - SPEECH OUTPUT: /, ""); print } }'
}

# A run (F5), paused during its animation (F6).
keys "$main" F5
sleep 3
paused_from=$(now)
keys "$main" F6
sleep 2

# The energy window, and Tab through its values.
energy_from=$(now)
keys "$main" ctrl+e
wait_for_window 100 "Energy" || fail "no energy window after Ctrl+E"
energy=$window
for ((i = 0; i < 10; i++)); do
    keys "$energy" Tab
    sleep 0.5
done

# F6 twice in the energy window: resumed, then paused again.
energy_f6_from=$(now)
keys "$energy" F6
sleep 1
keys "$energy" F6
sleep 2
until=$(now)
kill "$orca_pid"
wait_for 100 bash -c "! kill -0 $orca_pid 2>/dev/null" || true

paused_lines=$(spoken_between "$paused_from" "$energy_from")
energy_lines=$(spoken_between "$energy_from" "$energy_f6_from" | grep -v "^'tab '")
energy_f6_lines=$(spoken_between "$energy_f6_from" "$until")
echo "--- spoken when F6 paused the run:"
echo "$paused_lines"
echo "--- spoken while Tab moved through the energy window:"
echo "$energy_lines"
echo "--- spoken when F6 resumed and paused again in the energy window:"
echo "$energy_f6_lines"
[ -n "$keep" ] && { spoken_between 00 99 >"$keep"; cp "$work/orca.log" "$keep.debug"; }

status=0
echo "$paused_lines" | grep -q "Run paused" || { echo "FAIL: F6 in the main window was not spoken as the paused state"; status=1; }
echo "$energy_f6_lines" | grep -q "Run going on" || { echo "FAIL: F6 in the energy window was not spoken as the resumed state"; status=1; }
echo "$energy_f6_lines" | grep -q "Run paused" || { echo "FAIL: F6 in the energy window was not spoken as the paused state"; status=1; }
for name in "Kinetic energy" "Elastic energy" "Gravitational energy" "Textbook total" \
    "E′ (conserved by the step)" "Lost to damping" "E′ + lost to damping"; do
    echo "$energy_lines" | grep -qF "$name: " || { echo "FAIL: \"$name\" was not spoken"; status=1; continue; }
    echo "$energy_lines" | grep -F "$name: " | grep -qE ": -?[0-9]" || { echo "FAIL: \"$name\" was spoken without its number"; status=1; }
done
[ "$status" -eq 0 ] && echo "PASS: every energy spoken with its number, and the paused state"
exit "$status"
