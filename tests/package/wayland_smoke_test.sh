#!/bin/sh
# The installed program on a headless Wayland compositor: it starts on the
# Wayland platform, with no X server to fall back to and no platform error,
# and keeps running until it is ended.
# Usage: wayland_smoke_test.sh PROGRAM
set -eu
program=$1
. "$(dirname "$0")/../support/background.sh"
fail() {
    echo "wayland_smoke_test: $*" >&2
    for log in "$work"/*.log; do echo "--- $log" >&2; cat "$log" >&2; done
    exit 1
}

export XDG_RUNTIME_DIR="$work"
unset DISPLAY
start_background weston --backend=headless-backend.so --socket=wayland-zendrilo --idle-time=0 >"$work/weston.log" 2>&1
wait_until test -S "$work/wayland-zendrilo" || fail "the compositor did not start within 30 s"

# The client library logs its protocol messages (xdg_toplevel@N on Debian 12,
# xdg_toplevel#N on Debian 13), which show the windows it
# makes; every other line is the program's own.
start_background env WAYLAND_DISPLAY=wayland-zendrilo QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
    "$program" >"$work/program.log" 2>&1
app=$last_background
# The splash pause is two seconds; the design window follows.
sleep 5
kill -0 "$app" 2>/dev/null || fail "the program ended by itself"
grep -Eq "xdg_toplevel[@#][0-9]+\.set_title\(\"Producto  Zendrilo\"\)" "$work/program.log" ||
    fail "no Wayland window titled \"Producto  Zendrilo\" was made"
if grep -v '^\[' "$work/program.log" | grep -Eiq "could not|failed|cannot|error|xcb"; then
    fail "the program reported a platform problem"
fi
kill "$app"
status=0
wait "$app" || status=$?
[ $status -eq 143 ] || fail "the program ended with status $status, not by the signal sent"
echo "wayland_smoke_test: ran on Wayland for 5 s without platform errors"
