#!/bin/sh
# Configures, builds and tests the project with the windows and
# zendrilo-calc each left out in turn; the build that runs this test is the
# one with both. Each goes beside that build (BUILD_DIR-ui-OFF-cli-ON, ...),
# at the same depth in the sources, so the compiler cache gives it that
# build's objects and it compiles only what differs.
#   build_options_test.sh SOURCE_DIR BUILD_DIR FLAGS
# FLAGS are that build's compiler flags, which the cache needs the same.
set -eu
source_dir=$1
build_dir=$2
flags=$3

for ui in ON OFF; do
    for cli in ON OFF; do
        if [ "$ui" = ON ] && [ "$cli" = ON ]; then
            continue
        fi
        build="$build_dir-ui-$ui-cli-$cli"
        echo "== ZENDRILO_UI=$ui ZENDRILO_CLI=$cli"
        cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" \
            -DZENDRILO_UI="$ui" -DZENDRILO_CLI="$cli" -DZENDRILO_WERROR=ON >/dev/null
        cmake --build "$build"
        ctest --test-dir "$build" --output-on-failure
    done
done
