#pragma once

#include <array>
#include <cmath>

namespace vorla {

// A Gauss-Legendre rule on [0, 1]: nodes and weights, worked out once, by
// Newton's method on the Legendre polynomial from Chebyshev guesses.
template <int N>
struct GaussLegendre
{
    std::array<double, N> nodes;
    std::array<double, N> weights;

    static const GaussLegendre &rule()
    {
        static const GaussLegendre made = make();
        return made;
    }

private:
    static GaussLegendre make()
    {
        GaussLegendre rule{};
        const double pi = std::acos(-1.0);
        for (int i = 0; i < N; ++i) {
            double x = std::cos(pi * (i + 0.75) / (N + 0.5));
            double derivative = 0;
            for (int iteration = 0; iteration < 100; ++iteration) {
                double p0 = 1, p1 = x;
                for (int k = 2; k <= N; ++k) {
                    const double p2 = ((2 * k - 1) * x * p1 - (k - 1) * p0) / k;
                    p0 = p1;
                    p1 = p2;
                }
                derivative = N * (x * p1 - p0) / (x * x - 1);
                const double step = p1 / derivative;
                x -= step;
                if (std::fabs(step) < 1e-16)
                    break;
            }
            rule.nodes[i] = (1 - x) / 2;
            rule.weights[i] = 1 / ((1 - x * x) * derivative * derivative);
        }
        return rule;
    }
};

// The integral of f over [p, q]. The substitution x = p + (q - p)·t²(3 - 2t) makes
// the integrand's slope vanish at both ends of the piece, so that the root-like
// kinks where a liquid surface meets a section's edge integrate as smoothly as
// the rest; the pieces are cut at those places.
template <int N = 20, typename F>
double integratePiece(const F &f, double p, double q)
{
    const GaussLegendre<N> &rule = GaussLegendre<N>::rule();
    const double width = q - p;
    double sum = 0;
    for (int i = 0; i < N; ++i) {
        const double t = rule.nodes[i];
        const double x = p + width * t * t * (3 - 2 * t);
        sum += rule.weights[i] * 6 * t * (1 - t) * f(x);
    }
    return sum * width;
}

// An insertion sort of the few places where an integral is cut into pieces.
inline void sortCuts(double *cuts, int count)
{
    for (int i = 1; i < count; ++i) {
        const double cut = cuts[i];
        int j = i;
        for (; j > 0 && cuts[j - 1] > cut; --j)
            cuts[j] = cuts[j - 1];
        cuts[j] = cut;
    }
}

} // namespace vorla
