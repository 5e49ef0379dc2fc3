#pragma once

#include "tankend.h"

namespace vorla {

// A horizontal tank as it lies: a cylinder of length L between its seams, closed
// by two equal ends, laid with a fall towards its right end and dipped at one
// point. x runs along the axis from the left seam (0) to the right seam (L); the
// ends stick out beyond them. The dip reading h is taken vertically at x = dipAt,
// from the lowest point of the shell there. Lengths are in centimetres, volumes
// in litres.
class TankModel
{
public:
    // tiltSine: sin of the angle by which the axis falls towards the right end
    // (negative: the right end is higher); |tiltSine| < 1. dipAt within 0 ... L.
    TankModel(double length, const TankEnd &end, double tiltSine = 0, double dipAt = 0);
    // A level tank, dipped anywhere: the reading is the same all along.
    static TankModel level(double length, const TankEnd &end) { return TankModel(length, end); }

    double length() const { return m_length; }
    double radius() const { return m_end.radius(); }
    const TankEnd &end() const { return m_end; }
    double tiltSine() const { return m_sin; }
    double dipAt() const { return m_dipAt; }
    bool isLevel() const { return m_sin == 0; }

    double capacity() const { return m_capacity; }
    // The liquid for the dip reading h, from 0 up to the capacity. Readings below
    // emptyReading() give 0 and above fullReading() the capacity.
    double volume(double h) const;
    // The reading at which the surface just touches the tank's lowest point, and
    // the one at which it reaches the highest point. A level tank reads 0 and 2R;
    // a tilted one may hold liquid at its low end while the dip reads 0 (the first
    // is then below 0), and may be full before the dip reads 2R.
    double emptyReading() const { return m_emptyReading; }
    double fullReading() const { return m_fullReading; }
    // The reading for a volume from 0 to the capacity, between emptyReading() and
    // fullReading(); the volume it gives is within 1e-12 of the capacity of `litres`.
    double heightFor(double litres) const;

    // The tilted volume, by quadrature along the axis, for any tilt (0 included):
    // the check on the level formulas.
    double volumeByIntegral(double h) const;

private:
    double radiusAt(double x) const;
    // How far the axis lies above the liquid surface in the section at x, for the
    // reading h, measured in that section; every section is centred on the axis.
    double axisAboveSurface(double h, double x) const;
    double tiltedCubicCentimetres(double h) const;

    double m_length;
    TankEnd m_end;
    double m_sin;
    double m_cos;
    double m_dipAt;
    double m_capacity;
    double m_emptyReading;
    double m_fullReading;
};

} // namespace vorla
