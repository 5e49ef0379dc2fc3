#!/usr/bin/env bash
# The installer as a user meets it, in a fresh Wine prefix: a silent install, the program
# started from where its Start-menu shortcut points and checked on a calculation, the
# "Apps and features" entry, then a silent uninstall that must leave nothing behind.
# No Qt or MinGW folder is on Wine's path, so the installed folder must hold every DLL.
# usage: installer.sh SETUP.EXE VERSION
set -euo pipefail
. "$(dirname "$0")/session.sh"
. "$here/../../scripts/windows/wine-env.sh"
setup="$1" version="$2"

export WINEDEBUG=-all
export WINEQT_QPA_PLATFORM=windows:fontengine=freetype # see wine-env.sh
prefix="$xsession_dir/wineprefix"
wine_session "$prefix"
vorla_wine_prefix "$prefix"

key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vorla'
install_dir="$prefix/drive_c/Program Files/Vorla"
shortcut="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Vorla.lnk"
registry_value() { # NAME: the value in the uninstall entry, or nothing
    wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z]* *//p"
}

wine "$setup" /S
wineserver --wait
[ -f "$install_dir/vorla.exe" ] || fail "no vorla.exe in Program Files\\Vorla"
[ -f "$shortcut" ] || fail "no Start-menu shortcut"

# The shortcut's target as Windows reads it: the local path in its link information.
target=$(strings "$shortcut" | grep -i -m1 '^[A-Z]:\\.*\\vorla\.exe$') || fail "the shortcut names no vorla.exe"
[ "$target" = 'C:\Program Files\Vorla\vorla.exe' ] || fail "the shortcut points to $target"

[ "$(registry_value DisplayName)" = Vorla ] || fail "DisplayName is '$(registry_value DisplayName)'"
[ "$(registry_value DisplayVersion)" = "$version" ] || fail "DisplayVersion is '$(registry_value DisplayVersion)'"
[ "$(registry_value Publisher)" = Vorla ] || fail "Publisher is '$(registry_value Publisher)'"
[ "$(registry_value DisplayIcon)" = "$target,0" ] || fail "DisplayIcon is '$(registry_value DisplayIcon)'"
uninstaller=$(registry_value UninstallString)
[ "$uninstaller" = '"C:\Program Files\Vorla\uninstall.exe"' ] || fail "UninstallString is '$uninstaller'"

start_program wine "$target"
wait_main_window
hitung
expect_volume 1264.2 "the installed program"
kill "$program_pid" && wait "$program_pid" 2>/dev/null || true
wineserver --wait

wine 'C:\Program Files\Vorla\uninstall.exe' /S
wineserver --wait # the uninstaller runs on from a copy of itself
[ ! -e "$install_dir" ] || fail "left behind: $(cd "$install_dir" && find . -mindepth 1 | tr '\n' ' ')"
[ ! -e "$shortcut" ] || fail "the shortcut is left"
wine reg query "$key" >/dev/null 2>&1 && fail "the Apps and features entry is left"
echo "PASS: installed, ran and uninstalled cleanly"
