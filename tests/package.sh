#!/usr/bin/env bash
# The Debian package: lintian finds nothing, its name, dependencies, files and
# hardening, the docs, desktop entries and metainfo it installs, and the program run
# from the unpacked package.
# usage: package.sh BUILD-DIR IMAGEFIGURES
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
figures=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 \
    || { cat "$out/cpack.log"; fail "cpack failed"; }
deb=$(ls "$out"/vorla_*.deb)
[[ $(basename "$deb") =~ ^vorla_[0-9.]+_$(dpkg --print-architecture)\.deb$ ]] || fail "package named $(basename "$deb")"

# Every tag counts, down to pedantic and informational ones; the package has no overrides.
# A sanitizer build leaves fortification to the sanitizers (see cmake/hardening.cmake).
unfortified=()
[ "${VORLA_FORTIFIED:-1}" = 1 ] || unfortified=(--suppress-tags hardening-no-fortify-functions)
tags=$(lintian --pedantic --display-info --fail-on none "${unfortified[@]}" "$deb" 2>"$out/lintian.err") \
    || { cat "$out/lintian.err"; fail "lintian did not run"; }
[ -z "$tags" ] || fail "lintian: $tags"

depends=$(dpkg-deb -f "$deb" Depends)
# The register's SQLite driver is a plugin that nothing links, so it is named by hand.
for needed in libqt6widgets6 libqt6sql6 libqt6sql6-sqlite fonts-liberation2; do
    [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done
# The pictures are rendered at build time; the program itself draws no SVG.
[[ $depends != *libqt6svg6* ]] || fail "Depends holds libqt6svg6: $depends"
# A Wayland session without X needs Qt's Wayland plugin to show any window.
recommends=$(dpkg-deb -f "$deb" Recommends)
[[ ", $recommends," == *", qt6-wayland"[\ ,]* ]] || fail "Recommends lacks qt6-wayland: $recommends"

root="$out/root"
dpkg-deb -x "$deb" "$root"
for file in usr/bin/vorla \
            usr/share/applications/org.example.vorla.desktop \
            usr/share/applications/org.example.vorla.table.desktop \
            usr/share/applications/org.example.vorla.tanks.desktop \
            usr/share/metainfo/org.example.vorla.metainfo.xml \
            usr/share/icons/hicolor/scalable/apps/org.example.vorla.svg \
            usr/share/icons/hicolor/64x64/apps/org.example.vorla.png \
            usr/share/man/man1/vorla.1.gz \
            usr/share/doc/vorla/changelog.gz \
            usr/share/doc/vorla/copyright; do
    [ -s "$root/$file" ] || fail "package lacks /$file"
done
file "$root/usr/share/icons/hicolor/64x64/apps/org.example.vorla.png" | grep -q '64 x 64' || fail "icon is not 64 x 64"

# The hardening as the binary shows it; lintian checks all of it but the stack protector.
vorla="$root/usr/bin/vorla"
symbols=$(readelf --dyn-syms -W "$vorla")
dynamic=$(readelf -d "$vorla")
[[ $symbols == *" __stack_chk_fail@"* ]] || fail "no stack protector"
# Sanitizer builds check those calls themselves and are built without fortification.
if [ "${VORLA_FORTIFIED:-1}" = 1 ]; then
    [[ $symbols =~ \ __[a-z]+_chk@ ]] || fail "no fortified (_chk) function: _FORTIFY_SOURCE is off"
fi
[[ $dynamic == *BIND_NOW* ]] || fail "not linked with -z now"
[[ $dynamic =~ FLAGS_1[^$'\n']*PIE ]] || fail "not a PIE"
[[ $(readelf -lW "$vorla") == *GNU_RELRO* ]] || fail "no RELRO segment"
[[ $(readelf -SW "$vorla") != *.comment* ]] || fail "the binary keeps its .comment section"

# The program links Qt Core alone and loads the module of windows from its private
# folder, which needs the same hardening.
modules=("$root"/usr/lib/*/vorla/vorla-gui.so)
module=${modules[0]}
[ -f "$module" ] || fail "the package lacks the module of windows in /usr/lib/<triplet>/vorla"
[ "$(stat -c %a "$module")" = 644 ] || fail "the module's mode is $(stat -c %a "$module")"
needed=$(readelf -d "$vorla" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' ')
[[ $needed == *libQt6Core* && $needed != *libQt6Gui* && $needed != *libQt6Widgets* && $needed != *PrintSupport* ]] \
    || fail "the program needs $needed"
# The register's verbs, in the program with Qt Core: Qt SQL, whose driver it loads only when asked.
[[ $needed == *libQt6Sql* ]] || fail "the program does not link Qt SQL: $needed"
module_dynamic=$(readelf -d "$module")
[[ $module_dynamic == *libQt6Widgets* ]] || fail "the module does not need Qt's widgets"
[[ $module_dynamic == *BIND_NOW* ]] || fail "the module is not linked with -z now"
[[ $(readelf -lW "$module") == *GNU_RELRO* ]] || fail "the module has no RELRO segment"
[[ $(readelf --dyn-syms -W "$module") == *" __stack_chk_fail@"* ]] || fail "the module has no stack protector"
[[ $(readelf -SW "$module") != *.comment* ]] || fail "the module keeps its .comment section"
# The module's libraries bind to their own symbols first (program/guimodule.cpp): sound
# only while the program takes no copy of any library's data. AddressSanitizer's builds load
# the module plainly, and GCC 14 copies a flag of its runtime into the program.
if [ "${VORLA_ADDRESS_SANITIZED:-0}" = 0 ]; then
    relocations=$(readelf -rW "$vorla")
    ! grep -q '_COPY ' <<<"$relocations" || fail "the program has COPY relocations: $(grep '_COPY ' <<<"$relocations")"
fi

zcat "$root/usr/share/doc/vorla/changelog.gz" >"$out/changelog"
changelog_version=$(dpkg-parsechangelog -l "$out/changelog" -S Version)
[ "$changelog_version" = "$(dpkg-deb -f "$deb" Version)" ] \
    || fail "changelog names $changelog_version, the package $(dpkg-deb -f "$deb" Version)"
man_warnings=$(man --warnings -E UTF-8 -l -Tutf8 -Z "$root/usr/share/man/man1/vorla.1.gz" 2>&1 >/dev/null)
[ -z "$man_warnings" ] || fail "man: $man_warnings"

# desktop_entry ID COMMAND: the entry validates, starts COMMAND from the packaged
# program and shows an installed icon in the menu's Utilities.
desktop_entry() {
    local desktop="$root/usr/share/applications/$1" command=$2 icon icons category
    desktop-file-validate "$desktop" || fail "desktop entry $1"
    key() { sed -n "s/^$1=//p" "$desktop"; }
    [ "$(key Exec)" = "$command" ] || fail "$1 runs '$(key Exec)', not '$command'"
    [ -x "$root/usr/bin/${command%% *}" ] || fail "$1 runs ${command%% *}, which the package does not install in /usr/bin"
    icon=$(key Icon)
    icons=("$root"/usr/share/icons/hicolor/*/apps/"$icon".png "$root"/usr/share/icons/hicolor/*/apps/"$icon".svg)
    [ -s "${icons[0]}" ] || [ -s "${icons[1]}" ] || fail "$1: Icon $icon is not an installed hicolor icon"
    for category in Utility Calculator; do
        [[ ";$(key Categories)" == *";$category;"* ]] || fail "$1: Categories lacks $category: $(key Categories)"
    done
    wm_classes+=("$(key StartupWMClass)")
}
wm_classes=()
desktop_entry org.example.vorla.desktop vorla
desktop_entry org.example.vorla.table.desktop "vorla --table"
desktop_entry org.example.vorla.tanks.desktop "vorla --tanks"
# The desktop tells the windows apart by their class; a shared one would fold them into one.
shared=$(printf '%s\n' "${wm_classes[@]}" | sort | uniq -d)
[ -z "$shared" ] || fail "more than one desktop entry claims the window class $shared"

metainfo="$root/usr/share/metainfo/org.example.vorla.metainfo.xml"
appstreamcli validate --no-net --pedantic "$metainfo" || fail "metainfo (appstreamcli)"
# A software centre starts the program only through the entries the metainfo names.
launchables=$(sed -n 's|^ *<launchable type="desktop-id">\(.*\)</launchable>$|\1|p' "$metainfo" | sort | tr '\n' ' ')
entries=$(cd "$root/usr/share/applications" && printf '%s ' *.desktop)
[ "$launchables" = "$entries" ] || fail "the metainfo launches '$launchables', the package installs '$entries'"
# Software centres show a language's description only when every part is translated.
for element in summary p li caption; do
    english=$(grep -c "<$element>" "$metainfo" || true)
    indonesian=$(grep -c "<$element xml:lang=\"id\">" "$metainfo" || true)
    [ "$english" = "$indonesian" ] || fail "$english <$element> in English, $indonesian in Indonesian"
done
# The catalogue check measures the screenshot: the one in the tree stands in for the web's.
mkdir "$out/local"
sed "s|<image type=\"source\"\([^>]*\)>[^<]*</image>|<image type=\"source\"\1>file://$here/../docs/screenshot.png</image>|" \
    "$metainfo" >"$out/local/org.example.vorla.metainfo.xml"
grep -q "file://$here/../docs/screenshot.png" "$out/local/org.example.vorla.metainfo.xml" || fail "no screenshot in the metainfo"
appstream-util validate-relax "$out/local/org.example.vorla.metainfo.xml" || fail "metainfo (appstream-util)"

# The packaged program records a reading, through the system's SQLite driver.
"$vorla" tank add T1 --length 200 --radius 50 --database "$out/register.db" >/dev/null || fail "the packaged tank add"
# Read whole before grep: grep -q leaves at the first line, and the rest would meet a closed pipe.
recorded=$("$vorla" read T1 --dip 50 --database "$out/register.db") || fail "the packaged read"
grep -q '^Bacaan dicatat: ' <<<"$recorded" || fail "the packaged read: $recorded"

bash "$here/e2e/smoke.sh" "$figures" "$vorla" "$out/packaged.png"
echo "PASS: $(basename "$deb") ($depends)"
