#include "tankvolume.h"

#include "calculationerror.h"

#include <cmath>

namespace vorla {

namespace {

using Kind = CalculationError::Kind;

// A step whose result is not a finite number has run out of the range of a double.
double finite(double value)
{
    if (!std::isfinite(value))
        throw CalculationError(Kind::Overflow);
    return value;
}

double squareRoot(double value)
{
    if (!(value >= 0)) // also catches NaN
        throw CalculationError(Kind::DomainError);
    return std::sqrt(value);
}

} // namespace

double ACos(double number)
{
    // The quarter turn and pi are kept to the digits the formula was given with,
    // not to full double precision.
    if (std::fabs(number) != 1) {
        const double t = number * number;
        const double u = 1 - t;
        const double s = squareRoot(u);
        const double q = number / s;
        return 1.5707963267949 - std::atan(q);
    }
    if (number == -1)
        return 3.14159265358979;
    return 0;
}

void LiquidVolume(CalculationRecord &record)
{
    const double L = record.L;
    const double R = record.R;
    const double h = record.h;
    const double R2 = record.R2;

    if (R == 0)
        throw CalculationError(Kind::DivisionByZero);
    const double x = finite((R - h) / R);
    const double a = ACos(x);
    const double w = finite((R + R) * h - std::pow(h, 2));
    const double s = squareRoot(w);
    const double c = finite((std::pow(R, 2) * a - (R - h) * s) * L / 1000);
    const double e = finite(std::pow(R2, 3) * (record.pi * 4 / 3) / 1000);
    record.V = finite(e + c);
}

} // namespace vorla
