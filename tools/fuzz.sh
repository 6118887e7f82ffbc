#!/bin/sh
# Builds the libFuzzer harnesses of the number conversions (clang, with
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs each of them.
#   sh tools/fuzz.sh          a short bounded run of each (part of the tests)
#   sh tools/fuzz.sh long     ten million executions each; what they find
#                             joins tests/fuzz/corpus/
set -eu
cd "$(dirname "$0")/.."
mode=${1:-short}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZENDRILO_UI=OFF -DZENDRILO_FUZZ=ON -DZENDRILO_SANITIZE=ON >/dev/null
cmake --build build-fuzz

for harness in parse_real parse_integer format_real; do
    seeds=tests/fuzz/corpus/$harness
    if [ "$mode" = long ]; then
        ./build-fuzz/tests/fuzz/fuzz_$harness -runs=10000000 -print_final_stats=1 "$seeds" 2>&1 |
            grep -E "^stat::number_of_executed_units|^Done|ERROR|property" || true
    else
        found=build-fuzz/corpus/$harness
        mkdir -p "$found"
        ./build-fuzz/tests/fuzz/fuzz_$harness -max_total_time=8 "$found" "$seeds" 2>&1 |
            grep -E "^Done|ERROR|property" || true
    fi
    # A failed property or a sanitizer report leaves a crash file.
    if ls ./crash-* ./leak-* ./timeout-* >/dev/null 2>&1; then
        echo "fuzz: $harness found a failing input:" ./crash-* ./leak-* ./timeout-* >&2
        exit 1
    fi
done
