#include "volumecorrection.h"

#include "rounding.h"

#include <cmath>
#include <limits>

namespace vorla {

namespace {

using Problem = VolumeCorrectionError::Problem;

// Solves x = map(x) by iteration from `start`. At a boundary between two product
// groups the constants jump, and the iteration may then swing across it for ever:
// the solution is then the boundary itself, which bisection between the last two
// steps finds. Nothing when neither settles.
template <typename Map>
std::optional<double> settle(double start, const Map &map)
{
    double previous = start;
    double x = start;
    for (int step = 0; step < 40; ++step) {
        const double next = map(x);
        if (!std::isfinite(next))
            return std::nullopt;
        if (std::fabs(next - x) <= 1e-13 * std::fabs(x))
            return next;
        previous = x;
        x = next;
    }
    double low = previous, high = x;
    const double lowSign = map(low) - low;
    if (!(lowSign * (map(high) - high) < 0))
        return std::nullopt;
    for (int step = 0; step < 200; ++step) {
        const double middle = low + (high - low) / 2;
        if (middle == low || middle == high)
            break;
        const double sign = map(middle) - middle;
        if (!std::isfinite(sign))
            return std::nullopt;
        (sign * lowSign > 0 ? low : high) = middle;
    }
    return low + (high - low) / 2;
}

double roundTo(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

bool within(double value, double low, double high)
{
    return value >= low && value <= high; // false for NaN
}

// ---- 1980, Table 54B -------------------------------------------------------------

constexpr double Lowest1980Temperature = -18;
constexpr double Highest1980Temperature = 150;
constexpr double Lowest1980Density = 653.0;
constexpr double Highest1980Density = 1075.0;

// The thermal expansion coefficient at 15 °C; beyond the range, the outermost group's
// constants, which the hydrometer's iteration may pass through on its way.
double alpha1980(double rho)
{
    const double square = rho * rho;
    if (rho < 770.5)
        return 346.4228 / square + 0.4388 / rho;
    if (rho < 787.5)
        return -0.00336312 + 2680.3206 / square;
    if (rho < 838.5)
        return 594.5418 / square;
    return 186.9696 / square + 0.4862 / rho;
}

double factor1980(double rho15, double t)
{
    const double alpha = alpha1980(rho15);
    const double dT = t - 15;
    return std::exp(-alpha * dT * (1 + 0.8 * alpha * dT));
}

// ---- 2004 ------------------------------------------------------------------------

constexpr double Lowest2004Temperature = -50;
constexpr double Highest2004Temperature = 150;
constexpr double Lowest2004Density60 = 610.6;
constexpr double Highest2004Density60 = 1163.5;
constexpr double Delta = 0.01374979547;

struct Group
{
    double k0, k1, k2;
};

Group group2004(double rho60)
{
    if (rho60 < 770.3520)
        return {192.4571, 0.2438, 0};
    if (rho60 < 787.5195)
        return {1489.0670, 0, -0.0018684};
    if (rho60 < 838.3127)
        return {330.3010, 0, 0};
    return {103.8720, 0.2701, 0};
}

// ITS-90 °C to IPTS-68 °F.
double fahrenheit68(double t)
{
    static constexpr double a[] = {-0.148759, -0.267408, 1.080760, 1.269056,
                                   -4.089591, -1.871251, 7.438081, -3.536296};
    const double tau = t / 630;
    double sum = 0;
    for (int i = 7; i >= 0; --i)
        sum = (sum + a[i]) * tau;
    return 1.8 * (t - sum) + 32;
}

const double Fahrenheit15 = fahrenheit68(15);

// The factor from 60 °F to T (°F, IPTS-68) for a density at 60 °F.
double ctl2004(double rho60, double T)
{
    const Group g = group2004(rho60);
    const double A = Delta / 2 * ((g.k0 / rho60 + g.k1) / rho60 + g.k2);
    const double B = (2 * g.k0 + g.k1 * rho60) / (g.k0 + (g.k1 + g.k2 * rho60) * rho60);
    const double shifted = rho60 * (1 + (std::exp(A * (1 + 0.8 * A)) - 1) / (1 + A * (1 + 1.6 * A) * B));
    const double alpha = (g.k0 / shifted + g.k1) / shifted + g.k2;
    const double dT = T - 60.0068749;
    return std::exp(-alpha * dT * (1 + 0.8 * alpha * (dT + Delta)));
}

// From `start`, ρ15 itself by default, or the last answer for a ρ15 close by.
std::optional<double> density60(double rho15, double start = 0)
{
    return settle(start > 0 ? start : rho15, [rho15](double rho60) { return rho15 / ctl2004(rho60, Fahrenheit15); });
}

struct Range2004
{
    double low, high;
};

// The range at 60 °F as densities at 15 °C, to the 0.1 inside it.
const Range2004 &density15Range2004()
{
    static const Range2004 range = {
        std::ceil(Lowest2004Density60 * ctl2004(Lowest2004Density60, Fahrenheit15) * 10) / 10,
        std::floor(Highest2004Density60 * ctl2004(Highest2004Density60, Fahrenheit15) * 10) / 10,
    };
    return range;
}

// Densities this far out are refused before any iteration, which could overflow.
bool plausible(double rho, double low, double high)
{
    return within(rho, low / 2, high * 2);
}

} // namespace

const char *VolumeCorrectionError::what() const noexcept
{
    switch (m_problem) {
    case Problem::TemperatureOutside: return "the temperature is outside the edition's range";
    case Problem::DensityOutside: return "the density is outside the edition's range";
    case Problem::NoConvergence: return "no density at 15 °C gives the observed density";
    }
    return "the volume correction failed";
}

QString editionName(Edition edition)
{
    switch (edition) {
    case Edition::Astm1980: return QStringLiteral("ASTM D1250-80 Tabel 54B");
    case Edition::Api2004: return QStringLiteral("API MPMS 11.1-2004");
    }
    return QString();
}

const char *editionKey(Edition edition)
{
    return edition == Edition::Api2004 ? "2004" : "1980";
}

std::optional<Edition> editionFromKey(QStringView key)
{
    if (key == u"1980")
        return Edition::Astm1980;
    if (key == u"2004")
        return Edition::Api2004;
    return std::nullopt;
}

int VolumeCorrection::decimals() const
{
    return m_edition == Edition::Api2004 ? 5 : 4;
}

VolumeCorrection::Range VolumeCorrection::range() const
{
    if (m_edition == Edition::Api2004) {
        const Range2004 &densities = density15Range2004();
        return {Lowest2004Temperature, Highest2004Temperature, densities.low, densities.high};
    }
    return {Lowest1980Temperature, Highest1980Temperature, Lowest1980Density, Highest1980Density};
}

namespace {

void checkTemperature(const VolumeCorrection &correction, double t)
{
    const VolumeCorrection::Range range = correction.range();
    if (!within(t, range.lowestTemperature, range.highestTemperature))
        throw VolumeCorrectionError(Problem::TemperatureOutside, correction.edition(), t, range.lowestTemperature,
                                    range.highestTemperature);
}

[[noreturn]] void densityOutside(const VolumeCorrection &correction, double rho15)
{
    const VolumeCorrection::Range range = correction.range();
    throw VolumeCorrectionError(Problem::DensityOutside, correction.edition(), rho15, range.lowestDensity15,
                                range.highestDensity15);
}

// The 2004 factor for a density at 60 °F in its range, at a temperature in its range.
double factor2004(double rho60, double t)
{
    return ctl2004(rho60, fahrenheit68(t)) / ctl2004(rho60, Fahrenheit15);
}

// The density at 60 °F of a density at 15 °C; refused outside the range at 60 °F.
double checkedDensity60(const VolumeCorrection &correction, double rho15)
{
    if (!plausible(rho15, Lowest2004Density60, Highest2004Density60))
        densityOutside(correction, rho15);
    const std::optional<double> rho60 = density60(rho15);
    if (!rho60 || !within(*rho60, Lowest2004Density60, Highest2004Density60))
        densityOutside(correction, rho15);
    return *rho60;
}

} // namespace

double VolumeCorrection::exactFactor(double density15, double temperature) const
{
    checkTemperature(*this, temperature);
    if (m_edition == Edition::Api2004)
        return factor2004(checkedDensity60(*this, density15), temperature);
    if (!within(density15, Lowest1980Density, Highest1980Density))
        densityOutside(*this, density15);
    return factor1980(density15, temperature);
}

double VolumeCorrection::factor(double density15, double temperature) const
{
    if (m_edition == Edition::Api2004) {
        checkTemperature(*this, temperature);
        return roundTo(exactFactor(roundToTenths(density15), std::round(temperature * 20) / 20), 5);
    }
    return roundTo(exactFactor(density15, temperature), 4);
}

namespace {

// ρ15 with ρ15 · factor(ρ15, t) = observed, the factor unrounded; t is in range.
std::optional<double> solveDensity15(Edition edition, double observed, double t)
{
    if (edition == Edition::Api2004) {
        const double T = fahrenheit68(t);
        // Each step's ρ15 lies close to the last, and so does its ρ60.
        double lastRho60 = 0;
        return settle(observed, [observed, T, &lastRho60](double rho15) {
            const std::optional<double> rho60 = density60(rho15, lastRho60);
            lastRho60 = rho60.value_or(0);
            return rho60 ? observed * ctl2004(*rho60, Fahrenheit15) / ctl2004(*rho60, T) : std::numeric_limits<double>::quiet_NaN();
        });
    }
    return settle(observed, [observed, t](double rho15) { return observed / factor1980(rho15, t); });
}

// The hydrometer's ρ15 before it is checked against the range.
double unchecked15(const VolumeCorrection &correction, double observed, double temperature)
{
    checkTemperature(correction, temperature);
    const VolumeCorrection::Range limits = correction.range();
    if (!plausible(observed, limits.lowestDensity15, limits.highestDensity15))
        densityOutside(correction, observed);
    const std::optional<double> rho15 = solveDensity15(correction.edition(), observed, temperature);
    if (!rho15)
        throw VolumeCorrectionError(Problem::NoConvergence, correction.edition(), observed);
    return *rho15;
}

} // namespace

double VolumeCorrection::exactDensity15(double observed, double temperature) const
{
    const double rho15 = unchecked15(*this, observed, temperature);
    exactFactor(rho15, temperature); // refuses a density at 15 °C outside the range
    return rho15;
}

double VolumeCorrection::density15(double observed, double temperature) const
{
    checkTemperature(*this, temperature);
    const bool api = m_edition == Edition::Api2004;
    const double rho15 = roundToTenths(unchecked15(*this, api ? roundToTenths(observed) : observed,
                                                   api ? std::round(temperature * 20) / 20 : temperature));
    exactFactor(rho15, temperature);
    return rho15;
}

} // namespace vorla
