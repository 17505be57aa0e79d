#!/usr/bin/env bash
# The game opened again on the same phone while it runs, as a child taps its icon twice or a link opens it: the
# second start hands its link to the running copy and ends, and the running copy comes back from the background,
# takes the link and plays on. Two real processes on a virtual X display.
set -uo pipefail

bin=$1
source "$(dirname "$0")/virtual_display.sh"

"$bin/zelu-pizza" --device "$work/phone" --size 1280x720 >/dev/null 2>"$work/log" &
first=$!
pids+=("$first")
wait_for "scene [Home] loaded" 60
window=$(xdotool search --sync --name "Zelu Pizza" | head -1)
xdotool windowunmap "$window"
wait_for "paused" 10

# Opened again with a link: the second start ends at once and says nothing; the first takes the link.
link="zelupizza://open?from-a-second-start"
started=$(date +%s%N)
timeout 20 "$bin/zelu-pizza" --device "$work/phone" --size 1280x720 "$link" >"$work/second.out" 2>"$work/second.log"
status=$?
took=$((($(date +%s%N) - started) / 1000000))
[ "$status" = 0 ] || fail "the second start ended with $status: $(cat "$work/second.log")"
[ ! -s "$work/second.out" ] && [ ! -s "$work/second.log" ] || fail "the second start said: $(cat "$work/second.out" "$work/second.log")"
[ "$took" -lt 5000 ] || fail "the second start took $took ms to hand over"
wait_for "links: opened again with [$link]" 10
wait_for "resumed" 10
[ "$(xdotool search --onlyvisible --name "Zelu Pizza" | wc -l)" = 1 ] || fail "there is not one window in sight"

# Opened again without a link: only back to the front.
xdotool windowunmap "$window"
wait_for "paused" 10
before=$(grep -c "resumed" "$work/log")
timeout 20 "$bin/zelu-pizza" --device "$work/phone" --size 1280x720 >/dev/null 2>&1 || fail "the plain second start failed"
wait_for "links: opened again" 10
for _ in $(seq 100); do [ "$(grep -c "resumed" "$work/log")" -gt "$before" ] && break; sleep 0.1; done
[ "$(grep -c "resumed" "$work/log")" -gt "$before" ] || fail "the plain second start left the first in the background"

kill -0 "$first" 2>/dev/null || fail "the first copy ended"
kill -TERM "$first"
wait "$first" || fail "the first copy ended badly"
if grep -q "^error" "$work/log"; then fail "errors were logged"; fi
echo "the second start handed over in $took ms; the first came back, took the link and played on"
