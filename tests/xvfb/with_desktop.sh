#!/bin/sh
# Runs a command on a private X server (1280 x 1024) with a window manager,
# then takes both down. Usage: with_desktop.sh COMMAND [ARGS...]
set -eu

workdir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$workdir/display" 2>"$workdir/xvfb.log" &
xvfb=$!
i=0
while [ ! -s "$workdir/display" ] && [ $i -lt 100 ]; do sleep 0.05; i=$((i + 1)); done
if [ ! -s "$workdir/display" ]; then
    echo "with_desktop: the X server did not start" >&2
    kill $xvfb 2>/dev/null || true
    exit 1
fi
DISPLAY=":$(cat "$workdir/display")"
export DISPLAY
unset WAYLAND_DISPLAY
openbox >"$workdir/openbox.log" 2>&1 &
wm=$!
i=0
while ! wmctrl -m >/dev/null 2>&1 && [ $i -lt 100 ]; do sleep 0.05; i=$((i + 1)); done

status=0
"$@" || status=$?

kill $wm $xvfb 2>/dev/null || true
wait $wm $xvfb 2>/dev/null || true
rm -rf "$workdir"
exit $status
