#!/bin/sh
# Start-up overhead and peak memory of the program beside a baseline Qt
# program that shows one empty maximised window, measured side by side on
# the same private X server. The program's 2000 ms splash pause is taken off.
# The baseline is measured a second time with one label and one edit field
# (--text), for reference: the share of the toolkit's text stack.
# Usage: sh tests/xvfb/with_desktop.sh sh bench/startup_bench.sh PROGRAM BASELINE [RUNS]
set -eu
program=$1
baseline=$2
runs=${3:-5}
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Prints "<ms to mapped> <peak kB>" for one run of TITLE's COMMAND...; a
# window that does not appear within 30 s ends the benchmark with a message.
measure() {
    title=$1
    shift
    start=$(now_ms)
    "$@" >/dev/null 2>&1 &
    pid=$!
    window=""
    while [ -z "$window" ]; do
        window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        if [ $(($(now_ms) - start)) -gt 30000 ] || ! kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null || true
            echo "startup_bench: no window \"$title\" from $1 within 30 s" >&2
            exit 1
        fi
        sleep 0.01
    done
    mapped=$(now_ms)
    sleep 0.5  # let it settle before reading its peak memory
    peak=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")
    wmctrl -i -c "$window"
    wait "$pid" 2>/dev/null || kill "$pid" 2>/dev/null || true
    echo "$((mapped - start)) $peak"
}

i=0
while [ $i -lt "$runs" ]; do
    measure "Baseline window" "$baseline" >>"$results/empty"
    measure "Baseline window" "$baseline" --text >>"$results/text"
    measure "Producto  Zendrilo" "$program" >>"$results/program"
    i=$((i + 1))
done

# median FILE COLUMN [OFFSET]
median() {
    awk -v c="$2" -v o="${3:-0}" '{ print $c - o }' "$1" | sort -n |
        awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

program_ms=$(median "$results/program" 1 2000)
empty_ms=$(median "$results/empty" 1)
text_ms=$(median "$results/text" 1)
program_kb=$(median "$results/program" 2)
empty_kb=$(median "$results/empty" 2)
text_kb=$(median "$results/text" 2)
echo "medians of $runs runs"
echo "start-up: program ${program_ms} ms (less the 2000 ms pause), empty window ${empty_ms} ms," \
     "ratio $(ratio "$program_ms" "$empty_ms"); window with text ${text_ms} ms, ratio $(ratio "$program_ms" "$text_ms")"
echo "peak memory: program ${program_kb} kB, empty window ${empty_kb} kB," \
     "ratio $(ratio "$program_kb" "$empty_kb"); window with text ${text_kb} kB, ratio $(ratio "$program_kb" "$text_kb")"
