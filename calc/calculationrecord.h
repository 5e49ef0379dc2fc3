#pragma once

namespace vorla {

// The numbers the window keeps for its calculation, in centimetres and litres.
// A run overwrites the fields it reaches; nothing is cleared between runs.
struct CalculationRecord
{
    double L = 0;  // tank (cylinder) length
    double R = 0;  // cylinder radius
    double D = 0;  // diameter, 2R
    double h = 0;  // liquid height from the bottom
    double V = 0;  // liquid volume, litres
    double R2 = 0; // radius of the sphere at each end
    double pi = 0;
};

} // namespace vorla
