# Sourced by the tests of the real program: an Xvfb of its own on a free display,
# the program under test, and a trap that stops both by their PIDs.

xsession_pids=()
xsession_dir=$(mktemp -d)
export XDG_RUNTIME_DIR="$xsession_dir"

xsession_stop() { # the program first, then its display
    local i
    for ((i = ${#xsession_pids[@]} - 1; i >= 0; i--)); do
        { kill "${xsession_pids[i]}" && wait "${xsession_pids[i]}"; } 2>/dev/null || true
    done
    rm -rf "$xsession_dir"
}
trap xsession_stop EXIT

# start_xvfb [WIDTHxHEIGHT [XVFB-OPTIONS...]]: Xvfb picks a free display and writes its number.
# It never resets: a reset when one program exits refuses the next one for a moment.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp -noreset "${@:2}" 3>"$xsession_dir/display" \
        >"$xsession_dir/xvfb.log" 2>&1 &
    xsession_pids+=($!)
    local tries
    for tries in $(seq 100); do
        [ -s "$xsession_dir/display" ] && break
        sleep 0.05
    done
    [ -s "$xsession_dir/display" ] || { echo "Xvfb did not start"; cat "$xsession_dir/xvfb.log"; exit 1; }
    export DISPLAY=":$(head -n1 "$xsession_dir/display")"
}

# start_program COMMAND...: runs it in the background and remembers its PID.
start_program() {
    program_command=("$@")
    "$@" &
    program_pid=$!
    xsession_pids+=("$program_pid")
}

# wait_window TITLE: prints the id of the window with that exact title, waiting up to 10 s.
wait_window() {
    local tries id
    for tries in $(seq 200); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.05
    done
    echo "no window titled '$1'" >&2
    return 1
}

# wait_window_closed ID: waits until that window is no longer shown.
wait_window_closed() {
    local tries
    for tries in $(seq 200); do
        xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$1" || return 0
        sleep 0.05
    done
    echo "window $1 did not close" >&2
    return 1
}

# need_locale NAME.UTF-8: a fresh machine has only C.UTF-8; makes the locale in a folder
# of this test when the system lacks it, so that the C library takes it too.
need_locale() {
    locale -a 2>/dev/null | grep -qix "${1/UTF-8/utf8}" && return 0
    mkdir -p "$xsession_dir/locales"
    [ -d "$xsession_dir/locales/$1" ] || localedef -i "${1%%.*}" -f UTF-8 "$xsession_dir/locales/$1" \
        || fail "cannot make the locale $1"
    export LOCPATH="$xsession_dir/locales"
}

fail() {
    echo "FAIL: $*"
    exit 1
}
