#include "rounding.h"

#include <cmath>

namespace vorla {

double roundToTenths(double value)
{
    // From 2^52 on every double is a whole number, and scaling could overflow.
    if (!(std::fabs(value) < 0x1p52))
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
