#include "rounding.h"

#include <cmath>

namespace vorla {

double roundToTenths(double value)
{
    // From 2^49 on doubles are multiples of 1/8, and each is the double nearest to
    // its own value rounded to tenths; below it, value * 10 stays under 2^53, where
    // the tie test below is exact. Scaling larger values could also overflow.
    if (!(std::fabs(value) < 0x1p49))
        return value;
    const double scaled = value * 10;
    double whole = std::nearbyint(scaled); // ties to even
    // A product that came out exactly halfway may have been rounded onto the tie;
    // the exact remainder tells which side the true value lies on.
    if (std::fabs(scaled - std::trunc(scaled)) == 0.5) {
        const double remainder = std::fma(value, 10, -scaled);
        if (remainder > 0)
            whole = std::ceil(scaled);
        else if (remainder < 0)
            whole = std::floor(scaled);
    }
    return whole / 10;
}

} // namespace vorla
