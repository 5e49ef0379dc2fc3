#pragma once

#include "volumecorrection.h"

#include <QString>

#include <exception>
#include <optional>

namespace vorla {

class LocaleNumbers;

// What a reading is refused for, with the input at fault, its value and the limits it
// broke, so that one Indonesian line can say what would fit.
class ReadingError : public std::exception
{
public:
    enum class Field {
        Dip,                // the wet dip, cm from the dip plate
        Ullage,             // cm down from the reference point
        Distance,           // the roof sensor's, cm
        WaterCut,           // cm on the stick from the dip plate
        Temperature,        // the liquid's, °C
        Density15,          // kg/m³ at 15 °C
        ObservedDensity,    // a hydrometer's, kg/m³
        DensityTemperature, // the hydrometer's temperature, °C
        // The tank's reference points, as the reading meets them.
        DipPlate,
        ReferenceHeight,
        SensorZero,
        DeadZone,
    };
    enum class Problem {
        NotANumber,
        Negative,
        NoReference,          // an ullage without a reference height, a distance without a sensor zero
        InDeadZone,           // high: the dead zone
        HeightOutside,        // value: the liquid's height; low 0, high 2R
        WaterAboveLiquid,     // value: the water's height; high: the liquid's
        OutsideOfficialTable, // value: the stick reading; low, high: the table's first and last rows
        OutsideRange,         // of the correction's edition: low, high
        NoConvergence,        // no density at 15 °C gives the hydrometer's
    };

    ReadingError(Field field, Problem problem, double value = 0, double low = 0, double high = 0,
                 std::optional<Edition> edition = std::nullopt) noexcept
        : m_field(field), m_problem(problem), m_value(value), m_low(low), m_high(high), m_edition(edition) {}

    Field field() const noexcept { return m_field; }
    Problem problem() const noexcept { return m_problem; }
    double value() const noexcept { return m_value; }
    double low() const noexcept { return m_low; }
    double high() const noexcept { return m_high; }
    std::optional<Edition> edition() const noexcept { return m_edition; } // OutsideRange, NoConvergence
    const char *what() const noexcept override { return "the reading cannot be worked out"; }

private:
    Field m_field;
    Problem m_problem;
    double m_value;
    double m_low;
    double m_high;
    std::optional<Edition> m_edition;
};

// The refusal in one Indonesian line, its numbers in the locale.
QString readingErrorText(const ReadingError &error, const LocaleNumbers &numbers);
// The input's name as that line gives it, such as "Bacaan celup".
QString readingFieldCaption(ReadingError::Field field);

} // namespace vorla
