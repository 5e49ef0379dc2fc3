#include "calculate.h"

#include "calculationerror.h"
#include "localenumber.h"
#include "tankvolume.h"

#include <cmath>

namespace vorla {

QString Calculate(QStringView lengthText, QStringView radiusText, QStringView heightText,
                  QStringView endRadiusText, CalculationRecord &record,
                  const SpillNotice &spillNotice, const QLocale &locale)
{
    using Input = CalculationError::Input;

    record.pi = 3.14159265358979;
    record.L = readNumber(lengthText, locale, Input::Length);
    record.R = readNumber(radiusText, locale, Input::Radius);
    record.h = readNumber(heightText, locale, Input::LiquidHeight);
    record.R2 = readNumber(endRadiusText, locale, Input::EndRadius);

    const double diameter = record.R + record.R;
    if (!std::isfinite(diameter))
        throw CalculationError(CalculationError::Kind::Overflow, Input::Radius);
    record.D = diameter;

    if (record.h > record.D && spillNotice)
        spillNotice();

    LiquidVolume(record);
    return writeNumber(roundToTenths(record.V), locale);
}

} // namespace vorla
