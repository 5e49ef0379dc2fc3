#!/usr/bin/env bash
# The real program on a 1366 x 768 screen at 100 % and at 200 % (QT_SCALE_FACTOR=2):
# centred when it fits, its top-left corner on the screen when it does not, and
# the pointing hand's fingertip where the pointer is.
# usage: screens.sh IMAGEFIGURES VORLA SCREENSHOT-PREFIX
set -euo pipefail
. "$(dirname "$0")/xsession.sh"
figures=$1
vorla=$2
prefix=$3

# The framebuffer file holds the screen as shown, the pointer's image included.
framebuffer="$xsession_dir/fb"
mkdir -p "$framebuffer"
start_xvfb 1366x768 -fbdir "$framebuffer"

# window_at SCALE: starts the program at that scale and sets X, Y, WIDTH, HEIGHT and window.
window_at() {
    QT_SCALE_FACTOR=$1 start_program "$vorla"
    window=$(wait_window "Tangki silinder kapsul Horisontal")
    sleep 0.3 # let the first paint land
    eval "$(xdotool getwindowgeometry --shell "$window")"
}
stop_program() { kill "$program_pid"; wait "$program_pid" 2>/dev/null || true; }

window_at 1
[ "$WIDTH" = 324 ] && [ "$HEIGHT" = 435 ] || fail "100 %: client area ${WIDTH}x${HEIGHT}"
near() { [ $(($1 - $2)) -ge -1 ] && [ $(($1 - $2)) -le 1 ]; }
near "$X" 521 && near "$Y" 166 || fail "100 %: at $X,$Y, not centred at 521,166"
"$figures" grab root "$prefix-100.png"
stop_program

window_at 2
[ "$WIDTH" = 648 ] && [ "$HEIGHT" = 870 ] || fail "200 %: client area ${WIDTH}x${HEIGHT}"
[ "$X" -ge 0 ] && [ "$Y" -ge 0 ] || fail "200 %: the window's corner is off the screen, at $X,$Y"
"$figures" grab root "$prefix-200.png"

# The pointer over Label22, then far away: what differs is the pointing hand. The
# window is moved up first, since Label22 is below the screen's edge.
xdotool windowmove --sync "$window" "$X" -300
px=$((X + 200)) py=$((832 - 300))
xdotool mousemove "$px" "$py"; sleep 0.3; cp "$framebuffer/Xvfb_screen0" "$xsession_dir/hand.xwd"
xdotool mousemove 1360 10; sleep 0.3; cp "$framebuffer/Xvfb_screen0" "$xsession_dir/none.xwd"
# box ROWS TOP: WIDTH HEIGHT X Y of what differs in those rows of the 120 columns round the pointer.
box() { "$figures" diffbox "$xsession_dir/hand.xwd" "$xsession_dir/none.xwd" "120x$1+$((px - 60))+$2"; }
read -r _ _ _ top < <(box 120 $((py - 60)))
# The fingertip: the middle of the hand's two top rows.
read -r width _ tip _ < <(box 2 "$top")
tipx=$((tip + width / 2)) tipy=$top
[ $((tipx - px)) -ge -3 ] && [ $((tipx - px)) -le 3 ] && [ $((py - tipy)) -ge 0 ] && [ $((py - tipy)) -le 4 ] \
    || fail "200 %: the fingertip is at $tipx,$tipy, the pointer at $px,$py"

kill -0 "$program_pid" || fail "vorla exited"
echo "PASS: centred at 100 %, corner at $X,$Y at 200 %, fingertip $((tipx - px)),$((tipy - py)) from the pointer"
