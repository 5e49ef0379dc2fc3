#pragma once

#include <QByteArray>
#include <QString>

namespace vorla {

class LocaleNumbers;
class ReferenceColumns;
class VolumeTable;

// The table as CSV for a spreadsheet in the user's locale: UTF-8, one header row,
// the cells as the table shows them (VolumeTable::cell), ';' between them where
// the decimal separator is a comma, and CRLF after each row. The numbers are
// written straight into the bytes, for tables of 100,000 rows.
QByteArray tableCsv(const VolumeTable &table, const LocaleNumbers &numbers);
// The same for a tank of the register: its stick reading beside each height, and at the
// end the official table's litres, the difference and, on every row, the table's status
// (so that a row read alone still says that the table has expired). A cell with no
// stick reading or no row of the official table is empty.
QByteArray tableCsv(const VolumeTable &table, const LocaleNumbers &numbers, const ReferenceColumns &references);

// Writes the CSV with saveFile(): through QSaveFile, so a save that fails leaves no
// part of a file and keeps the one that was there. Returns an empty string, or why
// the file cannot be written (see saveFile()).
QString saveTableCsv(const QString &path, const VolumeTable &table, const LocaleNumbers &numbers);
QString saveTableCsv(const QString &path, const VolumeTable &table, const LocaleNumbers &numbers,
                     const ReferenceColumns &references);

} // namespace vorla
