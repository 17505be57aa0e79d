#!/usr/bin/env bash
# Takes the pictures in docs/pictures/ from the running game: the selection screen, each stage of a game, and
# the finished pizza of every chef the game lets a child reach. Run it after a build:  tools/shots/take.sh
# It drives build/bin/zelu-drive on a fresh phone folder, finds buttons by their names in the driver's `tree`,
# and scales each screen to 640x360 with ffmpeg.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
out="$root/docs/pictures"
drive="$root/build/bin/zelu-drive"
work=${SHOTS_WORK:-$(mktemp -d)}
[ -n "${SHOTS_WORK:-}" ] || trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

chefs=(Sweet Regular Crazy Halloween Unicorn Christmass Pirate Kawaii American)

start_game() {
    coproc GAME { "$drive" --device "$work/phone" --size 1280x720 --offline --seed "$1" 2>"$work/log"; }
}

# send COMMAND: sends one command and keeps its one-line answer in $answer.
send() {
    echo "$1" >&"${GAME[1]}"
    IFS= read -r answer <&"${GAME[0]}"
    case "$answer" in *'"ok":false'*) echo "take.sh: '$1' failed: $answer" >&2 ;; esac
}

scene() { sed 's/.*"scene":"\([^"]*\)".*/\1/' <<<"$answer"; }

# centre PATTERN: puts in $x and $y the centre of the first active object whose tree entry matches the
# extended regex; both empty when there is none. (The game's pipes are not open in a subshell.)
centre() {
    send tree
    read -r x y < <(sed 's/},{"path"/}\n{"path"/g' <<<"$answer" | grep -E -m1 "$1" |
        sed 's/.*"rect":\[\([-0-9.]*\),\([-0-9.]*\),\([-0-9.]*\),\([-0-9.]*\)\].*/\1 \2 \3 \4/' |
        awk '{ printf "%d %d\n", $1 + $3 / 2, $2 + $4 / 2 }') || true
}

# centres PATTERN: puts in $centres the centres "X,Y" of every active object whose tree entry matches.
centres() {
    send tree
    mapfile -t centres < <(sed 's/},{"path"/}\n{"path"/g' <<<"$answer" | grep -E "$1" |
        sed 's/.*"rect":\[\([-0-9.]*\),\([-0-9.]*\),\([-0-9.]*\),\([-0-9.]*\)\].*/\1 \2 \3 \4/' |
        awk '{ printf "%d,%d\n", $1 + $3 / 2, $2 + $4 / 2 }')
}

# drag X Y TO_X TO_Y: a finger drawn from one point to another in twenty moves, a frame each, held there a
# moment before it lifts.
drag() {
    local step
    send "down $1 $2"
    send "step 3"
    # A topping leaves its strip only when the finger first goes up.
    send "move $1 $(($2 - 15))"
    for step in $(seq 1 20); do
        send "move $(($1 + ($3 - $1) * step / 20)) $(($2 + ($4 - $2) * step / 20))"
    done
    send "step 5"
    send up
}

tap_at() {
    send "down $1 $2"
    send up
}

# tap PATTERN: taps the object whose tree entry matches; false when there is none.
tap() {
    centre "$1"
    [ -n "$x" ] || return 1
    tap_at "$x" "$y"
}

# wait_for SCENE [FRAMES]: steps until the scene is active.
wait_for() {
    local frames=0
    send "step 10"
    while [ "$(scene)" != "$1" ]; do
        frames=$((frames + 10))
        if [ "$frames" -gt "${2:-1200}" ]; then
            echo "take.sh: never reached $1 (at $(scene))" >&2
            return 1
        fi
        send "step 10"
    done
}

# shot NAME: a 640x360 picture of the screen as docs/pictures/NAME.png.
shot() {
    send "shot $work/full.png"
    ffmpeg -nostdin -loglevel error -y -i "$work/full.png" -vf scale=640:360:flags=lanczos "$out/$1.png"
}

# pick CHEF: on the selection screen, scrolls to the chef's card and taps it.
pick() {
    local card="\"path\":\"Canvas/Carousel/Content/$1\"" tries=0
    while :; do
        centre "$card"
        if [ "${x:-0}" -gt 560 ] && [ "$x" -lt 720 ]; then break; fi
        tries=$((tries + 1))
        [ "$tries" -lt 20 ] || return 1
        # A tap on the card beside the focused one brings it to the middle.
        if [ "$x" -gt 640 ]; then tap_at 1015 380; else tap_at 265 380; fi
        send "step 90"
    done
    send "step 30"
    tap "$card"
}

# roll: draws the rolling pin over the dough and back until the dough is rolled out.
roll() {
    local rounds
    for ((rounds = $1; rounds > 0; rounds--)); do
        centre '"path":"Canvas/Stage/Prep2/Pin"'
        [ -n "$x" ] || return 0
        drag "$x" "$y" "$x" $((y - 300))
        drag "$x" $((y - 300)) "$x" "$y"
        send "step 30"
    done
}

# top FIRST: pulls every topping of the strip onto the pizza, each to its own spot; the two panels take
# alternate spots (FIRST 0 or 1).
top() {
    local spots=("-90 -60" "-10 -150" "60 -80" "150 -60" "110 30" "160 90" "-20 20" "70 60" "-110 60" "-170 0"
        "40 130" "-60 150" "-60 -130" "-150 -100" "120 -140" "10 -40") n=$1 at dx dy
    centre '"path":"Canvas/Stage/Prep5/Dough"'
    local px=$x py=$y
    centres 'Strip/Content/ThumbBlueprint",[^}]*"ThumbnailItem"'
    for at in "${centres[@]}"; do
        [ "${at%,*}" -gt 40 ] && [ "${at%,*}" -lt 1240 ] || continue  # scrolled out of sight
        read -r dx dy <<<"${spots[n % ${#spots[@]}]}"
        n=$((n + 1))
        drag "${at%,*}" "${at#*,}" $((px + dx)) $((py + dy))
        send "step 20"
        n=$((n + 1))
    done
}

next() {
    tap '"path":"Canvas/Next"' || true
    send "step 200"
}

# game CHEF SHAPE STAGES: plays one game from the start with the chef and the dough shape; with STAGES, a
# picture of each stage on the way. Its finished pizza goes to pizza-CHEF.png.
game() {
    local chef=$1 shape=$2 stages=${3:-}
    rm -rf "$work/phone"
    start_game 7
    wait_for Home
    send "step 120"
    [ -z "$stages" ] || shot home
    tap '"path":"Canvas/Screen/Background/PlayButton"'
    wait_for Select
    send "step 120"
    [ -z "$stages" ] || shot select
    pick "$chef"
    wait_for PreparationPhaseOne
    send "step 150"
    [ -z "$stages" ] || shot bowl
    tap '"path":"Canvas/Screen/SkipButton"'
    wait_for PreparationPhaseTwo
    send "step 150"
    if centre '"path":"Canvas/ShapePanel/Body/Circle"' && [ -n "$x" ]; then
        [ -z "$stages" ] || shot shapes
        tap "\"path\":\"Canvas/ShapePanel/Body/$shape\""
        send "step 150"
    fi
    # The dough is half rolled in the picture; rolled out, it goes on by itself.
    roll 2
    [ -z "$stages" ] || shot rolling
    roll 8
    send "step 150"
    [ -z "$stages" ] || shot cutting
    next
    [ -z "$stages" ] || shot pot
    next
    [ -z "$stages" ] || shot sauce
    next
    send "step 150"
    top 0
    [ -z "$stages" ] || shot toppings
    next
    send "step 150"
    top 1
    send "step 60"
    [ -z "$stages" ] || shot toppings-main
    next
    [ -z "$stages" ] || shot oven
    local tries=0
    while [ "$(scene)" != EatingPizza ] && [ "$tries" -lt 30 ]; do
        next
        tries=$((tries + 1))
    done
    send "step 90"
    shot "pizza-$chef"
    if [ -n "$stages" ]; then
        wait_for NewSnapshot 3000
        send "step 240"
        shot snapshot
    fi
    send quit
    wait "$GAME_PID" 2>/dev/null || true
}

# open_decorator: a new game on a fresh phone, led from "Home" through its pizzeria card into the decorator.
open_decorator() {
    rm -rf "$work/phone"
    start_game 7
    wait_for Home
    send "step 120"
    tap '"path":"Canvas/Screen/Background/PlayButton"'
    wait_for Select
    send "step 120"
    pick MyPizzeria
    wait_for BackgroundMaker
    send "step 200"
}

# decorator: the pizzeria decorator, as its card on the selection screen opens it.
decorator() {
    open_decorator
    shot decorator
    send quit
    wait "$GAME_PID" 2>/dev/null || true
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    shapes=(Flower Circle Square)
    decorator
    game Sweet Flower stages
    for n in "${!chefs[@]}"; do
        [ "$n" = 0 ] || game "${chefs[n]}" "${shapes[n % 3]}"
    done
    # The nine pizzas side by side, each cut square round its plate, in 256 colours.
    inputs=() crops=() tiles="" layout=""
    for n in "${!chefs[@]}"; do
        inputs+=(-i "$out/pizza-${chefs[n]}.png")
        crops+=("[$n]crop=340:340:150:10,scale=180:180[p$n]")
        tiles+="[p$n]"
        layout+="${layout:+|}$((n % 3 * 180))_$((n / 3 * 180))"
    done
    ffmpeg -nostdin -loglevel error -y "${inputs[@]}" \
        -filter_complex "$(IFS=';'; echo "${crops[*]}");${tiles}xstack=inputs=9:layout=$layout,split[a][b];[a]palettegen[c];[b][c]paletteuse" "$out/pizzas.png"
    echo "take.sh: pictures in $out"
fi
