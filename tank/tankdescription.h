#pragma once

#include "tankinputs.h"

#include <QString>
#include <QStringList>

namespace vorla {

class LocaleNumbers;

// The tank in words, as the table window's summary and the printed table state
// it: the inside dimensions used, the ends, the tilt, the dip point and the wall.
QStringList describeTank(const TankInputs &inputs, const TankModel &tank, const LocaleNumbers &numbers);

// What the table computes, in one line, and how that differs from the calculator.
QString tableModelLine();

} // namespace vorla
