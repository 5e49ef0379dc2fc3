/*
 * Computes the nodes and weights of a Gauss-Legendre rule on first use and hands out the same
 * static object after that.
 */
#include "quadrature.h"

#include <cmath>

namespace vorla {

namespace {

// The roots of the Legendre polynomial by Newton's method from Chebyshev guesses.
GaussLegendre makeRule()
{
    GaussLegendre rule{};
    constexpr int n = GaussLegendre::Points;
    const double pi = std::acos(-1.0);
    for (int i = 0; i < n; ++i) {
        double x = std::cos(pi * (i + 0.75) / (n + 0.5));
        double derivative = 0;
        for (int iteration = 0; iteration < 100; ++iteration) {
            double p0 = 1, p1 = x;
            for (int k = 2; k <= n; ++k) {
                // p1 climbs to the polynomial of degree n and p0 to degree n - 1, which the
                // derivative below needs.
                const double p2 = ((2 * k - 1) * x * p1 - (k - 1) * p0) / k;
                p0 = p1;
                p1 = p2;
            }
            derivative = n * (x * p1 - p0) / (x * x - 1);
            const double step = p1 / derivative;
            x -= step;
            if (std::fabs(step) < 1e-16)
                break;
        }
        // x falls from near 1 as i grows, so (1 - x) / 2 gives rising nodes; the weight's usual 2
        // becomes 1 on the halved interval.
        rule.nodes[i] = (1 - x) / 2;
        rule.weights[i] = 1 / ((1 - x * x) * derivative * derivative);
    }
    return rule;
}

} // namespace

const GaussLegendre &gaussLegendre()
{
    static const GaussLegendre rule = makeRule();
    return rule;
}

} // namespace vorla
