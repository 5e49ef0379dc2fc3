#!/usr/bin/env bash
# A user's session with vorla.exe under Wine, as tests/e2e/calculate.sh does on Linux: type,
# press "Hitung", read the volume through the clipboard, and answer the spill warning.
# Wine takes its Windows locale from LANG, so the volume is written with its decimal sign.
# usage: calculate.sh QT_PREFIX WINEPREFIX VORLA.EXE DECIMAL_SIGN
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../e2e/xsession.sh"
qt_prefix="$1" wine_prefix="$2" vorla="$3" sign="$4"

# Wine needs the Unix locale itself; make it in a folder of this test if the system lacks it.
if [ -n "${LANG:-}" ] && ! locale -a 2>/dev/null | grep -qix "${LANG/UTF-8/utf8}"; then
    mkdir -p "$xsession_dir/locales"
    localedef -i "${LANG%%.*}" -f UTF-8 "$xsession_dir/locales/$LANG" \
        || fail "cannot make the locale $LANG"
    export LOCPATH="$xsession_dir/locales"
fi

start_xvfb
# The program and the Wine processes of its prefix go when the test ends.
trap 'xsession_stop; WINEPREFIX="$wine_prefix" wineserver -k 2>/dev/null || true' EXIT
start_program "$here/../../scripts/windows/wine-run.sh" "$qt_prefix" "$wine_prefix" "$vorla"
# The first start in a new prefix takes a while.
for tries in $(seq 60); do
    window=$(wait_window "Tangki silinder kapsul Horisontal" 2>/dev/null) && break
    kill -0 "$program_pid" 2>/dev/null || fail "vorla.exe exited"
done
[ -n "${window:-}" ] || fail "no window"

# Centres of the controls in the window, in pixels.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.2; }
hitung() { click 88 380; }
type_into() { click "$1" "$2"; xdotool key ctrl+a; xdotool type --delay 30 "$3"; }
volume() {
    click 184 339
    xdotool key ctrl+a ctrl+c
    sleep 0.2
    xclip -o -selection clipboard 2>/dev/null || true
}
expect_volume() { # EXPECTED WHAT: the program may still be busy with the last keys
    local shown tries
    for tries in $(seq 30); do
        shown=$(volume)
        [ "$shown" = "$1" ] && return 0
        sleep 0.2
    done
    fail "$2 gave '$shown', not '$1'"
}
answer_box() { # closes the box captioned "Vorla" that must be open, with Enter
    local box
    box=$(wait_window Vorla) || fail "no box captioned Vorla"
    xdotool windowfocus --sync "$box" key Return
    wait_window_closed "$box" || fail "the box did not close"
}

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
