#!/usr/bin/env bash
# Pictures of the page "Buku stok" of the window "Daftar Tangki" for a look at it, on an
# X display of its own, over the register that the show program prepares (T4: a book
# from the month before last to today, with deliveries, corrections and closed days):
# in id_ID and en_US, at 100 % and 200 %, light and on a dark desktop (qt6ct's "darker"
# scheme); the days with their plot and a day's entries, the deliveries, the summary,
# each form, a delivery worked out before it is recorded; and the month's PDF and a
# delivery's receipt as pages at 100 and 200 dpi (pdftoppm).
# usage: book-screenshot.sh BUILD-DIR [OUTPUT-DIR]   (default /tmp/book-shots)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/screenshots.sh
screenshots_start "$1/tests/show_tankswindow" "${2:-/tmp/book-shots}" 3200x2000
shot_options=(--select T4 --page 3)

day=$(date +%Y-%m)-09 # the day with a corrected sale and a corrected reading
shot days-id-100 id_ID 1 light --day "$day"
shot days-en-100 en_US 1 light --day "$day"
shot days-id-200 id_ID 2 light --day "$day"
shot days-dark-id-100 id_ID 1 dark --day "$day"
shot days-dark-en-200 en_US 2 dark --day "$day"
shot deliveries-id-100 id_ID 1 light --book-tab 1
shot summary-id-100 id_ID 1 light --book-tab 2
shot summary-dark-en-200 en_US 2 dark --book-tab 2
# The reference delivery worked out in the form before it is recorded.
shot delivery-id-100 id_ID 1 light --form 1 --before 31,2 --after 110,6 --sold 45 --note 8000
shot delivery-dark-en-200 en_US 2 dark --form 1 --before 31.2 --after 110.6 --sold 45 --note 8000
# A dip in the wrong locale's decimal sign: refused beside the box.
shot delivery-refused-id-100 id_ID 1 light --form 1 --before 31.2 --after 110,6 --sold 45 --note 8000
shot close-id-100 id_ID 1 light --form 2 --day "$day"
shot close-dark-id-200 id_ID 2 dark --form 2 --day "$day"
shot empty-id-100 id_ID 1 light --month 2020-01

# The month's book and a delivery's receipt, saved through the page's buttons.
env LC_ALL=id_ID.UTF-8 "$show" --select T4 --page 3 --book-pdf "$output/book.pdf" --receipt-pdf "$output/receipt.pdf" \
    --grab "$output/saved.png" 2>/dev/null
for file in book receipt; do
    pdftoppm -png -r 100 "$output/$file.pdf" "$output/$file-100"
    pdftoppm -png -r 200 -f 1 -l 1 "$output/$file.pdf" "$output/$file-200"
done
ls "$output"/book-*.png "$output"/receipt-*.png
