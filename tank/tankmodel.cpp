#include "tankmodel.h"

#include "quadrature.h"

#include <algorithm>
#include <initializer_list>
#include <cmath>
#include <utility>

namespace vorla {

namespace {

constexpr double Pi = 3.141592653589793;

// The extreme of a function that has one over [lo, hi] (concave for a maximum),
// by golden section: the place and the value.
template <typename F>
std::pair<double, double> maximum(const F &f, double lo, double hi)
{
    constexpr double Golden = 0.6180339887498949;
    double x1 = hi - Golden * (hi - lo), x2 = lo + Golden * (hi - lo);
    double f1 = f(x1), f2 = f(x2);
    while (hi - lo > 1e-10 * (1 + std::fabs(lo) + std::fabs(hi))) {
        if (f1 < f2) {
            lo = x1; x1 = x2; f1 = f2;
            x2 = lo + Golden * (hi - lo); f2 = f(x2);
        } else {
            hi = x2; x2 = x1; f2 = f1;
            x1 = hi - Golden * (hi - lo); f1 = f(x1);
        }
    }
    double best = lo, value = f(lo);
    for (const double x : {x1, x2, hi}) {
        const double fx = f(x);
        if (fx > value) { best = x; value = fx; }
    }
    return {best, value};
}

// Where f changes sign in [lo, hi], given f(lo) and f(hi) of opposite signs.
template <typename F>
double signChange(const F &f, double lo, double hi)
{
    const bool rising = f(lo) < 0;
    for (int i = 0; i < 200; ++i) {
        const double mid = lo + (hi - lo) / 2;
        if (mid <= lo || mid >= hi)
            break;
        ((f(mid) < 0) == rising ? lo : hi) = mid;
    }
    return lo + (hi - lo) / 2;
}

// An antiderivative in c of the segment area of a circle of radius R whose centre
// lies c above the surface, for |c| <= R.
double segmentPrimitive(double R, double c)
{
    c = std::clamp(c, -R, R);
    const double half = std::sqrt(std::max(0.0, (R - c) * (R + c)));
    return R * R * (c * std::atan2(half, c) - half) + half * half * half / 3;
}

} // namespace

TankModel::TankModel(double length, const TankEnd &end, double tiltSine, double dipAt)
    : m_length(length),
      m_end(end),
      m_sin(tiltSine),
      m_cos(std::sqrt((1 - tiltSine) * (1 + tiltSine))),
      m_dipAt(dipAt),
      m_capacity((Pi * end.radius() * end.radius() * length + 2 * end.fullVolume()) / 1000)
{
    const double R = end.radius();
    if (isLevel()) {
        m_emptyReading = 0;
        m_fullReading = 2 * R;
        return;
    }
    // The lowest point of the tank lies in its lower end and the highest in its
    // upper one; their heights above the bottom of the shell at the dip point are
    // the readings that make the tank empty and full.
    const double a = end.depth();
    const double lowLo = m_sin > 0 ? length : -a, lowHi = m_sin > 0 ? length + a : 0;
    const double highLo = m_sin > 0 ? -a : length, highHi = m_sin > 0 ? 0 : length + a;
    const auto bottom = [&](double x) { return -(m_cos * (R - radiusAt(x)) - (x - dipAt) * m_sin); };
    const auto top = [&](double x) { return m_cos * (R + radiusAt(x)) - (x - dipAt) * m_sin; };
    m_emptyReading = std::min(0.0, -maximum(bottom, lowLo, lowHi).second);
    m_fullReading = std::max(2 * R * m_cos, maximum(top, highLo, highHi).second);
}

double TankModel::radiusAt(double x) const
{
    if (x < 0)
        return m_end.radiusAt(-x);
    if (x > m_length)
        return m_end.radiusAt(x - m_length);
    return m_end.radius();
}

double TankModel::axisAboveSurface(double h, double x) const
{
    return radius() - (h + (x - m_dipAt) * m_sin) / m_cos;
}

double TankModel::volume(double h) const
{
    if (h <= m_emptyReading)
        return 0;
    if (h >= m_fullReading)
        return m_capacity;
    if (isLevel()) {
        const double c = radius() - h;
        return std::min(m_capacity, (m_length * segmentArea(radius(), c) + 2 * m_end.levelVolume(c)) / 1000);
    }
    return std::min(m_capacity, tiltedCubicCentimetres(h) / 1000);
}

double TankModel::volumeByIntegral(double h) const
{
    return tiltedCubicCentimetres(h) / 1000;
}

double TankModel::tiltedCubicCentimetres(double h) const
{
    const double R = radius();
    const double a = m_end.depth();
    const double L = m_length;
    const double lo = -a, hi = L + a;
    // A section is dry where r(x) <= c(x) and full where r(x) <= -c(x). c is linear
    // in x and r concave, so each of r - c and r + c is concave: each has at most
    // two zeros, found on either side of its maximum. Those zeros, the seams and
    // the knuckles are the integrand's only kinks.
    const auto wet = [&](double x) { return radiusAt(x) - axisAboveSurface(h, x); };
    const auto dry = [&](double x) { return radiusAt(x) + axisAboveSurface(h, x); };
    double cuts[12] = {lo, -m_end.knuckleDepth(), 0, L, L + m_end.knuckleDepth(), hi};
    int count = 6;
    const auto cutAtZeros = [&](const auto &g) {
        const auto peak = maximum(g, lo, hi);
        if (peak.second <= 0)
            return;
        if (g(lo) < 0)
            cuts[count++] = signChange(g, lo, peak.first);
        if (g(hi) < 0)
            cuts[count++] = signChange(g, peak.first, hi);
    };
    cutAtZeros(wet);
    cutAtZeros(dry);
    sortCuts(cuts, count);

    const auto area = [&](double x) { return segmentArea(radiusAt(x), axisAboveSurface(h, x)); };
    const double tangent = m_sin / m_cos;
    // Over the shell the integral has a closed form, unless the surface is so
    // nearly parallel to the axis that its difference would cancel away.
    const bool shellClosedForm = std::fabs(tangent) * L > 1e-3 * R;
    const double knuckle = m_end.knuckleDepth();
    double volume = 0;
    for (int i = 0; i + 1 < count; ++i) {
        const double p = cuts[i], q = cuts[i + 1];
        if (!(q > p))
            continue;
        const double mid = p + (q - p) / 2;
        if (wet(mid) <= 0)
            continue;
        const bool onShell = p >= 0 && q <= L;
        if (onShell && dry(mid) <= 0)
            volume += Pi * R * R * (q - p);
        else if (onShell && shellClosedForm)
            volume += (segmentPrimitive(R, axisAboveSurface(h, p)) - segmentPrimitive(R, axisAboveSurface(h, q)))
                      / tangent;
        else if (knuckle > 0 && p >= -knuckle && q <= 0)
            volume += m_end.integrateOverKnuckle([&](double u) { return area(-u); }, -q, -p);
        else if (knuckle > 0 && p >= L && q <= L + knuckle)
            volume += m_end.integrateOverKnuckle([&](double u) { return area(L + u); }, p - L, q - L);
        else
            volume += integratePiece(area, p, q);
    }
    return volume;
}

double TankModel::heightFor(double litres) const
{
    if (litres <= 0)
        return m_emptyReading;
    if (litres >= m_capacity)
        return m_fullReading;
    // Anderson-Björck: regula falsi that halves the stale end's value less blindly,
    // so that a volume costs a handful of evaluations.
    double a = m_emptyReading, fa = -litres;
    double b = m_fullReading, fb = m_capacity - litres;
    const double tolerance = 1e-13 * m_capacity;
    double x = a;
    for (int i = 0; i < 100; ++i) {
        x = b - fb * (b - a) / (fb - fa);
        if (!(x > std::min(a, b) && x < std::max(a, b)))
            x = a + (b - a) / 2;
        const double fx = volume(x) - litres;
        if (std::fabs(fx) <= tolerance || std::fabs(b - a) <= 1e-14 * (1 + std::fabs(x)))
            return x;
        if ((fx < 0) != (fb < 0)) {
            a = b;
            fa = fb;
        } else {
            const double m = 1 - fx / fb;
            fa *= m > 0 ? m : 0.5;
        }
        b = x;
        fb = fx;
    }
    return x;
}

} // namespace vorla
