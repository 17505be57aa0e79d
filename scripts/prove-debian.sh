#!/usr/bin/env bash
# Proves that the project's own scripts set up everything on a minimal Debian 12: makes a bare bookworm root with
# debootstrap, copies a clean clone of the committed tree into it and runs ./check there as root, with nothing
# installed beforehand. Arguments go to ./check (`scripts/prove-debian.sh --all`). Needs root; not part of ./check.
#
# The bare root is made once, from the mirror this machine's apt uses, and kept in build-debian/base. Each proof
# starts from a fresh copy of it named after its arguments (build-debian/root, build-debian/root-all for `--all`), so
# that a plain and a full proof can run side by side, and logs beside it (check.log, check-all.log). Only the compile
# cache of earlier proofs is kept (build-debian/ccache), so that a second proof need not compile everything again.
# `--fresh` as the first argument makes the base anew and empties the cache.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work="$root/build-debian"
base="$work/base"
suite=bookworm

[ "$(id -u)" = 0 ] || { echo "prove-debian: run this as root (it uses debootstrap and chroot)" >&2; exit 1; }
if [ "${1:-}" = --fresh ]; then
    shift
    rm -rf "$base" "$work/ccache"
fi
tag=$(printf '%s' "$*" | tr -cs 'A-Za-z0-9' '-' | sed 's/^-*//; s/-*$//')
chroot_dir="$work/root${tag:+-$tag}"
log="$work/check${tag:+-$tag}.log"

# The first Debian archive in apt's sources, in either format.
mirror() {
    local files=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources)
    local found
    found=$(cat "${files[@]}" 2>/dev/null |
        sed -n -e 's/^URIs:[[:space:]]*//p' -e 's/^deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?//p' |
        tr ' ' '\n' | grep -E '^https?://.*/debian/?$' | head -1) || true
    echo "${found:-http://deb.debian.org/debian}"
}

mounted=()
unmount_all() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
    mounted=()
}
trap unmount_all EXIT

bind() {
    mkdir -p "$chroot_dir$1"
    mount --bind "$1" "$chroot_dir$1"
    mounted+=("$chroot_dir$1")
}

if ! command -v debootstrap >/dev/null; then
    echo "prove-debian: installing debootstrap"
    apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends debootstrap
fi

if [ ! -e "$base/.complete" ]; then
    rm -rf "$base"
    mkdir -p "$work"
    url=$(mirror)
    echo "prove-debian: making a minimal $suite root from $url"
    debootstrap --variant=minbase "$suite" "$base" "$url" >"$work/debootstrap.log" 2>&1 ||
        { tail -20 "$work/debootstrap.log" >&2; exit 1; }
    touch "$base/.complete"
fi

echo "prove-debian: a fresh copy of the root, and a clean clone of $(git -C "$root" rev-parse --short HEAD)"
rm -rf "$chroot_dir"
cp -a "$base" "$chroot_dir"
rm "$chroot_dir/.complete"
cp /etc/resolv.conf "$chroot_dir/etc/resolv.conf"
git clone --quiet --no-hardlinks "$root" "$chroot_dir/root/zelu-pizza"
git -C "$chroot_dir/root/zelu-pizza" checkout --quiet --detach "$(git -C "$root" rev-parse HEAD)"

mkdir -p "$chroot_dir/proc" "$chroot_dir/sys"
mount -t proc proc "$chroot_dir/proc" && mounted+=("$chroot_dir/proc")
mount -t sysfs sys "$chroot_dir/sys" && mounted+=("$chroot_dir/sys")
bind /dev
bind /dev/pts
mount -t tmpfs tmpfs "$chroot_dir/dev/shm" && mounted+=("$chroot_dir/dev/shm")
mkdir -p "$work/ccache" "$chroot_dir/var/cache/ccache"
mount --bind "$work/ccache" "$chroot_dir/var/cache/ccache" && mounted+=("$chroot_dir/var/cache/ccache")

echo "prove-debian: ./check $* inside the root (log: $log)"
status=0
chroot "$chroot_dir" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 CCACHE_DIR=/var/cache/ccache CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-3}" \
    /bin/bash -c 'cd /root/zelu-pizza && ./check "$@"' check "$@" >"$log" 2>&1 || status=$?
tail -5 "$log"
if [ "$status" = 0 ]; then
    echo "prove-debian: ./check $* passed on a minimal Debian 12"
else
    echo "prove-debian: ./check $* failed with status $status on a minimal Debian 12" >&2
fi
exit "$status"
