# Sourced by the screenshot scripts: a show program of the test build, an output
# folder, an X display of its own and a dark desktop (qt6ct's "darker" scheme).
# screenshots_start SHOW-PROGRAM OUTPUT-DIR SCREEN-SIZE; then
# shot NAME LOCALE SCALE THEME OPTION...: THEME is light or dark; the options go to
# the show program with --grab OUTPUT-DIR/NAME.png, after shot_options if set.
. tests/e2e/xsession.sh

screenshots_start() {
    show=$1 output=$2
    [ -x "$show" ] || { echo "no $show: build the tests first" >&2; exit 1; }
    mkdir -p "$output"
    dark_config="$xsession_dir/dark"
    mkdir -p "$dark_config/qt6ct"
    printf '[Appearance]\ncolor_scheme_path=%s\ncustom_palette=true\nstyle=Fusion\n' \
        /usr/share/qt6ct/colors/darker.conf >"$dark_config/qt6ct/qt6ct.conf"
    start_xvfb "$3"
}

shot_options=()

shot() {
    local name=$1 locale=$2 scale=$3 theme=$4
    shift 4
    local environment=(LC_ALL="$locale.UTF-8" LANG="$locale.UTF-8" QT_SCALE_FACTOR="$scale")
    if [ "$theme" = dark ]; then
        environment+=(QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME="$dark_config")
    fi
    env "${environment[@]}" "$show" "${shot_options[@]}" --grab "$output/$name.png" "$@" 2>/dev/null
    echo "$output/$name.png"
}
