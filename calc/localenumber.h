#pragma once

#include "calculationerror.h"

#include <QLocale>
#include <QString>
#include <QStringView>

namespace vorla {

// Reads a number typed in the given locale. Blanks around it are ignored; a sign,
// the locale's decimal separator and an exponent are accepted, group separators
// are not. Throws ConversionFailed for a text that is not a finite number and
// Overflow for one beyond the range of a double, both naming `input`.
double readNumber(QStringView text, const QLocale &locale,
                  CalculationError::Input input = CalculationError::Input::None);

// Rounds to one decimal place; a value exactly halfway goes to the even neighbour.
double roundToTenths(double value);

// Writes a number in the given locale: no group separators, at most 15 significant
// digits, no trailing zeros and no decimal separator for a whole number.
QString writeNumber(double value, const QLocale &locale);

} // namespace vorla
