# Sourced by the test wrappers that start servers (an X server and window
# manager, a Wayland compositor): a private work folder, the processes
# started with start_background, and a clean-up that ends them (the last
# started first) and removes the folder on exit, interrupt or termination.

work=$(mktemp -d)
chmod 700 "$work"
background_pids=""
last_background=""

start_background() {
    "$@" &
    last_background=$!
    background_pids="$last_background $background_pids"
}

stop_background() {
    for pid in $background_pids; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap stop_background EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Runs COMMAND every 0.05 s until it succeeds, for at most 30 s (a loaded
# machine starting many servers at once is slow); its last
# status is the answer.
wait_until() {
    tries=0
    while ! "$@" && [ $tries -lt 600 ]; do
        sleep 0.05
        tries=$((tries + 1))
    done
    "$@"
}
