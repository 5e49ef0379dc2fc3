#!/usr/bin/env bash
# The installer as a user meets it, in a fresh Wine prefix: a silent install, the program
# started from where its Start-menu shortcut points and checked on a calculation, the
# volume table's and the tank register's shortcuts, the console twin writing a PDF
# through the module of windows, a reading recorded in a register through its SQLite
# driver, the "Apps and features" entry, then a silent uninstall that must leave
# nothing behind.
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
table_shortcut="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tabel Volume Tangki.lnk"
tanks_shortcut="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Daftar Tangki.lnk"
registry_value() { # NAME: the value in the uninstall entry, or nothing
    wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z]* *//p"
}

wine "$setup" /S
wineserver --wait
for file in vorla.exe vorla.com vorla-gui.dll sqldrivers/qsqlite.dll Qt6Sql.dll; do
    [ -f "$install_dir/$file" ] || fail "no $file in Program Files\\Vorla"
done
[ -f "$shortcut" ] || fail "no Start-menu shortcut"

# The shortcut's target as Windows reads it: the local path in its link information.
target=$(strings "$shortcut" | grep -i -m1 '^[A-Z]:\\.*\\vorla\.exe$') || fail "the shortcut names no vorla.exe"
[ "$target" = 'C:\Program Files\Vorla\vorla.exe' ] || fail "the shortcut points to $target"
# The volume table's and the register's shortcuts start the same program with --table and
# --tanks, which only each passes; a shortcut's arguments are among its UTF-16 strings.
# window_shortcut LINK ARGUMENT WHAT
window_shortcut() {
    local link=$1 argument=$2 what=$3 linked strings_of
    [ -f "$link" ] || fail "no Start-menu shortcut to $what"
    linked=$(strings "$link" | grep -i -m1 '^[A-Z]:\\.*\\vorla\.exe$') || fail "the shortcut to $what names no vorla.exe"
    [ "$linked" = "$target" ] || fail "the shortcut to $what points to $linked"
    strings_of=$(strings -el "$link")
    grep -qx -- "$argument" <<<"$strings_of" \
        || fail "the shortcut to $what does not pass $argument: $(tr '\n' ' ' <<<"$strings_of")"
}
window_shortcut "$table_shortcut" --table "the volume table"
window_shortcut "$tanks_shortcut" --tanks "Daftar Tangki"
[[ $(strings -el "$shortcut") != *--table* && $(strings -el "$shortcut") != *--tanks* ]] \
    || fail "the calculator's shortcut passes a window's option"
[[ $(strings -el "$table_shortcut") != *--tanks* ]] || fail "the volume table's shortcut passes --tanks"

[ "$(registry_value DisplayName)" = Vorla ] || fail "DisplayName is '$(registry_value DisplayName)'"
[ "$(registry_value DisplayVersion)" = "$version" ] || fail "DisplayVersion is '$(registry_value DisplayVersion)'"
[ "$(registry_value Publisher)" = Vorla ] || fail "Publisher is '$(registry_value Publisher)'"
[ "$(registry_value DisplayIcon)" = "$target,0" ] || fail "DisplayIcon is '$(registry_value DisplayIcon)'"
uninstaller=$(registry_value UninstallString)
[ "$uninstaller" = '"C:\Program Files\Vorla\uninstall.exe"' ] || fail "UninstallString is '$uninstaller'"

# The console twin, run by cmd in the installed folder with no Qt on Wine's path, writes
# a PDF through the module of windows and the Qt DLLs installed beside it.
pdf="$xsession_dir/installed.pdf"
printf '@echo off\r\nvorla --table --length 200 --radius 50 --pdf %s\r\necho status=%%ERRORLEVEL%%\r\n' \
    "$(vorla_windows_path "$pdf")" >"$xsession_dir/pdf.bat"
shown=$(cd "$install_dir" && wine cmd /d /c "$(vorla_windows_path "$xsession_dir/pdf.bat")" 2>&1 | tr -d '\r')
grep -qx 'status=0' <<<"$shown" || fail "the installed vorla.com writing a PDF: $shown"
grep -q 'Tabel Volume Tangki' <<<"$(pdftotext "$pdf" -)" || fail "the installed program's PDF"

# The register through the installed console twin: a tank, a reading of it and the
# readings' CSV, through the SQLite driver (sqldrivers\qsqlite.dll) installed beside it.
register=$(vorla_windows_path "$xsession_dir/register.db")
readings="$xsession_dir/readings.csv"
printf '%s\r\n' '@echo off' \
    "vorla tank add T1 --length 300 --radius 100 --dip-plate 1.0 --density 845 --database $register" \
    'echo status=%ERRORLEVEL%' \
    "vorla read T1 --dip 141.0 --temperature 30 --database $register" 'echo status=%ERRORLEVEL%' \
    "vorla readings T1 --csv $(vorla_windows_path "$readings") --database $register" 'echo status=%ERRORLEVEL%' \
    >"$xsession_dir/register.bat"
shown=$(cd "$install_dir" && wine cmd /d /c "$(vorla_windows_path "$xsession_dir/register.bat")" 2>&1 | tr -d '\r')
[ "$(grep -o '^status=[0-9]*' <<<"$shown" | tr '\n' ' ')" = "status=0 status=0 status=0 " ] \
    || fail "the installed program's register: $shown"
grep -qx 'Tinggi cairan: 142.0 cm dari dasar tangki (bacaan tongkat 141.0 cm)' <<<"$shown" \
    || fail "the installed program's reading: $shown"
id=$(sed -n 's/^Bacaan dicatat: //p' <<<"$shown")
[ -n "$id" ] && tr -d '\r' <"$readings" | grep -q "^$id,[0-9: -]*,\"T1\",celup,141,142," \
    || fail "the installed program's readings CSV: $(cat "$readings")"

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
[ ! -e "$table_shortcut" ] || fail "the volume table's shortcut is left"
[ ! -e "$tanks_shortcut" ] || fail "the shortcut to Daftar Tangki is left"
wine reg query "$key" >/dev/null 2>&1 && fail "the Apps and features entry is left"
echo "PASS: installed, ran, recorded a reading and uninstalled cleanly"
