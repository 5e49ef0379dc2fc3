#!/usr/bin/env bash
# The real program writes the volume table as CSV and PDF from its command line,
# with no display at all, and refuses what it cannot use with one line: exit
# status 2 for the arguments, 1 for a file that cannot be written, and nothing
# written either way. --help and --version, and the table window from --table.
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
[ ! -e a.csv ] && [ ! -e b.pdf ] || fail "a refused run wrote a file"
run --table extra && one_line "a stray argument to the window" 2 extra
run extra && one_line "a stray argument to the calculator" 2 extra
run --colour && one_line "an unknown option to the calculator" 2 --colour
run --table --length 300 && one_line "the window with a length alone" 2 --radius
run "${tank[@]}" --csv && one_line "a file option without its file" 2 --csv
run "${tank[@]}" --pdf "" && one_line "an empty file name" 2 --pdf

# Files that cannot be written: one line, status 1, and nothing left behind.
mkdir -p full && : >plainfile
for target in --csv --pdf; do
    for path in "$dir/missing/table" "$dir/plainfile/table" "$dir/full"; do
        before=$(ls -A "$dir" "$dir/full" | md5sum)
        run "${tank[@]}" "$target" "$path"
        one_line "writing $path ($target)" 1 "$path"
        [ "$(ls -A "$dir" "$dir/full" | md5sum)" = "$before" ] || fail "writing $path ($target) left a file"
    done
    run "${tank[@]}" "$target" /dev/full
    one_line "a full disk ($target)" 1 /dev/full
    [ -c /dev/full ] || fail "/dev/full is no longer a device"
done
if [ "$(id -u)" != 0 ]; then # the superuser writes anywhere
    mkdir locked && cp old.keep locked/table && chmod a-w locked
    run "${tank[@]}" --csv locked/table
    one_line "a folder without the right to write" 1 locked/table
    cmp -s old.keep locked/table || fail "a failed save changed the old file"
    chmod u+w locked
fi

# --help and --version, with no display: stdout, status 0.
run --help
quiet_success "--help"
for word in --table --length --radius --ends --head-depth --crown-radius --knuckle-radius --fall --angle \
            --dip-at --wall --step --every-litres --csv --pdf --help --version \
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
pdftotext tilted.pdf - | grep -q 'cairan masih ada' || fail "the tilted PDF has no note for a dip of 0"
run --table --length 300 --radius 60 --ends din-28011 --pdf din.pdf && quiet_success "the DIN PDF"
pdftotext din.pdf - | grep -q 'DIN 28011' || fail "the DIN PDF does not name its ends"

# vorla --table without a file opens the table window.
start_xvfb
start_program env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$vorla" --table --length 300 --radius 60
table=$(wait_window "Tabel Volume Tangki") || fail "no table window"
kill -0 "$program_pid" || fail "the table window exited"
kill "$program_pid" && wait "$program_pid" 2>/dev/null
wait_window_closed "$table" || fail "the table window stayed"

# The calculator's context menu on its background opens the table window beside it.
start_program env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$vorla"
calculator=$(wait_window "Tangki silinder kapsul Horisontal") || fail "no calculator"
xdotool mousemove --window "$calculator" 295 375 click 3 # the empty corner right of "Hitung"
sleep 0.3
xdotool key Down Return
wait_window "Tabel Volume Tangki" >/dev/null || fail "the context menu opened no table window"
xdotool search --onlyvisible --name '^Tangki silinder kapsul Horisontal$' >/dev/null || fail "the calculator went away"
echo "PASS: the CSV, ${#cases[@]} ends and inputs, the tilt, the marks, $((2 * ${#bad[@]})) refusals, unwritable files, --help, --version, a PDF of $pages pages, the window from --table and from the calculator"
