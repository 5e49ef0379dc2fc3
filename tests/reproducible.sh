#!/usr/bin/env bash
# The Debian package is the same, bit for bit, when one commit is built twice: in two
# folders of different names, at two times, from checkouts and builds under two
# umasks, with SOURCE_DATE_EPOCH at the commit's time. Builds only what the package holds.
# usage: reproducible.sh [COMMIT]   (default: HEAD of this checkout; KEEP=1 keeps the builds)
set -euo pipefail
repo=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
commit=$(git -C "$repo" rev-parse --verify "${1:-HEAD}^{commit}")
SOURCE_DATE_EPOCH=$(git -C "$repo" log -1 --format=%ct "$commit")
export SOURCE_DATE_EPOCH
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] && echo "builds kept in $work" || rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# build FOLDER UMASK: a fresh checkout of the commit in FOLDER/src, its package in FOLDER/deb.
build() {
    local folder=$1 src=$1/src
    (
        umask "$2"
        git clone -q --shared --no-checkout "$repo" "$src"
        git -C "$src" -c advice.detachedHead=false checkout -q "$commit"
        cmake -S "$src" -B "$src/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$folder/log" 2>&1
        cmake --build "$src/build" -j"$jobs" \
            --target vorla vorla_docs vorla_icon_png >>"$folder/log" 2>&1
        # CPack gives the ar members the umask's modes; Debian's builders use 022 too.
        umask 022
        cd "$src/build" && cpack -G DEB -B "$folder/deb" >>"$folder/log" 2>&1
    ) || { cat "$folder/log"; fail "build in $folder"; }
}

# differences DEB1 DEB2: names the archive members and packaged files that differ.
differences() {
    local debs=("$1" "$2") side
    for side in 0 1; do
        mkdir -p "$work/diff$side/ar"
        (cd "$work/diff$side/ar" && ar x "${debs[side]}")
        dpkg-deb -R "${debs[side]}" "$work/diff$side/root"
    done
    diff -r "$work/diff0/ar" "$work/diff1/ar" || true
    diff -r "$work/diff0/root" "$work/diff1/root" || true
}

started=$(date +%s)
build "$work/first" 022
build "$work/second-place" 002
first=$(ls "$work"/first/deb/*.deb)
second=$(ls "$work"/second-place/deb/*.deb)
sum1=$(sha256sum <"$first" | cut -d' ' -f1)
sum2=$(sha256sum <"$second" | cut -d' ' -f1)
echo "$sum1  first/$(basename "$first")"
echo "$sum2  second-place/$(basename "$second")"
if [ "$sum1" != "$sum2" ]; then
    differences "$first" "$second"
    fail "the two packages of ${commit:0:7} differ"
fi
echo "PASS: $(basename "$first") of ${commit:0:7} built twice is identical ($(($(date +%s) - started)) s)"
