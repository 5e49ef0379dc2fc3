#pragma once

#include <QByteArray>
#include <QString>

namespace vorla {

class LocaleNumbers;
class VolumeTable;

// The table as CSV for a spreadsheet in the user's locale: UTF-8, one header row,
// the cells as the table shows them, and ';' between them where the decimal
// separator is a comma.
QByteArray tableCsv(const VolumeTable &table, const LocaleNumbers &numbers);

// Writes the CSV with saveFile(): through QSaveFile, so a save that fails leaves no
// part of a file and keeps the one that was there. Returns the error in words, or
// an empty string.
QString saveTableCsv(const QString &path, const VolumeTable &table, const LocaleNumbers &numbers);

} // namespace vorla
