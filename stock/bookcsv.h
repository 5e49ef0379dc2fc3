#pragma once

#include "monthbook.h"

#include <QByteArray>
#include <QTimeZone>

namespace vorla {

class LocaleNumbers;

// The stock book's CSVs, in the register's CSV style (recordcsv.h): UTF-8, one header
// row, ';' between the cells where the decimal sign is a comma, litres to 0.1.

// `vorla book --csv`: one row a day with its date, opening, deliveries, sales, pump
// test, book, closing, variance and cumulative variance (L), the cumulative variance in
// % of the sales it covers, the water at the closing dip (L) and the book's basis. A
// figure the day does not have is an empty cell; an empty book has the header alone.
QByteArray monthBookCsv(const MonthBook &book, const LocaleNumbers &numbers);

// `vorla deliver --csv`: id, time (in the site's zone), tank, before, after, sold during,
// received and note (L), the difference in L and in %, and 1 or 0 for within the
// tolerance, all in the litres the check compared.
QByteArray deliveryCsv(const DeliveryRecord &delivery, const QString &tankCode, const QTimeZone &zone,
                       const LocaleNumbers &numbers);

} // namespace vorla
