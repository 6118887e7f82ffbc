# Helpers for the scripts that check the program's windows on an X desktop.
# Sourced; the script sets `test_name` and, once started, `app` (its pid).

fail() {
    echo "$test_name: $*" >&2
    [ -z "${app:-}" ] || kill "$app" 2>/dev/null || true
    exit 1
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# within TRIES WHY COMMAND...: runs COMMAND every 50 ms until it succeeds,
# failing with WHY after TRIES attempts.
within() {
    tries=$1
    why=$2
    shift 2
    i=0
    until "$@"; do
        i=$((i + 1))
        [ $i -lt "$tries" ] || fail "$why"
        sleep 0.05
    done
}

# found_window SEARCH...: sets `window` to the first window xdotool finds.
found_window() {
    window=$(xdotool search "$@" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ]
}

program_ended() { ! kill -0 "$app" 2>/dev/null; }

# maximised WINDOW: the window manager shows it maximised both ways.
maximised() {
    state=$(xprop -id "$1" _NET_WM_STATE)
    case "$state" in *_NET_WM_STATE_MAXIMIZED_HORZ*) ;; *) return 1 ;; esac
    case "$state" in *_NET_WM_STATE_MAXIMIZED_VERT*) ;; *) return 1 ;; esac
}

# window_class WINDOW: the class part of its WM_CLASS ("instance", "Class").
window_class() {
    xprop -id "$1" WM_CLASS | sed -n 's/.*= *"[^"]*", *"\([^"]*\)".*/\1/p'
}
