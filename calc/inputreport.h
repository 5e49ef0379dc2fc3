#pragma once

#include "calculationerror.h"
#include "calculationrecord.h"
#include "tankinputs.h"

#include <QString>
#include <QStringView>

namespace vorla {

class LocaleNumbers;

// The reports that both windows show for input they cannot use, in the same
// style: which box, what is wrong with it, and what to type there.

// The caption of a box of the table window, as its report names it.
QString tankFieldCaption(TankField field);
QString tankInputReport(const TankInputError &error, const LocaleNumbers &numbers);

// The calculator's report of a failed run: the box to put the focus in and the
// text. `texts` are those of the length, radius, liquid height and end radius boxes.
struct CalculatorReport
{
    CalculationError::Input box;
    QString text;
};
CalculatorReport calculatorReport(const CalculationError &error, const CalculationRecord &record,
                                  const QStringView (&texts)[4], const LocaleNumbers &numbers);

} // namespace vorla
