#!/bin/sh
# Installs what is missing, then runs the whole test suite: a bounded fuzz
# run of the number conversions, the tests in a plain build, and the same
# tests again in a build with AddressSanitizer and UndefinedBehaviorSanitizer.
set -eu
cd "$(dirname "$0")/.."
sh tools/setup.sh

sh tools/fuzz.sh short

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENDRILO_BENCH=ON >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENDRILO_SANITIZE=ON >/dev/null
cmake --build build-asan
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
LSAN_OPTIONS=suppressions=$(pwd)/tests/lsan.supp \
ctest --test-dir build-asan --output-on-failure
