#!/bin/sh
# Starts the real program on a desktop and checks what a user sees: the
# splash window first, the design window maximised no earlier than two
# seconds later, and a clean exit when the design window is closed while
# the splash window still exists. Leaves screenshots in ARTEFACTS.
# Usage (inside with_desktop.sh): real_window_test.sh PROGRAM ARTEFACTS
set -eu
program=$1
artefacts=$2
mkdir -p "$artefacts"
title="Producto  Zendrilo"

fail() {
    echo "real_window_test: $*" >&2
    kill "$app" 2>/dev/null || true
    exit 1
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

start=$(now_ms)
"$program" >"$artefacts/program.log" 2>&1 &
app=$!

# The splash window: the program's first mapped window.
splash=""
while [ -z "$splash" ]; do
    [ $(($(now_ms) - start)) -lt 10000 ] || fail "no window appeared"
    splash=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | head -n 1 || true)
    sleep 0.05
done
splash_seen=$(now_ms)
if xdotool search --name "^$title\$" >/dev/null 2>&1; then
    fail "the design window exists before the splash window's two seconds"
fi
splash_name=$(xdotool getwindowname "$splash")
[ "$splash_name" != "$title" ] || fail "the first window is the design window"

# Painted during the pause, though no event loop runs yet: the stretched
# picture, dark blue sky at the top and brown earth at the bottom, rather
# than the plain window background.
sleep 0.3
import -window "$splash" "$artefacts/splash-window.png" || fail "cannot capture the splash window"
if xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; then
    fail "the pause was over before the splash window could be captured"
fi
# colour X Y: "R G B" of one pixel of the capture.
colour() {
    convert "$artefacts/splash-window.png" -format \
        "%[fx:round(255*p{$1,$2}.r)] %[fx:round(255*p{$1,$2}.g)] %[fx:round(255*p{$1,$2}.b)]" info:
}
set -- $(colour 5 5)
[ "$3" -gt $(($1 + 50)) ] || fail "the splash window shows no sky at the top: $*"
set -- $(colour 320 340)
[ "$1" -gt $(($3 + 50)) ] || fail "the splash window shows no earth at the bottom: $*"

# The design window.
design=""
while [ -z "$design" ]; do
    [ $(($(now_ms) - start)) -lt 20000 ] || fail "the design window did not appear"
    design=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1 || true)
    sleep 0.05
done
design_seen=$(now_ms)
elapsed=$((design_seen - start))
[ $elapsed -ge 2000 ] || fail "the design window appeared after ${elapsed} ms, before 2 s"

# Maximised by the window manager.
i=0
until xprop -id "$design" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_HORZ; do
    i=$((i + 1))
    [ $i -lt 100 ] || fail "the design window is not maximised: $(xprop -id "$design" _NET_WM_STATE)"
    sleep 0.05
done
xprop -id "$design" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT || fail "not maximised vertically"

sleep 0.5
import -window root "$artefacts/design-window.png" 2>/dev/null || xwd -root -silent >"$artefacts/design-window.xwd"

# The splash window still exists behind; closing the design window ends the program.
xwininfo -id "$splash" >/dev/null 2>&1 || fail "the splash window is gone"
wmctrl -i -c "$design"
i=0
while kill -0 "$app" 2>/dev/null; do
    i=$((i + 1))
    [ $i -lt 100 ] || fail "the program did not end after its design window closed"
    sleep 0.05
done
status=0
wait "$app" || status=$?
[ $status -eq 0 ] || fail "exit status $status"
echo "real_window_test: splash at $((splash_seen - start)) ms, design window at ${elapsed} ms, exit 0"
