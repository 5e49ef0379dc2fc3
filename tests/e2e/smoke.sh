#!/usr/bin/env bash
# The real program opens its window, 324 x 435, on an X display of its own.
# usage: smoke.sh VORLA SCREENSHOT.png
set -euo pipefail
. "$(dirname "$0")/xsession.sh"
vorla=$1
screenshot=$2

start_xvfb
start_program "$vorla"
window=$(wait_window "Tangki silinder kapsul Horisontal")
sleep 0.3 # let the first paint land before the picture is taken
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 324 ] && [ "$HEIGHT" = 435 ] || fail "client area is ${WIDTH}x${HEIGHT}"
import -window "$window" "$screenshot"
[ -s "$screenshot" ] || fail "no screenshot"
kill -0 "$program_pid" || fail "vorla exited"
echo "PASS: window ${WIDTH}x${HEIGHT}, screenshot $screenshot"
