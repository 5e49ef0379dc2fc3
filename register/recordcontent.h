#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

namespace vorla {

// A recorded row's columns and their values: null, integer (qint64), real (double)
// or text (QString), as SQLite and a server both store them.
struct RecordField
{
    QString column;
    QVariant value;
};
using RecordFields = QList<RecordField>;

// The row's content, canonical and portable, that its hash covers: the table's name,
// a line feed, and compact JSON of its columns with the keys sorted and the NULL
// columns left out, so that a column added later, NULL in the older rows, leaves their
// hashes as they were. A whole number is written as an integer, whether it is stored
// as one or not; any other number in the fewest digits that read back the same.
// The column "hash" itself is left out.
QByteArray recordContent(const QString &table, const RecordFields &fields);

// The SHA-256 of the content and, in it, of the chain's previous hash: 64 hex digits.
QString recordHash(const QString &table, const RecordFields &fields);

// A number as the content writes it.
QByteArray canonicalNumber(double value);

// The previous hash of a site's first row.
QString chainStartHash();

// Whether SQL stores the value as NULL: an empty QVariant, or a null QString, as Qt's
// drivers bind them.
bool isStoredNull(const QVariant &value);

} // namespace vorla
