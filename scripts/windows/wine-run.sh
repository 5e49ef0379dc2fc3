#!/usr/bin/env bash
# Runs a cross-built program under Wine; ctest uses it as the emulator of the test programs.
# usage: wine-run.sh QT_PREFIX WINEPREFIX PROGRAM.exe [ARGUMENTS...]
set -euo pipefail
. "$(dirname "$0")/wine-env.sh"
vorla_wine_env "$1"
# Tests run side by side; only one of them makes the prefix.
mkdir -p "$(dirname "$2")"
{
    flock 9
    vorla_wine_prefix "$2"
} 9>"$2.lock"
shift 2

# Wine keeps the Unix QT_* variables from the program; as WINEQT_* they reach it.
for name in $(compgen -e); do
    case "$name" in QT_*) export "WINE$name=${!name}" ;; esac
done
# Qt's offscreen platform reads fonts from a folder, not from Windows; give it Arial's twin.
if [ "${QT_QPA_PLATFORM:-}" = offscreen ] && [ -z "${QT_QPA_FONTDIR:-}" ]; then
    export WINEQT_QPA_FONTDIR="$(vorla_windows_path "$WINEPREFIX/offscreen-fonts")"
fi
exec wine "$@"
