#!/usr/bin/env bash
# The stock book's verbs through vorla.com, as cmd runs them under Wine: sales, a
# delivery checked against its note with its CSV and receipt, a day's close and a
# second one refused, the month's book as CSV and PDF, and a refusal; each line in the
# console and its %ERRORLEVEL%. Tanks, their official tables and the readings come from
# the register's own verbs.
# usage: stockbook.sh QT_PREFIX WINEPREFIX PROGRAM-FOLDER
set -euo pipefail
. "$(dirname "$0")/session.sh"
. "$here/../../scripts/windows/wine-env.sh"
qt_prefix="$1" prefix="$2" folder="$3"
vorla_wine_env "$qt_prefix"
mkdir -p "$(dirname "$prefix")"
{
    flock 9
    vorla_wine_prefix "$prefix"
} 9>"$prefix.lock"
# The receipt and the book's PDF need Qt's GUI module, and Wine a display for it.
wine_session "$prefix"
out="$xsession_dir/out"
mkdir -p "$out"
win() { vorla_windows_path "$1"; }

# in_console LINES...: the batch file of those lines, run by cmd in the program's folder.
in_console() {
    printf '%s\r\n' '@echo off' "$@" >"$out/lines.bat"
    (cd "$folder" && { wine cmd /d /c "$(win "$out/lines.bat")" 2>&1 || true; } | tr -d '\r')
}

db=$(win "$out/register.db")
printf '0;0\r\n200;20000\r\n' >"$out/official.csv"
# seed ARGS...: a line of the register's own verbs, which says so when it fails (through
# "if errorlevel": Wine 8's cmd runs what follows || even after a success).
seed() { printf 'vorla %s --database %s >nul\r\nif errorlevel 1 echo seeding failed: %s' "$*" "$db" "$*"; }
shown=$(in_console \
    "$(seed tank add T1 --length 600 --radius 100 --density 835)" \
    "$(seed tank official T1 "$(win "$out/official.csv")")" \
    "$(seed tank add T2 --length 600 --radius 100 --density 835)" \
    "$(seed tank official T2 "$(win "$out/official.csv")")" \
    "$(seed read T1 --dip 18 --at \"2026-05-31 20:00\")" \
    "vorla sales T1 --database $db --litres 38 --date 2026-06-01" "echo status=%ERRORLEVEL%" \
    "$(seed read T1 --dip 17.1 --at \"2026-06-01 20:00\")" \
    "vorla deliver T1 --database $db --before dip=17 --after dip=21.95 --note-litres 500 --at \"2026-06-02 10:00\"" \
    "echo status=%ERRORLEVEL%" \
    "vorla sales T1 --database $db --litres 182 --pump-test 20 --date 2026-06-02" "echo status=%ERRORLEVEL%" \
    "$(seed read T1 --dip 20.54 --at \"2026-06-02 20:00\")" \
    "vorla close T1 --database $db --date 2026-06-01" "echo status=%ERRORLEVEL%" \
    "vorla close T1 --database $db --date 2026-06-01" "echo status=%ERRORLEVEL%" \
    "vorla book T1 --database $db --month 2026-06 --csv $(win "$out")\\book.csv" "echo status=%ERRORLEVEL%" \
    "vorla book T1 --database $db --month 2026-06 --pdf $(win "$out")\\book.pdf" "echo status=%ERRORLEVEL%" \
    "vorla deliver T2 --database $db --before dip=31.2 --after dip=110.6 --sold-during 45 --note-litres 8000 --at \"2026-06-05 09:30\" --csv $(win "$out")\\delivery.csv --pdf $(win "$out")\\receipt.pdf" \
    "echo status=%ERRORLEVEL%" \
    "vorla sales T1 --database $db --litres abc" "echo status=%ERRORLEVEL%")
! grep -F "seeding failed" <<<"$shown" || fail "the register's verbs did not fill the register: $shown"
statuses=$(grep -o '^status=[0-9]*' <<<"$shown" | tr '\n' ' ')
[ "$statuses" = "status=0 status=0 status=0 status=0 status=2 status=0 status=0 status=0 status=2 " ] \
    || fail "the exit statuses are '$statuses': $shown"
grep -qE '^[0-9a-f]{8}-[0-9a-f]{4}-' <<<"$shown" || fail "sales printed no id: $shown"
grep -qF "Diterima 495.0 L, nota 500.0 L (liter teramati): selisih -5.0 L (-1.00 %), di luar batas" <<<"$shown" \
    || fail "the reference day's delivery: $shown"
grep -qF "Hari 2026-06-01 tangki T1 ditutup" <<<"$shown" || fail "the close: $shown"
grep -qE '^vorla: Hari 2026-06-01 tangki T1 sudah ditutup' <<<"$shown" || fail "the second close: $shown"
grep -qF "Diterima 7985.0 L, nota 8000.0 L (liter teramati): selisih -15.0 L (-0.19 %), dalam batas toleransi 0.5 % (40.0 L)." \
    <<<"$shown" || fail "the reference drop: $shown"
grep -qE '^vorla: --litres "abc" bukan angka' <<<"$shown" || fail "the refusal: $shown"

row=$(grep '^2026-06-02,' "$out/book.csv" | tr -d '\r')
[ "$row" = '2026-06-02,1710.0,500.0,162.0,20.0,2048.0,2054.0,6.0,-46.0,-23.00,,"liter teramati"' ] \
    || fail "the book's row of the reference day: $row"
grep -qE ',"T2",3120\.0,11060\.0,45\.0,7985\.0,8000\.0,-15\.0,-0\.19,1' "$out/delivery.csv" \
    || fail "the delivery's CSV: $(cat "$out/delivery.csv")"
pdftotext -layout "$out/book.pdf" "$out/book.txt" || fail "the book's PDF cannot be read"
grep -q "Buku Stok Harian" "$out/book.txt" && grep -qE "Halaman 1 dari [0-9]" "$out/book.txt" \
    || fail "the book's PDF: $(head -20 "$out/book.txt")"
grep -qE "^ +2 +1710\.0 +500\.0 +162\.0 +20\.0 +2048\.0 +2054\.0 +6\.0 +-46\.0" "$out/book.txt" \
    || fail "the book's PDF has no row of the reference day"
grep -qF "Berita Acara Penerimaan" <<<"$(pdftotext "$out/receipt.pdf" -)" || fail "the receipt's PDF"
echo "PASS: vorla.com in cmd: sales, deliveries with their CSV and receipt, a close, the book as CSV and PDF, and the refusals"
