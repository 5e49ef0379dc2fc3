#!/usr/bin/env bash
# Start-up of the real vorla against a bare Qt window of the same size: exec until
# the window is mapped on an Xvfb display, 15 interleaved runs after a warm-up.
# Prints the median, p90 and RSS at map for both, and the ratios.
# usage: bench/startup.sh [BUILD-DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
. tests/e2e/xsession.sh
export LC_ALL=C.UTF-8
runs=15

start_xvfb
watch() { "$build/bench/mapwatch" "$@"; }
watch "$build/program/vorla" >/dev/null
watch "$build/bench/bare_window" >/dev/null

: >"$xsession_dir/vorla"
: >"$xsession_dir/bare"
for ((i = 0; i < runs; i++)); do
    watch "$build/program/vorla" >>"$xsession_dir/vorla"
    watch "$build/bench/bare_window" >>"$xsession_dir/bare"
done

# stats FILE COLUMN: median and p90 (nearest rank) of a column.
stats() {
    sort -n -k"$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END {
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        p = v[int(0.9 * NR + 0.999999)]
        printf "%s %s\n", m, p }'
}
read -r vorla_median vorla_p90 < <(stats "$xsession_dir/vorla" 1)
read -r bare_median bare_p90 < <(stats "$xsession_dir/bare" 1)
read -r vorla_rss _ < <(stats "$xsession_dir/vorla" 2)
read -r bare_rss _ < <(stats "$xsession_dir/bare" 2)

printf '%-12s %10s %10s %12s\n' "" "median ms" "p90 ms" "RSS KiB"
printf '%-12s %10.1f %10.1f %12d\n' vorla "$vorla_median" "$vorla_p90" "$vorla_rss"
printf '%-12s %10.1f %10.1f %12d\n' "bare Qt" "$bare_median" "$bare_p90" "$bare_rss"
awk -v a="$vorla_median" -v b="$bare_median" -v r="$vorla_rss" -v s="$bare_rss" \
    'BEGIN { printf "ratio        time %.2fx (goal 1.5x)   RSS %.2fx (goal 1.3x)\n", a / b, r / s }'
