#!/usr/bin/env bash
# Each file the game keeps on the phone, in turn cut short or garbled: the next start says so in an error where
# it reads the file, plays on to the chef selection and the pizzeria, and keeps every other stored thing. A phone
# with every store filled (a cloud session, a visit to the pizzeria with its photo) is copied for each case.
# ZELU_DAMAGE=both damages each file both ways.
set -uo pipefail

bin=$1
source "$(dirname "$0")/phone_stores.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rich="$work/rich"
app="apps/com.zelu.pizza"
# A visit on the local cloud, which leaves a cloud session, and events kept in the queue while it is paused.
drive_online=1
focus_decorator "$rich"
drive_start "$rich" 1
visit_pizzeria || fail "the visit to the pizzeria did not get through"
drive_quit

queue=$(find "$rich/$app/files" -path '*Analytics*/Items/*' -type f | head -1)
photo=$(find "$rich/Pictures" -name '*.png' | head -1)
# what it is | its file, relative to the phone ("pref:KEY" for a value in the preferences) | what the error says when
# it is garbled | and when it is cut short, where that still reads as a value ("-": no error is due, as for a photo
# in the gallery, which the game never reads again, or an id read only when the device registers)
cases=(
    "the preferences|$app/preferences.json|preferences file is garbled|preferences file is garbled"
    "the keychain|$app/keychain.bin|keychain: cannot be opened|keychain: cannot be opened"
    "the keychain's key|$app/keychain.key|keychain: cannot be opened|keychain: cannot be opened"
    "the room|pref:BackgroundMakerItemsData|saved items could not be read|saved items could not be read"
    "the room's walls and floor|pref:BackgroundMakerBackgroundData|walls and floor could not be read|walls and floor could not be read"
    "the room's picture|$app/files/MyPizzeriaScreenshot.png|Failed to load image|Failed to load image"
    "the file store's list|pref:ZeluCore_FilesList|LoadFilesList: Failed|LoadFilesList: Failed"
    "a photo in the gallery|${photo#"$rich"/}|-|-"
    "a queued event|${queue#"$rich"/}|Failed to create object|Failed to create object"
    "the event queue's state|$app/files/ZeluCore_Analytics_1/State_Global|Analytics state is garbled|Analytics state is garbled"
    "the time of the last event|$app/files/ZeluCore_Analytics_1/LastEventTime|Can't parse|-"
    "the installation id|$app/files/ZCAD_ZeluCore_ZCDDT_AID|-|-"
    "the shared installation id|$app/files/SharedFiles/ZCAD_ZeluCore_ZCDDT_AID|-|-"
    "the device's description|$app/files/SharedFiles/ZeluCore_Analytics_ChangeTracking_DeviceInfo|description is garbled|description is garbled"
    "the phone's settings|phone.json|phone's settings are unreadable|phone's settings are unreadable"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r _ file _ <<<"$entry"
    case $file in
        pref:*) jq -e --arg k "${file#pref:}" 'has($k)' "$rich/$app/preferences.json" >/dev/null ;;
        *) [ -s "$rich/$file" ] ;;
    esac || fail "the filled phone has no $file"
done

# damage MODE FILE PHONE: cuts the file to half its length, or overwrites a stretch of its middle with noise.
damage() {
    local mode=$1 file=$2 phone=$3 size
    if [[ $file == pref:* ]]; then
        local preferences="$phone/$app/preferences.json" text
        text=$(jq -r --arg k "${file#pref:}" '.[$k]' "$preferences")
        [ "$mode" = cut ] && text=${text:0:$((${#text} / 2))} || text="${text:0:3}"$'\x01\xff garbled'"${text:6}"
        jq -c --arg k "${file#pref:}" --arg v "$text" '.[$k] = $v' "$preferences" >"$preferences.new" &&
            mv "$preferences.new" "$preferences"
        return
    fi
    size=$(stat -c %s "$phone/$file")
    if [ "$mode" = cut ]; then
        truncate -s $((size / 2)) "$phone/$file"
    else
        head -c $(((size + 3) / 4)) /dev/urandom |
            dd of="$phone/$file" bs=1 seek=$((size / 4)) conv=notrunc status=none
    fi
}

# kept PHONE EXCEPT: what must outlive a damaged file, one line a thing: the room and its picture, the file store's
# list, the photos, the keychain's key, the installation id and the language; the damaged thing is left out.
kept() {
    local phone=$1 except=$2 preferences="$1/$app/preferences.json"
    for key in BackgroundMakerItemsData BackgroundMakerBackgroundData ZeluCore_FilesList zelucore_language; do
        # The file store's list follows its pictures: a picture it cannot read leaves it.
        [ "pref:$key" = "$except" ] || [ "$app/preferences.json" = "$except" ] ||
            { [ $key = ZeluCore_FilesList ] && [[ $except == *.png ]]; } || echo "$key $(jq -c --arg k "$key" '.[$k]' "$preferences" 2>/dev/null)"
    done
    (cd "$phone" && find Pictures "$app/keychain.key" "$app/files" -maxdepth 1 -type f \
        \( -name '*.png' -o -name 'keychain.key' -o -name 'ZCAD_*_AID' \) 2>/dev/null) | LC_ALL=C sort |
        while IFS= read -r file; do
            [ "$file" = "$except" ] || echo "$file $(sha1sum <"$phone/$file" | cut -c1-40)"
        done
}

# Each file both ways with ZELU_DAMAGE=both; else one way each, in turn down the table.
row=0
for entry in "${cases[@]}"; do
    IFS='|' read -r what file when_garbled when_cut <<<"$entry"
    modes=(garbled cut)
    [ "${ZELU_DAMAGE:-}" = both ] || modes=("${modes[row++ % 2]}")
    for mode in "${modes[@]}"; do
        [ "$mode" = cut ] && logs=$when_cut || logs=$when_garbled
        phone="$work/case"
        rm -rf "$phone"
        cp -a "$rich" "$phone"
        focus_decorator "$phone"
        before=$(kept "$phone" "$file")
        damage "$mode" "$file" "$phone"
        # The start with the damage, then by touch to the chef selection, which shows the room's picture, and into
        # the pizzeria, which reads the room; without its preferences the game forgets which card was in focus.
        drive_start "$phone" 2
        if ! wait_scene Home || ! tap_on 'PlayButton$' || ! wait_scene Select; then
            fail "$what $mode: the game did not play on to the selection (it answered: $answer)"
        elif [ "$file" != "$app/preferences.json" ] &&
            { ! say "step 120" || ! tap_on 'Content/MyPizzeria$' || ! wait_scene BackgroundMaker; }; then
            fail "$what $mode: the game did not play on to the pizzeria (it answered: $answer)"
        fi
        say errors
        errors=$(jq -c .lines <<<"$answer")
        drive_quit
        if [ "$logs" = - ]; then
            [ "$errors" = '[]' ] || fail "$what $mode: errors were logged: $errors"
        else
            grep -qF "$logs" <<<"$errors" || fail "$what $mode: no error said so; the errors: $errors"
        fi
        after=$(kept "$phone" "$file")
        [ "$after" = "$before" ] ||
            fail "$what $mode: other stored things changed: $(diff <(echo "$before") <(echo "$after") | grep '^[<>]')"
    done
done
echo "${#cases[@]} stored files cut short or garbled, $failures failed"
[ "$failures" = 0 ]
