#!/bin/sh
# Builds the libFuzzer harnesses of the number conversions, of
# zendrilo-calc's input, of the design file's reader, of the soil readings,
# of the layout file, of unit costs and of DXF drawings (clang, with
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs each of them.
#   sh tools/fuzz.sh          a short bounded run of each (part of the tests)
#   sh tools/fuzz.sh long     ten million executions each; what they find
#                             joins tests/fuzz/corpus/
set -eu
cd "$(dirname "$0")/.."
mode=${1:-short}
. tools/compiler_cache.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
# A failing input is saved here, never in the sources.
artifacts=build-fuzz/artifacts
mkdir -p "$artifacts"

# One harness, its log in build-fuzz/HARNESS.log and its exit status in
# build-fuzz/HARNESS.status.
run_harness() {
    harness=$1
    seeds=tests/fuzz/corpus/$harness
    log=build-fuzz/$harness.log
    status=0
    if [ "$mode" = long ]; then
        # New finds join the kept corpus.
        ./build-fuzz/tests/fuzz/fuzz_$harness -runs=10000000 -print_final_stats=1 -artifact_prefix="$artifacts/" "$seeds" >"$log" 2>&1 || status=$?
    else
        found=build-fuzz/corpus/$harness
        mkdir -p "$found"
        ./build-fuzz/tests/fuzz/fuzz_$harness -max_total_time=8 -artifact_prefix="$artifacts/" "$found" "$seeds" >"$log" 2>&1 || status=$?
    fi
    echo $status >build-fuzz/$harness.status
}

# Each harness runs on one core: two at a time, as many as the machine
# has, so each still gets its whole time.
harnesses="parse_real parse_integer format_real calc_batch design_file soil_readings soil_csv layout_csv costs_csv dxf"
set -- $harnesses
while [ $# -gt 0 ]; do
    run_harness "$1" &
    first=$!
    shift
    if [ $# -gt 0 ]; then
        run_harness "$1"
        shift
    fi
    wait $first
done

for harness in $harnesses; do
    log=build-fuzz/$harness.log
    status=$(cat build-fuzz/$harness.status)
    echo "fuzz_$harness: $(grep -E '^Done' "$log" || echo 'no summary')"
    if [ "$status" -ne 0 ]; then
        echo "fuzz: $harness failed (exit $status); its input was saved in $artifacts/:" >&2
        grep -E "property violated|ERROR|runtime error" "$log" >&2 || tail -n 20 "$log" >&2
        exit 1
    fi
done
