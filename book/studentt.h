#pragma once

namespace vorla {

// The regularized incomplete beta function I_x(a, b), for a, b > 0 and 0 ≤ x ≤ 1.
double regularizedIncompleteBeta(double x, double a, double b);

// P(T ≤ t) for Student's t with `degreesOfFreedom` > 0.
double studentTDistribution(double t, double degreesOfFreedom);

// The t with P(T ≤ t) = p, 0 < p < 1, to within 1e-9 of t (relative beyond 1).
double studentTQuantile(double p, double degreesOfFreedom);

} // namespace vorla
