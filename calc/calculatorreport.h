#pragma once

#include "calculationerror.h"
#include "calculationrecord.h"

#include <QString>
#include <QStringView>

namespace vorla {

class LocaleNumbers;

// The calculator's report of a failed run, in the style of the table's reports: the
// box to put the focus in and the text. `texts` are those of the length, radius,
// liquid height and end radius boxes.
struct CalculatorReport
{
    CalculationError::Input box;
    QString text;
};
CalculatorReport calculatorReport(const CalculationError &error, const CalculationRecord &record,
                                  const QStringView (&texts)[4], const LocaleNumbers &numbers);

} // namespace vorla
