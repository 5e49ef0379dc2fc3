#!/usr/bin/env bash
# The real program writes the volume table as CSV and PDF from its command line,
# with no display at all, and refuses what it cannot use with one line that names
# the option, never a box of the window: exit status 2 for the arguments, 1 for a
# file that cannot be written, saying why, and nothing written either way. --help
# and --version, and the table window from --table, filled by every option.
# usage: tablefiles.sh VORLA VERSION
set -uo pipefail
. "$(dirname "$0")/xsession.sh"
vorla=$1
version=$2
dir=$xsession_dir
cd "$dir" || exit 1
out=$dir/out err=$dir/err

# run ARGS...: the program with no display, in the locale of $locale; sets status.
locale=$LC_ALL
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL="$locale" "$vorla" "$@" >"$out" 2>"$err"
    status=$?
}
quiet_success() { # what: exit 0 and nothing said
    [ "$status" = 0 ] || fail "$1: exit status $status: $(cat "$err")"
    [ ! -s "$err" ] || fail "$1: it wrote to standard error: $(cat "$err")"
}
# The captions of the window's boxes, which a line of the command line never names.
captions='kotak|ketik|langkah|Panjang silinder \(|Jari jari \(|Kedalaman ujung|Jari jari mahkota|Jari jari lekukan'
captions+='|Kemiringan|Titik ukur|Tebal dinding|Batas isi aman|Tanda setiap'
one_line() { # what expected-status words...
    local what=$1 expected=$2 word
    shift 2
    [ "$status" = "$expected" ] || fail "$what: exit status $status, not $expected: $(cat "$err")"
    [ ! -s "$out" ] || fail "$what: it wrote to standard output"
    [ "$(wc -l <"$err")" = 1 ] || fail "$what: not one line on standard error: $(cat "$err")"
    grep -q '^vorla: ' "$err" || fail "$what: the line does not start with the program's name"
    for word in "$@"; do
        grep -qF -- "$word" "$err" || fail "$what: the line does not say '$word': $(cat "$err")"
    done
    ! grep -qiE "$captions" "$err" || fail "$what: the line names a box of the window: $(cat "$err")"
}
row() { # csv height: the CSV's row for that height
    awk -F, -v h="$2" '$1 == h' "$1"
}
tank=(--table --length 200 --radius 50)

# The rows of a level tank with half spheres, against the formula's reference values.
run "${tank[@]}" --head-depth 50 --step 1 --csv level.csv
quiet_success "the CSV"
[ ! -s "$out" ] || fail "the CSV: it wrote to standard output"
[ "$(sed -n 1p level.csv)" = $'Tinggi (cm),Volume (L),% penuh,Ruang kosong (L)\r' ] || fail "the CSV's header row"
[ "$(($(wc -l <level.csv) - 1))" = 101 ] || fail "the CSV has $(($(wc -l <level.csv) - 1)) data rows, not 101"
for expected in "0,0.0,0.00,2094.4" "10,96.4,4.60,1998.0" "50,1047.2,50.00,1047.2" "75,1705.5,81.43,388.9" \
                "100,2094.4,100.00,0.0"; do
    [ "$(row level.csv "${expected%%,*}" | tr -d '\r')" = "$expected" ] || fail "the CSV's row is not $expected"
done
awk -F, 'NR > 2 && $2 + 0 < previous { exit 1 } NR > 1 { previous = $2 + 0 }' level.csv || fail "the volume falls"

# The user's locale writes the numbers; the options are read the same in any locale.
need_locale id_ID.UTF-8
locale=id_ID.UTF-8 run "${tank[@]}" --step 0.5 --csv indonesian.csv
quiet_success "the CSV in id_ID"
grep -qx $'75,0;1705,5;81,43;388,9\r' indonesian.csv || fail "the id_ID CSV's row for 75 cm: $(grep '^75,0;' indonesian.csv)"

# Other ends and inputs, each by the volume at one height (cm -> litres).
# name | options | height | litres
cases=(
    "2:1 ends|--length 200 --radius 50 --ends 2:1|75|1484.6"
    "a depth alone is ellipsoidal|--length 200 --radius 50 --head-depth 25|75|1484.6"
    "flat ends|--length 200 --radius 50 --ends flat|75|1263.7"
    "a crown as wide as the radius is a half sphere|--length 200 --radius 50 --ends torispherical --crown-radius 50 --knuckle-radius 5|75|1705.5"
    "DIN 28011 at the middle|--length 300 --radius 60 --ends din-28011|60|1867.5"
    "DIN 28011 low|--length 300 --radius 60 --ends din-28011 --step 2|12|186.7"
    "ASME F&D|--length 300 --radius 60 --ends asme-fd|60|1836.4"
    "ASME 80/10|--length 300 --radius 60 --ends asme-80-10|60|1886.3"
    "ASME 80/6|--length 300 --radius 60 --ends asme-80-6|60|1859.8"
    "DIN 28013|--length 300 --radius 60 --ends din-28013|60|1922.4"
    "dished|--length 300 --radius 60 --ends dished --head-depth 30|60|1880.2"
    "conical|--length 300 --radius 60 --ends conical --head-depth 60|120|3845.3"
    "outside dimensions with a wall|--length 200 --radius 51 --head-depth 51 --wall 1|75|1705.5"
    "a step of any size|--length 200 --radius 50 --step 0.25|75.00|1705.5"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name options height litres <<<"$entry"
    # shellcheck disable=SC2086 # the options are words
    run --table $options --csv case.csv
    quiet_success "$name"
    got=$(row case.csv "$height" | cut -d, -f2)
    [ "$got" = "$litres" ] || fail "$name: $got L at $height cm, not $litres"
done

# A tilted tank: a fall with the dip near one end is the mirror of the opposite
# fall dipped near the other; an angle is the same fall; the dip reads 0 with liquid in.
run "${tank[@]}" --fall 2 --dip-at 50 --csv fall.csv && quiet_success "a fall"
run "${tank[@]}" --fall -2 --dip-at 150 --csv mirror.csv && quiet_success "the opposite fall"
angle=$(awk 'BEGIN { s = 2 / 200; printf "%.15g", atan2(s, sqrt(1 - s * s)) * 45 / atan2(1, 1) }')
run "${tank[@]}" --angle "$angle" --dip-at 50 --csv angle.csv && quiet_success "an angle"
cmp -s fall.csv mirror.csv || fail "the mirrored fall gives another table"
cmp -s fall.csv angle.csv || fail "the angle of the same fall gives another table"
[ "$(row fall.csv 0 | cut -d, -f2)" != "0.0" ] || fail "the tilted tank holds nothing at a dip of 0"
cmp -s fall.csv level.csv && fail "the fall changes nothing"

# Standard output as the file, into a pipe and appended to a file by the shell.
[ "$(env -u DISPLAY "$vorla" "${tank[@]}" --csv /dev/stdout | tr -d '\r' | grep -x '75,1705.5,81.43,388.9')" ] \
    || fail "the CSV through a pipe"
printf 'before\n' >appended.csv
env -u DISPLAY "$vorla" "${tank[@]}" --csv /dev/stdout >>appended.csv || fail "the CSV appended to standard output"
{ echo before; cat level.csv; } | cmp -s - appended.csv || fail "the CSV appended to standard output is not the line before and the table"

# Dipstick marks: every 100 L, and one mark at 80 % of the capacity, 73.72 cm.
run "${tank[@]}" --every-litres 100 --csv marks.csv
quiet_success "the marks"
[ "$(($(wc -l <marks.csv) - 1))" = 20 ] || fail "$(($(wc -l <marks.csv) - 1)) marks every 100 L, not 20"
awk -F, 'NR > 1 { if ($2 + 0 != (NR - 1) * 100 || $1 + 0 <= previous) exit 1; previous = $1 + 0 }' marks.csv \
    || fail "the marks are not every 100 L at rising heights"
run "${tank[@]}" --every-litres 1675.5161 --csv eighty.csv
quiet_success "the 80 % mark"
[ "$(sed -n 2p eighty.csv | tr -d '\r')" = "73.72,1675.5,80.00,418.9" ] || fail "the 80 % mark: $(sed -n 2p eighty.csv)"

# Arguments that cannot be used: one line naming what is wrong, status 2, and the
# file that was there keeps its contents, for a CSV and a PDF alike.
# name | arguments (the file option is added) | words of the line
bad=(
    "a length that is no number|--table --length abc --radius 50|--length|bukan angka"
    "a length too large|--table --length 1e999 --radius 50|--length|terlalu besar"
    "a negative length|--table --length -1 --radius 50|--length|negatif"
    "a radius of 0|--table --length 200 --radius 0|--radius|lebih dari 0"
    "no radius|--table --length 200|--radius"
    "a step of 0|${tank[*]} --step 0|--step|lebih dari 0"
    "too many rows|${tank[*]} --step 0.0001|--step|100000"
    "marks every 0 L|${tank[*]} --every-litres 0|--every-litres"
    "too many marks|${tank[*]} --every-litres 0.001|--every-litres|100000"
    "a step and marks|${tank[*]} --step 1 --every-litres 10|--every-litres"
    "an unknown end|${tank[*]} --ends round|--ends|half-sphere, 2:1"
    "a dished end without its depth|${tank[*]} --ends dished|--head-depth"
    "a dished end deeper than the radius|${tank[*]} --ends dished --head-depth 60|--head-depth|50"
    "a cone of no depth|${tank[*]} --ends conical --head-depth 0|--head-depth"
    "a depth that half spheres do not take|${tank[*]} --ends half-sphere --head-depth 20|--head-depth"
    "a crown smaller than the radius|${tank[*]} --ends torispherical --crown-radius 40 --knuckle-radius 5|--crown-radius"
    "a knuckle as wide as the radius|${tank[*]} --ends torispherical --crown-radius 100 --knuckle-radius 50|--knuckle-radius"
    "a torispherical end without its knuckle|${tank[*]} --ends torispherical --crown-radius 100|--knuckle-radius"
    "a fall beyond a tenth|${tank[*]} --fall 30|--fall|10 %"
    "an angle beyond a tenth|${tank[*]} --angle 7|--angle"
    "a fall and an angle|${tank[*]} --fall 1 --angle 1|--fall|--angle"
    "a dip point beyond the cylinder|${tank[*]} --dip-at 300|--dip-at|200"
    "a negative wall|${tank[*]} --wall -1|--wall|negatif"
    "a wall as thick as the radius|${tank[*]} --wall 50|--wall"
    "an unknown option|${tank[*]} --colour red|--colour"
    "a stray argument|${tank[*]} extra|extra"
    "an option given twice|${tank[*]} --length 300|--length"
    "a table option without --table|--length 200 --radius 50|--table"
    "a length with a decimal comma|--table --length 246,5 --radius 50|--length 246.5|titik"
    "a step with a decimal comma|${tank[*]} --step 0,5|--step 0.5"
    "a radius that is no number|--table --length 200 --radius 5o|--radius|\"5o\"|bukan angka"
    "a safe fill above 100 %|${tank[*]} --safe-fill 101|--safe-fill|100"
    "a safe fill of 0|${tank[*]} --safe-fill 0|--safe-fill|lebih dari 0"
    "a wall through the knuckle of a preset|--table --length 300 --radius 60 --ends din-28011 --wall 12|--wall|12 cm"
)
printf 'old contents\n' >old.keep
for target in --csv --pdf; do
    for entry in "${bad[@]}"; do
        IFS='|' read -r name arguments words <<<"$entry"
        IFS='|' read -ra expected <<<"$words"
        cp old.keep existing
        # shellcheck disable=SC2086 # the arguments are words
        run $arguments "$target" existing
        one_line "$name ($target)" 2 "${expected[@]}"
        cmp -s old.keep existing || fail "$name ($target): the existing file was changed"
    done
done
run "${tank[@]}" --csv a.csv --pdf b.pdf
one_line "a CSV and a PDF at once" 2 --csv --pdf
run "${tank[@]}" --paper a4 --csv a.csv
one_line "a paper for a CSV" 2 --paper --pdf
run "${tank[@]}" --paper a3 --pdf b.pdf
one_line "an unknown paper" 2 --paper a3 "a4, f4, letter"
[ ! -e a.csv ] && [ ! -e b.pdf ] || fail "a refused run wrote a file"
run --table extra && one_line "a stray argument to the window" 2 extra
run extra && one_line "a stray argument to the calculator" 2 extra
run --colour && one_line "an unknown option to the calculator" 2 --colour
run "${tank[@]}" --csv && one_line "a file option without its file" 2 --csv
run "${tank[@]}" --pdf "" && one_line "an empty file name" 2 --pdf

# Files that cannot be written: one line, status 1, the reason in Indonesian, and
# nothing left behind.
mkdir -p full && : >plainfile
# path | the reason
unwritable=(
    "$dir/missing/table|folder \"$dir/missing\" tidak ada"
    "$dir/missing/deeper/table|folder \"$dir/missing\" tidak ada"
    "$dir/plainfile/table|\"$dir/plainfile\" bukan folder"
    "$dir/full|itu sebuah folder, bukan berkas"
    "/dev/full|disk penuh"
)
for target in --csv --pdf; do
    for entry in "${unwritable[@]}"; do
        IFS='|' read -r path reason <<<"$entry"
        before=$(ls -A "$dir" "$dir/full" | md5sum)
        run "${tank[@]}" "$target" "$path"
        one_line "writing $path ($target)" 1 "\"$path\" tidak dapat ditulis: $reason."
        [ "$(ls -A "$dir" "$dir/full" | md5sum)" = "$before" ] || fail "writing $path ($target) left a file"
    done
    [ -c /dev/full ] || fail "/dev/full is no longer a device"
done
# A folder without the right to write, met by a user without it: the superuser writes
# anywhere, so it runs the program as nobody, who may search the test's folder.
mkdir locked && cp old.keep locked/table
chmod a-w locked && chmod a+x "$dir"
as_user=()
[ "$(id -u)" != 0 ] || as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
for target in --csv --pdf; do
    for path in locked/table locked/new; do
        "${as_user[@]}" env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR LC_ALL="$locale" \
            "$vorla" "${tank[@]}" "$target" "$path" >"$out" 2>"$err"
        status=$?
        one_line "$path in a folder without the right to write ($target)" 1 "\"$path\" tidak dapat ditulis: tidak ada izin menulis"
    done
done
cmp -s old.keep locked/table || fail "a failed save changed the old file"
[ "$(ls -A locked)" = table ] || fail "a failed save left a file: $(ls -A locked)"
chmod u+w locked && chmod 700 "$dir" # the test's folder is the runtime folder, which Qt wants private
# A write that fails half-way, as on a full disk: a file-size limit stops it at 64 KiB,
# SIGXFSZ ignored; the old file keeps its contents and no part of the new one is left.
mkdir limited && cp old.keep limited/table
for target in --csv --pdf; do
    (ulimit -f 64 && trap '' XFSZ && run "${tank[@]}" --step 0.01 "$target" limited/table && exit "$status")
    status=$?
    one_line "a write cut off by a file-size limit ($target)" 1 '"limited/table" tidak dapat ditulis'
    cmp -s old.keep limited/table || fail "a write cut off ($target) changed the old file"
    [ "$(ls -A limited)" = table ] || fail "a write cut off ($target) left a file: $(ls -A limited)"
done

# --help and --version, with no display: stdout, status 0.
run --help
quiet_success "--help"
for word in --table --length --radius --ends --head-depth --crown-radius --knuckle-radius --fall --angle \
            --dip-at --wall --name --safe-fill --step --every-litres --csv --pdf --paper --help --version \
            half-sphere 2:1 flat ellipsoidal dished conical asme-fd asme-80-10 asme-80-6 din-28011 din-28013 \
            torispherical LC_ALL=C; do
    grep -qF -- "$word" "$out" || fail "--help does not name $word"
done
run --version
quiet_success "--version"
[ "$(cat "$out")" = "vorla $version" ] || fail "--version prints '$(cat "$out")'"

# The PDF of 201 rows: every row once and whole, the heads, the page number and
# the disclaimer on every page.
run "${tank[@]}" --step 0.5 --pdf table.pdf
quiet_success "the PDF"
pages=$(pdfinfo table.pdf | awk '/^Pages:/ { print $2 }')
[ "$pages" -ge 2 ] || fail "the PDF of 201 rows has $pages page(s)"
pdfinfo table.pdf | grep -q '^Page size: *595.* x 841.*\|^Page size: *595.* x 842.*' || fail "the PDF is not A4"
pdftotext -layout table.pdf table.txt
awk -v pages="$pages" 'BEGIN { RS = "\f" }
    NR <= pages {
        if (index($0, "Tinggi") == 0 || index($0, "kosong (L)") == 0) { print "no heads on page " NR; exit 1 }
        if (index($0, "Halaman " NR " dari " pages) == 0) { print "no page number on page " NR; exit 1 }
        if (index($0, "Perkiraan geometris dari ukuran dalam tangki, bukan sertifikat tera") == 0) {
            print "no disclaimer on page " NR; exit 1 }
    }' table.txt || fail "a page of the PDF lacks what every page carries"
# A line of rows holds one row of each block side by side: read down each block,
# then across, then on to the next page.
awk 'BEGIN { RS = "\f" } {
        n = split($0, lines, "\n"); split("", blocks); count = 0
        for (i = 1; i <= n; i++) {
            words = split(lines[i], w, " ")
            if (words == 0 || w[1] !~ /^[0-9]+\.[0-9]$/) continue
            for (b = 0; 4 * b < words; b++) { blocks[b] = blocks[b] w[4 * b + 1] "\n"; if (b >= count) count = b + 1 }
        }
        for (b = 0; b < count; b++) printf "%s", blocks[b]
    }' table.txt >heights
seq -f '%.1f' 0 0.5 100 | cmp -s - heights || fail "the PDF's rows are not 0 to 100 cm by 0.5, each once"
grep -qE '(^| )75\.0 +1705\.5 +81\.43 +388\.9( |$)' table.txt || fail "the PDF's row for 75 cm"
grep -q 'Tabel Volume Tangki' table.txt && grep -q 'Ujung: setengah bola' table.txt || fail "the PDF's heading"
# The tilted tank's notes, and the ends named.
run "${tank[@]}" --fall 2 --pdf tilted.pdf && quiet_success "the tilted PDF"
grep -q 'cairan masih ada' <<<"$(pdftotext tilted.pdf -)" || fail "the tilted PDF has no note for a dip of 0"
run --table --length 300 --radius 60 --ends din-28011 --pdf din.pdf && quiet_success "the DIN PDF"
grep -q 'DIN 28011' <<<"$(pdftotext din.pdf -)" || fail "the DIN PDF does not name its ends"
# The tank's name heads the chart, and its safe fill stands among the stop heights.
run "${tank[@]}" --name "Solar T1" --safe-fill 90 --pdf named.pdf && quiet_success "the named PDF"
pdftotext -layout named.pdf named.txt
grep -q 'Solar T1' named.txt || fail "the PDF does not carry the tank's name"
grep -q '90 % (batas isi aman)' named.txt || fail "the PDF does not carry the safe fill"
# The papers of --paper, within 0.2 mm: A4 is 210 x 297 mm, F4 215 x 330 mm, Letter 8.5 x 11 in.
for entry in "a4 210 297" "f4 215 330" "letter 215.9 279.4"; do
    read -r paper width height <<<"$entry"
    run "${tank[@]}" --paper "$paper" --pdf "$paper.pdf" && quiet_success "the PDF on $paper"
    pdfinfo "$paper.pdf" | awk -v w="$width" -v h="$height" '/^Page size:/ {
        mm = 25.4 / 72; found = 1
        if ((($3 * mm) - w) ^ 2 > 0.04 || (($5 * mm) - h) ^ 2 > 0.04) exit 1 }
        END { exit !found }' || fail "the PDF on $paper: $(pdfinfo "$paper.pdf" | grep 'Page size')"
done

# vorla --table without a file opens the table window, filled by its options as the
# files are. The window writes its boxes for the test (VORLA_TEST_BOXES) once shown.
start_xvfb
# boxes ARGUMENTS...: the window that --table with them opens, its boxes in $dir/boxes.
boxes() {
    rm -f "$dir/boxes"
    start_program env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY VORLA_TEST_BOXES="$dir/boxes" LC_ALL="$locale" \
        "$vorla" --table "$@"
    local table
    table=$(wait_window "Tabel Volume Tangki") || fail "no table window for $*"
    local tries
    for tries in $(seq 100); do
        [ -s "$dir/boxes" ] && break
        sleep 0.05
    done
    [ -s "$dir/boxes" ] || fail "the table window for $* wrote no boxes"
    kill -0 "$program_pid" || fail "the table window for $* exited"
    kill "$program_pid" && wait "$program_pid" 2>/dev/null
    wait_window_closed "$table" || fail "the table window stayed"
}
# name | options | box=value ...
filled=(
    "DIN ends, a fall and a step not in the list|--length 300 --radius 60 --ends din-28011 --fall 2 --dip-at 40 --step 0.3|lengthBox=300 radiusBox=60 endsBox=torisferis DIN 28011 (Klöpper)|tiltBox=2 tiltUnitBox=cm dipAtBox=40 stepBox=0.3 everyHeightChoice=checked marksChoice=unchecked outsideBox=unchecked"
    "dished ends outside a wall, an angle, marks|--length 250 --radius 51 --ends dished --head-depth 30 --wall 1 --angle 1.5 --every-litres 250|lengthBox=250 radiusBox=51 endsBox=tembereng bola|endDepthBox=30 wallBox=1 outsideBox=checked tiltBox=1.5 tiltUnitBox=derajat everyLitresBox=250 marksChoice=checked"
    "torispherical radii of its own, the window's length and radius|--ends torispherical --crown-radius 100 --knuckle-radius 10|lengthBox=200 radiusBox=50 endsBox=torisferis, jari jari lain|crownRadiusBox=100 knuckleRadiusBox=10 stepBox=1"
    "a length alone keeps the window's radius|--length 300|lengthBox=300 radiusBox=50 endsBox=setengah bola|"
    "a name and a safe fill|--length 300 --radius 60 --name Solar_T1 --safe-fill 90|lengthBox=300 radiusBox=60|nameBox=Solar_T1 safeFillBox=90"
)
for entry in "${filled[@]}"; do
    IFS='|' read -r name options first rest <<<"$entry"
    # shellcheck disable=SC2086 # the options are words
    boxes $options
    # box=value pairs; a value may hold blanks, so each pair ends where the next box begins
    pairs=$(sed -E 's/ ([A-Za-z]+(Box|Choice))=/\n\1=/g' <<<"$first${rest:+ $rest}")
    while IFS= read -r pair; do
        [ -n "$pair" ] || continue
        box=${pair%%=*} expected=${pair#*=}
        got=$(awk -F'\t' -v b="$box" '$1 == b { print $2 }' "$dir/boxes")
        grep -q "^$box"$'\t' "$dir/boxes" || fail "$name: the window has no $box"
        [ "$got" = "$expected" ] || fail "$name: $box shows '$got', not '$expected'"
    done <<<"$pairs"
done
# In the user's locale, as the window reads its boxes.
locale=id_ID.UTF-8 boxes --length 246.5 --radius 60.25 --step 0.5
for expected in "lengthBox=246,5" "radiusBox=60,25" "stepBox=0,5"; do
    grep -qx "${expected%%=*}"$'\t'"${expected#*=}" "$dir/boxes" || fail "id_ID: ${expected%%=*} is not ${expected#*=}: $(cat "$dir/boxes")"
done
# Bad values for the window: the same line and status as for a file, and no window.
for entry in "a radius of 0|--radius 0|--radius" "a decimal comma|--length 246,5|--length 246.5" \
             "too many rows|--step 0.0001|--step" "a safe fill above 100 %|--safe-fill 120|--safe-fill"; do
    IFS='|' read -r name options word <<<"$entry"
    # shellcheck disable=SC2086 # the options are words
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY LC_ALL="$locale" "$vorla" --table $options >"$out" 2>"$err"
    status=$?
    one_line "the window with $name" 2 "$word"
    ! xdotool search --onlyvisible --name '^Tabel Volume Tangki$' >/dev/null 2>&1 || fail "the window with $name opened"
done

# The calculator's context menu on its background opens the table window beside it.
start_program env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$vorla"
calculator=$(wait_window "Tangki silinder kapsul Horisontal") || fail "no calculator"
xdotool mousemove --window "$calculator" 295 375 click 3 # the empty corner right of "Hitung"
sleep 0.3
xdotool key Down Return
wait_window "Tabel Volume Tangki" >/dev/null || fail "the context menu opened no table window"
xdotool search --onlyvisible --name '^Tangki silinder kapsul Horisontal$' >/dev/null || fail "the calculator went away"
echo "PASS: the CSV, ${#cases[@]} ends and inputs, the tilt, the marks, $((2 * ${#bad[@]})) refusals, unwritable files and their reasons, --help, --version, a PDF of $pages pages, the window filled from --table in ${#filled[@]} ways and from the calculator"
