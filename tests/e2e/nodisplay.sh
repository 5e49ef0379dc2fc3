#!/usr/bin/env bash
# The real program with no graphical desktop and no window system chosen: one
# clear line, and exit status 1 rather than the toolkit's abort.
# usage: nodisplay.sh VORLA
set -uo pipefail
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1" >"$out" 2>"$err"
status=$?
fail() { echo "FAIL: $*"; cat "$err"; exit 1; }
[ "$status" = 1 ] || fail "exit status $status, not 1"
[ ! -s "$out" ] || fail "it wrote to standard output"
[ "$(wc -l <"$err")" = 1 ] || fail "not one line on standard error"
grep -q 'memerlukan desktop grafis' "$err" || fail "the line does not say that a graphical desktop is needed"
echo "PASS: $(cat "$err")"
