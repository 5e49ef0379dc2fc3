#!/usr/bin/env bash
# Builds Qt for MinGW (x86-64, posix threads) once from the release's own qt6-base source,
# the version of the installed qt6-base-dev, into a cache outside any build folder, keyed
# by Qt's version, SQLite's and the configure line. Its SQLite driver is built on the
# release's own SQLite source: Debian's Qt source has SQLite taken out, and Debian has
# no SQLite for MinGW.
# Prints the installed prefix as its last line. QT_BUILD_JOBS sets the parallel jobs
# (default: the cores, at most 8). With --cached it only says whether the cache is there.
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"

# The host Qt runs the build's tools (moc, rcc), so the MinGW Qt must be its version.
host_version="$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null)" \
    || { echo "qt6-base-dev is not installed" >&2; exit 1; }
qt_version="${host_version%%[+-]*}"
[ -n "$qt_version" ] || { echo "qt6-base-dev is not installed" >&2; exit 1; }
configure_options=(
    -xplatform win32-g++ -qt-host-path /usr -release -shared -nomake examples -nomake tests
    -no-opengl -no-dbus -no-feature-vulkan -no-feature-network -sql-sqlite -qt-sqlite
    -no-feature-concurrent -no-feature-xml -no-feature-tabletevent
    -no-icu -no-pkg-config -no-libjpeg
    -qt-zlib -qt-libpng -qt-pcre -qt-harfbuzz -qt-freetype
)
# direct2d stays on: Qt builds its DirectWrite font engine only with it, yet Print Support
# (6.4) and the font database (6.8) need that engine. directwrite3 is off from the first
# configure, so that 6.8 keeps the GDI font database of 6.4 rather than DirectWrite's.
cmake_options=(
    -G Ninja -DFEATURE_directwrite3=OFF
    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    # The register needs SQLite only; the other drivers would look for client libraries.
    -DFEATURE_sql_odbc=OFF -DFEATURE_sql_psql=OFF -DFEATURE_sql_mysql=OFF -DFEATURE_sql_oci=OFF
    -DFEATURE_sql_db2=OFF -DFEATURE_sql_ibase=OFF -DFEATURE_sql_mimer=OFF
)
# SQLite as the release ships it, whether or not it is installed here.
sqlite_version="$(apt-cache policy libsqlite3-0 2>/dev/null | sed -n 's/^ *Candidate: //p')"
[ -n "$sqlite_version" ] && [ "$sqlite_version" != "(none)" ] \
    || { echo "apt knows no libsqlite3-0 to take SQLite's source version from" >&2; exit 1; }
key="$(printf '%s\n' "$qt_version" "sqlite $sqlite_version" "${configure_options[@]}" -- "${cmake_options[@]}" \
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

# apt-get source needs deb-src entries: the same mirrors and suites as the system's deb
# entries, in either of apt's two formats (a debootstrapped root has only sources.list).
if ! apt-get source --print-uris "qt6-base=$host_version" >/dev/null 2>&1 \
    || ! apt-get source --print-uris "sqlite3=$sqlite_version" >/dev/null 2>&1; then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    list='' sources=''
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        case "$file" in
        */vorla-deb-src.*|*\**) ;;
        *.sources) sources+="$(sed 's/^Types:.*/Types: deb-src/' "$file")"$'\n\n' ;;
        *) [ -f "$file" ] && list+="$(sed -n 's/^deb /deb-src /p' "$file")"$'\n' ;;
        esac
    done
    printf '%s' "$list" | "${sudo[@]}" tee /etc/apt/sources.list.d/vorla-deb-src.list >/dev/null
    printf '%s' "$sources" | "${sudo[@]}" tee /etc/apt/sources.list.d/vorla-deb-src.sources >/dev/null
    "${sudo[@]}" apt-get update -qq
fi

# An interrupted build leaves no marker; start it again from empty folders.
work="$prefix.work"
rm -rf "$work" "$prefix"
mkdir -p "$work/build"
started=$SECONDS
(cd "$work" && apt-get source -qq "qt6-base=$host_version" && apt-get source -qq "sqlite3=$sqlite_version")
source_dir="$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')"
sqlite_dir="$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'sqlite3-*')"

# SQLite's one-file form, made by its own build on this machine (it needs tclsh), where
# Qt's build of its driver looks for it.
mkdir -p "$work/sqlite-build" "$source_dir/src/3rdparty/sqlite"
(cd "$work/sqlite-build" && "$sqlite_dir/configure" --disable-tcl >/dev/null && make -s sqlite3.c >/dev/null)
cp "$work/sqlite-build/sqlite3.c" "$work/sqlite-build/sqlite3.h" "$source_dir/src/3rdparty/sqlite/"

export VORLA_QT_MINGW_PREFIX="$prefix"
jobs="${QT_BUILD_JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}"
cd "$work/build"
"$source_dir/configure" -prefix "$prefix" "${configure_options[@]}" -- \
    "${cmake_options[@]/#-DCMAKE_TOOLCHAIN_FILE=/-DCMAKE_TOOLCHAIN_FILE=$repo/}" \
    -DVORLA_QT_MINGW_PREFIX="$prefix"
cmake --build . --parallel "$jobs"
cmake --install . >/dev/null
cd "$cache"
rm -rf "$work"
printf 'qt %s\nsqlite %s\nseconds %s\njobs %s\n' "$qt_version" "$sqlite_version" "$((SECONDS - started))" "$jobs" \
    > "$marker"
echo "$prefix" >&3
