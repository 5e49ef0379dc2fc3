#pragma once

#include <QByteArray>
#include <QString>

namespace vorla {

class LocaleNumbers;
class VolumeTable;

// The table as CSV for a spreadsheet in the user's locale: UTF-8, one header row,
// the cells as the table shows them (VolumeTable::cell), ';' between them where
// the decimal separator is a comma, and CRLF after each row. The numbers are
// written straight into the bytes, for tables of 100,000 rows.
QByteArray tableCsv(const VolumeTable &table, const LocaleNumbers &numbers);

// Writes the CSV with saveFile(): through QSaveFile, so a save that fails leaves no
// part of a file and keeps the one that was there. Returns an empty string, or why
// the file cannot be written (see saveFile()).
QString saveTableCsv(const QString &path, const VolumeTable &table, const LocaleNumbers &numbers);

} // namespace vorla
