#!/usr/bin/env bash
# The long proofs of a tree about to be released: a child's worst over hours rather than the tests' seconds.
# Monkeys play under the address and undefined-behaviour sanitizers, the game is killed hard while it saves, and
# the fuzz targets run. Not part of ./check.
# Usage: scripts/prove-toddler.sh [monkey] [kill] [fuzz]   (all three by default, one after the other)
# Settings from the environment, with their defaults:
#   MONKEY_RUNS=20 runs of MONKEY_SECONDS=1800 of game time, over the three landscape sizes in turn, with seeds
#     from MONKEY_SEED=90001, MONKEY_JOBS=3 side by side;
#   KILL_ROUNDS=200 rounds, split into KILL_JOBS=4 runs side by side;
#   FUZZ_SECONDS=600 for each fuzz target, FUZZ_JOBS=6 side by side.
# Each stage builds what it needs first. Logs go to build-proofs/<stage>/, a line a run says how it went, and the
# last line whether every stage passed. On a shared machine hold it to some cores and nice it, as in
# `taskset -c 8-14 nice -n 19 scripts/prove-toddler.sh`.
source "$(dirname "$0")/build.sh"
set +e

monkey_runs=${MONKEY_RUNS:-20} monkey_seconds=${MONKEY_SECONDS:-1800} monkey_seed=${MONKEY_SEED:-90001}
kill_rounds=${KILL_ROUNDS:-200} kill_jobs=${KILL_JOBS:-4}
out=$root/build-proofs

# pool JOBS COUNT COMMAND...: COMMAND with each of 0 to COUNT-1 after it, JOBS at a time; false when any failed.
pool() {
    local jobs=$1 count=$2 i running=0 failed=0
    shift 2
    for ((i = 0; i < count; i++)); do
        if ((running >= jobs)); then
            wait -n || failed=1
            running=$((running - 1))
        fi
        "$@" "$i" &
        running=$((running + 1))
    done
    for ((; running > 0; running--)); do wait -n || failed=1; done
    return $failed
}

sizes=(1024x768 1280x720 1560x720)
# One seed at one size, in the sanitizers' build, with the environment of their test preset.
monkey_run() {
    local seed=$((monkey_seed + $1)) size=${sizes[$1 % ${#sizes[@]}]} log
    log=$out/monkey/$size-$seed.log
    env "${monkey_environment[@]}" ZELU_MONKEY_SEED="$seed" ZELU_MONKEY_SIZE="$size" \
        ZELU_MONKEY_SECONDS="$monkey_seconds" ZELU_MONKEY_DRAW_EVERY=8 "$root/build-asan/bin/journey_tests" \
        --gtest_filter="Landscapes/MonkeyJourney.*/$size" >"$log" 2>&1 ||
        passed_but_leak_check_crashed <"$log" || {
        echo "monkey $size seed $seed: FAILED, see $log"
        return 1
    }
    echo "monkey $size seed $seed: passed, $(grep -o 'played [0-9.]* s' "$log" | head -1) of game time"
}
monkey() {
    mkdir -p "$out/monkey"
    (cd "$root" && { [ -e build-asan/build.ninja ] || cmake --preset asan >/dev/null; } &&
        cmake --build --preset asan --target journey_tests keep_loaded) || return
    mapfile -t monkey_environment < <(jq -r '.testPresets[] | select(.name == "asan") | .environment |
        to_entries[] | "\(.key)=\(.value)"' "$root/CMakePresets.json" | sed "s|\${sourceDir}|$root|g")
    pool "${MONKEY_JOBS:-3}" "$monkey_runs" monkey_run
}

# A share of the rounds, numbered on from the shares before it; each run has a phone of its own.
kill_run() {
    local share=$(((kill_rounds + kill_jobs - 1) / kill_jobs)) first rounds log
    first=$((1 + $1 * share))
    rounds=$((kill_rounds - $1 * share < share ? kill_rounds - $1 * share : share))
    ((rounds > 0)) || return 0
    log=$out/kill/rounds-$first.log
    ZELU_KILL_FIRST=$first ZELU_KILL_ROUNDS=$rounds "$root/tests/journeys/kill_while_saving.sh" "$root/build/bin" \
        >"$log" 2>&1 || {
        echo "kill rounds from $first: FAILED, see $log"
        return 1
    }
    echo "kill rounds from $first: $(tail -1 "$log")"
}
kills() {
    mkdir -p "$out/kill"
    build zelu-drive || return
    pool "$kill_jobs" "$kill_jobs" kill_run
}

fuzz() {
    mkdir -p "$out/fuzz"
    "$root/fuzz/run" -t "${FUZZ_SECONDS:-600}" -j "${FUZZ_JOBS:-6}" 2>&1 | tee "$out/fuzz/log" | grep -E '^[a-z_]+: '
}

stages=("$@")
[ ${#stages[@]} -gt 0 ] || stages=(monkey kill fuzz)
failed=()
for stage in "${stages[@]}"; do
    echo "prove-toddler: $stage, from $(date +%T)"
    case $stage in
        monkey) monkey ;;
        kill) kills ;;
        fuzz) fuzz ;;
        *) echo "prove-toddler: no stage $stage (monkey, kill, fuzz)" >&2 && false ;;
    esac || failed+=("$stage")
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "prove-toddler: FAILED: ${failed[*]}, at $(date +%T)"
    exit 1
fi
echo "prove-toddler: ${stages[*]} passed, at $(date +%T)"
