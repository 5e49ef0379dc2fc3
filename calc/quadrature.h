#pragma once

#include <array>

namespace vorla {

// A 20-point Gauss-Legendre rule on [0, 1]: nodes and weights, worked out once.
struct GaussLegendre
{
    static constexpr int Points = 20;
    std::array<double, Points> nodes;
    std::array<double, Points> weights;
};
const GaussLegendre &gaussLegendre();

// The integral of f over [p, q]. The substitution x = p + (q - p)·t²(3 - 2t) makes
// the integrand's slope vanish at both ends of the piece, so that the root-like
// kinks where a liquid surface meets a section's edge integrate as smoothly as
// the rest; the pieces are cut at those places.
template <typename F>
double integratePiece(const F &f, double p, double q)
{
    const GaussLegendre &rule = gaussLegendre();
    const double width = q - p;
    double sum = 0;
    for (int i = 0; i < GaussLegendre::Points; ++i) {
        const double t = rule.nodes[i];
        const double x = p + width * t * t * (3 - 2 * t);
        sum += rule.weights[i] * 6 * t * (1 - t) * f(x);
    }
    return sum * width;
}

} // namespace vorla
