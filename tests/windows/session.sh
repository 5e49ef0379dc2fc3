# Sourced by the tests of vorla.exe under Wine: an Xvfb of their own (tests/e2e/xsession.sh),
# the Unix locale Wine needs, and the moves of a user in the window.
# wine_session PREFIX: stops the Wine processes of PREFIX when the test ends.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$here/../e2e/xsession.sh"

wine_session() {
    wine_session_prefix="$1"
    # Wine's server first, and until it has gone: on its way out it writes the registry
    # into the prefix, which may lie in the folder that xsession_stop removes.
    trap '{ WINEPREFIX="$wine_session_prefix" wineserver -k; WINEPREFIX="$wine_session_prefix" wineserver -w; } \
              2>/dev/null || true; xsession_stop' EXIT
    # Wine needs the Unix locale itself.
    [ -z "${LANG:-}" ] || need_locale "$LANG"
    start_xvfb
}

# wait_main_window: the first start in a new prefix takes a while. On a busy machine
# Wine's desktop process can come up too late for the program's first window
# ("CreateWindowEx failed"); the program then runs on with no window, so it is
# started once more, in the same prefix, after a minute without one.
wait_main_window() {
    local attempt tries
    for attempt in first second; do
        for tries in $(seq 6); do # wait_window waits up to 10 s
            window=$(wait_window "Tangki silinder kapsul Horisontal" 2>/dev/null) && return 0
            kill -0 "$program_pid" 2>/dev/null || fail "vorla.exe exited"
        done
        [ "$attempt" = first ] || break
        echo "no window after a minute: starting vorla.exe a second time"
        kill "$program_pid" 2>/dev/null || true
        { WINEPREFIX="$wine_session_prefix" wineserver -k; WINEPREFIX="$wine_session_prefix" wineserver -w; } \
            2>/dev/null || true
        start_program "${program_command[@]}"
    done
    fail "no window"
}

user_pause=0.2 typing_delay=30 # Wine answers more slowly than a native program
. "$here/../e2e/usermoves.sh"
