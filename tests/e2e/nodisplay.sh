#!/usr/bin/env bash
# The real program with no graphical desktop, or with one named that does not
# answer: one clear line and exit status 1 rather than the toolkit's abort. A
# desktop that answers beside one that does not still gets the window.
# usage: nodisplay.sh VORLA
set -uo pipefail
. "$(dirname "$0")/xsession.sh"
vorla=$1
out="$xsession_dir/out" err="$xsession_dir/err"

# A display number with no server: the first without a socket.
dead=99
while [ -e "/tmp/.X11-unix/X$dead" ]; do dead=$((dead + 1)); done
start_xvfb # a live X server, whose socket also stands in for a Wayland socket that answers
live_socket="/tmp/.X11-unix/X${DISPLAY#:}"
live_display=$DISPLAY
unset DISPLAY
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || true)

# name | environment | what the one line must say
cases=(
    "nothing named||DISPLAY dan WAYLAND_DISPLAY tidak diatur"
    "X display with no server|DISPLAY=:$dead|desktop di DISPLAY=:$dead tidak dapat dihubungi"
    "X display over TCP with no server|DISPLAY=127.0.0.1:$dead|tidak dapat dihubungi"
    "X and Wayland, neither answering|DISPLAY=:$dead WAYLAND_DISPLAY=wayland-$dead|WAYLAND_DISPLAY=wayland-$dead tidak dapat dihubungi"
    "Wayland socket without the plugin|WAYLAND_DISPLAY=$live_socket|paket qt6-wayland"
)
passed=0
for entry in "${cases[@]}"; do
    IFS='|' read -r name environment expected <<<"$entry"
    if [[ $expected == *qt6-wayland* ]] && compgen -G "$plugins/platforms/libqwayland*" >/dev/null; then
        echo "SKIP: $name: Qt's Wayland plugin is installed here"
        continue
    fi
    # shellcheck disable=SC2086 # the environment is words of NAME=VALUE
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM $environment "$vorla" >"$out" 2>"$err"
    status=$?
    [ "$status" = 1 ] || fail "$name: exit status $status, not 1: $(cat "$err")"
    [ ! -s "$out" ] || fail "$name: it wrote to standard output"
    [ "$(wc -l <"$err")" = 1 ] || fail "$name: not one line on standard error: $(cat "$err")"
    grep -q 'memerlukan desktop grafis' "$err" || fail "$name: the line does not say that a graphical desktop is needed"
    grep -qF "$expected" "$err" || fail "$name: the line does not say '$expected': $(cat "$err")"
    passed=$((passed + 1))
done

# X answers while the Wayland socket named does not: the window comes up on X.
export DISPLAY=$live_display WAYLAND_DISPLAY=wayland-$dead
start_program env -u QT_QPA_PLATFORM "$vorla"
wait_window "Tangki silinder kapsul Horisontal" >/dev/null || fail "no window on X beside a dead Wayland socket"
kill -0 "$program_pid" || fail "vorla exited"
echo "PASS: $passed cases of one line and exit status 1; the window on X beside a dead Wayland socket"
