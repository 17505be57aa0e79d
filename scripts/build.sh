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
