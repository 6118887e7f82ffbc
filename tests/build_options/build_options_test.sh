#!/bin/sh
# Configures, builds and tests the project with each build option that
# changes what is built: the windows and zendrilo-calc each left out in
# turn, the program alone without the tests (and without QtTest), and the
# benchmarks without the tests; each must build what it says. Options that
# cannot be met refuse to configure. The build that runs this test is the
# one with the windows, zendrilo-calc and the tests. Each build goes beside
# it (BUILD_DIR-ui-OFF-cli-ON, ...), at the same depth in the sources, so
# the compiler cache gives it that build's objects and it compiles only
# what differs.
#   build_options_test.sh SOURCE_DIR BUILD_DIR FLAGS
# FLAGS are that build's compiler flags, which the cache needs the same.
set -eu
source_dir=$1
build_dir=$2
flags=$3

configure() {
    cmake -S "$source_dir" -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" -DZENDRILO_WERROR=ON "$@"
}

# check NAME EXPECTED_FILE OPTIONS...: builds with OPTIONS, runs its tests,
# and fails unless EXPECTED_FILE (relative to the build) was built.
check() {
    name=$1
    expected=$2
    shift 2
    build="$build_dir-$name"
    echo "== $*"
    configure "$build" "$@" >/dev/null
    cmake --build "$build"
    ctest --test-dir "$build" --output-on-failure --no-tests=ignore
    if [ ! -x "$build/$expected" ]; then
        echo "$*: $expected was not built" >&2
        exit 1
    fi
}

for ui in ON OFF; do
    for cli in ON OFF; do
        if [ "$ui" = ON ] && [ "$cli" = ON ]; then
            continue
        fi
        expected=tests/core_tests
        [ "$cli" = ON ] && expected=cli/zendrilo-calc
        [ "$ui" = ON ] && expected=app/Zendrilo
        check "ui-$ui-cli-$cli" "$expected" -DZENDRILO_UI="$ui" -DZENDRILO_CLI="$cli"
    done
done
# The run command's build: the program alone, on a machine without QtTest.
check program-alone app/Zendrilo -DZENDRILO_CLI=OFF -DZENDRILO_TESTS=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON
check bench bench/core_bench -DZENDRILO_TESTS=OFF -DZENDRILO_BENCH=ON

# refused OPTIONS...: configuring must fail with a message naming the option.
refused() {
    out=$(configure "$build_dir-refused" "$@" 2>&1) && {
        echo "$*: configured, but should have been refused" >&2
        exit 1
    }
    echo "$out" | grep -q "ZENDRILO_" || {
        echo "$*: refused without saying why:" >&2
        echo "$out" >&2
        exit 1
    }
    echo "== $*: refused as it should"
}
refused -DZENDRILO_TESTS=OFF -DZENDRILO_BUILD_OPTIONS_TEST=ON
refused -DZENDRILO_FUZZ=ON -DZENDRILO_UI=OFF -DCMAKE_CXX_COMPILER=g++
rm -rf "$build_dir-refused"
