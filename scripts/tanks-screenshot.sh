#!/usr/bin/env bash
# Pictures of the window "Daftar Tangki" for a look at it, on an X display of its own,
# over a register of a few tanks and readings that the show program prepares: in id_ID
# and en_US, at 100 % and 200 %, light and on a dark desktop (qt6ct's "darker" scheme),
# each of the tank's pages, a reading typed in and refused, and the table window of a
# tank with a dip plate and an official table (FILE-table.png).
# usage: tanks-screenshot.sh BUILD-DIR [OUTPUT-DIR]   (default /tmp/tanks-shots)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/screenshots.sh
screenshots_start "$1/tests/show_tankswindow" "${2:-/tmp/tanks-shots}" 3200x2000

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
