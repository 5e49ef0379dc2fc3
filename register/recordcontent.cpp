/*
 * Writes a row's fields as one fixed byte sequence and hashes it. recordContent() filters and
 * sorts the fields, then hands each value to appendValue(), which sends reals to appendNumber()
 * and what is not a number to appendJsonString(). The register hashes a row before inserting it
 * and again from what SQLite returns, so equal rows must give equal bytes, and a change to these
 * bytes makes the rows already stored fail their check.
 */
#include "recordcontent.h"

#include <QCryptographicHash>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace vorla {

namespace {

void appendJsonString(QByteArray &out, const QString &text)
{
    static const char hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
        } else {
            out += c;
        }
    }
    out += '"';
}

void appendNumber(QByteArray &out, double value)
{
    // Beyond 2^53 not every whole number is a double; below it each one is exact.
    constexpr double exactWhole = 9007199254740992.0;
    // 1250.0 is written 1250 and 2.5 stays 2.5, so a column hashes alike whether the value comes
    // back as a real or as an integer.
    if (value == std::trunc(value) && std::fabs(value) < exactWhole)
        out += QByteArray::number(static_cast<qint64>(value)); // -0 too is written 0
    else
        out += QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

void appendValue(QByteArray &out, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        appendNumber(out, value.toDouble());
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        out += QByteArray::number(value.toLongLong());
        break;
    default:
        appendJsonString(out, value.toString());
        break;
    }
}

} // namespace

QByteArray recordContent(const QString &table, const RecordFields &fields)
{
    QList<const RecordField *> present;
    present.reserve(fields.size());
    for (const RecordField &field : fields) {
        if (!isStoredNull(field.value) && field.column != QLatin1String("hash"))
            present.append(&field);
    }
    // QString's < compares code units, not a locale's alphabet, so the order of the keys is the
    // same on each machine.
    const auto byName = [](const RecordField *a, const RecordField *b) { return a->column < b->column; };
    if (!std::is_sorted(present.begin(), present.end(), byName))
        std::sort(present.begin(), present.end(), byName);
    QByteArray out = table.toUtf8();
    out.reserve(1024);
    out += "\n{";
    bool first = true;
    for (const RecordField *field : std::as_const(present)) {
        if (!first)
            out += ',';
        first = false;
        appendJsonString(out, field->column);
        out += ':';
        appendValue(out, field->value);
    }
    out += '}';
    return out;
}

QString recordHash(const QString &table, const RecordFields &fields)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(recordContent(table, fields), QCryptographicHash::Sha256).toHex());
}

QByteArray canonicalNumber(double value)
{
    QByteArray out;
    appendNumber(out, value);
    return out;
}

bool isStoredNull(const QVariant &value)
{
    if (value.isNull())
        return true;
    // In Qt 6 a QVariant that holds a null QString is not itself null.
    return value.typeId() == QMetaType::QString && value.toString().isNull();
}

QString chainStartHash()
{
    return QString(64, QLatin1Char('0'));
}

} // namespace vorla
