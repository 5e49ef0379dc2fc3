#include "studentt.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace vorla {

namespace {

// The continued fraction of I_x(a, b), summed by the modified Lentz method; it
// converges fast for x < (a + 1) / (a + b + 2).
double betaContinuedFraction(double x, double a, double b)
{
    constexpr double Tiny = 1e-300;
    constexpr double Epsilon = 1e-15;
    const auto guard = [](double value) { return std::fabs(value) < Tiny ? Tiny : value; };
    double c = 1;
    double d = 1 / guard(1 - (a + b) * x / (a + 1));
    double fraction = d;
    for (int m = 1; m <= 1000; ++m) {
        // The even term, then the odd one, of the fraction's numerators.
        const double even = m * (b - m) * x / ((a + 2 * m - 1) * (a + 2 * m));
        d = 1 / guard(1 + even * d);
        c = guard(1 + even / c);
        fraction *= d * c;
        const double odd = -(a + m) * (a + b + m) * x / ((a + 2 * m) * (a + 2 * m + 1));
        d = 1 / guard(1 + odd * d);
        c = guard(1 + odd / c);
        const double step = d * c;
        fraction *= step;
        if (std::fabs(step - 1) < Epsilon)
            break;
    }
    return fraction;
}

// P(T > t) for t ≥ 0; kept apart from 1 − P(T ≤ t), which loses digits far out.
double upperTail(double t, double degreesOfFreedom)
{
    return 0.5 * regularizedIncompleteBeta(degreesOfFreedom / (degreesOfFreedom + t * t), degreesOfFreedom / 2, 0.5);
}

} // namespace

double regularizedIncompleteBeta(double x, double a, double b)
{
    if (!(a > 0) || !(b > 0) || !(x >= 0) || !(x <= 1))
        throw std::domain_error("the incomplete beta needs a, b > 0 and 0 <= x <= 1");
    if (x == 0 || x == 1)
        return x;
    const double logFront = std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) + a * std::log(x)
                            + b * std::log1p(-x);
    const double front = std::exp(logFront);
    if (x < (a + 1) / (a + b + 2))
        return front * betaContinuedFraction(x, a, b) / a;
    // The symmetry I_x(a, b) = 1 − I_(1−x)(b, a) keeps the fraction where it converges.
    return 1 - front * betaContinuedFraction(1 - x, b, a) / b;
}

double studentTDistribution(double t, double degreesOfFreedom)
{
    if (!(degreesOfFreedom > 0))
        throw std::domain_error("Student's t needs degrees of freedom above zero");
    if (std::isnan(t))
        return t;
    if (std::isinf(t))
        return t > 0 ? 1 : 0;
    const double tail = upperTail(std::fabs(t), degreesOfFreedom);
    return t > 0 ? 1 - tail : tail;
}

double studentTQuantile(double p, double degreesOfFreedom)
{
    if (!(p > 0) || !(p < 1))
        throw std::domain_error("a quantile needs 0 < p < 1");
    if (!(degreesOfFreedom > 0))
        throw std::domain_error("Student's t needs degrees of freedom above zero");
    if (p < 0.5)
        return -studentTQuantile(1 - p, degreesOfFreedom);
    if (p == 0.5)
        return 0;
    // Bracket the quantile, then halve the bracket: the upper tail falls monotonically.
    const double tail = 1 - p;
    double low = 0;
    double high = 1;
    while (upperTail(high, degreesOfFreedom) > tail) {
        low = high;
        high *= 2;
        if (!std::isfinite(high))
            return std::numeric_limits<double>::infinity();
    }
    for (int i = 0; i < 200 && high - low > 1e-12 * std::max(1.0, high); ++i) {
        const double middle = (low + high) / 2;
        if (upperTail(middle, degreesOfFreedom) > tail)
            low = middle;
        else
            high = middle;
    }
    return (low + high) / 2;
}

} // namespace vorla
