#!/bin/sh
# Renders the README's picture of the "Modelo de terreno" dialog on a
# private X desktop: the program opens the example design, Ctrl+M opens the
# dialog, and published Wenner readings are typed into its table as a user
# types them. Run after the test command has built everything.
#   sh tools/soil_picture.sh [build/app/Zendrilo]
set -eu
picture=soil_picture
. "$(dirname "$0")/picture_session.sh"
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
