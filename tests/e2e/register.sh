#!/usr/bin/env bash
# The register's command line through the real program, in en_US and id_ID, on a real
# file: the site's settings as versions, tanks added, changed and retired, each kind of
# reading with its figures, the official table read at its rows and between them, the
# warnings of an official table that expires, corrections, times in the site's zone and
# its days, the CSVs and their columns, text typed by users as text, check and backup,
# and every refusal with its exit status and one line, writing nothing.
# usage: register.sh VORLA
set -uo pipefail
. "$(dirname "$0")/xsession.sh"
vorla=$1
dir=$xsession_dir
cd "$dir" || exit 1
out=$dir/out err=$dir/err

locale=$LC_ALL
db=
run() { # ARGS...: the program with no display in $locale; sets status
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL="$locale" "$vorla" "$@" >"$out" 2>"$err"
    status=$?
}
reg() { run "$@" --database "$db"; } # a verb of the register on this locale's file
quiet_success() { # what
    [ "$status" = 0 ] || fail "$1: exit status $status: $(cat "$err")"
    [ ! -s "$err" ] || fail "$1: it wrote to standard error: $(cat "$err")"
}
warned_success() { # what words...: exit 0, and each line on stderr a warning; the words among them
    local what=$1 word
    shift
    [ "$status" = 0 ] || fail "$what: exit status $status: $(cat "$err")"
    [ -s "$err" ] || fail "$what: no warning"
    ! grep -qv '^vorla: peringatan: ' "$err" || fail "$what: a line on stderr is no warning: $(cat "$err")"
    for word in "$@"; do
        grep -qF -- "$word" "$err" || fail "$what: the warning does not say '$word': $(cat "$err")"
    done
}
one_line() { # what expected-status words...
    local what=$1 expected=$2 word
    shift 2
    [ "$status" = "$expected" ] || fail "$what: exit status $status, not $expected: $(cat "$err")"
    [ ! -s "$out" ] || fail "$what: it wrote to standard output: $(cat "$out")"
    [ "$(wc -l <"$err")" = 1 ] || fail "$what: not one line on standard error: $(cat "$err")"
    grep -q '^vorla: ' "$err" || fail "$what: the line does not start with the program's name"
    for word in "$@"; do
        grep -qF -- "$word" "$err" || fail "$what: the line does not say '$word': $(cat "$err")"
    done
}
said() { # what text: the program printed a line with that text
    grep -qF -- "$2" "$out" || fail "$1: it does not print '$2': $(cat "$out")"
}
value() { # KEY: what the program printed after "KEY: " on its line
    sed -n "s/^$1: //p" "$out" | head -n1
}
litres() { # "Kotor": the litres on that line of the results, as written
    value "$1" | sed -E 's/^([-0-9.,]+) L.*/\1/'
}
hash() { sha256sum "$db" | cut -d' ' -f1; }

# The register's CSV cells: the separator and decimal sign of the locale; text in quotes
# holds no separator in these tests.
cell() { # FILE ROW COLUMN: a cell of the CSV (row 1 is the header), quotes kept
    awk -F"$sep" -v r="$2" -v c="$3" 'NR == r { gsub(/\r$/, ""); print $c }' "$1"
}
in_locale() { # 142.0 -> the locale's 142,0
    printf '%s' "${1//./$dec}"
}
number() { # the locale's 142,0 -> 142.0, for awk
    printf '%s' "${1//,/.}"
}
table_litres() { # HEIGHT: the volume table's litres of the 300 x 100 cm tank at that height
    awk -F"$sep" -v h="$(in_locale "$1")" '$1 == h { print $2 }' geometry.csv
}

yesterday=$(TZ=Asia/Jakarta date -d '-1 day' +%F)
before=$(TZ=Asia/Jakarta date -d '-2 day' +%F)
earlier=$(TZ=Asia/Jakarta date -d '-3 day' +%F)
tomorrow=$(TZ=Asia/Jakarta date -d '+1 day' +%F)
soon=$(TZ=Asia/Jakarta date -d '+10 day' +%F)
columns=(ID Waktu Tangki Jenis "Bacaan (cm)" "Tinggi (cm)" "Kotor (L)" "Air (L)" "Bersih (L)" "Suhu (°C)"
         "Densitas 15 °C (kg/m³)" VCF "Bersih 15 °C (L)" "Massa di udara (kg)" "Edisi koreksi" Oleh "Alasan koreksi")
list_columns=(Lokasi Kode Nama Produk "Kapasitas (L)" "Isi aman (%)" Pensiun "Bacaan terakhir" "Bersih (L)"
              "Bersih 15 °C (L)")
joined() { # SEPARATOR WORDS...
    local IFS=$1
    shift
    printf '%s' "$*"
}

for locale in en_US.UTF-8 id_ID.UTF-8; do
    need_locale "$locale"
    db=$dir/$locale.db
    if [ "$locale" = id_ID.UTF-8 ]; then dec=, sep=';'; else dec=. sep=,; fi
    run --table --length 300 --radius 100 --step 0.5 --csv geometry.csv
    quiet_success "$locale: the volume table of the tanks' geometry"

    # The site: each change of its settings a new version; the same settings none.
    reg site utama --time-zone Asia/Jakarta
    quiet_success "$locale: the site's zone"
    said "$locale: the site's zone" "Zona waktu: Asia/Jakarta"
    version=$(sed -n 's/^Lokasi utama .*(versi \([0-9]*\))\.$/\1/p' "$out")
    [ -n "$version" ] || fail "$locale: the site's version: $(cat "$out")"
    reg site utama --month-limit us --delivery-tolerance 0.3 --day-starts 06:30
    quiet_success "$locale: the book's settings"
    said "$locale: the book's settings" "Lokasi utama diubah (versi $((version + 1)))."
    said "$locale: the US rule" "(492$(in_locale .1) L)"
    said "$locale: the tolerance" "Toleransi penerimaan: 0$(in_locale .3) %"
    said "$locale: the closing hour" "Hari mulai pukul: 06:30"
    said "$locale: the zone kept" "Zona waktu: Asia/Jakarta"
    reg site utama --month-limit us
    quiet_success "$locale: the same settings again"
    said "$locale: the same settings again" "Lokasi utama tidak berubah (versi $((version + 1)))."
    reg site utama --month-limit-percent 0.5 --month-limit-litres 0 --day-starts 00:00
    quiet_success "$locale: the settings back"
    said "$locale: the settings back" "Batas susut bulanan: 0$(in_locale .5) % dari penjualan + 0 L"
    reg site gudang --correction 2004 --time-zone Asia/Makassar
    quiet_success "$locale: a new site"
    said "$locale: a new site" "Lokasi gudang dibuat (versi 1)."
    said "$locale: a new site's edition" "API MPMS 11.1-2004"

    # Tanks: a plate and a reference point, none, a roof sensor; one at the 2004 site.
    reg tank add T1 --length 300 --radius 100 --dip-plate 1.0 --reference-height 215.0 --density 845 \
        --name "Solar utama" --product Solar
    quiet_success "$locale: a tank with a plate"
    said "$locale: a tank with a plate" "Tangki T1 di lokasi utama ditambahkan (versi 1)."
    said "$locale: its capacity" "Kapasitas: $(table_litres 200.0) L"
    reg tank add T2 --length 300 --radius 100 --density 845 --name "Solar; cadangan"
    quiet_success "$locale: a tank without a plate"
    reg tank add T3 --length 300 --radius 100 --sensor-zero 210 --dead-zone 20 --density 845
    quiet_success "$locale: a tank with a roof sensor"
    reg tank add G1 --site gudang --length 300 --radius 100 --density 845
    quiet_success "$locale: a tank of the other site"

    # Each kind of reading gives its height, and the geometry's litres there.
    # name | tank | options | height
    kinds=(
        "a wet dip of 141.0 cm from a 1.0 cm plate|T1|--dip 141.0|142.0"
        "an ullage of 73.0 cm below a 215.0 cm reference|T1|--ullage 73.0|142.0"
        "a distance of 68.0 cm below a sensor zero of 210.0 cm|T3|--distance 68.0|142.0"
        "a wet dip without a plate|T2|--dip 142.0|142.0"
    )
    for entry in "${kinds[@]}"; do
        IFS='|' read -r name tank options height <<<"$entry"
        # shellcheck disable=SC2086 # the options are words
        reg read "$tank" $options
        quiet_success "$locale: $name"
        [ "$(value "Tinggi cairan" | cut -d' ' -f1)" = "$(in_locale "$height")" ] \
            || fail "$locale: $name: height $(value "Tinggi cairan")"
        [ "$(litres Kotor)" = "$(table_litres "$height")" ] || fail "$locale: $name: $(litres Kotor) L, not the table's $(table_litres "$height")"
        said "$locale: $name" "dari geometri tangki"
        [[ $(value "Bacaan dicatat") =~ ^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$ ]] \
            || fail "$locale: $name: no id: $(cat "$out")"
    done
    reg read T3 --distance 10.0
    one_line "$locale: a distance in the sensor's dead zone" 2 "10.0 cm" "zona mati"
    # The water cut is on the stick: 3.5 cm is 3.5 cm high without a plate, 4.5 cm with one.
    for entry in "T2|3.5" "T1|4.5"; do
        IFS='|' read -r tank height <<<"$entry"
        reg read "$tank" --dip 100.0 --water 3.5
        quiet_success "$locale: a water cut in $tank"
        [ "$(litres Air)" = "$(table_litres "$height")" ] || fail "$locale: $tank: water $(litres Air) L, not the table's $(table_litres "$height") at $height cm"
        awk -v g="$(number "$(litres Kotor)")" -v w="$(number "$(litres Air)")" -v n="$(number "$(litres Bersih)")" \
            'BEGIN { exit !((g - w - n) ^ 2 < 0.0001) }' || fail "$locale: $tank: net is not gross - water: $(cat "$out")"
    done
    # The correction to 15 °C, by the site's edition: the litres at 15 °C from the VCF as written.
    reg read T1 --dip 141.0 --temperature 30
    quiet_success "$locale: a reading with its temperature"
    said "$locale: the 1980 edition" "(ASTM D1250-80 Tabel 54B), suhu 30 °C, densitas 15 °C 845$(in_locale .0) kg/m³"
    vcf=$(value VCF | cut -d' ' -f1)
    [[ $vcf =~ ^0[.,][0-9]{4}$ ]] || fail "$locale: the 1980 VCF has not four decimals: $vcf"
    awk -v n="$(number "$(litres Bersih)")" -v f="$(number "$vcf")" -v n15="$(number "$(litres "Bersih 15 °C")")" \
        'BEGIN { x = int(n * f * 10 + 0.5) / 10; exit !((x - n15) ^ 2 < 0.0001) }' \
        || fail "$locale: the litres at 15 °C are not the net times the VCF: $(cat "$out")"
    mass=$(value Massa)
    [[ $mass =~ kg\ di\ udara,\ .*kg\ di\ vakum ]] || fail "$locale: the masses: $mass"
    reg read G1 --site gudang --dip 100 --temperature 30
    quiet_success "$locale: a reading of the 2004 site"
    [[ $(value VCF) =~ ^0[.,][0-9]{5}\ \(API\ MPMS\ 11.1-2004\) ]] || fail "$locale: the 2004 VCF: $(value VCF)"
    # A hydrometer's density at 35 °C is lighter than the same liquid's at 15 °C.
    reg read T1 --dip 100 --temperature 30 --density 827 --density-at 35
    quiet_success "$locale: a hydrometer's density"
    density15=$(value VCF | sed -E 's/.*densitas 15 °C ([0-9.,]+) kg.*/\1/')
    awk -v d="$(number "$density15")" 'BEGIN { exit !(d > 827 && d < 850) }' || fail "$locale: the hydrometer's 827 at 35 °C gives $density15 at 15 °C"
    reg read T1 --dip 100 --temperature 30 --density 830
    quiet_success "$locale: a density at 15 °C"
    said "$locale: --density alone is at 15 °C" "densitas 15 °C 830$(in_locale .0) kg/m³"
    reg read T1 --dip 195.0
    warned_success "$locale: above the safe fill" "di atas batas isi aman"
    said "$locale: above the safe fill is recorded" "Bacaan dicatat: "

    # read --csv: one header row and one row, the issue's columns in order; typed text quoted.
    reg read T1 --dip 141.0 --temperature 30 --by "=1+1" --csv one.csv
    quiet_success "$locale: a reading's CSV"
    id=$(value "Bacaan dicatat")
    [ "$(sed -n 1p one.csv | tr -d '\r')" = "$(joined "$sep" "${columns[@]}")" ] || fail "$locale: the reading's header: $(sed -n 1p one.csv)"
    [ "$(wc -l <one.csv)" = 2 ] || fail "$locale: the reading's CSV has $(wc -l <one.csv) lines"
    expected=("$id" "" '"T1"' celup 141 142 "$(litres Kotor)" "0$(in_locale .0)" "$(litres Bersih)" 30
              "845$(in_locale .0)" "$vcf" "$(litres "Bersih 15 °C")" "$(value Massa | sed -E 's/ kg di udara.*//')"
              "ASTM D1250-80" "\"'=1+1\"" "")
    for c in "${!expected[@]}"; do
        [ "$c" = 1 ] && continue # the time of now
        [ "$(cell one.csv 2 $((c + 1)))" = "${expected[c]}" ] \
            || fail "$locale: the reading's CSV: ${columns[c]} is '$(cell one.csv 2 $((c + 1)))', not '${expected[c]}'"
    done
    [[ $(cell one.csv 2 2) =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}\ [0-9]{2}:[0-9]{2}$ ]] || fail "$locale: the reading's time: $(cell one.csv 2 2)"

    # A correction: a new reading that names the one it replaces, says why, and stands at its time.
    reg read T1 --dip 141.5 --temperature 30 --replaces "$id" --reason "@salah baca"
    quiet_success "$locale: a correction"
    correction=$(value "Bacaan dicatat")
    said "$locale: a correction" "Mengganti bacaan $id: @salah baca"
    reg readings T1 --csv all.csv
    quiet_success "$locale: the readings' CSV"
    [ "$(sed -n 1p all.csv | tr -d '\r')" = "$(joined "$sep" "${columns[@]}" "Diganti oleh")" ] || fail "$locale: the readings' header"
    original=$(grep -n "^$id$sep" all.csv | cut -d: -f1)
    replacing=$(grep -n "^$correction$sep" all.csv | cut -d: -f1)
    [ -n "$original" ] && [ -n "$replacing" ] || fail "$locale: the readings' CSV lacks the reading or its correction"
    [ "$(cell all.csv "$original" 18)" = "$correction" ] || fail "$locale: the replaced reading does not name its correction"
    [ "$(cell all.csv "$replacing" 17)" = "\"'@salah baca\"" ] || fail "$locale: the correction's reason: $(cell all.csv "$replacing" 17)"
    [ "$(cell all.csv "$replacing" 2)" = "$(cell all.csv "$original" 2)" ] || fail "$locale: the correction stands at another time"
    [ -z "$(cell all.csv "$replacing" 18)" ] || fail "$locale: the correction shows as replaced"
    reg read T1 --dip 141.5 --replaces "$id" --reason "lagi"
    one_line "$locale: a second correction of the same reading" 2 "$correction"

    # Times in the site's zone; --from and --to are site days, the last one whole.
    for at in "$earlier 23:59" "$before 07:30" "$before 23:59"; do
        reg read T2 --dip 50 --at "$at"
        quiet_success "$locale: a reading at $at"
    done
    days() { # FROM TO: the times of T2's readings of those site days
        reg readings T2 --from "$1" --to "$2" --csv days.csv
        quiet_success "$locale: T2's readings of $1 to $2"
        awk -F"$sep" 'NR > 1 { print $2 }' days.csv | tr '\n' '|'
    }
    [ "$(days "$before" "$before")" = "$before 07:30|$before 23:59|" ] || fail "$locale: the day of midnight: $(days "$before" "$before")"
    reg site utama --day-starts 22:00
    quiet_success "$locale: a closing hour of 22:00"
    [ "$(days "$before" "$before")" = "$earlier 23:59|$before 07:30|" ] || fail "$locale: the day from 22:00: $(days "$before" "$before")"
    reg site utama --time-zone Asia/Jayapura --day-starts 00:00
    quiet_success "$locale: another zone"
    # 23:59 in Jakarta is 01:59 of the next day in Jayapura, and so outside the days asked for.
    [ "$(days "$earlier" "$before")" = "$before 01:59|$before 09:30|" ] \
        || fail "$locale: the same instants in the site's new zone: $(days "$earlier" "$before")"
    reg site utama --time-zone Asia/Jakarta
    quiet_success "$locale: the zone back"
    reg read T2 --dip 50 --at "$tomorrow 07:30"
    one_line "$locale: a reading in the future" 2 "masa depan"

    # The official table: refused whole for its first bad line, read at the stick from the plate.
    printf 'Bacaan (cm)%sLiter\n10%s500\n100%s5000\n143%s7000\n120%s9000\n' "$sep" "$sep" "$sep" "$sep" "$sep" >bad.csv
    printf 'Bacaan (cm)%sLiter\n10%s500\n100%s5000\n143%s7000\n199%s9400\n' "$sep" "$sep" "$sep" "$sep" "$sep" >tera.csv
    before_hash=$(hash)
    reg tank official T1 bad.csv --certificate 1/TERA
    one_line "$locale: an official table that falls" 2 "bad.csv" "baris 5" "tidak diimpor"
    [ "$(hash)" = "$before_hash" ] || fail "$locale: the refused official table changed the register"
    reg read T1 --dip 143.0
    quiet_success "$locale: no official table imported"
    said "$locale: no official table imported" "dari geometri tangki"
    reg tank official T1 tera.csv --certificate "123/TERA/2026" --office "UPT Metrologi" --issued 2026-01-05 --valid-until "$soon"
    warned_success "$locale: an official table that expires within 30 days" "$soon" "10 hari"
    said "$locale: the official table imported" "4 baris"
    said "$locale: the geometry against it" "Selisih terbesar geometri − tabel tera"
    reg read T1 --dip 143.0
    warned_success "$locale: a reading on an official table that expires soon" "berlaku sampai $soon"
    [ "$(litres Kotor)" = "7000$(in_locale .0)" ] || fail "$locale: a dip of 143.0 does not read the row for 143.0: $(litres Kotor)"
    said "$locale: the official table's litres" "dari tabel tera"
    reg read T1 --dip 121.5
    [ "$(litres Kotor)" = "6000$(in_locale .0)" ] || fail "$locale: half-way between 100 and 143 is not 6000 L: $(litres Kotor)"
    reg read T1 --dip 5.0
    one_line "$locale: a dip below the official table's rows" 2 "di luar tabel tera" "10.0" "199.0"
    printf '0%s0\n200%s9000\n' "$sep" "$sep" >old.csv
    reg tank official T2 old.csv --issued 2020-01-01 --valid-until 2021-01-01
    warned_success "$locale: an expired official table" "kedaluwarsa sejak 2021-01-01"
    reg read T2 --dip 100
    warned_success "$locale: a reading on an expired official table" "kedaluwarsa sejak 2021-01-01"
    [ "$(litres Kotor)" = "4500$(in_locale .0)" ] || fail "$locale: the expired table is not used: $(litres Kotor)"

    # A tank's change is a new version; what is not given stays. A retired tank takes no record.
    reg tank change T3 --safe-fill 90 --name "Sensor"
    quiet_success "$locale: a tank changed"
    said "$locale: a tank changed" "Tangki T3 di lokasi utama diubah (versi 2)."
    reg read T3 --distance 68.0
    quiet_success "$locale: the changed tank read"
    [ "$(litres Kotor)" = "$(table_litres 142.0)" ] || fail "$locale: the change lost the tank's geometry or sensor"
    said "$locale: the new safe fill" "ruang sampai isi aman (90 %)"
    reg tank change T3 --ends dished
    one_line "$locale: other ends without their depth" 2 "--head-depth"
    reg tank retire T3
    quiet_success "$locale: a tank retired"
    reg read T3 --distance 68.0
    one_line "$locale: a reading of a retired tank" 2 "T3" "dipensiunkan"
    reg tank change T3 --safe-fill 80
    one_line "$locale: a change of a retired tank" 2 "T3" "dipensiunkan"
    reg readings T3 --csv retired.csv
    quiet_success "$locale: a retired tank's readings"
    [ "$(wc -l <retired.csv)" = 3 ] || fail "$locale: a retired tank's readings: $(wc -l <retired.csv) lines"

    # Text that a user typed is stored and shown as that text.
    hostile="x'); DROP TABLE readings; --"
    reg readings T1 --csv all.csv
    readings_before=$(wc -l <all.csv)
    reg tank add "$hostile" --name "$hostile" --length 200 --radius 50
    quiet_success "$locale: a tank named as an SQL injection"
    reg read "$hostile" --dip 30
    quiet_success "$locale: a reading of that tank"
    # A name that would steer the terminal is shown with its controls as U+FFFD, and
    # kept as typed in the CSV.
    reg tank add E1 --name $'\e]0;owned\a\e[31mmerah' --length 100 --radius 40
    quiet_success "$locale: a tank named with escapes"
    ! grep -q $'\e' "$out" || fail "$locale: the tank's escapes reached the terminal"
    said "$locale: the escapes shown" "Nama: �]0;owned��[31mmerah"
    reg readings T1 --csv all.csv
    [ "$(wc -l <all.csv)" = "$readings_before" ] || fail "$locale: T1's readings after the hostile name: $(wc -l <all.csv)"

    # The tank list, printed and as CSV: the issue's columns first; retired and expiring marked.
    reg tank list
    quiet_success "$locale: the tank list"
    for name in T1 T2 T3 G1 "$hostile" "Solar utama" "Solar; cadangan" Sensor; do
        said "$locale: the tank list" "$name"
    done
    grep -E "^utama +T1 .*segera kedaluwarsa \($soon\)" "$out" >/dev/null || fail "$locale: T1 is not marked: $(cat "$out")"
    grep -E "^utama +T2 .*kedaluwarsa \(2021-01-01\)" "$out" >/dev/null || fail "$locale: T2 is not marked"
    grep -E "^utama +T3 .* pensiun$" "$out" >/dev/null || fail "$locale: T3 is not marked as retired"
    reg tank list --csv tanks.csv
    quiet_success "$locale: the tank list's CSV"
    [ "$(sed -n 1p tanks.csv | tr -d '\r' | cut -d"$sep" -f1-10)" = "$(joined "$sep" "${list_columns[@]}")" ] \
        || fail "$locale: the tank list's header: $(sed -n 1p tanks.csv)"
    [ "$(sed -n 1p tanks.csv | tr -d '\r' | awk -F"$sep" '{ print $NF }')" = "Peringatan tabel tera" ] || fail "$locale: no mark column"
    t1=$(grep -n '^"utama"'"$sep"'"T1"' tanks.csv | cut -d: -f1)
    reg read T1 --dip 143.0 >/dev/null
    last_net=$(litres Bersih)
    reg tank list --csv tanks.csv
    expected=('"utama"' '"T1"' '"Solar utama"' '"Solar"' "9400$(in_locale .0)" 95 0 "" "$last_net" "")
    for c in "${!expected[@]}"; do
        [ "$c" = 7 ] && continue # the time of now
        [ "$(cell tanks.csv "$t1" $((c + 1)))" = "${expected[c]}" ] \
            || fail "$locale: the tank list's ${list_columns[c]} of T1 is '$(cell tanks.csv "$t1" $((c + 1)))', not '${expected[c]}'"
    done
    [ "$(cell tanks.csv "$t1" 14)" = "segera kedaluwarsa" ] || fail "$locale: T1's mark in the CSV"
    grep -q '^"utama"'"$sep"'"T2"'"$sep"'"Solar; cadangan"'"$sep" tanks.csv || fail "$locale: a name with the separator is not one cell"
    [ "$(grep '^"utama"'"$sep"'"T2"' tanks.csv | tr -d '\r' | awk -F"$sep" '{ print $NF }')" = kedaluwarsa ] || fail "$locale: T2's mark in the CSV"
    [ "$(grep '^"utama"'"$sep"'"T3"' tanks.csv | cut -d"$sep" -f7)" = 1 ] || fail "$locale: T3 is not retired in the CSV"
    grep -qF "\"$hostile\"$sep\"$hostile\"" tanks.csv || fail "$locale: the hostile name is not its text in the CSV"
    grep -qF $'"E1"'"$sep"$'"\e]0;owned\a\e[31mmerah"' tanks.csv || fail "$locale: the CSV does not keep the name as typed"

    # A CSV that cannot be written once the reading is recorded: exit 1, and the line says so.
    run read G1 --site gudang --dip 100 --csv "$dir/missing/one.csv" --database "$db"
    [ "$status" = 1 ] || fail "$locale: a reading's CSV into a missing folder: status $status"
    recorded=$(value "Bacaan dicatat")
    [ -n "$recorded" ] || fail "$locale: the reading's id is not printed before its CSV fails"
    [ "$(wc -l <"$err")" = 1 ] && grep -qF "bacaan $recorded sudah dicatat" "$err" || fail "$locale: the CSV's failure: $(cat "$err")"
    [ ! -e missing ] || fail "$locale: the failed CSV left a folder"
    reg readings G1 --site gudang --csv all.csv
    grep -q "^$recorded$sep" all.csv || fail "$locale: the reading whose CSV failed is not recorded"

    # Refusals: one line and exit 2 for what the command says, 1 for a file that cannot be
    # used; none writes to the register.
    # name | arguments | status | words of the line
    refusals=(
        "a decimal comma|read T1 --dip 141,5|2|--dip 141.5|titik"
        "no kind of reading|read T1|2|--dip|--ullage|--distance"
        "two kinds of reading|read T1 --dip 100 --ullage 70|2|tepat satu"
        "an unknown tank|read T9 --dip 100|2|T9|tidak ada"
        "an unknown site|read T1 --site nowhere --dip 100|2|nowhere"
        "a tank of another site|read G1 --dip 100|2|G1"
        "a height above the tank|read G1 --site gudang --dip 250|2|250.0 cm|200.0"
        "a water cut above the liquid|read G1 --site gudang --dip 50 --water 60|2|Tinggi air"
        "a temperature outside the edition|read G1 --site gudang --dip 50 --temperature 200|2|Suhu cairan|API MPMS 11.1-2004"
        "a density outside the edition|read G1 --site gudang --dip 50 --temperature 30 --density 300|2|Densitas"
        "a negative dip|read G1 --site gudang --dip -1|2|negatif"
        "an ullage without a reference height|read G1 --site gudang --ullage 10|2|tinggi referensi"
        "a hydrometer's temperature alone|read T1 --dip 100 --density-at 20|2|--density-at memerlukan --density"
        "a correction without its reason|read T1 --dip 100 --replaces $id|2|--reason"
        "a reason without a correction|read T1 --dip 100 --reason salah|2|--replaces"
        "a correction of a reading not there|read T1 --dip 100 --replaces nosuch --reason salah|2|nosuch"
        "a correction of another tank's reading|read T2 --dip 100 --replaces $correction --reason salah|2|$correction"
        "a time that is no time|read T1 --dip 100 --at 2026-13-01T10:00|2|--at"
        "a temperature that is no number|read T1 --dip 100 --temperature hot|2|--temperature|bukan angka"
        "a taken code|tank add T1 --length 300 --radius 100|2|T1|sudah dipakai"
        "a tank without its radius|tank add T8 --length 300|2|--radius"
        "a dished end deeper than the radius|tank add T8 --length 300 --radius 100 --ends dished --head-depth 120|2|--head-depth"
        "a negative dip plate|tank add T8 --length 300 --radius 100 --dip-plate -1|2|--dip-plate"
        "a density of 0|tank add T8 --length 300 --radius 100 --density 0|2|--density"
        "a safe fill above 100 %|tank add T8 --length 300 --radius 100 --safe-fill 101|2|--safe-fill"
        "a tank at an unknown site|tank add T8 --site nowhere --length 300 --radius 100|2|nowhere"
        "a change of nothing|tank change T1|2|tank change"
        "a change of a tank not there|tank change T9 --safe-fill 90|2|T9"
        "an unknown time zone|site utama --time-zone Mars/Olympus|2|Mars/Olympus"
        "a closing hour past the day|site utama --day-starts 24:00|2|--day-starts|23:59"
        "a percentage with its sign|site utama --month-limit-percent 0.5%|2|tanpa tanda %"
        "an unknown month rule|site utama --month-limit eu|2|--month-limit|us"
        "the US rule and a percentage of its own|site utama --month-limit us --month-limit-percent 1|2|--month-limit"
        "a negative tolerance|site utama --delivery-tolerance -1|2|--delivery-tolerance|negatif"
        "an unknown edition|site utama --correction 1999|2|1980|2004"
        "readings without a file|readings T1|2|--csv"
        "readings to before from|readings T1 --from 2026-02-02 --to 2026-02-01 --csv x.csv|2|--to"
        "a date that is no date|readings T1 --from 2026-02-30 --csv x.csv|2|--from"
        "an official table that cannot be read|tank official T1 nosuch.csv|1|nosuch.csv|tidak dapat dibaca"
        "an official table that expires before its issue|tank official T1 tera.csv --issued 2026-01-02 --valid-until 2026-01-01|2|--valid-until"
        "a copy over the register itself|backup $db|2|menimpa"
        "a copy as a folder|backup $dir|2|folder"
        "a verb of words not there|tank frobnicate T1|2|add, change"
        "a stray argument|check extra|2|extra"
        "an option of another verb|check --dip 100|2|--dip"
    )
    for entry in "${refusals[@]}"; do
        IFS='|' read -r name arguments expected words <<<"$entry"
        IFS='|' read -ra expected_words <<<"$words"
        before_hash=$(hash)
        # shellcheck disable=SC2086 # the arguments are words
        reg $arguments
        one_line "$locale: $name" "$expected" "${expected_words[@]}"
        [ "$(hash)" = "$before_hash" ] || fail "$locale: $name: the register changed"
    done
    [ ! -e x.csv ] || fail "$locale: a refused command wrote a file"

    # A register that is not there is not made by what reads it or records in its tanks.
    for arguments in "read T1 --dip 100" "tank list" "check" "readings T1 --csv x.csv" "tank retire T1" "backup copy.db"; do
        # shellcheck disable=SC2086 # the arguments are words
        run $arguments --database "$dir/none.db"
        one_line "$locale: $arguments on a register not there" 1 "none.db" "belum ada"
        [ ! -e "$dir/none.db" ] || fail "$locale: $arguments made a register"
    done

    # check and backup: a sound file, and a copy that is a whole register.
    reg check
    quiet_success "$locale: check"
    said "$locale: check" "utuh"
    said "$locale: check works the readings out again" "dihitung ulang dan sama"
    said "$locale: check gives the chain's end" "Ujung rantai lokasi utama: baris "
    reg tank list
    cp "$out" list.before
    reg backup "$dir/copy.db"
    quiet_success "$locale: backup"
    run check --database "$dir/copy.db"
    quiet_success "$locale: the copy checked"
    run tank list --database "$dir/copy.db"
    cmp -s "$out" list.before || fail "$locale: the copy lists other tanks"
    rm -f "$dir/copy.db"
done

# --help names every verb of the register, and each verb's help its options.
run --help
quiet_success "--help"
for verb in "vorla site" "vorla tank add" "vorla tank change" "vorla tank retire" "vorla tank list" \
            "vorla tank official" "vorla read" "vorla readings" "vorla check" "vorla backup"; do
    grep -qE "^  $verb( |$)" "$out" || fail "--help does not list $verb"
done
said "--help" "--database FILE"
run read --help
quiet_success "read --help"
for option in --dip --ullage --distance --water --temperature --density --density-at --at --by --replaces \
              --reason --csv --database --site; do
    said "read --help" "$option"
done
echo "PASS: the register's verbs in en_US and id_ID: ${#kinds[@]} kinds of reading, water, the correction of both editions, CSVs, corrections, site days, the official table, retiring, ${#refusals[@]} refusals"
