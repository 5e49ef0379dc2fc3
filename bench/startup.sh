#!/usr/bin/env bash
# Start-up of the real vorla against a bare Qt window of the same size: exec until
# the window is mapped on an Xvfb display, RUNS (15) interleaved runs after a warm-up.
# Prints the median, p90 and RSS at map for each, and the ratios to the bare window.
# Other programs given (another build's vorla, say) are timed in the same rounds.
# usage: bench/startup.sh [BUILD-DIR [OTHER-PROGRAM...]]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
programs=("$build/program/vorla" "${@:2}" "$build/bench/bare_window")
. tests/e2e/xsession.sh
export LC_ALL=C.UTF-8
runs=${RUNS:-15}

start_xvfb
watch() { "$build/bench/mapwatch" "$@"; }
for i in "${!programs[@]}"; do
    watch "${programs[i]}" >/dev/null
    : >"$xsession_dir/times$i"
done
for ((run = 0; run < runs; run++)); do
    for i in "${!programs[@]}"; do
        watch "${programs[i]}" >>"$xsession_dir/times$i"
    done
done

# stats FILE COLUMN: median and p90 (nearest rank) of a column.
stats() {
    sort -n -k"$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END {
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        p = v[int(0.9 * NR + 0.999999)]
        printf "%s %s\n", m, p }'
}
bare=$((${#programs[@]} - 1))
read -r bare_median _ < <(stats "$xsession_dir/times$bare" 1)
read -r bare_rss _ < <(stats "$xsession_dir/times$bare" 2)
printf '%-40s %10s %10s %12s %12s\n' "" "median ms" "p90 ms" "RSS KiB" "time / bare"
for i in "${!programs[@]}"; do
    read -r median p90 < <(stats "$xsession_dir/times$i" 1)
    read -r rss _ < <(stats "$xsession_dir/times$i" 2)
    printf '%-40s %10.1f %10.1f %12d %11.3fx\n' "${programs[i]}" "$median" "$p90" "$rss" \
        "$(awk -v a="$median" -v b="$bare_median" 'BEGIN { print a / b }')"
done
echo "goals: time 1.5x and RSS 1.3x the bare window's"
