#!/bin/sh
# Runs a command on a private X server (1280 x 1024) with a window manager,
# then takes both down, also when the command fails or this script is
# interrupted. Usage: with_desktop.sh COMMAND [ARGS...]
set -eu
. "$(dirname "$0")/../support/background.sh"

start_background Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log"
if ! wait_until test -s "$work/display"; then
    echo "with_desktop: the X server did not start within 30 s:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
DISPLAY=":$(cat "$work/display")"
export DISPLAY
unset WAYLAND_DISPLAY
start_background openbox >"$work/openbox.log" 2>&1
if ! wait_until wmctrl -m >/dev/null 2>&1; then
    echo "with_desktop: the window manager did not answer within 30 s:" >&2
    cat "$work/openbox.log" "$work/xvfb.log" >&2
    exit 1
fi

status=0
"$@" || status=$?
exit $status
