#!/usr/bin/env bash
# The real program's vorla --tanks: the window "Daftar Tangki" on an X display of its
# own, with the window class that its desktop entry names, on a register that it
# creates where none is; a file that is no register is shown as one line, and left as
# it was; an empty --database is refused with one line and exit status 2.
# usage: tankswindow.sh VORLA
set -uo pipefail
. "$(dirname "$0")/xsession.sh"
vorla=$1
dir=$xsession_dir
cd "$dir" || exit 1

# tanks ARGUMENTS...: the window that vorla --tanks with them opens, its boxes in $dir/boxes;
# sets window.
tanks() {
    rm -f "$dir/boxes"
    start_program env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY VORLA_TEST_BOXES="$dir/boxes" USER=operator \
        "$vorla" --tanks "$@"
    window=$(wait_window "Daftar Tangki") || fail "no window for --tanks $*"
    local tries
    for tries in $(seq 100); do
        [ -s "$dir/boxes" ] && break
        sleep 0.05
    done
    [ -s "$dir/boxes" ] || fail "the window for --tanks $* wrote no boxes"
}
stop() {
    kill -0 "$program_pid" || fail "the window exited by itself"
    kill "$program_pid" && wait "$program_pid" 2>/dev/null
    wait_window_closed "$window" || fail "the window stayed"
}

start_xvfb 1600x1000
tanks --database "$dir/register.db"
[ -s "$dir/register.db" ] || fail "no register was created"
# The instance part of WM_CLASS, which the desktop entry's StartupWMClass names.
xdotool search --classname '^vorla-tanks$' | grep -qx "$window" \
    || fail "the window's class is not the desktop entry's vorla-tanks"
class=vorla-tanks
# Who takes a reading is the system's user, unless a name is typed.
grep -qx $'byBox\toperator' "$dir/boxes" || fail "the reading's form does not name the user: $(grep byBox "$dir/boxes")"
grep -qx $'codeBox\t' "$dir/boxes" || fail "a register without tanks does not begin with a new one"
stop

printf 'Daftar tangki lama, ditulis tangan.\n%.0s' $(seq 200) >"$dir/notes.db"
before=$(sha256sum <"$dir/notes.db")
tanks --database "$dir/notes.db"
sleep 2.5 # a poll tries the file again
stop
[ "$(sha256sum <"$dir/notes.db")" = "$before" ] || fail "the file that is no register was changed"
[ ! -e "$dir/notes.db-wal" ] || fail "the file that is no register got a log beside it"

env -u DISPLAY "$vorla" --tanks --database "" >"$dir/out" 2>"$dir/err"
status=$?
[ "$status" = 2 ] || fail "an empty --database: exit status $status"
[ "$(wc -l <"$dir/err")" = 1 ] && grep -q '^vorla: --database memerlukan' "$dir/err" \
    || fail "an empty --database: $(cat "$dir/err")"
echo "PASS: vorla --tanks opened Daftar Tangki ($class), made a register, and left a file that is none as it was"
