#!/usr/bin/env bash
# A user's session with the real program: type into the boxes, press "Hitung",
# read the volume back through the clipboard, and answer the spill warning.
# usage: calculate.sh VORLA
set -euo pipefail
. "$(dirname "$0")/xsession.sh"
. "$(dirname "$0")/usermoves.sh"

start_xvfb
start_program "$1"
window=$(wait_window "Tangki silinder kapsul Horisontal")

xdotool key Tab Tab Tab Tab Return # from Text1 to "Hitung", pressed with Return
expect_volume 1264.2 "the default inputs, pressed with Return"

type_into 180 291 150 # liquid height
hitung
answer_box # the spill warning
answer_box # the report of the failure
expect_volume 1264.2 "a failed run"

type_into 180 291 100
type_into 180 267 50 # radius
hitung
expect_volume 1571.3 "a full tank"
xdotool search --onlyvisible --name '^Vorla$' >/dev/null 2>&1 && fail "a box opened for a full tank"

type_into 180 291 75
xdotool key Tab Tab KP_Enter # from Text3 to "Hitung", pressed with keypad Enter
expect_volume 1264.2 "keypad Enter on Hitung"

kill -0 "$program_pid" || fail "vorla exited"
echo "PASS: default, spill, full tank and the keyboard's Enter keys as a user sees them"
