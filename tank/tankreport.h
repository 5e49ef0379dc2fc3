#pragma once

#include "tankinputs.h"

#include <QString>

namespace vorla {

class LocaleNumbers;

// The reports for a tank's input that cannot be used: which box, what is wrong
// with it, and what to type there.

// The caption of a box of the table window, as its report names it.
QString tankFieldCaption(TankField field);
QString tankInputReport(const TankInputError &error, const LocaleNumbers &numbers);

} // namespace vorla
