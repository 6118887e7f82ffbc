#!/bin/sh
# Installs what is missing, builds the program and starts it on this desktop.
set -eu
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run: no desktop to show the program on (DISPLAY and WAYLAND_DISPLAY are not set)." >&2
    exit 1
fi
sh tools/setup.sh run
. tools/compiler_cache.sh
cmake --preset program >/dev/null
cmake --build --preset program --target Zendrilo
exec ./build-program/app/Zendrilo
