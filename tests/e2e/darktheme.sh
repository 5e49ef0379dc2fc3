#!/usr/bin/env bash
# The real program under a dark desktop theme (qt6ct's "darker" colour scheme):
# the window keeps dark captions on its light marble and light text boxes, while
# its message boxes follow the desktop.
# usage: darktheme.sh IMAGEFIGURES VORLA SCREENSHOT.png
set -euo pipefail
. "$(dirname "$0")/xsession.sh"
figures=$1
vorla=$2
screenshot=$3

scheme=/usr/share/qt6ct/colors/darker.conf
[ -f "$scheme" ] || fail "no $scheme (the qt6ct package)"
export XDG_CONFIG_HOME="$xsession_dir/config"
mkdir -p "$XDG_CONFIG_HOME/qt6ct"
printf '[Appearance]\ncolor_scheme_path=%s\ncustom_palette=true\nstyle=Fusion\n' "$scheme" \
    >"$XDG_CONFIG_HOME/qt6ct/qt6ct.conf"
export QT_QPA_PLATFORMTHEME=qt6ct

# grey PICTURE [CROP]: the mean and the least grey, 0 (black) to 1 (white).
grey() { "$figures" figures "$@" | cut -d' ' -f2,3; }
below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }

start_xvfb
start_program "$vorla"
window=$(wait_window "Tangki silinder kapsul Horisontal")
sleep 0.3 # let the first paint land before the picture is taken
"$figures" grab "$window" "$screenshot"

read -r _ caption < <(grey "$screenshot" 137x17+16+232) # Label1 "Panjang Tangki ( L )"
below "$caption" 0.25 || fail "the caption's darkest ink is $caption, not dark on the marble"
read -r box _ < <(grey "$screenshot" 20x17+155+235) # the empty left part of Text1
below 0.9 "$box" || fail "Text1's background is $box, not light"

# A failure report, whose box follows the desktop: proof that the dark scheme is in force.
xdotool mousemove --window "$window" 180 243 click 1 key ctrl+a type x
xdotool mousemove --window "$window" 88 380 click 1
report=$(wait_window Vorla) || fail "no report box"
sleep 0.3
"$figures" grab "$report" "$screenshot.box.png"
read -r shade _ < <(grey "$screenshot.box.png")
below "$shade" 0.5 || fail "the report box is light ($shade): the dark scheme was not used"

kill -0 "$program_pid" || fail "vorla exited"
echo "PASS: caption ink $caption, text box $box, desktop's box $shade"
