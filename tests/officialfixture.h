#pragma once

// An official table made from a tank's own geometry, less a known number of litres at
// each of its rows, so that the geometry's difference from it is known at every row:
// what the tests of a saved tank's chart compare against.
#include "officialtable.h"
#include "rounding.h"
#include "tankmodel.h"

#include <QDate>
#include <QList>

#include <algorithm>

namespace officialtest {

// Rows every `every` cm of the stick from 0 up to `highest`, for a dip plate of
// `dipPlate` cm, each `less` litres below the geometry as written to 0.1 L (and never
// below 0 L, near the bottom).
inline vorla::OfficialTable tableBelowGeometry(const vorla::TankModel &tank, double dipPlate, double every,
                                               double highest, double less, QDate validUntil = QDate())
{
    QList<vorla::OfficialTable::Row> rows;
    for (double stick = 0; stick <= highest + 1e-9; stick += every)
        rows.append({stick, std::max(0.0, vorla::roundToTenths(tank.volume(stick + dipPlate)) - less)});
    vorla::OfficialTable table = vorla::OfficialTable::fromRows(rows);
    table.setCertificate({QStringLiteral("UTTP-17/2024"), QStringLiteral("Metrologi Legal Kota Medan"),
                          QDate(2024, 3, 1), validUntil});
    return table;
}

} // namespace officialtest
