#!/bin/sh
# Installs the Debian packages the project needs, by names that Debian 12
# and 13 both have; safe to run again, it only calls apt when something is
# missing.
#   sh tools/setup.sh run    what building and running the program need
#   sh tools/setup.sh test   that, and what the tests, the fuzzing, the
#                            benchmarks and the Debian package need
#   sh tools/setup.sh list run|test   prints those names, installs nothing
set -eu

# Compiler and build tools, the toolkit (with its Wayland platform, so the
# program runs natively on a Wayland desktop), libjpeg, the JSON library of
# the design files, Eigen for the soil-model fit, OpenBLAS (its LAPACK)
# for the analysis's dense solve, libcsv for the soil readings' CSV, and
# the fonts that
# stand in for the windows' designed faces.
RUN_PACKAGES="
cmake ninja-build g++ pkg-config
qt6-base-dev qt6-wayland
libjpeg62-turbo-dev nlohmann-json3-dev libeigen3-dev libopenblas-dev libcsv-dev
fonts-liberation2 fontconfig
"

# zendrilo-calc's option parser; the compiler cache every build of the
# test command shares; the test frameworks; poppler's tools and ezdxf,
# which read the reports and the DXF plans back; the locale sources the tests compile a regional setting from; clang
# with its sanitizer runtimes for the fuzzing; an X server, window manager
# and tools to drive and capture real windows; a headless Wayland
# compositor; the SVG module for the icons; the Debian packaging tools and
# their checkers; the file-type database and xdg-utils that show the
# design file's type is known and opened by the program; mmdebstrap for the Debian 13 root the test command builds
# and tests in.
TEST_PACKAGES="
libcli11-dev
ccache
libgtest-dev libbenchmark-dev
poppler-utils python3-ezdxf locales
clang libclang-rt-dev
xvfb xauth openbox xdotool wmctrl x11-utils x11-apps imagemagick
weston
qt6-svg-dev
build-essential dpkg-dev debhelper lintian desktop-file-utils appstream man-db
shared-mime-info xdg-utils libfile-mimeinfo-perl
mmdebstrap
"

list=no
if [ "${1:-}" = list ]; then
    list=yes
    shift
fi
case "${1:-test}" in
run) packages=$RUN_PACKAGES ;;
test) packages="$RUN_PACKAGES $TEST_PACKAGES" ;;
*) echo "usage: setup.sh [list] run|test" >&2; exit 2 ;;
esac
if [ "$list" = yes ]; then
    echo $packages
    exit 0
fi

missing=""
for p in $packages; do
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
