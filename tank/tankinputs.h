#pragma once

#include "tankmodel.h"

#include <QList>
#include <QString>

#include <exception>

#include <optional>

namespace vorla {

class LocaleNumbers;

// The ends a tank can be built with, as the table offers them. The presets of the
// torispherical ends give the crown and knuckle radii as fractions of the diameter.
enum class EndStyle {
    HalfSphere,
    Elliptical21,
    Ellipsoidal,    // any depth
    AsmeFD,
    Asme80_10,
    Asme80_6,
    Din28011,
    Din28013,
    Torispherical,  // any crown and knuckle radii
    Dished,
    Conical,
    Flat,
};

struct EndStyleInfo
{
    EndStyle style;
    const char *option; // the command line's name for it
    QString label;      // the window's, in Indonesian
    QString title;      // how the printed table names it
    double crownFraction = 0;   // Rc / D of a torispherical preset
    double knuckleFraction = 0; // rk / D
    bool needsDepth = false;
    bool needsRadii = false;
};
const QList<EndStyleInfo> &endStyles();
const EndStyleInfo &endStyleInfo(EndStyle style);

// The boxes of the table window, and the options of its command line, that a
// report can be about.
enum class TankField {
    Length, Radius, EndDepth, CrownRadius, KnuckleRadius, Tilt, DipPoint, Wall,
    SafeFill,  // % of the capacity
    Step, EveryLitres, Reverse,
    DipHeight, // a liquid height typed to read its litres
};

// An input that cannot be built, with what is wrong and the numbers that a report
// needs to say what would fit; tankreport.h words it.
class TankInputError : public std::exception
{
public:
    enum class Problem {
        Empty, NotANumber, TooLarge,
        NotPositive,          // limit: none
        Negative,
        WallTooThick,         // limit: the outside radius
        KnuckleTooWide,       // limit: the radius
        CrownTooSmall,        // limit: the radius
        KnuckleNotBelowCrown, // limit: the crown radius
        DishTooDeep,          // limit: the radius
        FallTooSteep,         // limit: the steepest fall, cm
        AngleTooSteep,        // limit: the steepest angle, degrees
        TiltWithoutLength,
        DipOutside,           // limit: the length
        TooManyRows,          // limit: the smallest step, or amount, that fits
        AboveCapacity,        // limit: the capacity (litres) or 100 (%)
        AboveLimit,           // limit: the largest that fits (2R for a height, 100 for a %)
    };

    TankInputError(TankField field, Problem problem, double limit = 0) noexcept
        : m_field(field), m_problem(problem), m_limit(limit) {}

    TankField field() const noexcept { return m_field; }
    Problem problem() const noexcept { return m_problem; }
    double limit() const noexcept { return m_limit; }
    const char *what() const noexcept override { return "the tank cannot be built from these numbers"; }

private:
    TankField m_field;
    Problem m_problem;
    double m_limit;
};

// The tank as the user gives it, in centimetres. With a wall thickness the radius,
// end depth and end radii are the outside ones; the length is always the cylinder's
// between its seams.
struct TankInputs
{
    enum class Tilt { Fall, Angle };

    double length = 0;
    double radius = 0;
    EndStyle ends = EndStyle::HalfSphere;
    double endDepth = 0;      // ellipsoidal, dished and conical ends
    double crownRadius = 0;   // torispherical ends of the user's own radii
    double knuckleRadius = 0;
    Tilt tiltKind = Tilt::Fall;
    double tilt = 0;          // the right end's fall in cm, or the angle in degrees
    std::optional<double> dipAt; // from the left seam; the middle when not given
    double wall = 0;
    QString name;             // how the owner calls the tank; the chart's heading
    double safeFill = DefaultSafeFill; // % of the capacity at which a delivery stops

    // What a new table window shows.
    static constexpr double DefaultLength = 200;
    static constexpr double DefaultRadius = 50;
    static constexpr double DefaultSafeFill = 95;
    // The steepest tilt the standards for horizontal tanks take: a fall of a tenth.
    static constexpr double SteepestTilt = 0.1;
};

// The inside of the tank, as a model; throws TankInputError for numbers that
// cannot be built, naming the field at fault.
TankModel buildTank(const TankInputs &inputs);

// The texts of the table's boxes, read in the user's locale into a TankInputs. An
// empty tilt or wall is 0 and an empty dip point the middle. Throws
// TankInputError (Empty, NotANumber, TooLarge) naming the box.
struct TankTexts
{
    QString length;
    QString radius;
    QString endDepth;
    QString crownRadius;
    QString knuckleRadius;
    QString tilt;
    QString dipAt;
    QString wall;
};
TankInputs readTankInputs(const TankTexts &texts, EndStyle ends, TankInputs::Tilt tiltKind, bool outside,
                      const LocaleNumbers &numbers);

// One number of a box, read in the locale; throws TankInputError naming `field`.
double readField(QStringView text, TankField field, const LocaleNumbers &numbers);

// A safe fill as a % of the capacity: more than 0 and at most 100. Throws
// TankInputError naming TankField::SafeFill.
void checkSafeFill(double percent);

// A dip reading typed to read its litres, in cm: from 0 up to the diameter 2R.
// Throws TankInputError naming TankField::DipHeight.
double readDipHeight(QStringView text, const TankModel &tank, const LocaleNumbers &numbers);

// The volume that the reverse box asks the height for: litres, or a % of the
// capacity when the text ends in a % sign (the locale's or '%'). Throws
// TankInputError naming TankField::Reverse for a value outside the tank.
double readWantedVolume(QStringView text, const TankModel &tank, const LocaleNumbers &numbers);

} // namespace vorla
