#!/usr/bin/env bash
# vorla read as a whole process, each run recording a reading committed with
# synchronous=FULL into a register on a real disk (goal: 50 ms): a wet dip with its
# temperature on the geometry, the same read on an official table, and one that writes
# its CSV too; then vorla tank list and vorla check on the register that the runs made.
# FOLDER must be on the disk the register would live on, not a tmpfs: the commit's
# fsync is most of the time.
# usage: bench/read.sh [BUILD-DIR] [FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
folder=${2:-.}
work=$(mktemp -d "$folder/vorla-read.XXXXXX")
trap 'rm -rf "$work"' EXIT
export LC_ALL=C
vorla=$(cd "$(dirname "$build/program/vorla")" && pwd)/vorla
db=$work/register.db
df -T "$work" | awk 'NR == 2 { printf "register on %s (%s)\n", $1, $2 }'
"$vorla" tank add T1 --length 300 --radius 100 --dip-plate 1 --density 845 --database "$db" >/dev/null
"$vorla" tank add T2 --length 300 --radius 100 --dip-plate 1 --density 845 --database "$db" >/dev/null
awk 'BEGIN { for (h = 0; h <= 199; h++) printf "%d,%.1f\n", h, h * 47.2 }' >"$work/tera.csv"
"$vorla" tank official T2 "$work/tera.csv" --database "$db" >/dev/null
hyperfine -N --warmup 5 --runs "${RUNS:-100}" --export-csv "$work/times.csv" \
    -n "read" "$vorla read T1 --dip 141 --temperature 30 --database $db" \
    -n "read on official table" "$vorla read T2 --dip 141 --temperature 30 --database $db" \
    -n "read --csv" "$vorla read T1 --dip 141 --temperature 30 --csv $work/one.csv --database $db" \
    -n "tank list" "$vorla tank list --database $db" \
    -n "check" "$vorla check --database $db"
awk -F, 'NR > 1 { printf "%-22s median %6.1f ms%s\n", $1, $4 * 1000, ($1 ~ /^read/ ? " (goal 50 ms)" : "") }' \
    "$work/times.csv"
echo "$("$vorla" check --database "$db" | head -n1)"
