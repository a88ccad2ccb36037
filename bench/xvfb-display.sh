#!/usr/bin/env bash
# Prints a display number that no X server uses yet.
for display in $(seq 90 199); do
    if [ ! -e "/tmp/.X$display-lock" ] && [ ! -e "/tmp/.X11-unix/X$display" ]; then
        echo "$display"
        exit 0
    fi
done
exit 1
