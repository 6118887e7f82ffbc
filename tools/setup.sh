#!/bin/sh
# Installs every Debian 12 package that the build, the tests, the benchmarks
# and the program need. Safe to run again: it only calls apt when something
# is missing.
set -eu

PACKAGES="
cmake ninja-build g++ pkg-config
qt6-base-dev qt6-base-dev-tools
libjpeg62-turbo-dev
libgtest-dev libbenchmark-dev
libcli11-dev libcsv-dev
xvfb xauth openbox xdotool wmctrl x11-utils x11-apps imagemagick
fonts-liberation2 fontconfig
clang libclang-rt-14-dev
"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
        missing="$missing $p"
    fi
done

if [ -n "$missing" ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "setup: missing packages:$missing (run as root to install them)" >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends $missing
fi
