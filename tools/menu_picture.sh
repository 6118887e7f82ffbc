#!/bin/sh
# Renders the README's picture of the design window with its "Archivo" menu
# open, on a private X desktop: the program started with the example design
# file (docs/ejemplo.zendrilo), as the file manager starts it. Run after the
# test command has built everything.
#   sh tools/menu_picture.sh [build/app/Zendrilo]
set -eu
picture=menu_picture
. "$(dirname "$0")/picture_session.sh"
xdotool key --clearmodifiers alt+a
sleep 0.7
import -window root -crop 1280x520+0+0 docs/menu-archivo.png
xdotool key Escape
wmctrl -i -c "$design"
within 100 "the program did not end" program_ended
ls docs/menu-archivo.png
