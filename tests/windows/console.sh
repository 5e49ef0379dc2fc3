#!/usr/bin/env bash
# vorla.com, the console's twin of vorla.exe, as cmd runs it: "vorla" in the program's
# folder, which holds both, runs it; its lines appear in the console's output, in
# their order among cmd's own, and %ERRORLEVEL% is its exit status: a CSV written,
# --help, a refusal and a file that cannot be written, and the register's commands. A
# batch file stands for the prompt, since cmd expands %ERRORLEVEL% line by line there.
# usage: console.sh QT_PREFIX WINEPREFIX PROGRAM-FOLDER
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../../scripts/windows/wine-env.sh"
qt_prefix="$1" prefix="$2" folder="$3"
vorla_wine_env "$qt_prefix"
mkdir -p "$(dirname "$prefix")"
{
    flock 9
    vorla_wine_prefix "$prefix"
} 9>"$prefix.lock"
out=$(mktemp -d)
trap 'WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true; rm -rf "$out"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
[ -f "$folder/vorla.com" ] && [ -f "$folder/vorla.exe" ] || fail "no vorla.com beside vorla.exe in $folder"
win() { vorla_windows_path "$1"; }

# in_console LINES...: the batch file of those lines, run by cmd in the program's folder;
# what the console showed, without carriage returns. cmd's own status is the last
# command's, which the lines show themselves.
in_console() {
    printf '%s\r\n' '@echo off' "$@" >"$out/lines.bat"
    (cd "$folder" && { wine cmd /d /c "$(win "$out/lines.bat")" 2>&1 || true; } | tr -d '\r')
}

shown=$(in_console "echo before" \
    "vorla --table --length 200 --radius 50 --csv $(win "$out")\\tabel.csv" "echo status=%ERRORLEVEL%" \
    "vorla --help" "echo status=%ERRORLEVEL%" \
    "vorla --table --length 246,5 --radius 50 --csv $(win "$out")\\bad.csv" "echo status=%ERRORLEVEL%" \
    "vorla --table --length 200 --radius 50 --csv $(win "$out")\\missing\\tabel.csv" "echo status=%ERRORLEVEL%")
statuses=$(grep -o '^status=[0-9]*' <<<"$shown" | tr '\n' ' ')
[ "$statuses" = "status=0 status=0 status=2 status=1 " ] || fail "the exit statuses are '$statuses': $shown"
grep -qx $'75,1705.5,81.43,388.9' <(tr -d '\r' <"$out/tabel.csv") || fail "the CSV has no row 75,1705.5,81.43,388.9"
[ ! -e "$out/bad.csv" ] || fail "a refused run wrote a file"
# The lines in the order they were said: each command's own before its status.
order=$(grep -nE '^(before|Pemakaian: vorla|vorla: --length "246,5".*--length 246.5|vorla: berkas .*tidak dapat ditulis: folder .* tidak ada|status=)' <<<"$shown" \
    | cut -d: -f2- | sed -E 's/^(Pemakaian|vorla: --length|vorla: berkas).*/\1/' | tr '\n' '|')
[ "$order" = "before|status=0|Pemakaian|status=0|vorla: --length|status=2|vorla: berkas|status=1|" ] \
    || fail "the console's lines are out of order: $order"
# The register's commands as cmd runs them: a tank added (0), a decimal comma (2), a tank
# that is not there (2) and a register that is not there (1).
register="$(win "$out")\\register.db"
shown=$(in_console "vorla tank add T1 --length 300 --radius 100 --database $register" "echo status=%ERRORLEVEL%" \
    "vorla read T1 --dip 141,5 --database $register" "echo status=%ERRORLEVEL%" \
    "vorla read T9 --dip 100 --database $register" "echo status=%ERRORLEVEL%" \
    "vorla read T1 --dip 100 --database $(win "$out")\\none.db" "echo status=%ERRORLEVEL%")
statuses=$(grep -o '^status=[0-9]*' <<<"$shown" | tr '\n' ' ')
[ "$statuses" = "status=0 status=2 status=2 status=1 " ] || fail "the register's exit statuses are '$statuses': $shown"
grep -q '^vorla: Tangki T9 tidak ada di lokasi utama\.$' <<<"$shown" || fail "no line for the tank not there: $shown"
grep -q '^vorla: Register .*none\.db belum ada\.$' <<<"$shown" || fail "no line for the register not there: $shown"
[ ! -e "$out/none.db" ] || fail "a command made the register that was not there"
echo "PASS: vorla.com in cmd: a CSV (0), --help (0), a decimal comma (2) and a missing folder (1), each line in its place; the register's commands (0, 2, 2, 1)"
