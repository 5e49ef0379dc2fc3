#pragma once

#include "calculationrecord.h"

namespace vorla {

// Arc-cosine from the arctangent and the square root, in radians.
// Throws CalculationError(DomainError) when |number| > 1.
double ACos(double number);

// Volume of liquid in a horizontal capsule tank, in litres: the cylinder segment
// below the surface plus one whole sphere of radius R2. Reads L, R, h, R2 and pi
// and writes V; on failure it throws CalculationError and leaves V untouched.
void LiquidVolume(CalculationRecord &record);

} // namespace vorla
