#!/usr/bin/env bash
# Pictures of the window "Daftar Tangki" for a look at it, on an X display of its own,
# over a register of a few tanks and readings that the show program prepares: in id_ID
# and en_US, at 100 % and 200 %, light and on a dark desktop (qt6ct's "darker" scheme),
# each of the tank's pages, a reading typed in and refused, and the table window of a
# tank with a dip plate and an official table (FILE-table.png).
# usage: tanks-screenshot.sh BUILD-DIR [OUTPUT-DIR]   (default /tmp/tanks-shots)
set -euo pipefail
cd "$(dirname "$0")/.."
. tests/e2e/xsession.sh
show="$1/tests/show_tankswindow"
output=${2:-/tmp/tanks-shots}
[ -x "$show" ] || { echo "no $show: build the tests first" >&2; exit 1; }
mkdir -p "$output"

dark_config="$xsession_dir/dark"
mkdir -p "$dark_config/qt6ct"
printf '[Appearance]\ncolor_scheme_path=%s\ncustom_palette=true\nstyle=Fusion\n' \
    /usr/share/qt6ct/colors/darker.conf >"$dark_config/qt6ct/qt6ct.conf"

start_xvfb 3200x2000

# shot NAME LOCALE SCALE THEME OPTION...: THEME is light or dark.
shot() {
    local name=$1 locale=$2 scale=$3 theme=$4
    shift 4
    local environment=(LC_ALL="$locale.UTF-8" LANG="$locale.UTF-8" QT_SCALE_FACTOR="$scale")
    if [ "$theme" = dark ]; then
        environment+=(QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME="$dark_config")
    fi
    env "${environment[@]}" "$show" --grab "$output/$name.png" "$@" 2>/dev/null
    echo "$output/$name.png"
}

shot readings-id-100 id_ID 1 light --reading 141
shot readings-en-100 en_US 1 light --reading 141
shot readings-id-200 id_ID 2 light --reading 141
shot readings-dark-id-100 id_ID 1 dark --reading 141
shot readings-dark-en-200 en_US 2 dark --reading 141
# A dip above the tank's diameter: refused beside the box.
shot refused-id-100 id_ID 1 light --reading 250
shot tank-id-100 id_ID 1 light --page 1
shot tank-dark-id-200 id_ID 2 dark --page 1
shot official-id-100 id_ID 1 light --page 2
shot official-expired-dark-id-100 id_ID 1 dark --select T2 --page 2
shot retired-id-100 id_ID 1 light --select T3
# The table window of T1: its stick and official table's columns, and the warning.
shot table-id-100 id_ID 1 light --table
shot table-en-200 en_US 2 light --table
shot table-dark-id-100 id_ID 1 dark --table
