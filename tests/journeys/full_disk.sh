#!/usr/bin/env bash
# The phone's disk full, then read-only, under a visit to the pizzeria that saves in every store: the game says so
# in an error and plays on, and once the disk is whole again every store is as it was before, nothing torn and no
# temporary file left behind. The disk is a small one in memory, in a mount namespace of this test alone.
set -uo pipefail

bin=$1
if [ -z "${ZELU_OWN_MOUNTS:-}" ]; then
    if ! unshare -rm true 2>/dev/null; then
        echo "this system gives no mount namespace to a test: skipped"
        exit 77
    fi
    ZELU_OWN_MOUNTS=1 exec unshare -rm "$0" "$@"
fi
source "$(dirname "$0")/phone_stores.sh"
work=$(mktemp -d)
disk="$work/disk"
trap 'umount "$disk" 2>/dev/null; rm -rf "$work"' EXIT

mkdir "$disk"
mount -t tmpfs -o size=64m tmpfs "$disk" || { echo "FAIL: cannot mount a disk of its own"; exit 1; }
phone="$disk/phone"
focus_decorator "$phone"
drive_start "$phone" 1
visit_pizzeria || fail "the first visit did not get through"
drive_quit

# broken_disk HOW: the visit again on a disk that HOW breaks, and a start on the disk made whole again.
broken_disk() {
    local how=$1 store
    focus_decorator "$phone"
    declare -A before=()
    for store in "${stores[@]}"; do before[$store]=$(store_state "$phone" "$store"); done
    case $how in
        full) dd if=/dev/zero of="$disk/filler" bs=1M status=none 2>/dev/null ;;
        read-only) mount -o remount,ro "$disk" ;;
    esac

    drive_log="$work/$how.log" drive_start "$phone" 2
    visit_pizzeria || fail "$how: the visit did not get through on the broken disk (it answered: $answer)"
    say errors
    local errors
    errors=$(jq -c .lines <<<"$answer")
    drive_quit
    grep -qF "cannot be written" <<<"$errors" || fail "$how: no error said the disk cannot be written: $errors"

    case $how in
        full) rm -f "$disk/filler" ;;
        read-only) mount -o remount,rw "$disk" ;;
    esac
    for store in "${stores[@]}"; do
        [ "$(store_state "$phone" "$store")" = "${before[$store]}" ] || fail "$how: the $store changed"
        faults=$(store_faults "$phone" "$store")
        [ -z "$faults" ] || fail "$how: the $store is broken: $faults"
    done
    [ -z "$(leftovers "$phone")" ] || fail "$how: temporary files were left: $(leftovers "$phone")"
    local answers
    answers=$(printf 'step 400\nerrors\nquit\n' |
        "$bin/zelu-drive" --offline --seed 3 --size 1280x720 --device "$phone" 2>/dev/null)
    [ "$(sed -n 2p <<<"$answers" | jq -c .lines)" = '[]' ] || fail "$how: the start after it answered: $answers"
}

broken_disk full
broken_disk read-only
echo "a full disk and a read-only one, $failures failed"
[ "$failures" = 0 ]
