#!/bin/sh
# Installs what is missing, then runs the whole test suite: a bounded fuzz
# run of the number conversions, the tests in a plain build, and the same
# tests again in a build with AddressSanitizer and UndefinedBehaviorSanitizer,
# the Debian package (built, checked, installed, run and purged), and last
# the plain build, its tests and the package again on Debian 13, in a root
# made for it.
# The builds are the presets of CMakePresets.json (plain, asan, fuzz).
set -eu
cd "$(dirname "$0")/.."
sh tools/setup.sh test

sh tools/fuzz.sh short

cmake --preset plain >/dev/null
cmake --build --preset plain
ctest --preset plain

cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan

sh tests/package/package_test.sh

sh tests/debian13/debian13_test.sh
