#!/usr/bin/env bash
# Makes the decorator card's preview video, assets/kitchen/Select/MyPizzeria/preview.mp4, from the running game:
# it opens the pizzeria decorator, furnishes the room from the catalogue bar while it records the screen, and
# cuts the room out in the card's shape. The video opens on the card's own picture, fades into the room and
# back again, so that it loops without a seam and starts where the still card leaves off.
# Run it after a build:  tools/shots/preview.sh
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/tools/shots/take.sh"
target="$root/assets/kitchen/Select/MyPizzeria/preview.mp4"
card="$root/build/share/zelu-pizza/Chefs/MyPizzeria/card.png"
frames="$work/frames"
rate=20
mkdir -p "$frames" "$(dirname "$target")"

# Every third frame of the game (60 a second) becomes a frame of the video.
ticks=0
shots=0
grab() {
    send "shot $frames/$(printf %04d "$shots").png"
    shots=$((shots + 1))
}
tick() {
    ticks=$((ticks + 1))
    if [ $((ticks % 3)) = 0 ]; then grab; fi
}
rsend() {
    send "$1"
    tick
}
hold() {
    local i
    for ((i = 0; i < $1; i += 3)); do
        send "step 3"
        grab
    done
}

# thumb COLUMN ROW: puts in $x and $y the centre of a thumbnail of the catalogue bar's open category.
thumb() {
    send tree
    read -r x y < <(sed 's/},{"path"/}\n{"path"/g' <<<"$answer" | grep -v '"active":false' |
        grep -E "Content/Column$1/Thumb\"" | sed -n "$(($2 + 1))p" |
        sed 's/.*"rect":\[\([-0-9.]*\),\([-0-9.]*\),\([-0-9.]*\),\([-0-9.]*\)\].*/\1 \2 \3 \4/' |
        awk '{ printf "%d %d\n", $1 + $3 / 2, $2 + $4 / 2 }') || true
}

# open_bar: opens the catalogue bar when it is folded away, as it is after each item is placed.
open_bar() {
    centre '"path":"UICanvas/Bar"'
    if [ "${x:-0}" -gt 1000 ]; then
        tap '"path":"UICanvas/EditButton"'
        send "step 120"
    fi
}

# choose CATEGORY: opens a category of the bar, tapping its tab again until it shows as chosen.
choose() {
    local tries
    for tries in 1 2 3 4; do
        tap "\"path\":\"UICanvas/Bar/Tabs/$1\""
        # The thumbnails of the category left behind shrink away first.
        send "step 90"
        centre "\"path\":\"UICanvas/Bar/Tabs/$1/Chosen\""
        [ -z "$x" ] || return 0
    done
    echo "preview.sh: the bar never showed $1" >&2
    return 1
}

# furnish CATEGORY COLUMN ROW X Y: pulls a thumbnail out of the bar to the left, as a finger does, and
# carries the item to X Y in the room.
furnish() {
    local step
    open_bar
    choose "$1"
    thumb "$2" "$3"
    [ -n "$x" ] || { echo "preview.sh: no thumbnail $2 $3 in $1" >&2; return 1; }
    rsend "down $x $y"
    rsend "move $((x - 12)) $y"
    rsend "move $((x - 24)) $((y + 2))"
    for step in $(seq 1 24); do
        rsend "move $((x - 24 + ($4 - x + 24) * step / 24)) $((y + ($5 - y) * step / 24))"
    done
    hold 6
    rsend up
    hold 24
}

open_decorator
tap '"path":"UICanvas/EditButton"'
send "step 60"

hold 12
furnish TabFurniture 0 0 290 560
furnish TabFurniture 1 2 450 600
furnish TabCeilingObjects 0 0 290 90
furnish TabWallObjects 0 0 130 200
furnish TabWallObjects 1 0 450 170
furnish TabPlants 0 0 70 590
furnish TabPizza 0 0 290 470
furnish TabCharacter 1 0 420 570
hold 30
send quit
wait "$GAME_PID" 2>/dev/null || true

# The room's left part, where the furniture lands, in the card window's shape (512 x 672), between two
# stills of the card.
length=$(awk -v n="$shots" -v r="$rate" 'BEGIN { printf "%.3f", n / r }')
ffmpeg -nostdin -loglevel error -y \
    -loop 1 -framerate "$rate" -t 1.5 -i "$card" \
    -framerate "$rate" -i "$frames/%04d.png" \
    -loop 1 -framerate "$rate" -t 1.5 -i "$card" \
    -filter_complex "[0]crop=512:672:24:24,format=yuv420p,setsar=1[a];\
[1]crop=548:720:20:0,scale=512:672:flags=lanczos,format=yuv420p,setsar=1[b];\
[2]crop=512:672:24:24,format=yuv420p,setsar=1[c];\
[a][b]xfade=transition=fade:duration=0.5:offset=1[ab];\
[ab][c]xfade=transition=fade:duration=0.5:offset=$(awk -v l="$length" 'BEGIN { print 0.5 + l }')[v]" \
    -map "[v]" -an -c:v libx264 -profile:v main -pix_fmt yuv420p -crf 27 -g 40 -movflags +faststart "$target"
echo "preview.sh: $target, $(du -h "$target" | cut -f1), $(awk -v l="$length" 'BEGIN { print l + 2 }') s"
