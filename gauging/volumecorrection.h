#pragma once

#include <QString>
#include <QStringView>

#include <exception>
#include <optional>

namespace vorla {

// The two editions of the petroleum volume correction that sites trade by. The 1980
// one is the default.
enum class Edition {
    Astm1980, // ASTM D1250-80 Table 54B, with Table 53B for a hydrometer's density
    Api2004,  // API MPMS 11.1-2004
};

// How every result, export and printout names the edition.
QString editionName(Edition edition);
// How the register stores it and the command line takes it: "1980" or "2004".
const char *editionKey(Edition edition);
std::optional<Edition> editionFromKey(QStringView key);

// A temperature or density that the edition's tables do not cover, or a hydrometer's
// density for which no density at 15 °C could be found. The limits are those of the
// density at 15 °C (for 2004, the ones that its range at 60 °F gives), in kg/m³, or
// of the temperature in °C.
class VolumeCorrectionError : public std::exception
{
public:
    enum class Problem { TemperatureOutside, DensityOutside, NoConvergence };

    VolumeCorrectionError(Problem problem, Edition edition, double value, double low = 0, double high = 0) noexcept
        : m_problem(problem), m_edition(edition), m_value(value), m_low(low), m_high(high) {}

    Problem problem() const noexcept { return m_problem; }
    Edition edition() const noexcept { return m_edition; }
    double value() const noexcept { return m_value; }
    double low() const noexcept { return m_low; }
    double high() const noexcept { return m_high; }
    const char *what() const noexcept override;

private:
    Problem m_problem;
    Edition m_edition;
    double m_value;
    double m_low;
    double m_high;
};

// The volume correction factor from the observed temperature to 15 °C, and the density
// at 15 °C from a hydrometer's, written from the editions' published equations.
// Densities are in kg/m³, temperatures in °C (ITS-90). Each call throws
// VolumeCorrectionError for a temperature or density outside the edition's range.
class VolumeCorrection
{
public:
    struct Range
    {
        double lowestTemperature;
        double highestTemperature;
        double lowestDensity15;  // for 2004 the nearest 0.1 inside the range at 60 °F
        double highestDensity15;
    };

    explicit VolumeCorrection(Edition edition = Edition::Astm1980) : m_edition(edition) {}

    Edition edition() const { return m_edition; }
    QString name() const { return editionName(m_edition); }
    // The decimals to which the factor is given: 4 in 1980, 5 in 2004.
    int decimals() const;
    Range range() const;

    // The factor as the trade uses it. 1980: rounded to 4 decimals. 2004: t rounded
    // to 0.05 °C and the density to 0.1 kg/m³ first, the factor to 5 decimals.
    double factor(double density15, double temperature) const;
    // The same without any rounding: the check on the equations.
    double exactFactor(double density15, double temperature) const;

    // The density at 15 °C of a liquid whose hydrometer reads `observed` at
    // `temperature`: the one for which ρ15 · factor(ρ15, t) = observed, with the factor
    // unrounded inside, rounded to 0.1 kg/m³. The 2004 edition rounds the observed
    // density to 0.1 and t to 0.05 first. No hydrometer glass correction is applied.
    double density15(double observed, double temperature) const;
    // The same without any rounding.
    double exactDensity15(double observed, double temperature) const;

private:
    Edition m_edition;
};

} // namespace vorla
