#include "tablecsv.h"

#include "localenumbers.h"
#include "savefile.h"
#include "volumetable.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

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
    const char separator = numbers.decimalPoint() == QLatin1String(",") ? ';' : ',';
    const Column columns[] = {Column::Height, Column::Volume, Column::Percent, Column::SpaceLeft};
    // A title holds no separator or quote, so no cell needs quoting.
    QByteArray csv;
    for (const Column column : columns) {
        if (column != Column::Height)
            csv += separator;
        csv += VolumeTable::columnTitle(column).toUtf8();
    }
    csv += "\r\n";

    const Utf8Numbers utf8(numbers);
    const int decimals[] = {table.heightDecimals(), 1, 2, 1}; // as VolumeTable::cell()
    const auto writeRow = [&](char *out, const VolumeTable::Row &row) {
        const double values[] = {row.height, row.volume, row.percent, row.spaceLeft};
        for (int column = 0; column < VolumeTable::Columns; ++column) {
            if (column > 0)
                *out++ = separator;
            out = utf8.writeFixed(out, values[column], decimals[column]);
        }
        *out++ = '\r';
        *out++ = '\n';
        return out;
    };
    constexpr qsizetype MaxRow = VolumeTable::Columns * (Utf8Numbers::MaxCell + 1) + 2;
    char widest[MaxRow];
    // Room for rows as wide as the last, which holds the most litres; more is made as needed.
    const qsizetype lastWidth = table.rowCount() > 0 ? writeRow(widest, table.row(table.rowCount() - 1)) - widest : 0;
    qsizetype size = csv.size();
    csv.resize(size + qsizetype(table.rowCount()) * (lastWidth + 2) + MaxRow);
    for (int i = 0; i < table.rowCount(); ++i) {
        if (csv.size() - size < MaxRow)
            csv.resize(std::max(2 * csv.size(), size + MaxRow));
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

} // namespace vorla
