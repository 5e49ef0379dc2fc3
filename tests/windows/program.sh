#!/usr/bin/env bash
# What Windows reads from vorla.exe before it runs: a GUI program (no console window), its
# version details, and an icon file with the sizes Explorer and the taskbar pick from;
# vorla.com, its twin for the console; and the module of windows beside them, which
# alone imports Qt's GUI DLLs and exports one function.
# usage: program.sh VORLA.EXE VORLA.COM VORLA-GUI.DLL VORLA.ICO VERSION
set -euo pipefail
exe="$1" com="$2" module="$3" ico="$4" version="$5"
fail() { echo "FAIL: $*"; exit 1; }

headers=$(x86_64-w64-mingw32-objdump -p "$exe")
grep -q '^Subsystem.*(Windows GUI)' <<<"$headers" || fail "not a GUI program"
grep -q '^Subsystem.*(Windows CUI)' <<<"$(x86_64-w64-mingw32-objdump -p "$com")" || fail "vorla.com is not a console program"
for program in "$exe" "$com"; do
    imports=$(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^\tDLL Name: //p' | tr '\n' ' ')
    [[ $imports == *Qt6Core.dll* && $imports != *Qt6Gui* && $imports != *Qt6Widgets* ]] \
        || fail "$(basename "$program") imports $imports"
done
module_headers=$(x86_64-w64-mingw32-objdump -p "$module")
grep -q 'DLL Name: Qt6Widgets.dll' <<<"$module_headers" || fail "the module does not import Qt6Widgets.dll"
exported=$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$module_headers" | sed -n 's/^\t\[ *[0-9]*\] //p' | tr '\n' ' ')
[ "$exported" = "vorla_gui_main " ] || fail "the module exports '$exported'"
# The version strings are UTF-16, each name followed by its value.
strings=$(strings -el "$exe")
value() { grep -A1 -x "$1" <<<"$strings" | sed -n 2p; }
[ "$(value ProductName)" = Vorla ] || fail "ProductName is '$(value ProductName)'"
[ "$(value ProductVersion)" = "$version" ] || fail "ProductVersion is '$(value ProductVersion)'"
[ "$(value FileVersion)" = "$version" ] || fail "FileVersion is '$(value FileVersion)'"
[ -n "$(value FileDescription)" ] || fail "no FileDescription"

# ICONDIR: reserved, type 1, count; then 16-byte entries whose first byte is the width (0 = 256).
read -r -a header < <(od -An -tu2 -N6 "$ico")
[ "${header[*]}" = "0 1 4" ] || fail "icon header is '${header[*]}'"
widths=$(for i in 0 1 2 3; do od -An -tu1 -j $((6 + 16 * i)) -N1 "$ico"; done | tr -s ' \n' ' ')
[ "$widths" = " 16 32 48 0 " ] || fail "icon widths are '$widths'"
echo "PASS: GUI program and its console twin, version $version, icon of 16, 32, 48 and 256 px, a module that exports one function"
