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

test_name=real_window_test
. "$(dirname "$0")/window_helpers.sh"


start=$(now_ms)
"$program" >"$artefacts/program.log" 2>&1 &
app=$!

# The splash window: the program's first mapped window.
within 200 "no window appeared" found_window --onlyvisible --pid "$app"
splash=$window
splash_seen=$(now_ms)
# The splash was mapped at some time between the start and now; only when
# less than two seconds have passed since the start (a loaded machine can
# take longer to show it) is a design window now certainly too early.
if [ $((splash_seen - start)) -lt 2000 ] && xdotool search --name "^$title\$" >/dev/null 2>&1; then
    fail "the design window exists before the splash window's two seconds"
fi
splash_name=$(xdotool getwindowname "$splash")
[ "$splash_name" != "$title" ] || fail "the first window is the design window"

# Painted during the pause, though no event loop runs yet: the stretched
# picture, dark blue sky at the top and brown earth at the bottom, rather
# than the plain window background.
sleep 0.3
import -window "$splash" "$artefacts/splash-window.png" || fail "cannot capture the splash window"
captured=$(now_ms)
seen_alone=yes
if xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; then
    # Under two seconds from the start the pause cannot be over; later, a
    # slow first start (a fresh root builds its font caches) showed the
    # splash late, and the design window and its maximising may already be
    # in the picture: the splash's own colours and place are not checked.
    [ $((captured - start)) -ge 2000 ] || fail "the pause was over before the splash window could be captured"
    echo "real_window_test: the splash was seen too late to check it alone; its colours and place are not checked" >&2
    seen_alone=no
else
    # colour X Y: "R G B" of one pixel of the capture.
    colour() {
        convert "$artefacts/splash-window.png" -format \
            "%[fx:round(255*p{$1,$2}.r)] %[fx:round(255*p{$1,$2}.g)] %[fx:round(255*p{$1,$2}.b)]" info:
    }
    set -- $(colour 5 5)
    [ "$3" -gt $(($1 + 50)) ] || fail "the splash window shows no sky at the top: $*"
    set -- $(colour 320 340)
    [ "$1" -gt $(($3 + 50)) ] || fail "the splash window shows no earth at the bottom: $*"
fi

# Centred on the 1280 x 1024 screen as it appears, frame included.
if [ "$seen_alone" = yes ]; then
geometry=$(xwininfo -id "$splash")
client_x=$(echo "$geometry" | awk '/Absolute upper-left X/ { print $4 }')
client_y=$(echo "$geometry" | awk '/Absolute upper-left Y/ { print $4 }')
client_w=$(echo "$geometry" | awk '/Width:/ { print $2 }')
client_h=$(echo "$geometry" | awk '/Height:/ { print $2 }')
set -- $(xprop -id "$splash" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')  # left right top bottom
centre_x2=$((2 * (client_x - $1) + client_w + $1 + $2))  # twice the centre, to keep halves
centre_y2=$((2 * (client_y - $3) + client_h + $3 + $4))
[ $((centre_x2 - 1280)) -le 2 ] && [ $((1280 - centre_x2)) -le 2 ] &&
    [ $((centre_y2 - 1024)) -le 2 ] && [ $((1024 - centre_y2)) -le 2 ] ||
    fail "the splash window's frame is not centred: twice its centre is $centre_x2, $centre_y2"
fi

# The design window.
within 400 "the design window did not appear" found_window --onlyvisible --name "^$title\$"
design=$window
design_seen=$(now_ms)
elapsed=$((design_seen - start))
[ $elapsed -ge 2000 ] || fail "the design window appeared after ${elapsed} ms, before 2 s"

# The class the desktop entry's StartupWMClass names.
[ "$(window_class "$design")" = Zendrilo ] || fail "the design window's class is '$(window_class "$design")', not Zendrilo"

# Maximised by the window manager.
within 100 "the design window is not maximised" maximised "$design"

sleep 0.5
import -window root "$artefacts/design-window.png" 2>/dev/null || xwd -root -silent >"$artefacts/design-window.xwd"

# The splash window still exists behind; closing the design window ends the program.
xwininfo -id "$splash" >/dev/null 2>&1 || fail "the splash window is gone"
wmctrl -i -c "$design"
within 100 "the program did not end after its design window closed" program_ended
status=0
wait "$app" || status=$?
[ $status -eq 0 ] || fail "exit status $status"
echo "real_window_test: splash at $((splash_seen - start)) ms, design window at ${elapsed} ms, exit 0"
