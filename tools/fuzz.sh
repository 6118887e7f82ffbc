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
    log=build-fuzz/$harness.log
    status=0
    if [ "$mode" = long ]; then
        # New finds join the kept corpus.
        ./build-fuzz/tests/fuzz/fuzz_$harness -runs=10000000 -print_final_stats=1 "$seeds" >"$log" 2>&1 || status=$?
    else
        found=build-fuzz/corpus/$harness
        mkdir -p "$found"
        ./build-fuzz/tests/fuzz/fuzz_$harness -max_total_time=8 "$found" "$seeds" >"$log" 2>&1 || status=$?
    fi
    echo "fuzz_$harness: $(grep -E '^Done' "$log" || echo 'no summary')"
    if [ $status -ne 0 ]; then
        echo "fuzz: $harness failed (exit $status); its input was saved as ./crash-* or ./timeout-*:" >&2
        grep -E "property violated|ERROR|runtime error" "$log" >&2 || tail -n 20 "$log" >&2
        exit 1
    fi
done
