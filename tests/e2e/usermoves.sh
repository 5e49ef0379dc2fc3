# Sourced by the tests of the real program: a user's moves in the window $window, by the
# centres of its controls in pixels, and the volume read back through the clipboard.
# Under Wine the program answers more slowly, so its tests set longer pauses first.
user_pause=${user_pause:-0.1}     # seconds after a click, and between reads of the volume
typing_delay=${typing_delay:-20}  # milliseconds between typed keys

click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep "$user_pause"; }
hitung() { click 88 380; }
type_into() { click "$1" "$2"; xdotool key ctrl+a; xdotool type --delay "$typing_delay" "$3"; }
volume() {
    click 184 339
    xdotool key ctrl+a ctrl+c
    sleep "$user_pause"
    xclip -o -selection clipboard 2>/dev/null || true
}
expect_volume() { # EXPECTED WHAT: the program may still be busy with the last keys
    local shown tries
    for tries in $(seq 40); do
        shown=$(volume)
        [ "$shown" = "$1" ] && return 0
        sleep "$user_pause"
    done
    fail "$2 gave '$shown', not '$1'"
}
answer_box() { # closes the box captioned "Vorla" that must be open, with Enter
    local box
    box=$(wait_window Vorla) || fail "no box captioned Vorla"
    xdotool windowfocus --sync "$box" key Return
    wait_window_closed "$box" || fail "the box did not close"
}
