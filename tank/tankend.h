#pragma once

#include "quadrature.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vorla {

// The shape of one end of a tank: a solid of revolution about the tank's axis,
// described by its profile r(u), the radius of the section at the distance u
// beyond the seam, for u from 0 at the seam to the end's depth. All lengths are
// the inside ones, in centimetres; volumes are in cubic centimetres.
class TankEnd
{
public:
    enum class Kind { Ellipsoidal, Torispherical, Dished, Conical, Flat };

    // Each factory takes the shell's radius R > 0 and numbers that can be built;
    // tankinputs.h checks the user's numbers before they get here.
    static TankEnd ellipsoidal(double radius, double depth); // depth 0 is flat
    static TankEnd torispherical(double radius, double crownRadius, double knuckleRadius);
    static TankEnd dished(double radius, double depth);      // 0 < depth <= radius
    static TankEnd conical(double radius, double depth);     // depth > 0
    static TankEnd flat(double radius);

    Kind kind() const { return m_kind; }
    double radius() const { return m_radius; }
    double depth() const { return m_depth; }
    double crownRadius() const { return m_crownRadius; }     // torispherical and dished
    double knuckleRadius() const { return m_knuckleRadius; } // torispherical
    // Where the knuckle meets the crown, as a distance beyond the seam; 0 for the
    // ends whose profile has one formula.
    double knuckleDepth() const { return m_knuckleDepth; }

    double radiusAt(double u) const;

    // The volume of the whole end.
    double fullVolume() const;
    // The liquid in the end when the surface lies `surfaceBelowAxis` below the
    // tank's axis (R - h for a level tank whose liquid stands h high).
    double levelVolume(double surfaceBelowAxis) const;
    // The same by Gauss-Legendre over the sections, for checking the closed forms
    // and for the ends that have none.
    double levelVolumeByIntegral(double surfaceBelowAxis) const;

    // The integral of f(u) over [u0, u1] within the knuckle, through u = rk·sin(phi):
    // that takes the square root out of the knuckle's profile, whose branch point
    // lies just beyond the knuckle, so that the rule converges as fast as elsewhere.
    template <int N = 20, typename F>
    double integrateOverKnuckle(const F &f, double u0, double u1) const
    {
        const double rk = m_knuckleRadius;
        const auto angle = [rk](double u) { return std::asin(std::min(1.0, u / rk)); };
        return integratePiece<N>([&](double phi) { return f(rk * std::sin(phi)) * rk * std::cos(phi); },
                                 angle(u0), angle(u1));
    }

private:
    TankEnd(Kind kind, double radius, double depth);

    // The liquid in a torispherical end's knuckle, by quadrature, and from a fit of
    // those integrals made once for the end: the fit is what keeps a level volume
    // within a microsecond.
    double knuckleVolumeByIntegral(double c) const;
    double knuckleVolume(double c) const;
    void fitKnuckle();
    static constexpr int KnuckleFitPoints = 32;

    Kind m_kind;
    double m_radius;
    double m_depth;
    double m_crownRadius = 0;
    double m_knuckleRadius = 0;
    double m_knuckleDepth = 0;
    double m_crownCentre = 0; // axial distance from the crown's centre to the seam, behind it
    double m_knuckleFull = 0;
    // Chebyshev coefficients of the knuckle's volume over [0, b] and [b, R] of the
    // surface's distance below the axis (b: the knuckle's narrow edge).
    std::array<double, KnuckleFitPoints> m_knuckleFit[2] = {};
};

// The wetted area of a circular section of radius r whose centre lies c above
// the liquid surface (a negative c: the centre is under it).
double segmentArea(double r, double centreAboveSurface);

} // namespace vorla
