#!/bin/sh
# Renders the README's picture of the "Modelo de terreno" dialog on a
# private X desktop: the program opens the example design, Ctrl+M opens the
# dialog, and published Wenner readings are typed into its table as a user
# types them. Run after the test command has built everything.
#   sh tools/soil_picture.sh [build/app/Zendrilo]
set -eu
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/app/Zendrilo}")
if [ -z "${DISPLAY:-}" ] || [ "${SOIL_PICTURE_ON_DESKTOP:-}" != yes ]; then
    exec env SOIL_PICTURE_ON_DESKTOP=yes sh tests/xvfb/with_desktop.sh sh "$0" "$program"
fi
test_name=soil_picture
. tests/xvfb/window_helpers.sh
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir "$home/locales"
localedef -i es_CL -f UTF-8 "$home/locales/es_CL.UTF-8" >/dev/null 2>&1 || true
HOME=$home XDG_CONFIG_HOME=$home/.config LOCPATH=$home/locales LC_ALL=es_CL.UTF-8 \
    "$program" docs/ejemplo.zendrilo >/dev/null 2>&1 &
app=$!
within 400 "the design window did not open the example" found_window --onlyvisible --name '^ejemplo\.zendrilo .+ Producto  Zendrilo$'
design=$window
within 100 "the design window is not maximised" maximised "$design"
sleep 0.5
xdotool windowactivate --sync "$design" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+m
within 100 "the soil model dialog did not open" found_window --onlyvisible --name '^Modelo de terreno$'
dialog=$window
sleep 0.5
# The value read: the apparent resistivity (the list's second entry).
xdotool key --clearmodifiers alt+v Down
sleep 0.2
# On to the table's first cell, then each reading: traverse, a, ρa, b.
xdotool key --clearmodifiers Tab
sleep 0.2
for reading in "1 996" "2 974" "4 858" "6 696" "8 549" "12 361" "16 276" "22 230" "32 205"; do
    set -- $reading
    xdotool type --delay 15 "N-S"
    xdotool key Tab
    xdotool type --delay 15 "$1"
    xdotool key Tab
    xdotool type --delay 15 "$2"
    xdotool key Tab Tab
done
sleep 1.5
import -window "$dialog" docs/modelo-de-terreno.png
# The picture is taken; the design's readings are not kept.
kill "$app"
wait "$app" 2>/dev/null || true
ls docs/modelo-de-terreno.png
