#!/usr/bin/env bash
# Makes docs/screenshot.png: the built window at 200 % (648 x 870, wide enough for
# software centres) after one press of "Hitung", on an X display of its own. Any
# further arguments are set in the program's environment, for example
# QT_SCALE_FACTOR=1 (then give OUTPUT=... for another file). Needs the tests' build
# (build/tests/tools/vorla_imagefigures takes the picture).
set -euo pipefail
cd "$(dirname "$0")/.."
. tests/e2e/xsession.sh
output=${OUTPUT:-docs/screenshot.png}
mkdir -p "$(dirname "$output")"

start_xvfb 1280x1024
start_program env LC_ALL=C.UTF-8 QT_SCALE_FACTOR=2 "$@" build/program/vorla
window=$(wait_window "Tangki silinder kapsul Horisontal")
eval "$(xdotool getwindowgeometry --shell "$window")"
# "Hitung" sits at (88, 380) in a 324 x 435 window; scale for QT_SCALE_FACTOR.
xdotool mousemove --window "$window" $((88 * WIDTH / 324)) $((380 * HEIGHT / 435)) click 1
sleep 0.5
build/tests/tools/vorla_imagefigures grab "$window" "$output"
echo "$output: ${WIDTH}x${HEIGHT}"
