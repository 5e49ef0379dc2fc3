# Sourced by the Windows scripts: the environment in which Wine runs the cross-built program.
#   vorla_wine_env QT_PREFIX   quiet Wine, Qt's and MinGW's DLLs on the path, Qt's logging to stderr
#   vorla_wine_prefix DIR      makes DIR a Wine prefix with the fonts mapped (once), and uses it;
#                              DIR/offscreen-fonts is a font folder for Qt's offscreen platform

# Wine drops the Unix QT_* variables; WINEQT_X reaches the program as QT_X.
vorla_wine_env() {
    local qt_prefix="$1" gcc_runtime
    gcc_runtime="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")"
    export WINEDEBUG=-all
    export WINEPATH="$(vorla_windows_path "$qt_prefix/bin");$(vorla_windows_path "$gcc_runtime");$(vorla_windows_path /usr/x86_64-w64-mingw32/lib)"
    # Without this Qt Test writes nothing into a pipe or a file under Wine.
    export WINEQT_FORCE_STDERR_LOGGING=1
    # Qt blends the glyphs of its GDI font engine in linear light (gamma 2.31, made for
    # Windows' own rasteriser); with Wine's glyphs black bold text then looks as thin as
    # regular. Its FreeType engine blends them plainly, as on Linux. Windows keeps GDI.
    export WINEQT_QPA_PLATFORM="${WINEQT_QPA_PLATFORM:-windows:fontengine=freetype}"
}

# Wine's drive Z: is the Unix root.
vorla_windows_path() {
    local path="${1//\//\\}"
    printf 'Z:%s' "$path"
}

vorla_wine_prefix() {
    export WINEPREFIX="$1"
    # Wine would copy each shortcut and icon into the Linux desktop's menus, in $HOME.
    export WINEDLLOVERRIDES="winemenubuilder.exe=d"
    [ -f "$WINEPREFIX/vorla-prefix-ready" ] && return 0
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    wine wineboot --init >/dev/null 2>&1 || true
    wineserver --wait
    # Wine has neither Arial nor "MS Sans Serif"; Liberation Sans has Arial's metrics.
    local family
    for family in "Arial" "MS Sans Serif"; do
        wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$family" /t REG_SZ \
            /d "Liberation Sans" /f >/dev/null 2>&1
    done
    wineserver --wait
    # Offscreen, Qt reads the fonts of one folder and falls back to the first family it
    # finds for Arial: with all of Liberation that is Liberation Mono, far wider.
    # Liberation 2 lies in liberation2/ on Debian 12 (liberation/ holds 1.x there), and in
    # liberation/ on Debian 13.
    local fonts=(/usr/share/fonts/truetype/liberation2/LiberationSans-*.ttf)
    [ -f "${fonts[0]}" ] || fonts=(/usr/share/fonts/truetype/liberation/LiberationSans-*.ttf)
    [ -f "${fonts[0]}" ] || { echo "no Liberation Sans (the fonts-liberation2 package)" >&2; return 1; }
    mkdir -p "$WINEPREFIX/offscreen-fonts"
    ln -sf "${fonts[@]}" "$WINEPREFIX/offscreen-fonts/"
    [ -f "$WINEPREFIX/system.reg" ] || { echo "wine could not make a prefix in $WINEPREFIX" >&2; return 1; }
    touch "$WINEPREFIX/vorla-prefix-ready"
}
