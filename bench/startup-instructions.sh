#!/usr/bin/env bash
# The instructions that the whole program runs from exec until its window is mapped,
# counted by callgrind, for the real vorla and any other programs given (another
# build's vorla, say): mapwatch stops each once its window is mapped, and callgrind
# writes its count as the program ends. bench_startup counts only the window's
# library; this counts what the program adds around it.
# usage: bench/startup-instructions.sh [BUILD-DIR [OTHER-PROGRAM...]]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
programs=("$build/program/vorla" "${@:2}")
. tests/e2e/xsession.sh
export LC_ALL=C.UTF-8
start_xvfb
for program in "${programs[@]}"; do
    out="$xsession_dir/callgrind.out"
    rm -f "$out"
    "$build/bench/mapwatch" valgrind --tool=callgrind --callgrind-out-file="$out" "$program" >/dev/null 2>&1
    for tries in $(seq 100); do
        [ -s "$out" ] && grep -q '^totals:' "$out" && break
        sleep 0.1
    done
    printf '%-40s %15s instructions\n' "$program" "$(sed -n 's/^totals: *//p' "$out")"
done
