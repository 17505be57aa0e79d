#!/usr/bin/env bash
# The phone switched off in the middle of things: the game is killed hard at random moments of a session that keeps
# saving (preferences, keychain, events, pause and resume), and each next start must still work and log no error,
# which a torn or garbled stored file would. ZELU_KILL_ROUNDS sets the rounds (a few by default); a failure names
# its round, whose seed replays the session.
set -uo pipefail

bin=$1
rounds=${ZELU_KILL_ROUNDS:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
phone="$work/phone"
export SDL_VIDEODRIVER=offscreen
failures=0

# A session of taps, drags, pauses and steps, long enough that the kill lands inside it.
session() {
    local seed=$1 i
    RANDOM=$seed
    echo "step 300"
    for ((i = 0; i < 400; i++)); do
        case $((RANDOM % 5)) in
            0) echo "down $((RANDOM % 1280)) $((RANDOM % 720))"; echo "up" ;;
            1) echo "pause"; echo "resume" ;;
            2) echo "down 640 360"; echo "move $((RANDOM % 1280)) $((RANDOM % 720))"; echo "up" ;;
            *) echo "step $((RANDOM % 90 + 1))" ;;
        esac
    done
    echo "quit"
}

for ((round = 1; round <= rounds; round++)); do
    session "$round" | "$bin/zelu-drive" --offline --seed "$round" --size 1280x720 --device "$phone" \
        >/dev/null 2>&1 &
    pid=$!
    # Somewhere from the first frames to deep in the session.
    sleep "$((RANDOM % 3)).$((RANDOM % 10))"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null

    answers=$(printf 'step 400\nerrors\nquit\n' |
        "$bin/zelu-drive" --offline --seed "$round" --size 1280x720 --device "$phone" 2>"$work/err")
    if [ "$(sed -n 1p <<<"$answers" | grep -c '"scene":"Home"')" != 1 ] ||
        [ "$(sed -n 2p <<<"$answers" | grep -c '"lines":\[\]')" != 1 ]; then
        echo "FAIL: round $round: the start after the kill answered:"
        echo "$answers"
        failures=$((failures + 1))
    fi
done
# A garbled file is no kill's doing: the start says so in an error and plays on.
echo '{"half a' >"$phone/apps/com.zelu.pizza/preferences.json"
answers=$(printf 'step 400\nerrors\nquit\n' | "$bin/zelu-drive" --offline --size 1280x720 --device "$phone" 2>/dev/null)
if [ "$(sed -n 1p <<<"$answers" | grep -c '"scene":"Home"')" != 1 ] ||
    [ "$(sed -n 2p <<<"$answers" | grep -c 'preferences file is garbled')" != 1 ]; then
    echo "FAIL: a garbled preferences file gave:"
    echo "$answers"
    failures=$((failures + 1))
fi
echo "$rounds rounds, $failures failed"
[ "$failures" = 0 ]
