#!/bin/sh
# Installs what is missing, builds the program and starts it on this desktop.
set -eu
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run: no desktop to show the program on (DISPLAY and WAYLAND_DISPLAY are not set)." >&2
    exit 1
fi
sh tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target Zendrilo
exec ./build/app/Zendrilo
