# Sourced by the journeys that play real windows: a virtual X display of their own, a work folder, and the game's
# log at "$work/log", which `fail` shows and `wait_for` watches. The processes in `pids` end with the script.
work=$(mktemp -d)
display=":$((200 + RANDOM % 600))"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    echo "--- game log"
    cat "$work/log" || true
    exit 1
}

# waits up to $2 seconds for the game's log to show $1
wait_for() {
    for _ in $(seq $(($2 * 10))); do
        grep -qF -- "$1" "$work/log" && return 0
        sleep 0.1
    done
    fail "the game never logged \"$1\""
}

Xvfb "$display" -screen 0 1600x1600x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
export DISPLAY=$display
