#!/usr/bin/env bash
# The stock book's verbs through the real program, with no display, in en_US and
# id_ID: sales, a delivery checked against its note with its CSV and receipt, a note
# split across tanks, a day's close and its correction, the month's book as CSV and
# PDF, the empty month; and what they refuse, with one line and exit status 2 (1 for
# a register or a file that cannot be used). Tanks, their official tables and the
# readings come from the register's own verbs.
# usage: stockbook.sh VORLA
set -uo pipefail
. "$(dirname "$0")/xsession.sh"
vorla=$1
dir=$xsession_dir
cd "$dir" || exit 1
out=$dir/out err=$dir/err
# The site's clock, which a new register takes from the system.
export TZ=Asia/Jakarta

# run ARGS...: the program on the register $db, in the locale $locale; sets status.
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL="$locale" "$vorla" "$@" --database "$db" >"$out" 2>"$err"
    status=$?
}
succeeds() { # what
    [ "$status" = 0 ] || fail "$1: exit status $status: $(cat "$err")"
    [ ! -s "$err" ] || fail "$1: it wrote to standard error: $(cat "$err")"
}
one_line() { # what expected-status words...
    local what=$1 expected=$2 word
    shift 2
    [ "$status" = "$expected" ] || fail "$what: exit status $status, not $expected: $(cat "$err") $(cat "$out")"
    [ ! -s "$out" ] || fail "$what: it wrote to standard output: $(cat "$out")"
    [ "$(wc -l <"$err")" = 1 ] || fail "$what: not one line on standard error: $(cat "$err")"
    grep -q '^vorla: ' "$err" || fail "$what: the line does not start with the program's name"
    for word in "$@"; do
        grep -qF -- "$word" "$err" || fail "$what: the line does not say '$word': $(cat "$err")"
    done
}
says() { # file words...: the file holds each of the words
    local file=$1 word
    shift
    for word in "$@"; do
        grep -qF -- "$word" "$file" || fail "$file does not say '$word': $(cat "$file")"
    done
}
seed() { # what ARGS...: the register's own verb, which must succeed
    local what=$1
    shift
    run "$@"
    succeeds "$locale: $what"
}
csv_row() { # file date: the CSV's row for that day, without its line end
    grep "^$2[,;]" "$1" | tr -d '\r'
}
uuid='^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$'
tomorrow=$(date -d tomorrow +%F)
# The tanks' official table: 100 L a centimetre, so that a dip of 17.1 cm is 1,710 L.
printf '0;0\n200;20000\n' >official.csv

need_locale id_ID.UTF-8
for locale in en_US.UTF-8 id_ID.UTF-8; do
    need_locale "$locale"
    db=$dir/register-${locale%%.*}.db
    if [ "$locale" = id_ID.UTF-8 ]; then s=';' d=','; else s=',' d='.'; fi
    for tank in T1 T2 T3 T4; do
        seed "tank $tank" tank add "$tank" --length 600 --radius 100 --density 835 --name "Tangki $tank" --product Solar
        seed "the official table of $tank" tank official "$tank" official.csv --certificate UJI-1 --office Metrologi
    done

    # The reference day: 1,710 L + a 500 L note - 162 L sold, closing at 2,054 L.
    seed "the reading before the reference day" read T1 --dip 18 --at "2026-05-31 20:00"
    run sales T1 --litres 38 --date 2026-06-01
    succeeds "$locale: sales"
    grep -qE "$uuid" "$out" && [ "$(wc -l <"$out")" = 1 ] || fail "$locale: sales did not print one id: $(cat "$out")"
    first_sale=$(cat "$out")
    seed "the closing reading of 2026-06-01" read T1 --dip 17.1 --at "2026-06-01 20:00"
    run deliver T1 --before dip=17 --after dip=21.95 --note-litres 500 --note-number SJ-0602 --at "2026-06-02 10:00"
    succeeds "$locale: the reference day's delivery"
    says "$out" "Diterima 495.0 L, nota 500.0 L (liter teramati): selisih -5.0 L (-1.00 %), di luar batas toleransi 0.5 % (2.5 L)."
    run sales T1 --litres 182 --pump-test 20 --date 2026-06-02
    succeeds "$locale: sales with a pump test"
    seed "the reference day's closing reading" read T1 --dip 20.54 --at "2026-06-02 20:00"
    run book T1 --month 2026-06 --csv book.csv
    succeeds "$locale: the book as CSV"
    [ ! -s "$out" ] || fail "$locale: the book's CSV said something: $(cat "$out")"
    expected="2026-06-02${s}1710${d}0${s}500${d}0${s}162${d}0${s}20${d}0${s}2048${d}0${s}2054${d}0${s}6${d}0${s}-46${d}0${s}-23${d}00${s}${s}\"liter teramati\""
    [ "$(csv_row book.csv 2026-06-02)" = "$expected" ] || fail "$locale: the reference day's row: $(csv_row book.csv 2026-06-02)"
    [ "$(($(wc -l <book.csv) - 1))" = 30 ] || fail "$locale: the book has $(($(wc -l <book.csv) - 1)) rows, not 30"
    head -n1 book.csv | grep -q "^Tanggal${s}Stok awal (L)${s}Penerimaan (L)${s}Penjualan (L)${s}Tera pompa (L)${s}Stok buku (L)${s}Stok akhir (L)${s}Selisih (L)${s}Selisih kumulatif (L)${s}Selisih kumulatif (% penjualan)${s}Air (L)${s}Basis" \
        || fail "$locale: the book's header: $(head -n1 book.csv)"

    # A day closes once; then only a correction changes it, and the book shows it.
    run close T1 --date 2026-06-01
    succeeds "$locale: close"
    says "$out" "Hari 2026-06-01 tangki T1 ditutup, dalam liter teramati."
    run close T1 --date 2026-06-01
    one_line "$locale: a day closed twice" 2 "2026-06-01" "sudah ditutup"
    run sales T1 --litres 5 --date 2026-06-01
    one_line "$locale: sales in a closed day" 2 "sudah ditutup" "koreksi"
    run sales T1 --litres 40 --replaces "$first_sale" --date 2026-06-02 --reason "salah tulis"
    one_line "$locale: a correction in another day" 2 "2026-06-01"
    run sales T1 --litres 40 --replaces "$first_sale" --reason "salah tulis shift pagi" --by sari
    succeeds "$locale: a correction in a closed day"
    run book T1 --month 2026-06 --csv book.csv
    succeeds "$locale: the corrected book"
    csv_row book.csv 2026-06-01 | grep -q "^2026-06-01${s}1800${d}0${s}0${d}0${s}40${d}0${s}" || fail "$locale: the corrected day: $(csv_row book.csv 2026-06-01)"
    csv_row book.csv 2026-06-02 | grep -qF "${s}6${d}0${s}-44${d}0${s}" || fail "$locale: the day after the correction: $(csv_row book.csv 2026-06-02)"
    run book T1 --month 2026-06 --pdf book.pdf
    succeeds "$locale: the book as PDF"
    pdftotext -layout book.pdf book.txt || fail "$locale: the book's PDF cannot be read"
    [ "$(pdfinfo book.pdf | sed -n 's/^Page size: *//p')" = "842 x 595 pts (A4)" ] || fail "$locale: the book is not on A4 landscape"
    pages=$(pdfinfo book.pdf | sed -n 's/^Pages: *//p')
    says book.txt "Buku Stok Harian" "Basis: liter teramati" "Halaman 1 dari $pages" "Halaman $pages dari $pages" \
        "salah tulis shift pagi" "Oleh sari" "bukan metode SIR" "SJ-0602" "di luar batas"
    grep -qE "^ +2 +1710${d}0 +500${d}0 +162${d}0 +20${d}0 +2048${d}0 +2054${d}0 +6${d}0 +-44${d}0" book.txt \
        || fail "$locale: the PDF's row of the reference day: $(grep -E '^ +2 ' book.txt)"

    # The reference drop into T2, its CSV and its receipt.
    run deliver T2 --before dip=31.2 --after dip=110.6 --sold-during 45 --note-litres 8000 --note-number SJ-77 \
        --supplier "PT Minyak Jaya" --temperature-before 29 --temperature-after 27.5 --at "2026-06-05 09:30" \
        --csv delivery.csv --pdf receipt.pdf
    succeeds "$locale: the reference drop"
    delivery=$(sed -n 1p "$out")
    [[ $delivery =~ $uuid ]] || fail "$locale: deliver printed no id first: $(cat "$out")"
    says "$out" "Diterima 7985.0 L, nota 8000.0 L (liter teramati): selisih -15.0 L (-0.19 %), dalam batas toleransi 0.5 % (40.0 L)."
    [ "$(sed -n 1p delivery.csv | tr -d '\r')" = "ID${s}Waktu${s}Tangki${s}Sebelum (L)${s}Sesudah (L)${s}Terjual selama pembongkaran (L)${s}Diterima (L)${s}Nota (L)${s}Selisih (L)${s}Selisih (%)${s}Dalam toleransi" ] \
        || fail "$locale: the delivery CSV's header: $(sed -n 1p delivery.csv)"
    [ "$(sed -n 2p delivery.csv | tr -d '\r')" = "$delivery${s}2026-06-05 09:30${s}\"T2\"${s}3120${d}0${s}11060${d}0${s}45${d}0${s}7985${d}0${s}8000${d}0${s}-15${d}0${s}-0${d}19${s}1" ] \
        || fail "$locale: the delivery CSV's row: $(sed -n 2p delivery.csv)"
    pdftotext -layout receipt.pdf receipt.txt || fail "$locale: the receipt cannot be read"
    [ "$(pdfinfo receipt.pdf | sed -n 's/^Pages: *//p')" = 1 ] || fail "$locale: the receipt is not one page"
    says receipt.txt "Berita Acara Penerimaan" "Tangki T2" "SJ-77" "PT Minyak Jaya" "7985${d}0 L" "DALAM BATAS" "Sopir" "Penerima"
    grep -qE "Tinggi cairan \(cm\) +31${d}2 +110${d}6" receipt.txt || fail "$locale: the receipt's heights"
    grep -qE "Suhu \(°C\) +29${d}0 +27${d}5" receipt.txt || fail "$locale: the receipt's temperatures"

    # The note's second part, into T3: the note is checked as a whole too.
    run deliver T3 --before dip=10 --after dip=50 --note-litres 4000 --note-number SJ-77 --at "2026-06-05 10:30" --pdf split.pdf
    succeeds "$locale: the note's second part"
    says "$out" "Nota SJ-77 seluruhnya (T2, T3): diterima 11985.0 L, nota 12000.0 L (liter teramati): selisih -15.0 L (-0.12 %), dalam batas toleransi 0.5 % (60.0 L)."
    grep -qF "Surat jalan SJ-77 seluruhnya" <<<"$(pdftotext split.pdf - | tr '\n' ' ')" || fail "$locale: the split note's receipt"

    # A month at 15 °C keeps its basis once a day is closed.
    seed "a reading with its temperature" read T4 --dip 50 --at "2026-06-01 20:00" --temperature 30
    seed "a reading without one" read T4 --dip 48 --at "2026-06-02 20:00"
    run close T4 --date 2026-06-01
    succeeds "$locale: close at 15 °C"
    says "$out" "dalam liter pada 15 °C (ASTM D1250-80 Tabel 54B)"
    run close T4 --date 2026-06-02
    one_line "$locale: a closing reading without a temperature" 2 "2026-06-02" "tanpa suhu" "liter pada 15 °C"
    run close T4 --date 2026-06-03
    one_line "$locale: a day closed past an open one" 2 "2026-06-02" "belum ditutup"

    # The empty month says so.
    run book T1 --month 2026-08 --csv empty.csv
    [ "$status" = 0 ] || fail "$locale: the empty month: exit status $status"
    says "$out" "Belum ada pembacaan pada bulan ini: buku stok kosong."
    [ "$(wc -l <empty.csv)" = 1 ] || fail "$locale: the empty month's CSV has rows"
    run book T1 --month 2026-08 --pdf empty.pdf
    grep -qF "Belum ada pembacaan pada bulan ini" <<<"$(pdftotext empty.pdf -)" || fail "$locale: the empty month's PDF"

    # What the verbs refuse: one line and exit status 2.
    # name | arguments | words of the line
    bad=(
        "sales that are no number|sales T1 --litres abc|--litres|bukan angka"
        "sales with a decimal comma|sales T1 --litres 12,5|--litres|titik desimal"
        "negative sales|sales T1 --litres -5|--litres|negatif"
        "a negative pump test|sales T1 --litres 5 --pump-test -1|--pump-test|negatif"
        "sales above the capacity and the day's deliveries|sales T1 --litres 25001 --date 2026-06-05|melebihi kapasitas|20000.0 L"
        "a pump test above the metered litres|sales T1 --litres 5 --pump-test 10|Tera pompa"
        "sales in the future|sales T1 --litres 5 --date $tomorrow|masa depan"
        "sales without litres|sales T1|--litres"
        "a correction without a reason|sales T1 --litres 5 --replaces $first_sale|--reason"
        "a date that is no date|sales T1 --litres 5 --date 2026-02-30|--date|YYYY-MM-DD"
        "an after-reading below the before-reading|deliver T2 --before dip=110.6 --after dip=31.2 --note-litres 8000 --at 2026-06-06 09:00|3120.0 L|11060.0 L"
        "a delivery in the future|deliver T2 --before dip=10 --after dip=20 --note-litres 1000 --at $tomorrow 09:00|masa depan"
        "a delivery into a closed day|deliver T1 --before dip=10 --after dip=20 --note-litres 1000 --at 2026-06-01 09:00|sudah ditutup"
        "a reading of no kind|deliver T2 --before stick=10 --after dip=20 --note-litres 1000|--before|dip, ullage atau distance"
        "a reading outside the official table|deliver T2 --before dip=10 --after dip=250 --note-litres 1000 --at 2026-06-06 09:00|--after"
        "a delivery without its note|deliver T2 --before dip=10 --after dip=20|--note-litres"
        "a close in the future|close T1 --date $tomorrow|masa depan"
        "a month that is none|book T1 --month 2026-13 --csv x.csv|--month"
        "a book with neither file|book T1 --month 2026-06|--csv|--pdf"
        "an unknown tank|sales T9 --litres 5|T9|tidak ada"
    )
    for entry in "${bad[@]}"; do
        IFS='|' read -r name arguments words1 words2 <<<"$entry"
        # The time of --at is one argument with its space.
        if [[ $arguments == *"--at "* ]]; then
            at=${arguments##*--at }
            arguments=${arguments% --at *}
            # shellcheck disable=SC2086
            run $arguments --at "$at"
        else
            # shellcheck disable=SC2086
            run $arguments
        fi
        one_line "$locale: $name" 2 ${words1:+"$words1"} ${words2:+"$words2"}
    done

    # A control character of a note number is shown as U+FFFD, as the register's verbs
    # show a name; a delivery above the safe fill is recorded with a warning on standard error.
    hostile=$'SJ-\e]0;x\aEVIL'
    seed "a tank without an official table" tank add T5 --length 600 --radius 100
    run deliver T3 --before dip=50 --after dip=100 --note-litres 5000 --note-number "$hostile" --at "2026-06-08 09:00"
    succeeds "$locale: a note number with escapes"
    run deliver T5 --before dip=50 --after dip=199 --note-litres 15000 --note-number "$hostile" --at "2026-06-08 10:00"
    [ "$status" = 0 ] || fail "$locale: a delivery above the safe fill: exit status $status: $(cat "$err")"
    says "$out" "Nota SJ-�]0;x�EVIL seluruhnya (T3, T5): diterima"
    ! grep -q $'[\e\a]' "$out" || fail "$locale: a note number's escapes reach the terminal: $(cat -v "$out")"
    [ "$(wc -l <"$err")" = 1 ] && grep -qx 'vorla: peringatan: sesudah pembongkaran tangki terisi di atas batas isi aman (95 %).' "$err" \
        || fail "$locale: the warning above the safe fill: $(cat "$err")"

    # A register or a file that cannot be used: one line and exit status 1. What records
    # in a register's tanks makes no register where there is none.
    for arguments in "book T1 --month 2026-06 --csv x.csv" "sales T1 --litres 5" "close T1 --date 2026-06-01" \
                     "deliver T1 --before dip=10 --after dip=20 --note-litres 1000"; do
        # shellcheck disable=SC2086 # the arguments are words
        locale=$locale db=$dir/none.db run $arguments
        one_line "$locale: $arguments on a register that is not there" 1 "none.db" "belum ada"
        [ ! -e "$dir/none.db" ] || fail "$locale: $arguments made a register"
    done
    run deliver T2 --before dip=10 --after dip=20 --note-litres 1000 --at "2026-06-07 09:00" --csv "$dir/no/such/folder.csv"
    [ "$status" = 1 ] || fail "$locale: a delivery CSV that cannot be written: exit status $status"
    grep -qE "penerimaan sudah dicatat dengan ID [0-9a-f-]{36}" "$err" || fail "$locale: the failed CSV does not say the delivery was recorded: $(cat "$err")"
done
echo "stock book verbs: all passed"
