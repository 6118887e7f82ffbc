#!/bin/sh
# Renders the README's picture of the design window with its "Archivo" menu
# open, on a private X desktop: the program started with the example design
# file (docs/ejemplo.zendrilo), as the file manager starts it. Run after the
# test command has built everything.
#   sh tools/menu_picture.sh [build/app/Zendrilo]
set -eu
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/app/Zendrilo}")
if [ -z "${DISPLAY:-}" ] || [ "${MENU_PICTURE_ON_DESKTOP:-}" != yes ]; then
    exec env MENU_PICTURE_ON_DESKTOP=yes sh tests/xvfb/with_desktop.sh sh "$0" "$program"
fi
test_name=menu_picture
. tests/xvfb/window_helpers.sh
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
# Chile's regional settings, as the example was typed.
mkdir "$home/locales"
localedef -i es_CL -f UTF-8 "$home/locales/es_CL.UTF-8" >/dev/null 2>&1 || true
# A home of its own, so the picture shows no one's recent files.
HOME=$home XDG_CONFIG_HOME=$home/.config LOCPATH=$home/locales LC_ALL=es_CL.UTF-8 \
    "$program" docs/ejemplo.zendrilo >/dev/null 2>&1 &
app=$!
within 400 "the design window did not open the example" found_window --onlyvisible --name '^ejemplo\.zendrilo .+ Producto  Zendrilo$'
design=$window
within 100 "the design window is not maximised" maximised "$design"
sleep 0.5
xdotool windowactivate --sync "$design" 2>/dev/null || true
xdotool key --clearmodifiers alt+a
sleep 0.7
import -window root -crop 1280x520+0+0 docs/menu-archivo.png
xdotool key Escape
wmctrl -i -c "$design"
within 100 "the program did not end" program_ended
ls docs/menu-archivo.png
