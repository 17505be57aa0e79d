# Sourced by the journeys that break the game's storage: a player that drives zelu-drive as a child would, by
# touches on what the driver's tree shows, and the game's stores on a phone folder, each read as one state.
# Needs $bin (the programs' folder) and jq. A journey counts its faults with `fail` and ends with them.

export SDL_VIDEODRIVER=offscreen
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

app_of() { echo "$1/apps/com.zelu.pizza"; }

# --- The player ---------------------------------------------------------------------------------------------------

# drive_start PHONE SEED [ARGUMENTS...]: the driver at 1280x720 as a coprocess; its pid is in $DRIVE_PID. Offline
# unless $drive_online is set, and its log goes to $drive_log when set.
drive_start() {
    local phone=$1 seed=$2 offline=(--offline)
    shift 2
    [ -z "${drive_online:-}" ] || offline=()
    coproc DRIVE {
        exec "$bin/zelu-drive" "${offline[@]}" --seed "$seed" --size 1280x720 --device "$phone" "$@" \
            2>"${drive_log:-/dev/null}"
    }
}
# say COMMAND: sends one command and keeps its answer in $answer; false once the driver is gone.
say() {
    answer=
    { echo "$1" >&"${DRIVE[1]}"; } 2>/dev/null || return 1
    IFS= read -r answer <&"${DRIVE[0]}" || return 1
}
drive_quit() {
    say quit
    wait "$DRIVE_PID" 2>/dev/null
}
scene_now() { jq -r .scene <<<"$answer"; }
# wait_scene NAME: steps until NAME is the active scene, for up to 20 s of game time.
wait_scene() {
    local i
    for ((i = 0; i < 40; i++)); do
        say "step 30" || return 1
        [ "$(scene_now)" = "$1" ] && return 0
    done
    return 1
}
# tap_on PATTERN: a tap on the centre of the first object whose path matches the pattern.
tap_on() {
    local at
    say tree || return 1
    at=$(jq -r --arg p "$1" 'first(.objects[] | select(.path | test($p)) | .rect |
        select(.[2] > 0) | "\(.[0] + .[2] / 2) \(.[1] + .[3] / 2)") // empty' <<<"$answer")
    [ -n "$at" ] || return 1
    say "down $at" && say up
}
tap() { say "down $1 $2" && say up; }
# drag X Y TO_X TO_Y: one finger along a line in a dozen moves.
drag() {
    local x=$1 y=$2 tx=$3 ty=$4 i
    say "down $x $y" || return 1
    for ((i = 1; i <= 12; i++)); do say "move $((x + (tx - x) * i / 12)) $((y + (ty - y) * i / 12))" || return 1; done
    say "step 10" && say up && say "step 60"
}

# The selection screen opens on the decorator's card when the rotation it keeps says so.
focus_decorator() {
    local preferences
    preferences="$(app_of "$1")/preferences.json"
    mkdir -p "$(dirname "$preferences")"
    [ -s "$preferences" ] || echo '{}' >"$preferences"
    jq -c '.SelectSceneButtonIndexToFocusOn = 10' "$preferences" >"$preferences.new" &&
        mv "$preferences.new" "$preferences"
}

# A visit to the pizzeria that saves in every store: the room is painted and furnished, a photo goes to the gallery,
# the end card keeps the room's picture in the file store, and pauses save the preferences; events are queued all
# along. The phone's decorator card must be in focus (focus_decorator). False where the game did not follow.
visit_pizzeria() {
    wait_scene Home && tap_on 'PlayButton$' && wait_scene Select && say "step 120" &&
        tap_on 'Content/MyPizzeria$' && wait_scene BackgroundMaker && say "step 60" || return 1
    # Something of the strip, picked by the seed, pulled out into the room: a paint, a floor or an item.
    local x=$((777 + 153 * (RANDOM % 3))) y=$((118 + 153 * (RANDOM % 4)))
    tap_on 'UICanvas/EditButton$' && say "step 60" || return 1
    drag "$x" "$y" $((x - 100)) "$y" && drag $((x - 100)) "$y" 300 450 && say "step 30" || return 1
    say pause && say resume || return 1
    tap 86 86 && say "step 60" && tap 220 86 && say "step 120" && tap_on 'Frame/Download$' && say "step 120" || return 1
    # A photo the gallery could not take stays on the screen until the bin takes it.
    if tap_on 'Frame/Trash$'; then say "step 120" || return 1; fi
    tap 86 86 && say "step 60" && tap 470 86 && wait_scene BackgroundMakerSnapshot && say "step 120" || return 1
    say pause && say resume && say "step 60"
}

# --- The stores ---------------------------------------------------------------------------------------------------

stores=(preferences keychain pizzeria pictures events)

# store_files PHONE STORE: the files of a store, one a line, relative to the phone, sorted.
store_files() {
    local phone=$1 app
    app="apps/com.zelu.pizza"
    (
        cd "$phone" 2>/dev/null || exit 0
        case $2 in
            preferences) ls "$app/preferences.json" ;;
            keychain) ls "$app"/keychain.* ;;
            pizzeria) ls "$app/files/MyPizzeriaScreenshot.png" ;;
            pictures) find Pictures "$app/files" -maxdepth 1 -name '*.png' ! -name 'MyPizzeria*' ;;
            # A save's temporary file is no state of the store: `leftovers` counts those.
            events) find "$app/files" -path '*ZeluCore_Analytics_*' -type f ! -name '.*' ;;
        esac 2>/dev/null | LC_ALL=C sort
    )
}

# store_state PHONE STORE: one text that changes whenever anything of the store changes. The pizzeria includes the
# room kept in the preferences, and the pictures the file store's list.
store_state() {
    local phone=$1 store=$2 preferences
    preferences="$(app_of "$phone")/preferences.json"
    # One sha1sum for all the files: an offline queue holds up to a thousand events.
    store_files "$phone" "$store" | (cd "$phone" && xargs -r -d '\n' sha1sum)
    case $store in
        pizzeria) jq -c '[.BackgroundMakerItemsData, .BackgroundMakerBackgroundData]' "$preferences" 2>/dev/null ;;
        pictures) jq -c '.ZeluCore_FilesList' "$preferences" 2>/dev/null ;;
    esac
}

# whole_png FILE: the file ends with its closing chunk, as only a completely written picture does.
whole_png() {
    [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] &&
        [ "$(tail -c 8 "$1" | head -c 4)" = IEND ]
}

# json_faults PHONE FILE...: the files that do not hold one whole JSON value (nor null or false), each read by
# itself but all in one jq, since the events alone may be a thousand files.
json_faults() {
    local phone=$1 arguments=() torn i
    shift
    [ $# -gt 0 ] || return 0
    local files=("$@")
    for i in "${!files[@]}"; do arguments+=(--rawfile "f$i" "$phone/${files[i]}"); done
    torn=$(jq -nr "${arguments[@]}" '$ARGS.named | to_entries[] |
        select(.value | try (fromjson | . != null and . != false) catch false | not) | .key[1:]' 2>&1) ||
        { echo "the files could not be read: $torn"; return; }
    for i in $torn; do echo "${files[i]}: not whole JSON"; done
}

# store_faults PHONE STORE: what makes the store no state the game could have saved, one fault a line; nothing
# for a whole store. Every file reads whole as its kind, and the files of a store agree with each other.
store_faults() {
    local phone=$1 store=$2 app preferences file
    app=$(app_of "$phone")
    preferences="$app/preferences.json"
    local json=()
    while IFS= read -r file; do
        case $file in
            *.png) whole_png "$phone/$file" || echo "$file: not a whole picture" ;;
            *.json) jq -e 'type == "object"' "$phone/$file" >/dev/null 2>&1 || echo "$file: not a whole JSON object" ;;
            */keychain.key) [ "$(stat -c %s "$phone/$file")" = 32 ] || echo "$file: not a whole key" ;;
            */keychain.bin) [ -s "$phone/$file" ] || echo "$file: empty" ;;
            */LastEventTime) grep -Eqx '[0-9]+' "$phone/$file" || echo "$file: not a time" ;;
            *) json+=("$file") ;;
        esac
    done < <(store_files "$phone" "$store")
    json_faults "$phone" "${json[@]}"
    [ -f "$preferences" ] || return 0
    case $store in
        pizzeria)
            for key in BackgroundMakerItemsData BackgroundMakerBackgroundData; do
                jq -e --arg k "$key" '.[$k] == null or (.[$k] | fromjson | type == "object")' "$preferences" \
                    >/dev/null 2>&1 || echo "the room's $key is not whole"
            done ;;&
        pictures | pizzeria)
            # The file store's list and its folder name the same pictures.
            local listed on_disk
            listed=$(jq -r '.ZeluCore_FilesList // "{\"list\":[]}" | fromjson | .list[]' "$preferences" 2>/dev/null |
                LC_ALL=C sort)
            on_disk=$(find "$app/files" -maxdepth 1 -name '*.png' -printf '%f\n' 2>/dev/null | sed 's/\.png$//' |
                LC_ALL=C sort)
            [ "$listed" = "$on_disk" ] || echo "the file store lists [$(echo $listed)] but holds [$(echo $on_disk)]" ;;
    esac
}

# leftovers PHONE: temporary files of saves that never ended.
leftovers() { find "$1" -name '.*.??????' -type f 2>/dev/null; }
