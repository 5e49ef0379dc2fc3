#!/usr/bin/env bash
# The faults the register must survive, met by the real program on real files: vorla
# read killed with SIGKILL again and again in a loop, two loops of vorla read at once on
# one file, a file-size limit that stands for a full disk, a folder without the right to
# write, a row changed by another tool, a reading whose stored results its inputs do not
# give, a damaged file, a file of a newer Vorla and files that are no register.
# usage: registerfaults.sh VORLA REGISTERTOOL [READS]
# READS (500): how many readings each of the two loops records at once.
set -uo pipefail
. "$(dirname "$0")/xsession.sh"
vorla=$1
tool=$2
reads=${3:-500}
dir=$xsession_dir
cd "$dir" || exit 1
out=$dir/out err=$dir/err
export LC_ALL=C.UTF-8

run() { # ARGS...: sets status
    "$vorla" "$@" >"$out" 2>"$err"
    status=$?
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
sound() { # FILE what: vorla check finds the register whole
    run check --database "$1"
    [ "$status" = 0 ] || fail "$2: vorla check: $(cat "$err")"
}
ids_in() { # FILE: the ids of its readings, from vorla readings
    "$vorla" readings T1 --csv "$dir/ids.csv" --database "$1" || fail "the readings of $1"
    awk -F, 'NR > 1 { print $1 }' "$dir/ids.csv" | sort
}
reported_in() { # OUTPUT-FILE...: the ids that vorla read reported, whole lines only
    grep -ahE '^Bacaan dicatat: [0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}$' "$@" | cut -d' ' -f3
}
new_register() { # FILE: a register with the tank T1, closed again
    "$vorla" tank add T1 --length 300 --radius 100 --dip-plate 1 --density 845 --database "$1" >/dev/null \
        || fail "a register at $1"
}
sha() { sha256sum "$1" | cut -d' ' -f1; }

# SIGKILL, again and again, while vorla read runs in a loop: no reading it reported is lost.
new_register killed.db
# How long a run takes here, so that the kills fall anywhere inside one.
: >reported.out
started=$(date +%s%N)
for i in 1 2 3; do
    "$vorla" read T1 --dip 100 --temperature 30 --database killed.db >>reported.out || fail "a reading before the kills"
done
span=$((($(date +%s%N) - started) / 3000000 + 1))
rm -f stop
(
    while [ ! -e stop ]; do
        "$vorla" read T1 --dip 100 --temperature 30 --database killed.db >one.out 2>/dev/null &
        echo $! >current.pid
        wait $!
        cat one.out >>reported.out
    done
) 2>/dev/null &
loop=$!
kills=0 last=
for attempt in $(seq 4000); do
    [ "$kills" -ge 25 ] && break
    pid=$(cat current.pid 2>/dev/null)
    if [ -z "$pid" ] || [ "$pid" = "$last" ] || [ "$(cat "/proc/$pid/comm" 2>/dev/null)" != vorla ]; then
        sleep 0.005
        continue
    fi
    last=$pid
    # Every other run or so is left to report its reading; the others are killed
    # somewhere in their tens of milliseconds: opening, working out, committing, printing.
    [ $((RANDOM % 2)) = 0 ] && continue
    sleep "$(printf '0.%03d' $((RANDOM % span)))"
    if kill -KILL "$pid" 2>/dev/null; then
        kills=$((kills + 1))
    fi
done
touch stop
wait "$loop"
[ "$kills" -ge 10 ] || fail "only $kills kills landed"
reported_in reported.out | sort >reported
recorded=$(ids_in killed.db)
[ -s reported ] || fail "no reading was reported between the kills"
missing=$(comm -23 reported <(printf '%s\n' "$recorded"))
[ -z "$missing" ] || fail "readings reported and then lost: $missing"
extra=$(($(printf '%s\n' "$recorded" | wc -l) - $(wc -l <reported)))
[ "$extra" -ge 0 ] && [ "$extra" -le "$kills" ] || fail "$extra readings more than reported, with $kills kills"
sound killed.db "after $kills kills"
echo "killed $kills times within runs of $span ms: $(wc -l <reported) readings reported, all there, $extra recorded but killed before they were reported"

# Two loops of vorla read at once, each its own process for every reading: all are there.
new_register shared.db
started=$(date +%s.%N)
for loop in 1 2; do
    (
        for i in $(seq "$reads"); do
            "$vorla" read T1 --dip "$((50 + i % 100))" --database shared.db >>"loop$loop.out" 2>>"loop$loop.err" \
                || echo "status $?" >>"loop$loop.err"
        done
    ) &
    loops+=($!)
done
wait "${loops[@]}"
seconds=$(awk -v s="$started" -v e="$(date +%s.%N)" 'BEGIN { printf "%.1f", e - s }')
for loop in 1 2; do
    [ ! -s "loop$loop.err" ] || fail "loop $loop: $(head -n3 "loop$loop.err")"
    [ "$(reported_in "loop$loop.out" | wc -l)" = "$reads" ] || fail "loop $loop reported $(reported_in "loop$loop.out" | wc -l) readings"
done
reported_in loop1.out loop2.out | sort >reported
[ "$(sort -u reported | wc -l)" = $((2 * reads)) ] || fail "the two loops reported ids twice"
[ "$(ids_in shared.db)" = "$(cat reported)" ] || fail "the register holds other readings than the $((2 * reads)) reported"
sound shared.db "after two loops at once"
echo "two loops of $reads vorla read each at once: all $((2 * reads)) there, in $seconds s"

# A full disk, as a file-size limit with SIGXFSZ ignored: readings go in until a write
# fails; that one says so in one line with exit 1 and leaves nothing of itself.
new_register full.db
limit=$((($(stat -c %s full.db) + 96 * 1024) / 1024))
: >full.out
for attempt in $(seq 400); do
    (ulimit -f "$limit" && trap '' XFSZ && exec "$vorla" read T1 --dip 100 --database full.db) >one.out 2>"$err"
    status=$?
    [ "$status" = 0 ] || break
    cat one.out >>full.out
done
[ "$status" = 1 ] || fail "a full disk: status $status after $attempt readings: $(cat "$err")"
[ "$(wc -l <"$err")" = 1 ] && grep -qE '^vorla: Register .*full.db tidak dapat ditulis: disk (penuh|menolak menulis)' "$err" \
    || fail "a full disk: $(cat "$err")"
[ "$(wc -l <one.out)" = 0 ] || fail "a full disk: the failed reading printed $(cat one.out)"
full_line=$(cat "$err")
reported_in full.out | sort >reported
[ -s reported ] || fail "a full disk: no reading went in before it was full"
[ "$(ids_in full.db)" = "$(cat reported)" ] || fail "a full disk: the register holds other readings than those reported"
sound full.db "after the full disk"
echo "a file-size limit of $limit KiB: $(wc -l <reported) readings, then: $full_line"
# A CSV on a full disk: the reading is recorded and says so; the readings' CSV says why.
run read T1 --dip 100 --csv /dev/full --database full.db
[ "$status" = 1 ] && grep -qE "^vorla: bacaan [0-9a-f-]{36} sudah dicatat, tetapi berkas \"/dev/full\" tidak dapat ditulis: disk penuh" "$err" \
    || fail "a reading's CSV on a full disk: $status $(cat "$err")"
run readings T1 --csv /dev/full --database full.db
one_line "the readings' CSV on a full disk" 1 '"/dev/full" tidak dapat ditulis: disk penuh'
# A CSV cut off half-way by the limit: the old file keeps its contents, no part of the new one is left.
mkdir limited && printf 'old contents\n' >limited/readings.csv
(ulimit -f 48 && trap '' XFSZ && exec "$vorla" readings T1 --csv limited/readings.csv --database shared.db) >"$out" 2>"$err"
status=$?
one_line "the readings' CSV cut off by a file-size limit" 1 '"limited/readings.csv" tidak dapat ditulis'
[ "$(cat limited/readings.csv)" = "old contents" ] || fail "the cut-off CSV changed the old file"
[ "$(ls -A limited)" = readings.csv ] || fail "the cut-off CSV left a file: $(ls -A limited)"

# A folder without the right to write, met by a user without it (nobody, when the test is
# the superuser, who writes anywhere): one line, exit 1, nothing written.
chmod 755 "$dir"
mkdir locked
new_register locked/register.db
chmod 444 locked/register.db && chmod 555 locked
as_user=()
[ "$(id -u)" != 0 ] || as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
files=$(ls -A locked) before=$(sha locked/register.db)
# what | arguments
locked=(
    "a reading|read T1 --dip 100 --database locked/register.db"
    "a tank|tank add T2 --length 300 --radius 100 --database locked/register.db"
    "a new register|tank add T1 --length 300 --radius 100 --database locked/new.db"
)
for entry in "${locked[@]}"; do
    IFS='|' read -r what arguments <<<"$entry"
    # shellcheck disable=SC2086 # the arguments are words
    "${as_user[@]}" env -u XDG_RUNTIME_DIR "$vorla" $arguments >"$out" 2>"$err"
    status=$?
    one_line "$what in a folder without the right to write" 1 "tidak ada hak menulis"
    [ "$(ls -A locked)" = "$files" ] || fail "$what in a folder without the right to write left $(ls -A locked)"
    [ "$(sha locked/register.db)" = "$before" ] || fail "$what changed the register it could not write"
done
chmod 755 locked && chmod 700 "$dir" # the test's folder is the runtime folder, which Qt wants private

# Rows changed by another tool: vorla check names the first by its table and id.
# what | SQL on the copy, with ID for the second reading | the row named
changes=(
    "a reading's litres changed|UPDATE readings SET net = net + 100 WHERE id = 'ID'|second"
    "a reading removed: the row after the gap|DELETE FROM readings WHERE id = 'ID'|third"
)
"$vorla" readings T1 --csv order.csv --database shared.db || fail "the readings of shared.db"
second=$(awk -F, 'NR == 3 { print $1 }' order.csv) third=$(awk -F, 'NR == 4 { print $1 }' order.csv)
for entry in "${changes[@]}"; do
    IFS='|' read -r what sql named <<<"$entry"
    cp shared.db tampered.db
    "$tool" sql tampered.db "DROP TRIGGER readings_never_updated" "DROP TRIGGER readings_never_deleted" \
        "${sql//ID/$second}" >/dev/null || fail "$what: the tool failed"
    before=$(sha tampered.db)
    run check --database tampered.db
    row=$second
    [ "$named" = third ] && row=$third
    one_line "$what" 1 "tabel readings" "$row"
    [ "$(sha tampered.db)" = "$before" ] || fail "$what: vorla check changed the file"
done
# A reading whose stored results its inputs do not give, with a chain that holds.
cp shared.db forged.db
forged=$("$tool" forge forged.db utama T1) || fail "the forged reading"
run check --database forged.db
one_line "a reading its inputs do not give" 1 "$forged" "dihitung ulang"

# A damaged file: bytes overwritten in its middle third. vorla check says so; a command
# that meets the damage stops with one line and exit 1, writing nothing, not even part of
# its CSV; the file keeps every byte.
cp shared.db damaged.db
pages=$(($(stat -c %s damaged.db) / 4096))
head -c $((pages / 3 * 4096)) /dev/zero | tr '\0' 'Z' | dd of=damaged.db bs=4096 seek=$((pages / 3)) conv=notrunc status=none
before=$(sha damaged.db)
printf 'old contents\n' >kept.csv
# what | arguments
damaged=(
    "check|check"
    "the readings' CSV|readings T1 --csv kept.csv"
    "the readings' new CSV|readings T1 --csv new.csv"
    "a reading|read T1 --dip 100"
    "a correction|read T1 --dip 100 --replaces $second --reason salah"
)
for entry in "${damaged[@]}"; do
    IFS='|' read -r what arguments <<<"$entry"
    # shellcheck disable=SC2086 # the arguments are words
    run $arguments --database damaged.db
    one_line "$what on a damaged file" 1 "rusak"
    [ "$(sha damaged.db)" = "$before" ] || fail "$what changed the damaged file"
    [ ! -s damaged.db-wal ] || fail "$what left its writes beside the damaged file"
done
[ "$(cat kept.csv)" = "old contents" ] || fail "the damaged file's CSV changed the old file"
[ ! -e new.csv ] || fail "the damaged file's CSV left a file"

# A file from a newer Vorla, and files that are not a register: every command refuses
# them with one line and exit 1, and not a byte of them changes.
cp shared.db newer.db
"$tool" sql newer.db "PRAGMA user_version = 3" >/dev/null || fail "the newer file"
for i in $(seq 200); do printf 'tank;litres\nT1;1200.5\n'; done >text.db
"$tool" sql other.db "CREATE TABLE orders (id INTEGER PRIMARY KEY, item TEXT)" \
    "INSERT INTO orders (item) VALUES ('solar')" >/dev/null || fail "another program's database"
printf '0,0\n199,9400\n' >tera.csv
# file | words of the line
files=("newer.db|lebih baru" "text.db|bukan register Vorla" "other.db|bukan register Vorla")
commands=("site utama --correction 2004" "tank add T9 --length 300 --radius 100" "tank change T1 --safe-fill 90"
          "tank retire T1" "tank list" "tank list --csv list.csv" "tank official T1 tera.csv" "read T1 --dip 100"
          "readings T1 --csv readings.csv" "check" "backup copy.db")
for entry in "${files[@]}"; do
    IFS='|' read -r file words <<<"$entry"
    before=$(sha "$file")
    for arguments in "${commands[@]}"; do
        # shellcheck disable=SC2086 # the arguments are words
        run $arguments --database "$file"
        one_line "$arguments on $file" 1 "$file" "$words" "tidak diubah"
        [ "$(sha "$file")" = "$before" ] || fail "$arguments changed $file"
    done
    [ ! -e list.csv ] && [ ! -e readings.csv ] && [ ! -e copy.db ] || fail "a refused $file left a file"
done
echo "PASS: $kills kills, two loops of $reads readings at once, a full disk, no right to write, ${#changes[@]} changed rows and a forged reading, a damaged file met by ${#damaged[@]} commands, ${#files[@]} refused files met by ${#commands[@]} commands each"
