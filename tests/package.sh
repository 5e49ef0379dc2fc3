#!/usr/bin/env bash
# The Debian package: its name, dependencies and files, the desktop entry and
# metainfo it installs, and the program run from the unpacked package.
# usage: package.sh BUILD-DIR
set -euo pipefail
here=$(dirname "$0")
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 \
    || { cat "$out/cpack.log"; fail "cpack failed"; }
deb=$(ls "$out"/vorla_*.deb)
[[ $(basename "$deb") =~ ^vorla_[0-9.]+_$(dpkg --print-architecture)\.deb$ ]] || fail "package named $(basename "$deb")"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 fonts-liberation2; do
    [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done

root="$out/root"
dpkg-deb -x "$deb" "$root"
for file in usr/bin/vorla \
            usr/share/applications/org.example.vorla.desktop \
            usr/share/metainfo/org.example.vorla.metainfo.xml \
            usr/share/icons/hicolor/scalable/apps/org.example.vorla.svg \
            usr/share/icons/hicolor/64x64/apps/org.example.vorla.png; do
    [ -s "$root/$file" ] || fail "package lacks /$file"
done
file "$root/usr/share/icons/hicolor/64x64/apps/org.example.vorla.png" | grep -q '64 x 64' || fail "icon is not 64 x 64"

desktop-file-validate "$root/usr/share/applications/org.example.vorla.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.example.vorla.metainfo.xml" || fail "metainfo"

bash "$here/e2e/smoke.sh" "$root/usr/bin/vorla" "$out/packaged.png"
echo "PASS: $(basename "$deb") ($depends)"
