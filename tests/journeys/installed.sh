#!/usr/bin/env bash
# Installs the game into a temporary prefix, moves the prefix elsewhere and plays the moved copy to "Home" with no
# display, handing it a link as the desktop does: the game must find its resources from its own place. The desktop
# entry must start the installed copy with the link it is given, declare the game's own link scheme, and name an
# icon that the theme holds at every size.
set -euo pipefail

build=$1
work=$(mktemp -d)
game=
cleanup() {
    [ -z "$game" ] || kill "$game" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

prefix="$work/a prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "the install failed"; }
share="$prefix/share"
entry="$share/applications/zelu-pizza.desktop"
[ -x "$prefix/bin/zelu-pizza" ] || fail "no program in bin/"
[ -f "$entry" ] || fail "no desktop entry"
if find "$prefix" -name '.*' | grep -q .; then fail "hidden files were installed: $(find "$prefix" -name '.*')"; fi
# A sanitized build names its source files for its reports, so only a plain one shows that no path is baked in.
if ! grep -q '^ZELU_SANITIZE:STRING=.' "$build/CMakeCache.txt"; then
    ! grep -qF "$(cd "$build" && pwd)" "$prefix/bin/zelu-pizza" || fail "the program holds a path into the build tree"
fi
for tool in zelu-drive zelu-bake zelu-cloud zelu-phone zelu-check-resources; do [ ! -e "$prefix/bin/$tool" ] || fail "the tool $tool was installed"; done

# The entry's values, one key at a time.
value() { sed -n "s/^$1=//p" "$entry"; }
[ "$(value Exec)" = "\"$prefix/bin/zelu-pizza\" %u" ] || fail "Exec does not start the installed game with the link: $(value Exec)"
scheme=$(grep -o '"schemeUrl": *"[^"]*"' "$share/zelu-pizza/ZeluCore/Settings/GameSettings.template" | cut -d'"' -f4)
[ -n "$scheme" ] || fail "the game's settings name no link scheme"
[ "$(value MimeType)" = "x-scheme-handler/$scheme;" ] || fail "MimeType is not the game's scheme $scheme: $(value MimeType)"
icon=$(value Icon)
[ -f "$share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon"
for size in 16 24 32 48 64 128 256; do
    png="$share/icons/hicolor/${size}x${size}/apps/$icon.png"
    [ -f "$png" ] || fail "no icon at $size pixels"
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    [ "$(od --endian=big -An -tu4 -j16 -N8 "$png" | xargs)" = "$size $size" ] || fail "$png is not ${size}x${size}"
done
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" || fail "desktop-file-validate found faults in the entry"
fi

# Moved after installing, the game still finds everything from its own place, and takes the link that the
# entry's %u stands for.
mv "$prefix" "$work/moved"
link="$scheme://no-token"
SDL_VIDEODRIVER=offscreen "$work/moved/bin/zelu-pizza" --device "$work/phone" --size 1280x720 "$link" \
    >"$work/out" 2>"$work/log" &
game=$!
for _ in $(seq 600); do
    grep -qF "scene [Home] loaded" "$work/log" && break
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
done
grep -qF "scene [Home] loaded" "$work/log" || { cat "$work/log"; fail "the moved game never reached Home"; }
grep -qxF "link: $link" "$work/log" || { cat "$work/log"; fail "the game was not handed the link $link"; }
kill -TERM "$game"
status=0
wait "$game" || status=$?
game=
[ "$status" = 0 ] || { cat "$work/log"; fail "the game ended with $status"; }
if grep -q "^error" "$work/log"; then
    cat "$work/log"
    fail "errors were logged"
fi
echo "installed, moved and played to Home with a link; the entry, the scheme $scheme and the icons are in place"
