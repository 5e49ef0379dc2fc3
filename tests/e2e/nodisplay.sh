#!/usr/bin/env bash
# The real program with no graphical desktop, or with one named that does not
# answer or does not let it in: one clear line and exit status 1 rather than the
# toolkit's abort. A desktop that answers beside one that does not still gets the
# window, and so does a display named with its screen (:N.0) or with the right cookie.
# usage: nodisplay.sh VORLA WAYLANDSTUB
set -uo pipefail
. "$(dirname "$0")/xsession.sh"
vorla=$1
stub=$2
out="$xsession_dir/out" err="$xsession_dir/err"

# A display number with no server: the first without a socket.
dead=99
while [ -e "/tmp/.X11-unix/X$dead" ]; do dead=$((dead + 1)); done

# An X server that lets in only the clients with its cookie.
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
xauth -f "$xsession_dir/server-cookies" add :0 . "$cookie" 2>/dev/null
start_xvfb 640x480 -auth "$xsession_dir/server-cookies"
guarded=$DISPLAY
xauth -f "$xsession_dir/right" add "$guarded" . "$cookie" 2>/dev/null
xauth -f "$xsession_dir/wrong" add "$guarded" . "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')" 2>/dev/null
start_xvfb # a live X server that lets anyone in
live_display=$DISPLAY
unset DISPLAY

# Wayland compositors' stand-ins: one that answers, one that cuts every client off.
start_stub() { # MODE SOCKET
    "$stub" "$1" "$2" >"$xsession_dir/stub-$1" &
    xsession_pids+=($!)
    local tries
    for tries in $(seq 100); do
        [ -s "$xsession_dir/stub-$1" ] && return 0
        sleep 0.05
    done
    fail "the Wayland stand-in ($1) did not start"
}
start_stub answer "$xsession_dir/wayland-answers"
start_stub refuse "$xsession_dir/wayland-refuses"
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || true)

# name | environment | what the one line must say
cases=(
    "nothing named||DISPLAY dan WAYLAND_DISPLAY tidak diatur"
    "X display with no server|DISPLAY=:$dead|desktop di DISPLAY=:$dead tidak dapat dihubungi"
    "X display over TCP with no server|DISPLAY=127.0.0.1:$dead|tidak dapat dihubungi"
    "X and Wayland, neither answering|DISPLAY=:$dead WAYLAND_DISPLAY=wayland-$dead|WAYLAND_DISPLAY=wayland-$dead tidak dapat dihubungi"
    "X that refuses a client without Xauthority|DISPLAY=$guarded XAUTHORITY=$xsession_dir/none|DISPLAY=$guarded menolak sambungan"
    "X that refuses a wrong cookie|DISPLAY=$guarded XAUTHORITY=$xsession_dir/wrong|XAUTHORITY"
    "X that refuses, named with its screen|DISPLAY=$guarded.0 XAUTHORITY=$xsession_dir/none|DISPLAY=$guarded.0 menolak sambungan"
    "Wayland that refuses|WAYLAND_DISPLAY=$xsession_dir/wayland-refuses|WAYLAND_DISPLAY=$xsession_dir/wayland-refuses menolak sambungan"
    "X gone, Wayland refusing|DISPLAY=:$dead WAYLAND_DISPLAY=$xsession_dir/wayland-refuses|DISPLAY=:$dead tidak dapat dihubungi; desktop di WAYLAND_DISPLAY"
    "Wayland that answers, without the plugin|WAYLAND_DISPLAY=$xsession_dir/wayland-answers|paket qt6-wayland"
)
passed=0
for entry in "${cases[@]}"; do
    IFS='|' read -r name environment expected <<<"$entry"
    if [[ $expected == *qt6-wayland* ]] && compgen -G "$plugins/platforms/libqwayland*" >/dev/null; then
        echo "SKIP: $name: Qt's Wayland plugin is installed here"
        continue
    fi
    for arguments in "" "--table"; do
        # shellcheck disable=SC2086 # the environment and the arguments are words
        env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XAUTHORITY $environment "$vorla" $arguments \
            >"$out" 2>"$err"
        status=$?
        what="$name${arguments:+ ($arguments)}"
        [ "$status" = 1 ] || fail "$what: exit status $status, not 1: $(cat "$err")"
        [ ! -s "$out" ] || fail "$what: it wrote to standard output"
        [ "$(wc -l <"$err")" = 1 ] || fail "$what: not one line on standard error: $(cat "$err")"
        grep -q 'memerlukan desktop grafis' "$err" || fail "$what: the line does not say that a graphical desktop is needed"
        grep -qF "$expected" "$err" || fail "$what: the line does not say '$expected': $(cat "$err")"
        passed=$((passed + 1))
    done
done

# window TITLE ENVIRONMENT...: the calculator comes up with that environment.
window() {
    local what=$1
    shift
    start_program env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u XAUTHORITY "$@" "$vorla"
    local id
    id=$(DISPLAY=${DISPLAY_SHOWN:-$live_display} XAUTHORITY=$xsession_dir/right \
        wait_window "Tangki silinder kapsul Horisontal") || fail "no window: $what"
    kill -0 "$program_pid" || fail "vorla exited: $what"
    kill "$program_pid" && wait "$program_pid" 2>/dev/null
}
# X answers while the Wayland socket named does not: the window comes up on X.
window "on X beside a dead Wayland socket" DISPLAY="$live_display" WAYLAND_DISPLAY="wayland-$dead"
# X answers while the Wayland compositor refuses.
window "on X beside a refusing compositor" DISPLAY="$live_display" WAYLAND_DISPLAY="$xsession_dir/wayland-refuses"
# A display with its screen is the same display.
window "on DISPLAY=$live_display.0" DISPLAY="$live_display.0"
# The guarded server lets in the client with its cookie.
DISPLAY_SHOWN=$guarded window "with the right cookie" DISPLAY="$guarded" XAUTHORITY="$xsession_dir/right"
echo "PASS: $passed cases of one line and exit status 1; the window beside a dead or refusing Wayland, on a display with its screen, and with the right cookie"
