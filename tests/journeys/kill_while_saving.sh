#!/usr/bin/env bash
# The phone switched off in the middle of things: the game is killed hard at a random moment of a visit to the
# pizzeria that saves in every store (preferences, keychain, the room and its picture, the gallery and the file
# store, the event queue), with taps, pauses and resumes; every third visit starts without a keychain. After each
# kill every store must be the state it had before the round, or a whole state the game saved: no file torn, none
# of a store's files disagreeing with the others. Then the next start must reach "Home" with no error logged.
# ZELU_KILL_ROUNDS sets the rounds (a few by default) and ZELU_KILL_FIRST the number of the first (1), so that
# further runs play new sessions; a failure names its round, whose number seeds the session.
set -uo pipefail

bin=$1
source "$(dirname "$0")/phone_stores.sh"
rounds=${ZELU_KILL_ROUNDS:-3}
first=${ZELU_KILL_FIRST:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
phone="$work/phone"

# The visit of a round, then a few random touches, so that the kill may also land after the last save.
session() {
    RANDOM=$1
    drive_start "$phone" "$1"
    echo "$DRIVE_PID" >"$work/pid"
    visit_pizzeria
    for ((i = 0; i < 20; i++)); do
        tap $((RANDOM % 1280)) $((RANDOM % 720)) && say "step $((RANDOM % 30 + 1))" || return
    done
    drive_quit
}

# next_start: the game starts on the phone as it is, plays to "Home" and logs no error.
next_start() {
    local answers
    answers=$(printf 'step 400\nerrors\nquit\n' |
        "$bin/zelu-drive" --offline --seed 1 --size 1280x720 --device "$phone" 2>/dev/null)
    if [ "$(sed -n 1p <<<"$answers" | jq -r .scene)" != Home ] ||
        [ "$(sed -n 2p <<<"$answers" | jq -c .lines)" != '[]' ]; then
        fail "$1: the next start answered: $answers"
    fi
}

# A first visit, whole, so that every store has a state of its own before the kills begin; it also says how long
# a visit takes, over which the kills then spread.
focus_decorator "$phone"
started=$(date +%s%N)
session 0
visit_ms=$((($(date +%s%N) - started) / 1000000))
for store in "${stores[@]}"; do
    [ -n "$(store_files "$phone" "$store")" ] || fail "the first visit saved nothing in the $store"
    faults=$(store_faults "$phone" "$store")
    [ -z "$faults" ] || fail "the first visit left the $store broken: $faults"
done
next_start "after the first visit"

declare -A kept changed
for store in "${stores[@]}"; do kept[$store]=0 changed[$store]=0; done
for ((round = first; round < first + rounds; round++)); do
    focus_decorator "$phone"
    # Every third round the keychain is made anew as on a first start, since later starts only read it.
    ((round % 3)) || rm -f "$(app_of "$phone")"/keychain.*
    declare -A before=()
    for store in "${stores[@]}"; do before[$store]=$(store_state "$phone" "$store"); done

    session "$round" >/dev/null 2>&1 &
    session_pid=$!
    delay=$((RANDOM * 32768 + RANDOM))
    delay=$((delay % visit_ms))
    sleep "$((delay / 1000)).$(printf %03d $((delay % 1000)))"
    kill -9 "$(cat "$work/pid" 2>/dev/null)" 2>/dev/null
    wait "$session_pid" 2>/dev/null

    states=""
    for store in "${stores[@]}"; do
        if [ "$(store_state "$phone" "$store")" = "${before[$store]}" ]; then
            kept[$store]=$((kept[$store] + 1))
            states+=" $store old"
            continue
        fi
        changed[$store]=$((changed[$store] + 1))
        states+=" $store new"
        faults=$(store_faults "$phone" "$store")
        [ -z "$faults" ] || fail "round $round, killed after $delay ms: the $store is neither its old state nor a whole new one: $faults"
    done
    next_start "round $round, killed after $delay ms"
    # A line a round, so that a long run can be followed, and read even when it is stopped.
    echo "round $round, killed after $delay ms:$states; $failures failed so far"
done

summary=""
for store in "${stores[@]}"; do summary+=" $store ${kept[$store]} old/${changed[$store]} new;"; done
echo "$rounds rounds over a visit of $visit_ms ms, $failures failed;$summary $(leftovers "$phone" | wc -l) temporary files left"
[ "$failures" = 0 ]
