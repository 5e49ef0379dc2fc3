#pragma once

#include "officialtable.h"
#include "referencecolumns.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace vorla {

class LocaleNumbers;
class TankModel;

// The official table as a tank's volume table shows it: in words beside the summary and
// on the printed chart's first page, its status in one line, and as the chart's columns.
// Dates are written YYYY-MM-DD, as the register's files write them.

// Its status on `today`: valid up to a date, without one, expiring within
// OfficialTable::WarningDays, or expired and still used.
QString officialTableStatus(const OfficialTable &table, QDate today);
// The same for a table valid until `validUntil` (null: without an end).
QString officialTableStatus(QDate validUntil, QDate today);

// A warning for a table that has expired or expires within OfficialTable::WarningDays;
// empty otherwise.
QString officialTableWarning(const OfficialTable &table, QDate today);

// The certificate's particulars and the largest difference of the geometry from the
// table, in L and in % of the capacity, with the stick reading where it lies.
QStringList describeOfficialTable(const OfficialTable &table, const TankModel &tank, double dipPlate,
                                  const LocaleNumbers &numbers);

// The columns of a tank with a dip plate of `dipPlate` cm and the official table, if any.
ReferenceColumns referenceColumns(double dipPlate, const std::optional<OfficialTable> &official, QDate today);

} // namespace vorla
