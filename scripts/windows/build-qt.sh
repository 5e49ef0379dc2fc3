#!/usr/bin/env bash
# Builds Qt for MinGW (x86-64, posix threads) once from Debian's own qt6-base source into a
# cache outside any build folder, keyed by Qt's version and the configure line.
# Prints the installed prefix as its last line. QT_BUILD_JOBS sets the parallel jobs
# (default: the cores, at most 12). With --cached it only says whether the cache is there.
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"

qt_version=6.4.2
configure_options=(
    -xplatform win32-g++ -qt-host-path /usr -release -shared -nomake examples -nomake tests
    -no-opengl -no-dbus -no-feature-vulkan -no-feature-sql -no-feature-network
    -no-feature-printsupport -no-feature-concurrent -no-feature-xml -no-feature-tabletevent
    -no-feature-direct2d -no-icu -no-pkg-config -no-libjpeg
    -qt-zlib -qt-libpng -qt-pcre -qt-harfbuzz -qt-freetype
)
# directwrite3 must be off from the first configure, or qwindows.dll fails to link without direct2d.
cmake_options=(
    -G Ninja -DFEATURE_directwrite3=OFF
    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
)
key="$(printf '%s\n' "$qt_version" "${configure_options[@]}" -- "${cmake_options[@]}" \
    | sha256sum | cut -c1-12)"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/vorla"
prefix="$cache/qt6-mingw-$qt_version-$key"
marker="$prefix/vorla-build-complete"

if [ -f "$marker" ]; then
    echo "$prefix"
    exit 0
fi
[ "${1:-}" = --cached ] && exit 1
# The build talks on stderr; stdout carries only the prefix.
exec 3>&1 1>&2

host_version="$(dpkg-query -W -f='${Version}' qt6-base-dev)"
case "$host_version" in
"$qt_version"+*|"$qt_version"-*) ;;
*) echo "the host Qt is $host_version, but this builds Qt $qt_version" >&2; exit 1 ;;
esac

# apt-get source needs a deb-src entry; take the mirror and suite that the system already uses.
if ! apt-get source --print-uris "qt6-base=$host_version" >/dev/null 2>&1; then
    mirror="$(awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/debian.sources)"
    suite="$(awk '/^Suites:/ { print $2; exit }' /etc/apt/sources.list.d/debian.sources)"
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: %s\n' \
        "$mirror" "$suite" /usr/share/keyrings/debian-archive-keyring.gpg \
        | "${sudo[@]}" tee /etc/apt/sources.list.d/vorla-deb-src.sources >/dev/null
    "${sudo[@]}" apt-get update -qq
fi

# An interrupted build leaves no marker; start it again from empty folders.
work="$prefix.work"
rm -rf "$work" "$prefix"
mkdir -p "$work/build"
started=$SECONDS
(cd "$work" && apt-get source -qq "qt6-base=$host_version")
source_dir="$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')"

export VORLA_QT_MINGW_PREFIX="$prefix"
jobs="${QT_BUILD_JOBS:-$(( $(nproc) < 12 ? $(nproc) : 12 ))}"
cd "$work/build"
"$source_dir/configure" -prefix "$prefix" "${configure_options[@]}" -- \
    "${cmake_options[@]/#-DCMAKE_TOOLCHAIN_FILE=/-DCMAKE_TOOLCHAIN_FILE=$repo/}" \
    -DVORLA_QT_MINGW_PREFIX="$prefix"
cmake --build . --parallel "$jobs"
cmake --install . >/dev/null
cd "$cache"
rm -rf "$work"
printf 'qt %s\nseconds %s\njobs %s\n' "$qt_version" "$((SECONDS - started))" "$jobs" > "$marker"
echo "$prefix" >&3
