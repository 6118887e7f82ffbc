#!/bin/sh
# Start-up overhead and peak memory of the program beside a baseline Qt
# program that shows one empty maximised window, measured side by side on
# the same private X server. The program's 2000 ms splash pause is taken off.
# Usage: sh tests/xvfb/with_desktop.sh sh bench/startup_bench.sh PROGRAM BASELINE [RUNS]
set -eu
program=$1
baseline=$2
runs=${3:-5}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Prints "<ms to mapped> <peak kB>" for one run.
measure() {
    exe=$1
    title=$2
    start=$(now_ms)
    "$exe" >/dev/null 2>&1 &
    pid=$!
    window=""
    while [ -z "$window" ]; do
        window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] || sleep 0.01
    done
    mapped=$(now_ms)
    sleep 0.5  # let it settle before reading its peak memory
    peak=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")
    wmctrl -i -c "$window"
    wait "$pid" 2>/dev/null || kill "$pid" 2>/dev/null || true
    echo "$((mapped - start)) $peak"
}

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

: >/tmp/startup_program.txt
: >/tmp/startup_baseline.txt
i=0
while [ $i -lt "$runs" ]; do
    measure "$baseline" "Baseline window" >>/tmp/startup_baseline.txt
    measure "$program" "Producto  Zendrilo" >>/tmp/startup_program.txt
    i=$((i + 1))
done

program_ms=$(awk '{ print $1 - 2000 }' /tmp/startup_program.txt | median)
baseline_ms=$(awk '{ print $1 }' /tmp/startup_baseline.txt | median)
program_kb=$(awk '{ print $2 }' /tmp/startup_program.txt | median)
baseline_kb=$(awk '{ print $2 }' /tmp/startup_baseline.txt | median)
echo "start-up: program ${program_ms} ms (less the 2000 ms pause), baseline ${baseline_ms} ms," \
     "ratio $(awk -v a="$program_ms" -v b="$baseline_ms" 'BEGIN { printf "%.2f", a / b }')"
echo "peak memory: program ${program_kb} kB, baseline ${baseline_kb} kB," \
     "ratio $(awk -v a="$program_kb" -v b="$baseline_kb" 'BEGIN { printf "%.2f", a / b }')"
