#!/usr/bin/env bash
# A close during a save under Xvfb and openbox: Export Graph over an existing file on a disk that
# cannot take it (a file-size limit of 1 KiB), the window manager's close request while the file
# dialog asks whether to replace the file, then Yes and the picture's size. The save's error box must appear while the
# program still runs, the old file stay as it was with no temporary file beside it, and the
# program end with status 0 once the box is answered.
#   close_save_e2e.sh PROGRAM
# Exits 77 (skipped) when Xvfb is not installed.
set -euo pipefail

program=$1

source "$(dirname "$0")/xvfb.sh"
needs_x_tools
start_x_session

# The limit makes the write fail with "File too large"; the signal the limit sends is ignored,
# as an ignored signal stays ignored across exec.
cat >"$work/limited" <<LIMITED
#!/usr/bin/env bash
trap '' XFSZ
ulimit -f 1
exec "$program"
LIMITED
chmod +x "$work/limited"

# The file the dialog offers, in the folder it opens (the program's working folder), so that
# Return alone answers it: nothing is typed that a loaded machine could lose.
mkdir "$work/out"
target="$work/out/wobblix-graph.png"
printf 'the picture that was here\n' >"$target"
cp "$target" "$work/old"

cd "$work/out"
start_program "$work/limited"
main=$window
keys() { xdotool windowactivate --sync "$main" key --clearmodifiers "$@"; }
visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l; }
alive() { kill -0 "$program_pid" 2>/dev/null; }

keys ctrl+g
wait_for_window 100 "Wobblix - Graph" || fail "no graph window after Ctrl+G"

# File > Export Graph… by its mnemonics, from the main window.
keys alt+f
sleep 0.3 # the menu opens
xdotool key --clearmodifiers e
wait_for_window 100 "Export Graph" || fail "no file dialog after File > Export Graph"
dialog=$window
# The replace question has the dialog's title: a second window of that name. Return again if
# the first one came before the dialog took the keys.
asked() { test "$(visible "Export Graph")" -ge 2; }
for _ in 1 2 3; do
    xdotool windowactivate --sync "$dialog" key --clearmodifiers Return
    wait_for 50 asked && break
done
asked || fail "no question whether to replace the file"

wmctrl -c "$title"
sleep 1 # a close that did not wait would end the program now
alive || fail "the program ended while the replace question was open"

question=$(xdotool search --onlyvisible --name "Export Graph" | tail -n1)
xdotool windowactivate --sync "$question" key --clearmodifiers alt+y
# Then the PNG's size, a box of the same title once the file dialog has gone: Return takes its
# first choice, as on the screen.
size_asked() {
    local shown
    shown=$(xdotool search --onlyvisible --name "Export Graph" 2>/dev/null || true)
    [ -n "$shown" ] && ! grep -qx "$dialog" <<<"$shown"
}
wait_for 100 size_asked || fail "no question of the picture's size after the replace question"
size=$(xdotool search --onlyvisible --name "Export Graph" | tail -n1)
xdotool windowactivate --sync "$size" key --clearmodifiers Return
wait_for_window 100 "^Error$" || fail "no error box after the failed save (the program $(alive && echo runs || echo ended))"
box=$window
alive || fail "the program ended under its error box"
cmp -s "$target" "$work/old" || fail "the old file was changed"
leftover=$(find "$work/out" -mindepth 1 ! -name wobblix-graph.png)
[ -z "$leftover" ] || fail "a temporary file was left: $leftover"
echo "the error box shows while the program runs; the old file is intact"

xdotool windowactivate --sync "$box" key --clearmodifiers Return
expect_exit "$program_pid" "the answered error box"
echo "the close that waited ended the program with status 0"
