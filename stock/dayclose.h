#pragma once

#include "bookbasis.h"
#include "records.h"

#include <QDate>
#include <QString>

namespace vorla {

class Register;

// Closes a tank's site day in its month's basis, and records that basis. Refused with
// RecordRefused, and nothing recorded:
// - BasisLacking: the day's closing reading lacks what the month's basis needs, the
//   basis that a day of the month closed before holds; the line says what is missing;
// - DayBeforeOpen: the day before is still open while an earlier day of the tank is
//   closed: a closed day's book starts from the day before, which must not change
//   under it any more, so that days close in order once the first one is closed;
// - as the register refuses: a day closed already, a day in the future, a retired tank.
// The check and the close are one transaction.
struct ClosedDay
{
    DayCloseRecord record;
    BookBasis basis; // with its edition's name
};
ClosedDay closeBookDay(Register &reg, const Tank &tank, QDate day, const QString &by);

} // namespace vorla
