/*
 * Runs one calculation from four texts to a rounded volume text, with the record as the shared
 * state: the inputs and the diameter must be in it before LiquidVolume runs, and V is read from it
 * afterwards.
 */
#include "calculate.h"

#include "calculationerror.h"
#include "localenumbers.h"
#include "rounding.h"
#include "tankvolume.h"

#include <cmath>

namespace vorla {

QString Calculate(QStringView lengthText, QStringView radiusText, QStringView heightText,
                  QStringView endRadiusText, CalculationRecord &record,
                  const SpillNotice &spillNotice, const QLocale &locale)
{
    using Input = CalculationError::Input;

    const LocaleNumbers numbers(locale);
    record.pi = 3.14159265358979;
    record.L = numbers.read(lengthText, Input::Length);
    record.R = numbers.read(radiusText, Input::Radius);
    record.h = numbers.read(heightText, Input::LiquidHeight);
    record.R2 = numbers.read(endRadiusText, Input::EndRadius);

    const double diameter = record.R + record.R;
    // A finite radius can still overflow when doubled, as 1e308 does; D is then left at its former
    // value.
    if (!std::isfinite(diameter))
        throw CalculationError(CalculationError::Kind::Overflow, Input::Radius);
    record.D = diameter;

    if (record.h > record.D && spillNotice)
        spillNotice();

    LiquidVolume(record);
    return numbers.write(roundToTenths(record.V));
}

} // namespace vorla
