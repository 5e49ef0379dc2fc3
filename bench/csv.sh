#!/usr/bin/env bash
# The CSV of 100,000 rows (a level tank with flat ends, L 200 cm, R 4999.95 cm, every
# 0.1 cm) written by the real vorla as a whole process, against bench_csv_plain, a
# plain C++ program that writes the same bytes with std::to_chars into one buffer.
# Checks that the bytes are the same, then times both with hyperfine, interleaved,
# and prints the ratio (goal 1.5x). FOLDER is where the files go: a tmpfs such as
# /dev/shm times the work alone; a disk adds the fsync with which vorla's save ends.
# usage: bench/csv.sh [BUILD-DIR] [FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
folder=${2:-/dev/shm}
work=$(mktemp -d "$folder/vorla-csv.XXXXXX")
trap 'rm -rf "$work"' EXIT
export LC_ALL=C
vorla=("$build/program/vorla" --table --length 200 --radius 4999.95 --ends flat --step 0.1 --csv "$work/vorla.csv")
plain=("$build/bench/bench_csv_plain" 200 4999.95 0.1 "$work/plain.csv")
"${vorla[@]}"
"${plain[@]}"
cmp "$work/vorla.csv" "$work/plain.csv" || { echo "FAIL: the two CSVs differ"; exit 1; }
echo "$(($(wc -l <"$work/vorla.csv") - 1)) rows, $(wc -c <"$work/vorla.csv") bytes, the same from both"
hyperfine -N --warmup 5 --runs "${RUNS:-60}" --export-csv "$work/times.csv" \
    -n vorla "${vorla[*]}" -n plain "${plain[*]}"
awk -F, '$1 == "vorla" { v = $4 } $1 == "plain" { p = $4 }
    END { printf "median: vorla %.2f ms, plain %.2f ms, ratio %.2fx (goal 1.5x)\n", v * 1000, p * 1000, v / p }' \
    "$work/times.csv"
