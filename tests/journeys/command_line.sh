#!/usr/bin/env bash
# The programs' command line: --help and --version answer on standard output; every way of failing to start gives
# one line on standard error, nothing on standard output, and a non-zero status.
set -uo pipefail

bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
touch "$work/a-file"
mkdir -p "$work/moved/bin"
cp "$bin/zelu-pizza" "$bin/zelu-drive" "$work/moved/bin/"
failures=0

# expect STATUS PROGRAM-AND-ARGUMENTS...: STATUS is 0 for an answer, or "fails"
expect() {
    local want=$1
    shift
    "$@" >"$work/out" 2>"$work/err" </dev/null
    local status=$? lines
    lines=$(wc -l <"$work/err")
    if [ "$want" = 0 ]; then
        if [ "$status" != 0 ] || [ ! -s "$work/out" ]; then
            echo "FAIL: '$*' gave status $status and $(wc -l <"$work/out") lines of output"
            failures=$((failures + 1))
        fi
    elif [ "$status" = 0 ] || [ "$lines" != 1 ] || [ -s "$work/out" ] || ! grep -q '^zelu-[a-z]*: ' "$work/err"; then
        echo "FAIL: '$*' gave status $status, this on standard error:"
        cat "$work/err"
        failures=$((failures + 1))
    fi
}

headless=(env SDL_VIDEODRIVER=offscreen)
for program in zelu-pizza zelu-drive; do
    expect 0 "$bin/$program" --help
    expect 0 "$bin/$program" --version
    expect fails "$bin/$program" --bogus
    expect fails "$bin/$program" --size 0x5
    expect fails "$bin/$program" --size
    expect fails "${headless[@]}" "$bin/$program" --device "$work/a-file"
    expect fails "${headless[@]}" "$work/moved/bin/$program" --device "$work/phone"
done
expect fails env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR \
    "$bin/zelu-pizza" --device "$work/phone"
expect fails env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:9 "$bin/zelu-pizza" --device "$work/phone"
expect fails "${headless[@]}" SDL_VIDEO_EGL_DRIVER="$work/no-such-library.so" "$bin/zelu-pizza" --device "$work/phone"
expect fails "${headless[@]}" SDL_VIDEO_EGL_DRIVER="$work/no-such-library.so" "$bin/zelu-drive" --device "$work/phone"

[ "$failures" = 0 ] || exit 1
echo "every way in and out said one clear thing"
