#include "tablecsv.h"

#include "localenumbers.h"
#include "referencecolumns.h"
#include "savefile.h"
#include "volumetable.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <utility>

namespace vorla {

namespace {

using Column = VolumeTable::Column;

// The locale's symbols as UTF-8, taken from LocaleNumbers itself, so that each cell
// is byte for byte what LocaleNumbers::writeFixed() writes, without a QString per cell.
// A small negative value that rounds to zero is written as zero, as LocaleNumbers does.
bool isZero(const char *begin, const char *end)
{
    return std::all_of(begin, end, [](char c) { return c == '0' || c == '.'; });
}

class Utf8Numbers
{
public:
    // A cell's bytes at most: a double's 309 whole digits and its decimals, each digit
    // up to 4 bytes of UTF-8, and the sign with its bidi marks.
    static constexpr int MaxCell = 4 * 330 + 32;

    explicit Utf8Numbers(const LocaleNumbers &numbers)
    {
        for (int digit = 0; digit < 10; ++digit)
            m_digits[digit] = numbers.writeFixed(digit, 0).toUtf8();
        m_minus = numbers.writeFixed(-1, 0).toUtf8();
        m_minus.chop(m_digits[1].size());
        m_point = numbers.decimalPoint().toUtf8();
        m_asciiDigits = m_minus == "-";
        for (int digit = 0; digit < 10; ++digit)
            m_asciiDigits = m_asciiDigits && m_digits[digit] == QByteArray(1, char('0' + digit));
    }

    // Writes `value` with exactly `decimals` decimals at `out`, which has room for
    // MaxCell bytes; returns the end.
    char *writeFixed(char *out, double value, int decimals) const
    {
        if (m_asciiDigits && m_point.size() == 1) {
            char *end = std::to_chars(out, out + MaxCell, value, std::chars_format::fixed, decimals).ptr;
            if (*out == '-' && isZero(out + 1, end)) {
                std::memmove(out, out + 1, size_t(end - out - 1));
                --end;
            }
            if (decimals > 0)
                end[-decimals - 1] = m_point[0];
            return end;
        }
        char ascii[400]; // as LocaleNumbers::writeFixed
        const char *end = std::to_chars(ascii, ascii + sizeof ascii, value, std::chars_format::fixed, decimals).ptr;
        const char *begin = ascii;
        if (*begin == '-' && isZero(begin + 1, end))
            ++begin;
        for (const char *p = begin; p != end; ++p) {
            const QByteArray &symbol = *p == '-' ? m_minus : *p == '.' ? m_point : m_digits[*p - '0'];
            std::memcpy(out, symbol.constData(), size_t(symbol.size()));
            out += symbol.size();
        }
        return out;
    }

private:
    std::array<QByteArray, 10> m_digits;
    QByteArray m_minus;
    QByteArray m_point;
    bool m_asciiDigits = false;
};

} // namespace

QByteArray tableCsv(const VolumeTable &table, const LocaleNumbers &numbers)
{
    return tableCsv(table, numbers, ReferenceColumns());
}

QByteArray tableCsv(const VolumeTable &table, const LocaleNumbers &numbers, const ReferenceColumns &references)
{
    const char separator = numbers.decimalPoint() == QLatin1String(",") ? ';' : ',';
    const bool stick = references.hasStick();
    const bool official = references.hasOfficial();
    QStringList titles{VolumeTable::columnTitle(Column::Height)};
    if (stick)
        titles << ReferenceColumns::stickTitle();
    for (const Column column : {Column::Volume, Column::Percent, Column::SpaceLeft})
        titles << VolumeTable::columnTitle(column);
    if (official)
        titles << ReferenceColumns::officialTitle() << ReferenceColumns::differenceTitle()
               << ReferenceColumns::statusTitle();
    // A title holds no separator or quote, so no head needs quoting.
    QByteArray csv = titles.join(QLatin1Char(separator)).toUtf8() + "\r\n";
    // The status is words, which may hold a separator: quoted as RFC 4180 says.
    const QByteArray status = official
        ? '"' + references.officialStatus().toUtf8().replace('"', "\"\"") + '"'
        : QByteArray();

    const Utf8Numbers utf8(numbers);
    const int heightDecimals = table.heightDecimals(); // as VolumeTable::cell()
    const auto writeRow = [&](char *out, const VolumeTable::Row &row) {
        out = utf8.writeFixed(out, row.height, heightDecimals);
        if (stick) {
            *out++ = separator;
            if (const std::optional<double> reading = references.stick(row))
                out = utf8.writeFixed(out, *reading, heightDecimals);
        }
        const std::pair<double, int> values[] = {{row.volume, 1}, {row.percent, 2}, {row.spaceLeft, 1}};
        for (const auto &[value, decimals] : values) {
            *out++ = separator;
            out = utf8.writeFixed(out, value, decimals);
        }
        if (official) {
            for (const std::optional<double> &litres : {references.officialLitres(row), references.difference(row)}) {
                *out++ = separator;
                if (litres)
                    out = utf8.writeFixed(out, *litres, 1);
            }
            *out++ = separator;
            std::memcpy(out, status.constData(), size_t(status.size()));
            out += status.size();
        }
        *out++ = '\r';
        *out++ = '\n';
        return out;
    };
    // Seven numbers at most, the status and the line's end.
    const qsizetype maxRow = 7 * (Utf8Numbers::MaxCell + 1) + status.size() + 2;
    QByteArray widest(maxRow, Qt::Uninitialized);
    // Room for rows as wide as the last, which holds the most litres; more is made as needed.
    const qsizetype lastWidth
        = table.rowCount() > 0 ? writeRow(widest.data(), table.row(table.rowCount() - 1)) - widest.data() : 0;
    qsizetype size = csv.size();
    csv.resize(size + qsizetype(table.rowCount()) * (lastWidth + 2) + maxRow);
    for (int i = 0; i < table.rowCount(); ++i) {
        if (csv.size() - size < maxRow)
            csv.resize(std::max(2 * csv.size(), size + maxRow));
        char *const start = csv.data() + size;
        size += writeRow(start, table.row(i)) - start;
    }
    csv.resize(size);
    return csv;
}

QString saveTableCsv(const QString &path, const VolumeTable &table, const LocaleNumbers &numbers)
{
    return saveFile(path, tableCsv(table, numbers));
}

QString saveTableCsv(const QString &path, const VolumeTable &table, const LocaleNumbers &numbers,
                     const ReferenceColumns &references)
{
    return saveFile(path, tableCsv(table, numbers, references));
}

} // namespace vorla
