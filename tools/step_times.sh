# Sourced by tools/test.sh: runs its steps and, when the script ends for
# whatever reason, prints how long each took and which step failed. Only
# information: no step fails on its time.
#   step NAME COMMAND [ARGUMENT...]
step_times=$(mktemp)
step_running=""
step_started=0
suite_started=$(date +%s)

step() {
    step_running=$1
    shift
    step_started=$(date +%s)
    "$@"
    printf '%s\t%s\tpassed\n' "$step_running" $(($(date +%s) - step_started)) >>"$step_times"
    step_running=""
}

step_duration() {
    printf '%d:%02d' $(($1 / 60)) $(($1 % 60))
}

step_table() {
    status=$?
    if [ -n "$step_running" ]; then
        printf '%s\t%s\tFAILED\n' "$step_running" $(($(date +%s) - step_started)) >>"$step_times"
    fi
    echo "== where the time went"
    while IFS="	" read -r name seconds outcome; do
        printf '%-18s %8s  %s\n' "$name" "$(step_duration "$seconds")" "$outcome"
    done <"$step_times"
    printf '%-18s %8s  %s\n' "in all" "$(step_duration $(($(date +%s) - suite_started)))" \
        "$([ "$status" -eq 0 ] && echo passed || echo "FAILED (exit $status)")"
    if command -v ccache >/dev/null && [ -n "${CCACHE_DIR:-}" ]; then
        echo "compiler cache ($CCACHE_DIR): $(sh tools/cache_stats.sh 2>/dev/null)"
    fi
    rm -f "$step_times"
}
trap step_table EXIT
