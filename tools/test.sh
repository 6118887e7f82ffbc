#!/bin/sh
# Installs what is missing, then runs the whole test suite: a bounded fuzz
# run of the number conversions, the tests in a plain build, and the same
# tests again in a build with AddressSanitizer and UndefinedBehaviorSanitizer,
# the Debian package (built, checked, installed, run and purged), and last
# the plain build, its tests and the package again on Debian 13, in a root
# made for it.
# The builds are the presets of CMakePresets.json (plain, asan, fuzz); they
# all compile through one compiler cache (tools/compiler_cache.sh). At the
# end, also after a failure, a table says how long each step took.
set -eu
cd "$(dirname "$0")/.."
. tools/step_times.sh

step setup sh tools/setup.sh test
. tools/compiler_cache.sh
# The table's count of cache hits is this run's.
ccache -z >/dev/null

step fuzz sh tools/fuzz.sh short

cmake --preset plain >/dev/null
step "plain build" cmake --build --preset plain
step "plain tests" ctest --preset plain

cmake --preset asan >/dev/null
step "sanitizer build" cmake --build --preset asan
step "sanitizer tests" ctest --preset asan

step package sh tests/package/package_test.sh

step "Debian 13" sh tests/debian13/debian13_test.sh
