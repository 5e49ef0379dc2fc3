#pragma once

#include "tankinputs.h"

#include <QString>

namespace vorla {

class LocaleNumbers;

// The reports for a tank's input that cannot be used: which box or option, what
// is wrong with it, and what to type there.

// The caption of a box of the table window, as its report names it.
QString tankFieldCaption(TankField field);
// For the window: the report names the box by its caption.
QString tankInputReport(const TankInputError &error, const LocaleNumbers &numbers);

// For the command line: the report names the option (--length) and what to write
// after it, never a box of the window. `text` is the value as it was given, which a
// report of something that is no number repeats; numbers are written with `numbers`,
// the C locale's, as options take them.
QString tankOptionReport(const TankInputError &error, const QString &option, const QString &text,
                         const LocaleNumbers &numbers);
// An option's number written with a decimal comma, "246,5": options take a point.
// Empty when the text is no such number.
QString decimalCommaReport(const QString &option, const QString &text);

} // namespace vorla
