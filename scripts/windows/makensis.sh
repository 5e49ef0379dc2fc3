#!/usr/bin/env bash
# Makes the installer from the file lists that bundle.sh wrote.
# usage: makensis.sh INSTALLER.nsi VERSION LISTS_DIR ICON.ico OUTPUT.exe
set -euo pipefail
nsi="$1" version="$2" lists="$3" icon="$4" output="$5"
makensis -V2 -NOCD -DVERSION="$version" -DFILES="$lists" -DICON="$icon" \
    -DSIZE_KB="$(cat "$lists/size-kb")" -DOUTFILE="$output" "$nsi"
