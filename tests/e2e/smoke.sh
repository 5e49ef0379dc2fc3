#!/usr/bin/env bash
# The real program opens its window, 324 x 435, on an X display of its own.
# usage: smoke.sh IMAGEFIGURES VORLA SCREENSHOT.png
set -euo pipefail
. "$(dirname "$0")/xsession.sh"
figures=$1
vorla=$2
screenshot=$3

start_xvfb
start_program "$vorla"
window=$(wait_window "Tangki silinder kapsul Horisontal")
sleep 0.3 # let the first paint land before the picture is taken
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 324 ] && [ "$HEIGHT" = 435 ] || fail "client area is ${WIDTH}x${HEIGHT}"
"$figures" grab "$window" "$screenshot"
[ -s "$screenshot" ] || fail "no screenshot"
# What the picture shows: a red heading (Label6) and, in the empty corner at the
# right of "Hitung", the marble: light grey in many shades, not one flat colour.
red=$("$figures" count "$screenshot" 273x33+24+8 'r>0.6,g<0.3,b<0.3')
[ "$red" -gt 500 ] || fail "only $red red pixels in the heading"
read -r shades lightness _ colour < <("$figures" figures "$screenshot" 50x50+270+350)
awk -v s="$shades" -v l="$lightness" -v c="$colour" 'BEGIN { exit !(s > 10 && l > 0.6 && c < 0.02) }' \
    || fail "the corner is not the marble: $shades shades, lightness $lightness, colour $colour"
kill -0 "$program_pid" || fail "vorla exited"
echo "PASS: window ${WIDTH}x${HEIGHT}, $red red pixels in the heading, $shades shades of grey in the corner"
