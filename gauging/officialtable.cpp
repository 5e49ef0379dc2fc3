/*
 * Reads, checks and interpolates a table of litres by stick reading, and compares it with a tank's
 * geometry. Both factories pass each row through checkRow and demand at least two rows before they
 * construct a table, so the lookups can count on rising sticks, litres that do not fall and a
 * first and last row. litresAt is the basis of the comparisons, which work in heights above the
 * bottom and take off the dip plate to get a stick reading. The certificate starts empty and is
 * set afterwards; of it, only the last valid day affects validity.
 */
#include "officialtable.h"

#include "rounding.h"
#include "tankmodel.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vorla {

namespace {

using Problem = OfficialTableError::Problem;

// A stick reading computed from an ullage or a sensor may miss a row by rounding.
constexpr double StickTolerance = 1e-9;

// Takes off one pair of quotes and the blanks on both sides of them, so `" 12,5 "` becomes 12,5.
// The size check keeps a lone quote from counting as both its start and its end.
QByteArray trimmed(QByteArray field)
{
    field = field.trimmed();
    if (field.size() >= 2 && field.startsWith('"') && field.endsWith('"'))
        field = field.mid(1, field.size() - 2).trimmed();
    return field;
}

// A number of the file: digits with a decimal point, or a decimal comma where the
// columns are parted by `;`; no signs of a locale, no groups, no exponent word.
std::optional<double> number(QByteArray field, bool decimalComma)
{
    field = trimmed(field);
    if (field.isEmpty())
        return std::nullopt;
    // A grouped number does not slip through: 1.234,5 becomes 1.234.5, where the parser stops at
    // the second point and the field is refused.
    if (decimalComma)
        field.replace(',', '.');
    const char *begin = field.constData();
    const char *end = begin + field.size();
    // std::from_chars takes a minus but no plus, so a plus is stepped over by hand.
    if (*begin == '+')
        ++begin;
    double value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::fixed);
    // The whole field must be used up, so "12 cm" or 1e3 fails. The finite check is needed because
    // from_chars also accepts "inf" and "nan".
    if (error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The two columns of a line; further columns may follow only empty, as spreadsheets
// write them.
std::optional<QList<QByteArray>> twoFields(const QByteArray &line, char separator)
{
    QList<QByteArray> fields = line.split(separator);
    // "10;200;;" loses its two empty ends and passes. "10;" stays at two fields, and its empty
    // second one is refused later as not a number.
    while (fields.size() > 2 && trimmed(fields.constLast()).isEmpty())
        fields.removeLast();
    if (fields.size() != 2)
        return std::nullopt;
    return fields;
}

void checkRow(const OfficialTable::Row &row, const OfficialTable::Row *before, int line)
{
    if (row.stick < 0 || row.litres < 0)
        throw OfficialTableError(Problem::Negative, line);
    // Strictly rising, because litresAt divides by the gap between neighbouring sticks. Litres may
    // stay equal from one row to the next.
    if (before && !(row.stick > before->stick))
        throw OfficialTableError(Problem::HeightNotRising, line);
    if (before && row.litres < before->litres)
        throw OfficialTableError(Problem::LitresFalling, line);
}

} // namespace

QString officialTableErrorText(const OfficialTableError &error)
{
    const QString where = QStringLiteral("Tabel tera tidak diimpor: baris %1 ").arg(error.line());
    switch (error.problem()) {
    case Problem::NotTwoNumbers:
        return where + QStringLiteral("bukan dua angka, bacaan tongkat (cm) dan liter, dipisah \",\" atau \";\".");
    case Problem::Negative:
        return where + QStringLiteral("berisi angka negatif; bacaan tongkat dan liter harus 0 atau lebih.");
    case Problem::HeightNotRising:
        return where + QStringLiteral("tidak lebih tinggi dari baris sebelumnya; bacaan tongkat harus naik.");
    case Problem::LitresFalling:
        return where + QStringLiteral("berisi liter lebih sedikit dari baris sebelumnya; liter tidak boleh turun.");
    case Problem::TooFewRows:
        return QStringLiteral("Tabel tera tidak diimpor: berkas berisi kurang dari dua baris bacaan tongkat dan liter.");
    }
    return QString();
}

OfficialTable OfficialTable::fromCsv(const QByteArray &csv)
{
    QByteArray text = csv;
    // Left in place, the UTF-8 byte order mark would cling to the first field, and a file that
    // begins directly with numbers would be refused at its first line.
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    const QList<QByteArray> lines = text.split('\n');
    // A file with `;` between its columns may write its decimals with a comma.
    const bool semicolons = text.contains(';');
    // One `;` anywhere settles it for the whole file. "10,5;200" is then 10.5 cm and 200 L, while
    // "10,5,200" in a file without `;` has three fields and is refused.
    const char separator = semicolons ? ';' : ',';
    QList<Row> rows;
    bool first = true;
    for (int index = 0; index < lines.size(); ++index) {
        const int line = index + 1;
        const QByteArray content = lines.at(index).trimmed(); // a '\r' as well
        if (content.isEmpty())
            continue;
        if (first) {
            first = false;
            // A first line without a number in it names the columns.
            const QList<QByteArray> all = content.split(separator);
            // One readable number is enough to make this a data line, so a damaged first row such
            // as "10;abc" is reported below instead of being skipped as a header.
            if (std::none_of(all.cbegin(), all.cend(), [&](const QByteArray &f) { return number(f, semicolons).has_value(); }))
                continue;
        }
        const std::optional<QList<QByteArray>> fields = twoFields(content, separator);
        const std::optional<double> stick = fields ? number(fields->at(0), semicolons) : std::nullopt;
        const std::optional<double> litres = fields ? number(fields->at(1), semicolons) : std::nullopt;
        if (!stick || !litres)
            throw OfficialTableError(Problem::NotTwoNumbers, line);
        const Row row{*stick, *litres};
        // The check comes before the append, while the last row in the list is still the one
        // before this.
        checkRow(row, rows.isEmpty() ? nullptr : &rows.constLast(), line);
        rows.append(row);
    }
    if (rows.size() < 2)
        throw OfficialTableError(Problem::TooFewRows, 0);
    return OfficialTable(rows);
}

OfficialTable OfficialTable::fromRows(const QList<Row> &rows)
{
    for (int i = 0; i < rows.size(); ++i) {
        // Rows from a caller have not been through number(), and a NaN would pass the comparisons
        // with 0 in checkRow.
        if (!std::isfinite(rows.at(i).stick) || !std::isfinite(rows.at(i).litres))
            throw OfficialTableError(Problem::NotTwoNumbers, i + 1);
        checkRow(rows.at(i), i ? &rows.at(i - 1) : nullptr, i + 1);
    }
    if (rows.size() < 2)
        throw OfficialTableError(Problem::TooFewRows, 0);
    return OfficialTable(rows);
}

std::optional<double> OfficialTable::litresAt(double stick) const
{
    // Written as a negation so that a NaN stick gives nothing too.
    if (!(stick >= lowestStick() - StickTolerance && stick <= highestStick() + StickTolerance))
        return std::nullopt;
    // A stick that misses an end row by no more than the tolerance is read as that row.
    stick = std::clamp(stick, lowestStick(), highestStick());
    const auto above = std::upper_bound(m_rows.cbegin(), m_rows.cend(), stick,
                                        [](double s, const Row &row) { return s < row.stick; });
    // At the highest stick no row lies above, so there is nothing to interpolate towards.
    if (above == m_rows.cend())
        return m_rows.constLast().litres;
    const Row &upper = *above;
    // There is a row before `above`, since the clamped stick is not below the first row.
    const Row &lower = *(above - 1);
    // The fraction first: litres times centimetres may leave a double's range.
    const double fraction = (stick - lower.stick) / (upper.stick - lower.stick);
    // With rows of 10 cm, 200 L and 20 cm, 500 L, a stick of 15 gives the fraction 0.5 and 350 L.
    // On a row itself the fraction is 0 and the row's litres come back unchanged.
    return lower.litres + (upper.litres - lower.litres) * fraction;
}

OfficialTable::Validity OfficialTable::validityOf(QDate until, QDate day)
{
    if (!until.isValid())
        return Validity::NoExpiry;
    if (day > until)
        return Validity::Expired;
    // With a limit of 30 days, 30 days ahead is ExpiresSoon and 31 is Valid; the last day itself,
    // 0 days ahead, is ExpiresSoon.
    return day.daysTo(until) <= WarningDays ? Validity::ExpiresSoon : Validity::Valid;
}

bool OfficialTable::expiresWithin(QDate day, int days) const
{
    const QDate until = m_certificate.validUntil;
    // False for a table without an end and for one already expired, so true means it still holds
    // on `day`.
    return until.isValid() && day <= until && day.daysTo(until) <= days;
}

std::optional<double> OfficialTable::differenceAt(const TankModel &tank, double dipPlate, double height) const
{
    const std::optional<double> official = litresAt(height - dipPlate);
    if (!official)
        return std::nullopt;
    // Rounding each side first makes the difference match the printed figures: 1234.56 and 1230.04
    // give 1234.6 − 1230.0 = 4.6, not 4.5. The outer rounding removes the binary residue of the
    // subtraction.
    return roundToTenths(roundToTenths(tank.volume(height)) - roundToTenths(*official));
}

std::optional<OfficialTable::Difference> OfficialTable::largestDifference(const TankModel &tank,
                                                                          double dipPlate) const
{
    std::optional<Difference> largest;
    const double diameter = 2 * tank.radius();
    for (const Row &row : m_rows) {
        const double height = row.stick + dipPlate;
        if (!(height >= 0 && height <= diameter))
            continue;
        // The value is there because the height was made from a row's own stick; taking the plate
        // off again differs by rounding only, which StickTolerance is meant to absorb at the end
        // rows.
        const double litres = *differenceAt(tank, dipPlate, height);
        // Sizes are compared without sign but the signed value is kept. Of equal sizes the lowest
        // row stays.
        if (!largest || std::fabs(litres) > std::fabs(largest->litres))
            largest = Difference{row.stick, litres, 0};
    }
    // Worked out once for the winning row, −50 L of 20000 L being −0.25 %. It stays 0 when the
    // capacity is not above 0.
    if (largest && tank.capacity() > 0)
        largest->percentOfCapacity = largest->litres / tank.capacity() * 100;
    return largest;
}

} // namespace vorla
