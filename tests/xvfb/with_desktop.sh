#!/bin/sh
# Runs a command on a private X server (1280 x 1024) with a window manager,
# then takes both down, also when the command fails or this script is
# interrupted. Usage: with_desktop.sh COMMAND [ARGS...]
set -eu

workdir=$(mktemp -d)
xvfb=""
wm=""
cleanup() {
    [ -z "$wm" ] || kill "$wm" 2>/dev/null || true
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$workdir"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$workdir/display" 2>"$workdir/xvfb.log" &
xvfb=$!
i=0
while [ ! -s "$workdir/display" ] && [ $i -lt 100 ]; do sleep 0.05; i=$((i + 1)); done
if [ ! -s "$workdir/display" ]; then
    echo "with_desktop: the X server did not start within 5 s:" >&2
    cat "$workdir/xvfb.log" >&2
    exit 1
fi
DISPLAY=":$(cat "$workdir/display")"
export DISPLAY
unset WAYLAND_DISPLAY
openbox >"$workdir/openbox.log" 2>&1 &
wm=$!
i=0
while ! wmctrl -m >/dev/null 2>&1 && [ $i -lt 100 ]; do sleep 0.05; i=$((i + 1)); done
if ! wmctrl -m >/dev/null 2>&1; then
    echo "with_desktop: the window manager did not answer within 5 s:" >&2
    cat "$workdir/openbox.log" "$workdir/xvfb.log" >&2
    exit 1
fi

status=0
"$@" || status=$?
exit $status
