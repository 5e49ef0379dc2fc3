#!/usr/bin/env bash
# Pictures of the table window for a look at it, on an X display of its own: in
# id_ID and en_US, at 100 % and 200 %, light and on a dark desktop (qt6ct's "darker"
# scheme), with a level and a tilted tank, each kind of end, and a bad input.
# usage: table-screenshot.sh BUILD-DIR [OUTPUT-DIR]   (default /tmp/table-shots)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/screenshots.sh
screenshots_start "$1/tests/show_tablewindow" "${2:-/tmp/table-shots}" 2560x1800

shot level-id-100 id_ID 1 light
shot level-en-100 en_US 1 light
shot level-id-200 id_ID 2 light
shot dark-id-100 id_ID 1 dark
shot dark-en-200 en_US 2 dark
# DIN 28011 ends, R = 60, falling 10 cm to the right, dipped at the left seam.
shot tilted-din-id-100 id_ID 1 light endsBox=6 radiusBox=60 tiltBox=10 dipAtBox=0
shot tilted-din-dark-200 id_ID 2 dark endsBox=6 radiusBox=60 tiltBox=10 dipAtBox=0
shot bad-radius-id-100 id_ID 1 light radiusBox=-5
# The dip box in use: a 250 cm tank of radius 80 read at 143.5 cm, with a name.
shot dip-id-100 id_ID 1 light nameBox="Tangki solar 2" lengthBox=250 radiusBox=80 dipHeightBox=143,5
shot dip-en-200 en_US 2 light nameBox="Tangki solar 2" lengthBox=250 radiusBox=80 dipHeightBox=143.5
shot dip-dark-id-100 id_ID 1 dark lengthBox=250 radiusBox=80 dipHeightBox=143,5 reverseBox=80%
shot dip-dark-id-200 id_ID 2 dark lengthBox=250 radiusBox=80 dipHeightBox=143,5 safeFillBox=85
# A box at fault while the dip and reverse boxes are in use; a fault of the dip box alone.
shot bad-length-dip-id-100 id_ID 1 light lengthBox=4x0 dipHeightBox=60 reverseBox=1000
shot bad-length-dip-dark-200 id_ID 2 dark lengthBox=4x0 dipHeightBox=60 reverseBox=1000
shot bad-dip-id-100 id_ID 1 light dipHeightBox=120 reverseBox=1000
shot bad-safe-fill-dark-100 id_ID 1 dark safeFillBox=120 dipHeightBox=60
shot bad-knuckle-dark-200 en_US 2 dark endsBox=8 crownRadiusBox=100 knuckleRadiusBox=50
index=0
for ends in half-sphere 2-1 ellipsoidal asme-fd asme-80-10 asme-80-6 din-28011 din-28013 torispherical dished \
    conical flat; do
    shot "ends-$index-$ends" id_ID 1 light endsBox=$index endDepthBox=30 crownRadiusBox=80 knuckleRadiusBox=12
    index=$((index + 1))
done
