#!/usr/bin/env bash
# A screenshot of the cross-built vorla.exe under Wine, on an X display of its own, after
# one press of "Hitung" and with the spill warning of a too high liquid open beside it.
# The locale comes from LANG (id_ID.UTF-8 for a decimal comma). The picture is taken by
# the native build's vorla_imagefigures (build-windows-host, made by scripts/dev.sh windows).
# usage: screenshot.sh QT_PREFIX WINEPREFIX VORLA.EXE OUTPUT.png
set -euo pipefail
. "$(dirname "$0")/../../tests/windows/session.sh"
qt_prefix="$1" wine_prefix="$2" vorla="$3" output="$4"
figures="$here/../../build-windows-host/tests/tools/vorla_imagefigures"

wine_session "$wine_prefix"
start_program "$here/../../scripts/windows/wine-run.sh" "$qt_prefix" "$wine_prefix" "$vorla"
wait_main_window
hitung
sleep 0.5
"$figures" grab "$window" "$output"
type_into 180 291 150
hitung
box=$(wait_window Vorla)
sleep 0.5
"$figures" grab root "${output%.png}-box.png"
echo "$output ${output%.png}-box.png"
