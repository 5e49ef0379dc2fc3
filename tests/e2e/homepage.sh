#!/usr/bin/env bash
# A click on the home page goes through the desktop's own URL opener: a stand-in
# xdg-open, first in PATH, records what it was given.
# usage: homepage.sh VORLA ADDRESS
set -euo pipefail
. "$(dirname "$0")/xsession.sh"
vorla=$1
address=$2

mkdir "$xsession_dir/bin"
cat >"$xsession_dir/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$@" >>"$xsession_dir/opened"
EOF
chmod +x "$xsession_dir/bin/xdg-open"

start_xvfb
PATH="$xsession_dir/bin:$PATH" start_program "$vorla"
window=$(wait_window "Tangki silinder kapsul Horisontal")
xdotool mousemove --window "$window" 160 416 click 1 # the middle of Label22

for tries in $(seq 100); do
    [ -s "$xsession_dir/opened" ] && break
    sleep 0.05
done
[ -s "$xsession_dir/opened" ] || fail "xdg-open was not started"
sleep 0.3 # a second start or a failure box would come now
opened=$(cat "$xsession_dir/opened")
[ "$opened" = "$address" ] || fail "xdg-open was given '$opened', not '$address'"
xdotool search --onlyvisible --name '^Vorla$' >/dev/null 2>&1 && fail "a box opened after the click"
kill -0 "$program_pid" || fail "vorla exited"
echo "PASS: xdg-open was given $opened"
