/*
 * Works out a row's stick reading, official litres and difference, each step calling the one
 * before it. An empty result passes down the chain, so a row below the plate has neither litres
 * nor difference.
 */
#include "referencecolumns.h"

#include "rounding.h"

#include <algorithm>
#include <cmath>

namespace vorla {

ReferenceColumns::ReferenceColumns(double dipPlate, OfficialLitres officialLitres, const QString &status)
    : m_dipPlate(dipPlate), m_officialLitres(std::move(officialLitres)), m_status(status)
{
}

std::optional<double> ReferenceColumns::stick(const VolumeTable::Row &row) const
{
    const double stick = row.height - m_dipPlate;
    // A hair below the plate is the plate itself: a step's multiples carry a last bit.
    if (stick < -1e-9 * std::max(1.0, std::abs(row.height)))
        return std::nullopt;
    return std::max(stick, 0.0);
}

std::optional<double> ReferenceColumns::officialLitres(const VolumeTable::Row &row) const
{
    if (!m_officialLitres)
        return std::nullopt;
    const std::optional<double> stick = this->stick(row);
    return stick ? m_officialLitres(*stick) : std::nullopt;
}

std::optional<double> ReferenceColumns::difference(const VolumeTable::Row &row) const
{
    const std::optional<double> official = officialLitres(row);
    if (!official)
        return std::nullopt;
    // Both sides are rounded first so that the difference agrees with the printed cells: 100.04
    // against 99.96 gives 0.0, not 0.1.
    return roundToTenths(roundToTenths(row.volume) - roundToTenths(*official));
}

} // namespace vorla
