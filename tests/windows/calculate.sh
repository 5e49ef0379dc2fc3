#!/usr/bin/env bash
# A user's session with vorla.exe under Wine, as tests/e2e/calculate.sh does on Linux: type,
# press "Hitung", read the volume through the clipboard, and answer the spill warning.
# Wine takes its Windows locale from LANG, so the volume is written with its decimal sign.
# usage: calculate.sh QT_PREFIX WINEPREFIX VORLA.EXE DECIMAL_SIGN
set -euo pipefail
. "$(dirname "$0")/session.sh"
qt_prefix="$1" wine_prefix="$2" vorla="$3" sign="$4"

wine_session "$wine_prefix"
start_program "$here/../../scripts/windows/wine-run.sh" "$qt_prefix" "$wine_prefix" "$vorla"
wait_main_window

hitung
expect_volume "1264${sign}2" "the default inputs"

type_into 180 291 150 # liquid height
hitung
answer_box # the spill warning
answer_box # the report of the failure
expect_volume "1264${sign}2" "a failed run"

type_into 180 291 100
type_into 180 267 50 # radius
hitung
expect_volume "1571${sign}3" "a full tank"
xdotool search --onlyvisible --name '^Vorla$' >/dev/null 2>&1 && fail "a box opened for a full tank"

kill -0 "$program_pid" || fail "vorla.exe exited"
echo "PASS: default, spill and full tank under Wine, ${LANG:-C}"
