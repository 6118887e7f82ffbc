#!/bin/sh
# Prints the compiler cache's hits and misses since its counters were last
# zeroed (ccache -z), for the test command's summaries.
set -eu
ccache --print-stats | awk '
    $1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" { hits += $2 }
    $1 == "cache_miss" { misses = $2 }
    END { printf "%d hits, %d misses\n", hits, misses }'
