#!/usr/bin/env bash
# Runs a test program where the toolkit's accessibility bridge works: a virtual X display (the
# bridge exists only on the X11 platform plugin), a private session bus, the accessibility bus with
# its registry, and accessibility forced on.
#   atspi_session.sh PROGRAM [ARGUMENTS...]
# Exits 77 (skipped) when Xvfb, the session bus or the accessibility bus cannot start.
set -euo pipefail

if [ "${WOBBLIX_IN_BUS_SESSION:-}" != 1 ]; then
    source "$(dirname "$0")/../e2e/xvfb.sh"
    needs_x_tools
    command -v dbus-run-session >/dev/null || { echo "SKIP: dbus-run-session is not installed"; exit 77; }
    dbus-run-session -- true 2>/dev/null || { echo "SKIP: no session bus can start here"; exit 77; }
    [ -x /usr/libexec/at-spi-bus-launcher ] || { echo "SKIP: at-spi-bus-launcher is not installed"; exit 77; }
    /usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' ||
        fail "the bus's Python bindings are missing (scripts/setup installs python3-pyatspi)"
    start_x_session
    status=0
    WOBBLIX_IN_BUS_SESSION=1 dbus-run-session -- "$0" "$@" 2>"$work/bus.log" || status=$?
    [ "$status" -ne 0 ] && grep -v "Failed to set fd limit" "$work/bus.log" >&2
    exit "$status"
fi

# Inside the session bus: the accessibility bus, and its address asked of the session bus (it
# answers once the launcher runs).
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
trap 'kill $launcher 2>/dev/null || true' EXIT
bus_up() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1
}
for ((i = 0; i < 100; i++)); do
    bus_up && break
    sleep 0.1
done
bus_up || { echo "SKIP: the accessibility bus did not start"; exit 77; }

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
status=0
"$@" || status=$?
exit "$status"
