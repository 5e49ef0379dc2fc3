#pragma once

#include "tankinputs.h"

#include <QString>
#include <QStringList>

namespace vorla {

class LocaleNumbers;

// The tank in words, as the table window's summary and the printed table state
// it: the inside dimensions used, the ends, the tilt, the dip point and the wall.
QStringList describeTank(const TankInputs &inputs, const TankModel &tank, const LocaleNumbers &numbers);

// The liquid heights at which a delivery stops: 80, 90 and 95 % of the capacity
// and the safe fill, in one line; the safe fill is named once, beside its
// percentage, where it is one of the three.
QString describeStopHeights(const TankModel &tank, double safeFill, const LocaleNumbers &numbers);

// What the table computes, in one line, and how that differs from the calculator.
QString tableModelLine();

} // namespace vorla
