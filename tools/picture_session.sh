# Sourced by the README's picture scripts after `set -eu`, with $picture
# naming the script: on a private X desktop, the program (first argument,
# or build/app/Zendrilo) opens the example design (docs/ejemplo.zendrilo)
# under Chile's regional settings in a home of its own, so the picture
# shows no one's recent files. Leaves $app and the maximised $design.
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/app/Zendrilo}")
if [ -z "${DISPLAY:-}" ] || [ "${PICTURE_ON_DESKTOP:-}" != yes ]; then
    exec env PICTURE_ON_DESKTOP=yes sh tests/xvfb/with_desktop.sh sh "$0" "$program"
fi
test_name=$picture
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
