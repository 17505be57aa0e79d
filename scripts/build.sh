# Shared by ./play and ./check: installs what is missing, then builds.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

install_packages() {
    local wanted missing
    wanted=$(grep -v '^#' "$root/scripts/packages.txt" | xargs -n 1 | sort)

    if ! grep -qs '^ID=debian' /etc/os-release; then
        if [ ! -e "$root/build/build.ninja" ]; then
            echo "This is not Debian, so nothing is installed for you. You need your system's equivalents of:"
            xargs <<<"$wanted" | fold -s -w 100
        fi
        return
    fi

    missing=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort -u |
        comm -13 - <(echo "$wanted") | xargs)
    [ -n "$missing" ] || return 0

    local as_root=()
    if [ "$(id -u)" != 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "These Debian packages are missing; install them as root, or install sudo: $missing" >&2
            exit 1
        fi
        as_root=(sudo)
    fi
    echo "Installing with ${as_root[*]:+sudo }apt-get: $missing"
    "${as_root[@]}" apt-get update
    # shellcheck disable=SC2086
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
}

# build [TARGET...]
build() {
    install_packages
    (
        cd "$root"
        [ -e build/build.ninja ] || cmake --preset default
        cmake --build --preset default ${1:+--target "$@"}
    )
}

jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

# Our own sources, as paths from the root.
sources() {
    git -C "$root" ls-files --cached --others --exclude-standard -- src tools tests fuzz | grep -E '\.(cpp|h)$'
}

# Fails, listing them, when files differ from what clang-format makes of them.
check_format() {
    local unformatted
    unformatted=$(cd "$root" && sources | xargs -P "$jobs" -n 25 clang-format-14 --dry-run 2>&1 |
        sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: .*\[-Wclang-format-violations\]$/\1/p' | sort -u)
    if [ -n "$unformatted" ]; then
        echo "These files are not formatted (clang-format-14 -i FILE...):" >&2
        echo "$unformatted" >&2
        exit 1
    fi
}

# Runs clang-tidy, with the checks in .clang-tidy, over every source of the program, its tools and its tests;
# needs the default build's compile commands.
check_tidy() {
    local log=$root/build/tidy.log
    if ! run-clang-tidy-14 -quiet -p "$root/build" -j "$jobs" "^$root/(src|tools|tests)/" >"$log" 2>&1; then
        sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E ': (warning|error): ' | sort -u >&2
        echo "clang-tidy found the problems above (all of its output: $log)" >&2
        exit 1
    fi
}

# The web tests, the local cloud's, the analytics queue's and the baker's: the tests whose code runs on other threads,
# and the programs that hold them. The remote pictures' tests are left out: their program needs the whole resource
# tree, which a thread-sanitized baker would take most of the run to bake, and their web work is the web tests'.
threaded_tests='^(Http|WebRequestResults|Downloads|LoopbackTest|Session|GameData|GameDataAnswer|Analytics|AnalyticsEvent|Queue|MainThread|BakeTest)\.'
threaded_programs=(engine_tests shell_tests cloud_tests bake_tests)

# check_sanitized PRESET [--targets TARGET...] [-- CTEST ARGUMENT...]: builds with the preset's sanitizers (all
# targets, or those given) and runs the tests.
check_sanitized() {
    local preset=$1 targets=()
    shift
    if [ "${1:-}" = --targets ]; then
        shift
        while [ $# -gt 0 ] && [ "$1" != -- ]; do
            targets+=("$1")
            shift
        done
    fi
    [ "${1:-}" != -- ] || shift
    (
        cd "$root"
        [ -e "build-$preset/build.ninja" ] || cmake --preset "$preset" >/dev/null
        cmake --build --preset "$preset" ${targets[0]:+--target "${targets[@]}"}
        ctest --preset "$preset" --parallel "$jobs" "$@" && return
        only_leak_check_crashed "build-$preset" || return 1
        echo "The leak check itself crashed at the exit of the tests above, after they had passed; running them again"
        ctest --preset "$preset" --rerun-failed
    )
}

# only_leak_check_crashed BUILD_DIR: true when every test that failed in the last ctest run of BUILD_DIR passed and
# was then stopped by the leak checker crashing in its own scan at exit (a fault of the sanitizer's runtime that
# shows, rarely, with the graphics driver's threads on a loaded machine), with no report of the sanitizers.
only_leak_check_crashed() {
    local log=$1/Testing/Temporary/LastTest.log failed=$1/Testing/Temporary/LastTestsFailed.log name
    [ -s "$failed" ] || return 1
    while IFS=: read -r _ name; do
        awk -v name="$name" '$0 ~ "^[0-9]+/[0-9]+ Testing: " { on = ($3 == name) } on' "$log" |
            passed_but_leak_check_crashed || return 1
    done <"$failed"
}

# passed_but_leak_check_crashed: true when the output of one test program, on standard input, shows that it passed
# and was then stopped by that crash of the leak checker, with no report of the sanitizers.
passed_but_leak_check_crashed() {
    local output
    output=$(cat)
    grep -q '^\[  PASSED  \]' <<<"$output" || return 1
    grep -q 'LeakSanitizer has encountered a fatal error' <<<"$output" || return 1
    ! grep -qE 'ERROR: (Address|Leak|Thread)Sanitizer|runtime error:' <<<"$output"
}
