/*
 * Turns a tank model into a table, one row at a time. The two factories check the step or the
 * litres, count the rows and refuse amounts that give too many; the constructor is private, so
 * tables start from a count that has passed this check. row() then works out a row from its index
 * alone, asking the tank for the volume at a height or the height for a volume, and cell() writes
 * its figures in a locale.
 */
#include "volumetable.h"

#include "localenumbers.h"
#include "tankinputs.h"

#include <algorithm>
#include <cmath>

namespace vorla {

namespace {

using Problem = TankInputError::Problem;

// The rows of readings 0, step, 2·step, ... up to 2R, the last one at 2R itself.
double rowsFor(double diameter, double step)
{
    // The relative 1e-12 absorbs division error: 0.3 / 0.1 comes out just under 3 and still counts
    // as 3 whole steps, so 4 rows. A diameter of 100 with step 3 gives 33 whole steps, the row at
    // 0 and one more at 2R: 35.
    const double steps = diameter / step;
    const double whole = std::floor(steps * (1 + 1e-12));
    return whole + 1 + (whole < steps * (1 - 1e-12) ? 1 : 0);
}

// The smallest amount with three significant digits that gives at most MaxRows rows.
double smallestFitting(double span, int extraRows)
{
    // For a diameter of 250 and 2 extra rows the exact step is just over 0.0025, the scale 0.00001
    // and the result 0.00251. The loop covers a ceiling that rounding left one notch low.
    const double exact = span / (VolumeTable::MaxRows - extraRows);
    const double scale = std::pow(10.0, std::floor(std::log10(exact)) - 2);
    double amount = std::ceil(exact / scale * (1 - 1e-12)) * scale;
    while (std::floor(span / amount * (1 + 1e-12)) + extraRows > VolumeTable::MaxRows)
        amount += scale;
    return amount;
}

// The fewest decimals that write the amount exactly, up to four.
int decimalsOf(double amount)
{
    for (int decimals = 0; decimals < 4; ++decimals) {
        const double scaled = amount * std::pow(10.0, decimals);
        if (std::fabs(scaled - std::round(scaled)) < 1e-6 * std::max(1.0, scaled))
            return decimals;
    }
    return 4;
}

} // namespace

// The last height is 2R, so its decimals count too: step 1 with a diameter of 120.5 shows one
// decimal.
VolumeTable::VolumeTable(const TankModel &tank, Kind kind, double step, int rows)
    : m_tank(tank), m_kind(kind), m_step(step), m_rows(rows),
      m_heightDecimals(kind == Kind::DipstickMarks ? 2 : std::max(decimalsOf(step), decimalsOf(2 * tank.radius())))
{
}

VolumeTable VolumeTable::everyHeight(const TankModel &tank, double step)
{
    if (!(step > 0))
        throw TankInputError(TankField::Step, Problem::NotPositive);
    const double diameter = 2 * tank.radius();
    // Kept as a double until it has passed the limit, since a tiny step gives a count that no int
    // holds.
    const double rows = rowsFor(diameter, step);
    if (rows > MaxRows)
        throw TankInputError(TankField::Step, Problem::TooManyRows, smallestFitting(diameter, 2));
    return VolumeTable(tank, Kind::EveryHeight, step, int(rows));
}

VolumeTable VolumeTable::dipstickMarks(const TankModel &tank, double everyLitres)
{
    if (!(everyLitres > 0))
        throw TankInputError(TankField::EveryLitres, Problem::NotPositive);
    // No mark is added at the capacity: 1000 L every 300 gives 300, 600 and 900. An amount above
    // the capacity gives an empty table.
    const double marks = std::floor(tank.capacity() / everyLitres * (1 + 1e-12));
    if (marks > MaxRows)
        throw TankInputError(TankField::EveryLitres, Problem::TooManyRows, smallestFitting(tank.capacity(), 0));
    return VolumeTable(tank, Kind::DipstickMarks, everyLitres, int(marks));
}

VolumeTable::Row VolumeTable::row(int index) const
{
    const double capacity = m_tank.capacity();
    const double diameter = 2 * m_tank.radius();
    Row row;
    if (m_kind == Kind::EveryHeight) {
        row.height = index + 1 == m_rows ? diameter : index * m_step;
        row.volume = m_tank.volume(row.height);
        if (!m_tank.isLevel()) {
            if (row.height == 0 && row.volume > 0)
                row.note = Row::Note::LiquidBelowDip;
            else if (row.height >= m_tank.fullReading() && row.height < diameter * (1 + 1e-12))
                row.note = Row::Note::Full;
        }
    } else {
        // Index 0 is the first full amount, not zero. The minimum keeps rounding in the product
        // from asking heightFor for more than the capacity.
        row.volume = std::min(capacity, (index + 1) * m_step);
        row.height = m_tank.heightFor(row.volume);
        if (row.height < 0)
            row.note = Row::Note::BelowDip;
        else if (row.height > diameter)
            row.note = Row::Note::AboveDip;
    }
    row.volume = std::clamp(row.volume, 0.0, capacity);
    row.percent = capacity > 0 ? row.volume / capacity * 100 : 0;
    row.spaceLeft = capacity - row.volume;
    return row;
}

QString VolumeTable::cell(const Row &row, Column column, const LocaleNumbers &numbers) const
{
    switch (column) {
    case Column::Height: return numbers.writeFixed(row.height, m_heightDecimals);
    case Column::Volume: return numbers.writeFixed(row.volume, 1);
    case Column::Percent: return numbers.writeFixed(row.percent, 2);
    case Column::SpaceLeft: return numbers.writeFixed(row.spaceLeft, 1);
    }
    return QString();
}

QString VolumeTable::columnTitle(Column column)
{
    switch (column) {
    case Column::Height: return QStringLiteral("Tinggi (cm)");
    case Column::Volume: return QStringLiteral("Volume (L)");
    case Column::Percent: return QStringLiteral("% penuh");
    case Column::SpaceLeft: return QStringLiteral("Ruang kosong (L)");
    }
    return QString();
}

QString rowNoteText(VolumeTable::Row::Note note)
{
    using Note = VolumeTable::Row::Note;
    switch (note) {
    case Note::None: break;
    case Note::LiquidBelowDip: return QStringLiteral("tongkat ukur 0, cairan masih ada di ujung yang rendah");
    case Note::Full: return QStringLiteral("tangki sudah penuh");
    case Note::BelowDip: return QStringLiteral("di bawah ujung tongkat ukur, tidak terbaca");
    case Note::AboveDip: return QStringLiteral("di atas 2R, tidak terbaca");
    }
    return QString();
}

} // namespace vorla
