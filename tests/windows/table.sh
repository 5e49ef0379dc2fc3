#!/usr/bin/env bash
# The volume table of vorla.exe under Wine: the files written from the command line
# with no window, --help and a refusal on the shell's own output, and the window
# opened by --table.
# usage: table.sh QT_PREFIX WINEPREFIX VORLA.EXE
set -euo pipefail
. "$(dirname "$0")/session.sh"
qt_prefix="$1" wine_prefix="$2" vorla="$3"
run() { "$here/../../scripts/windows/wine-run.sh" "$qt_prefix" "$wine_prefix" "$vorla" "$@"; }

wine_session "$wine_prefix"
export WINEDEBUG=-all
out="$xsession_dir/out"
mkdir -p "$out"
windows_path() { winepath -w "$1" 2>/dev/null; }

run --table --length 200 --radius 50 --csv "$(windows_path "$out")\\tabel.csv" || fail "--csv exited with $?"
[ "$(wc -l <"$out/tabel.csv")" = 102 ] || fail "$(wc -l <"$out/tabel.csv") lines in the CSV, not 102"
grep -qx $'75,1705.5,81.43,388.9\r' "$out/tabel.csv" || fail "no row 75,1705.5,81.43,388.9: $(sed -n 77p "$out/tabel.csv")"

run --table --length 300 --radius 60 --ends din-28011 --step 0.5 --pdf "$(windows_path "$out")\\tabel.pdf" \
    || fail "--pdf exited with $?"
pages=$(pdfinfo "$out/tabel.pdf" | sed -n 's/^Pages: *//p')
[ "$pages" -ge 2 ] || fail "the PDF has $pages pages"
pdftotext -layout "$out/tabel.pdf" "$out/tabel.txt"
grep -q "Halaman $pages dari $pages" "$out/tabel.txt" || fail "no 'Halaman $pages dari $pages' in the PDF"
grep -q '60.0 *1867.5' "$out/tabel.txt" || fail "no row 60.0 ... 1867.5 in the PDF"

help=$(run --help) || fail "--help exited with $?"
grep -q -- '--every-litres' <<<"$help" || fail "--help does not list --every-litres"
status=0
refusal=$(run --table --length 200 --radius -1 --csv "$(windows_path "$out")\\bad.csv" 2>&1 >/dev/null) || status=$?
[ "$status" = 2 ] || fail "a negative radius exited with $status, not 2"
[ -n "$refusal" ] && [ ! -e "$out/bad.csv" ] || fail "a negative radius: '$refusal', file left: $(ls "$out")"

start_program "$here/../../scripts/windows/wine-run.sh" "$qt_prefix" "$wine_prefix" "$vorla" --table
window=$(wait_window "Tabel Volume Tangki") || fail "no table window"
kill -0 "$program_pid" || fail "vorla.exe --table exited"
echo "PASS: CSV and a $pages-page PDF written under Wine, --help and a refusal printed, the table window opened"
