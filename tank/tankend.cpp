#include "tankend.h"


namespace vorla {

namespace {

constexpr double Pi = 3.141592653589793;

double rootOfProduct(double a, double b) // sqrt(a·b) for a, b that may dip below 0 by rounding
{
    return std::sqrt(std::max(0.0, a) * std::max(0.0, b));
}

// The part of a ball of radius rho that lies beyond a plane at the distance d
// from its centre (a cap whose base circle has the radius b) and below the height
// y above the axis through the centre perpendicular to that plane. The closed
// form is the integral of the horizontal slices; it is odd in y, so the lower
// half of the cap is half the whole.
double capBelow(double rho, double d, double b, double y)
{
    const double depth = rho - d;
    const double whole = Pi * depth * depth * (3 * rho - depth) / 3;
    if (y >= b)
        return whole;
    if (y <= -b)
        return 0;
    const double w = rootOfProduct(b - y, b + y);
    const double p = std::atan2(w, d) * (rho * rho * y - y * y * y / 3)
                     - d * ((b * b + 2 * rho * rho) / 3 * std::asin(y / b) + 2 * y / 3 * w)
                     + 2 * rho * rho * rho / 3 * std::atan2(d * y, rho * w);
    return p + whole / 2;
}

// A cap's closed form subtracts terms of the size rho³ from each other; shallow
// caps, far smaller than that, are integrated instead.
bool capClosedFormIsSound(double rho, double b)
{
    return rho <= 10 * b;
}

// The distance u in [lo, hi] at which a profile that falls with u reaches the
// radius r, by bisection.
template <typename Profile>
double whereRadiusIs(const Profile &radiusAt, double r, double lo, double hi)
{
    for (int i = 0; i < 200 && lo < hi; ++i) {
        const double mid = lo + (hi - lo) / 2;
        if (mid <= lo || mid >= hi)
            break;
        (radiusAt(mid) > r ? lo : hi) = mid;
    }
    return lo + (hi - lo) / 2;
}

} // namespace

double segmentArea(double r, double c)
{
    if (c >= r)
        return 0;
    if (c <= -r)
        return Pi * r * r;
    const double half = rootOfProduct(r - c, r + c);
    return r * r * std::atan2(half, c) - c * half;
}

TankEnd::TankEnd(Kind kind, double radius, double depth)
    : m_kind(kind), m_radius(radius), m_depth(depth)
{
}

TankEnd TankEnd::ellipsoidal(double radius, double depth)
{
    return TankEnd(Kind::Ellipsoidal, radius, depth);
}

TankEnd TankEnd::torispherical(double radius, double crownRadius, double knuckleRadius)
{
    // The crown's centre, the knuckle's centre circle and the meeting point lie on
    // one line, at the angle alpha from the axis with sin alpha = (R - rk) / (Rc - rk).
    const double reach = crownRadius - knuckleRadius;
    const double sinAlpha = (radius - knuckleRadius) / reach;
    const double cosAlpha = rootOfProduct(crownRadius - radius, crownRadius + radius - 2 * knuckleRadius) / reach;
    // Rc·(1 - cos alpha) + rk·cos alpha, without the cancellation of a wide crown.
    const double depth = crownRadius * sinAlpha * sinAlpha / (1 + cosAlpha) + knuckleRadius * cosAlpha;
    TankEnd end(Kind::Torispherical, radius, depth);
    end.m_crownRadius = crownRadius;
    end.m_knuckleRadius = knuckleRadius;
    end.m_knuckleDepth = knuckleRadius * cosAlpha;
    end.m_crownCentre = reach * cosAlpha;
    if (end.m_knuckleDepth > 0)
        end.fitKnuckle();
    return end;
}

double TankEnd::knuckleVolumeByIntegral(double c) const
{
    if (c >= m_radius)
        return 0;
    const auto area = [&](double u) { return segmentArea(radiusAt(u), c); };
    // Cut where the knuckle's section just touches the surface, if one does.
    const double touch = std::fabs(c) - (m_radius - m_knuckleRadius);
    if (std::fabs(c) > radiusAt(m_knuckleDepth) && std::fabs(c) < m_radius) {
        const double cut = rootOfProduct(m_knuckleRadius - touch, m_knuckleRadius + touch);
        return integrateOverKnuckle(area, 0, cut) + integrateOverKnuckle(area, cut, m_knuckleDepth);
    }
    return integrateOverKnuckle(area, 0, m_knuckleDepth);
}

// The knuckle's volume is smooth in c but for root-like kinks at the ends of each
// piece; c = lo + (hi - lo)·sin²(pi·t/2) turns those into smooth ones, so that a
// Chebyshev series in t converges fast. Below the axis the dry part mirrors the wet.
void TankEnd::fitKnuckle()
{
    m_knuckleFull = knuckleVolumeByIntegral(-m_radius);
    const double edges[3] = {0, radiusAt(m_knuckleDepth), m_radius};
    constexpr int n = KnuckleFitPoints;
    for (int piece = 0; piece < 2; ++piece) {
        double samples[n];
        for (int j = 0; j < n; ++j) {
            const double t = (1 + std::cos(Pi * (j + 0.5) / n)) / 2;
            const double w = std::sin(Pi * t / 2);
            samples[j] = knuckleVolumeByIntegral(edges[piece] + (edges[piece + 1] - edges[piece]) * w * w);
        }
        for (int k = 0; k < n; ++k) {
            double sum = 0;
            for (int j = 0; j < n; ++j)
                sum += samples[j] * std::cos(Pi * k * (j + 0.5) / n);
            m_knuckleFit[piece][k] = sum * (k == 0 ? 1.0 : 2.0) / n;
        }
    }
}

double TankEnd::knuckleVolume(double c) const
{
    if (c >= m_radius)
        return 0;
    if (c <= -m_radius)
        return m_knuckleFull;
    if (c < 0)
        return m_knuckleFull - knuckleVolume(-c);
    const double b = radiusAt(m_knuckleDepth);
    const int piece = c < b ? 0 : 1;
    const double lo = piece == 0 ? 0 : b, hi = piece == 0 ? b : m_radius;
    const double w = std::clamp((c - lo) / (hi - lo), 0.0, 1.0);
    const double x = 4 / Pi * std::asin(std::sqrt(w)) - 1; // 2t - 1
    // Clenshaw's sum of the series.
    const std::array<double, KnuckleFitPoints> &coefficients = m_knuckleFit[piece];
    double b1 = 0, b2 = 0;
    for (int k = KnuckleFitPoints - 1; k > 0; --k) {
        const double b0 = 2 * x * b1 - b2 + coefficients[k];
        b2 = b1;
        b1 = b0;
    }
    return x * b1 - b2 + coefficients[0];
}

TankEnd TankEnd::dished(double radius, double depth)
{
    TankEnd end(Kind::Dished, radius, depth);
    end.m_crownRadius = (depth * depth + radius * radius) / (2 * depth);
    end.m_crownCentre = end.m_crownRadius - depth;
    return end;
}

TankEnd TankEnd::conical(double radius, double depth)
{
    return TankEnd(Kind::Conical, radius, depth);
}

TankEnd TankEnd::flat(double radius)
{
    return TankEnd(Kind::Flat, radius, 0);
}

double TankEnd::radiusAt(double u) const
{
    const double R = m_radius;
    const double a = m_depth;
    u = std::clamp(u, 0.0, a);
    switch (m_kind) {
    case Kind::Ellipsoidal:
        return a == 0 ? R : R * rootOfProduct(1 - u / a, 1 + u / a);
    case Kind::Torispherical:
        if (u <= m_knuckleDepth)
            return R - m_knuckleRadius + rootOfProduct(m_knuckleRadius - u, m_knuckleRadius + u);
        [[fallthrough]];
    case Kind::Dished:
        // Rc - (u + centre) is a - u: the crown meets the axis at the end's depth.
        return rootOfProduct(a - u, m_crownRadius + m_crownCentre + u);
    case Kind::Conical:
        return R * (1 - u / a);
    case Kind::Flat:
        break;
    }
    return R;
}

double TankEnd::fullVolume() const
{
    const double R = m_radius;
    const double a = m_depth;
    switch (m_kind) {
    case Kind::Ellipsoidal:
        return 2 * Pi * R * R * a / 3;
    case Kind::Torispherical: {
        // The knuckle's sections are rings of radius R - rk + sqrt(rk² - u²), the
        // crown a cap of the sphere of radius Rc.
        const double rk = m_knuckleRadius;
        const double uk = m_knuckleDepth;
        const double inner = R - rk;
        const double knuckle = Pi * ((inner * inner + rk * rk) * uk - uk * uk * uk / 3
                                     + inner * (uk * rootOfProduct(rk - uk, rk + uk)
                                                + rk * rk * std::asin(std::min(1.0, uk / rk))));
        const double crownDepth = a - uk;
        return knuckle + Pi * crownDepth * crownDepth * (3 * m_crownRadius - crownDepth) / 3;
    }
    case Kind::Dished:
        return Pi * a * (3 * R * R + a * a) / 6;
    case Kind::Conical:
        return Pi * R * R * a / 3;
    case Kind::Flat:
        break;
    }
    return 0;
}

double TankEnd::levelVolume(double c) const
{
    const double R = m_radius;
    const double a = m_depth;
    if (c >= R)
        return 0;
    if (c <= -R)
        return fullVolume();
    switch (m_kind) {
    case Kind::Ellipsoidal: {
        const double h = std::clamp(R - c, 0.0, 2 * R);
        return Pi * a * h * h * (3 * R - h) / (6 * R);
    }
    case Kind::Conical: {
        // The sections are circles of radius r = R (1 - u/a), so the end is a/R times
        // the integral of the segment areas over r from 0 to R.
        const double s = rootOfProduct(R - c, R + c);
        double sum = R * R * R / 3 * std::atan2(s, c) - 2 * c / 3 * R * s;
        if (c != 0)
            sum += c * c * c / 3 * std::log((R + s) / std::fabs(c));
        return a / R * sum;
    }
    case Kind::Dished:
        if (!capClosedFormIsSound(m_crownRadius, R))
            break;
        return capBelow(m_crownRadius, m_crownCentre, R, -c);
    case Kind::Torispherical: {
        const double rho = m_crownRadius;
        const double d = m_crownCentre + m_knuckleDepth;
        const double b = radiusAt(m_knuckleDepth);
        if (!capClosedFormIsSound(rho, b))
            break;
        // The knuckle by quadrature, cut where its section just touches the surface.
        return knuckleVolume(c) + capBelow(rho, d, b, -c);
    }
    case Kind::Flat:
        return 0;
    }
    return levelVolumeByIntegral(c);
}

double TankEnd::levelVolumeByIntegral(double c) const
{
    if (m_depth == 0)
        return 0;
    const auto profile = [this](double u) { return radiusAt(u); };
    const auto area = [&](double u) { return segmentArea(radiusAt(u), c); };
    // Pieces end where the profile changes formula and where a section just
    // touches the surface (r(u) = |c|), the integrand's only kinks.
    double cuts[4] = {0, m_knuckleDepth, m_depth, m_depth};
    int count = 3;
    const double touching = std::fabs(c);
    if (touching > 0 && touching < m_radius) {
        if (touching > radiusAt(m_knuckleDepth))
            cuts[count++] = whereRadiusIs(profile, touching, 0, m_knuckleDepth);
        else
            cuts[count++] = whereRadiusIs(profile, touching, m_knuckleDepth, m_depth);
    }
    sortCuts(cuts, count);
    double volume = 0;
    // Each piece in quarters, for a check that lies well below the error of one.
    for (int i = 0; i + 1 < count; ++i) {
        for (int quarter = 0; quarter < 4 && cuts[i + 1] > cuts[i]; ++quarter) {
            const double p = cuts[i] + (cuts[i + 1] - cuts[i]) * quarter / 4;
            const double q = quarter == 3 ? cuts[i + 1] : cuts[i] + (cuts[i + 1] - cuts[i]) * (quarter + 1) / 4;
            volume += cuts[i + 1] <= m_knuckleDepth ? integrateOverKnuckle(area, p, q) : integratePiece(area, p, q);
        }
    }
    return volume;
}

} // namespace vorla
