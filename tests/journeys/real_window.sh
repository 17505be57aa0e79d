#!/usr/bin/env bash
# Plays the real game window on a virtual X display with real mouse and key events: the logo, "Home", the play
# button, turning to portrait and back, hiding and showing, the back key, and quitting as the window manager asks.
set -euo pipefail

bin=$1
source "$(dirname "$0")/virtual_display.sh"

# Where the play button stands on "Home", in window pixels, as the driver sees it.
button=$(printf 'step 420\ntree\nquit\n' | "$bin/zelu-drive" --offline --device "$work/driver" --size 1280x720 2>/dev/null |
    grep -o '"components":\[[^]]*"GameHomePlayButton"[^]]*\],"rect":\[[^]]*\]' | head -1 |
    sed 's/.*"rect":\[\([^]]*\)\]/\1/' |
    awk -F, 'NF == 4 { printf "%d %d\n", $1 + $3 / 2, $2 + $4 / 2 }') || true
[ -n "$button" ] || fail "the driver found no play button on Home"

"$bin/zelu-pizza" --device "$work/phone" --size 1280x720 >"$work/out" 2>"$work/log" &
game=$!
pids+=("$game")
wait_for "scene [Home] loaded" 60
window=$(xdotool search --sync --name "Zelu Pizza" | head -1)
read -r x y <<<"$button"
# The button grows in first; on a busy machine the game's clock runs behind the wall's, so tap until it answers.
for _ in $(seq 20); do
    xdotool mousemove --window "$window" "$x" "$y" click 1
    sleep 1
    grep -qF "scene [Select] loaded" "$work/log" && break
done
wait_for "scene [Select] loaded" 10

xdotool windowsize "$window" 720 1280
wait_for "the screen turned to portrait" 10
xdotool windowsize "$window" 1280 720
wait_for "the screen turned to landscape" 10

# Out of sight the app pauses; back in sight it resumes.
xdotool windowunmap "$window"
wait_for "paused" 10
xdotool windowmap "$window"
wait_for "resumed" 10

xdotool key --window "$window" Escape
sleep 1
kill -TERM "$game"
status=0
wait "$game" || status=$?
[ "$status" = 0 ] || fail "the game ended with $status"
if grep -q "^error" "$work/log"; then fail "errors were logged"; fi
grep -q '"zelucore_app_launch"' -r "$work/phone" || fail "the launch was not counted in the phone's preferences"
echo "played the real window: Home, play, Select, portrait and back, hidden and shown, back key, quit"
