#!/usr/bin/env bash
# Runs Qt Test programs on Qt's real Windows platform under Wine, on an X display of their
# own: there the fonts come from Windows' font list (Wine's "Arial" and "MS Sans Serif"),
# not from a folder as offscreen, so the layout's fit and wrap are checked as on Windows.
# usage: onscreen.sh QT_PREFIX WINEPREFIX TEST.exe...
set -euo pipefail
. "$(dirname "$0")/session.sh"
qt_prefix="$1" wine_prefix="$2"
shift 2

wine_session "$wine_prefix"
export QT_QPA_PLATFORM=windows # Qt's default font engine, as on Windows
status=0
for test in "$@"; do
    "$here/../../scripts/windows/wine-run.sh" "$qt_prefix" "$wine_prefix" "$test" || status=1
done
exit "$status"
