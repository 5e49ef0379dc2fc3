#pragma once

#include "records.h"

#include <QByteArray>
#include <QString>
#include <QTimeZone>

namespace vorla {

class LocaleNumbers;

// The register's records as CSV for a spreadsheet in the user's locale, as the volume
// table's CSV is: UTF-8, one header row, ';' between the cells where the decimal sign
// is a comma, times in the site's time zone as YYYY-MM-DD HH:MM. Text that a user typed
// is quoted as RFC 4180 says and, where it would begin with =, +, -, @, a tab or a
// carriage return, led by an apostrophe, so that a spreadsheet takes it as text and
// never runs it as a formula.

// `vorla tank list`: site, code, name, product, capacity (L), safe fill (%), retired
// (1 or 0), the last reading's time, its net litres and net litres at 15 °C, then its
// % full, the space left up to the safe fill (L), the official table's expiry and its
// mark (officialTableMark()) on the site's day of `now`.
QByteArray tankListCsv(const QList<TankListRow> &rows, const LocaleNumbers &numbers,
                       const QDateTime &now = QDateTime::currentDateTimeUtc());

// The mark of a tank's official table on `today`: "kedaluwarsa" once it has expired,
// "segera kedaluwarsa" within OfficialTable::WarningDays of its last day, else empty.
QString officialTableMark(const TankListRow &row, QDate today);

// `vorla read --csv` and `vorla readings`: id, time, tank, kind, reading (cm), height
// (cm), gross, water and net (L), temperature (°C), density at 15 °C (kg/m³), VCF, net
// at 15 °C (L), mass in air (kg), the correction's edition, who took it, the reason of
// a correction; with `withReplacedBy`, a last column naming the reading that replaced it.
QByteArray readingsCsv(const QList<ReadingRecord> &readings, const QTimeZone &zone, const LocaleNumbers &numbers,
                       bool withReplacedBy);

// A cell of typed text, quoted and kept from running as a formula.
QString csvTextCell(const QString &text);
// The separator between cells for the locale: ';' where the decimal sign is a comma.
QString csvSeparator(const LocaleNumbers &numbers);
// How the outputs name an edition of the correction to 15 °C; empty for none.
QString correctionEditionName(std::optional<int> edition);

// Writes a CSV whole or not at all (saveFile()); returns the error in words, or empty.
QString saveRecordsCsv(const QString &path, const QByteArray &csv);

} // namespace vorla
