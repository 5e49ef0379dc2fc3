/*
 * Turns the texts and choices that describe a tank into a checked TankModel. readTankInputs parses
 * the boxes and leaves the ranges alone; buildTank then checks the ranges, takes the wall off the
 * outside sizes and builds the end and the model. The readers of a dip height and of a wanted
 * volume need that finished model, because its radius and capacity set their limits. A bad number
 * is thrown as a TankInputError naming its box, and the first one met ends the work, so the order
 * of the checks decides which box is reported.
 */
#include "tankinputs.h"

#include "calculationerror.h"
#include "localenumbers.h"

#include <algorithm>
#include <cmath>

namespace vorla {

namespace {

using Problem = TankInputError::Problem;

constexpr double Pi = 3.141592653589793;

// Conditions are written as what must hold, so a NaN, for which each comparison is false, is
// refused as well. The limit travels with the error for the report to quote.
void require(bool holds, TankField field, Problem problem, double limit = 0)
{
    if (!holds)
        throw TankInputError(field, problem, limit);
}

} // namespace

// The numbers that end a row are the crown and knuckle fractions of the diameter, then whether the
// style needs a depth and whether it needs radii; a row that stops early takes the defaults, 0 and
// false.
const QList<EndStyleInfo> &endStyles()
{
    // Built on the first call and kept for the program's life, so references to its rows stay
    // valid.
    static const QList<EndStyleInfo> styles = {
        {EndStyle::HalfSphere, "half-sphere", QStringLiteral("setengah bola"), QStringLiteral("setengah bola")},
        {EndStyle::Elliptical21, "2:1", QStringLiteral("elips 2:1"), QStringLiteral("elips 2:1")},
        {EndStyle::Ellipsoidal, "ellipsoidal", QStringLiteral("elips, kedalaman lain"), QStringLiteral("elips"),
         0, 0, true},
        {EndStyle::AsmeFD, "asme-fd", QStringLiteral("torisferis ASME F&D"),
         QStringLiteral("torisferis ASME F&D"), 1.0, 0.06},
        {EndStyle::Asme80_10, "asme-80-10", QStringLiteral("torisferis ASME 80/10"),
         QStringLiteral("torisferis ASME 80/10"), 0.8, 0.10},
        {EndStyle::Asme80_6, "asme-80-6", QStringLiteral("torisferis ASME 80/6"),
         QStringLiteral("torisferis ASME 80/6"), 0.8, 0.06},
        {EndStyle::Din28011, "din-28011", QStringLiteral("torisferis DIN 28011 (Klöpper)"),
         QStringLiteral("torisferis DIN 28011 (Klöpperboden)"), 1.0, 0.10},
        {EndStyle::Din28013, "din-28013", QStringLiteral("torisferis DIN 28013 (Korbbogen)"),
         QStringLiteral("torisferis DIN 28013 (Korbbogen)"), 0.8, 0.154},
        {EndStyle::Torispherical, "torispherical", QStringLiteral("torisferis, jari jari lain"),
         QStringLiteral("torisferis"), 0, 0, false, true},
        {EndStyle::Dished, "dished", QStringLiteral("tembereng bola"), QStringLiteral("tembereng bola"),
         0, 0, true},
        {EndStyle::Conical, "conical", QStringLiteral("kerucut"), QStringLiteral("kerucut"), 0, 0, true},
        {EndStyle::Flat, "flat", QStringLiteral("datar"), QStringLiteral("datar")},
    };
    return styles;
}

// The search result is dereferenced directly, so each EndStyle must have a row in endStyles().
const EndStyleInfo &endStyleInfo(EndStyle style)
{
    const QList<EndStyleInfo> &styles = endStyles();
    return *std::find_if(styles.begin(), styles.end(),
                         [style](const EndStyleInfo &info) { return info.style == style; });
}

TankModel buildTank(const TankInputs &inputs)
{
    const double L = inputs.length;
    const double outside = inputs.radius;
    const double t = inputs.wall;
    // A length of 0 is allowed: the two ends then meet at one seam, and half-spheres make a ball.
    require(L >= 0, TankField::Length, Problem::Negative);
    require(outside > 0, TankField::Radius, Problem::NotPositive);
    require(t >= 0, TankField::Wall, Problem::Negative);
    const double R = outside - t;
    require(R > 0, TankField::Wall, Problem::WallTooThick, outside);

    // The inside of each end lies the wall's thickness within its outside, but never
    // beyond the seam; a torispherical end keeps the centres of its crown and knuckle.
    const auto insideDepth = [t](double depth) { return std::max(0.0, depth - t); };
    const EndStyleInfo &style = endStyleInfo(inputs.ends);
    // TankEnd has no default constructor, so the switch runs in a lambda called on the spot and
    // each case returns a finished end.
    const auto end = [&]() -> TankEnd {
        switch (inputs.ends) {
        case EndStyle::HalfSphere:
            return TankEnd::ellipsoidal(R, insideDepth(outside));
        case EndStyle::Elliptical21:
            // The wall comes off radius and depth alike, so the inside is not exactly 2:1: an
            // outside radius of 50 with a wall of 1 gives a radius of 49 and a depth of 24.
            return TankEnd::ellipsoidal(R, insideDepth(outside / 2));
        case EndStyle::Ellipsoidal:
            require(inputs.endDepth >= 0, TankField::EndDepth, Problem::Negative);
            return TankEnd::ellipsoidal(R, insideDepth(inputs.endDepth));
        case EndStyle::AsmeFD:
        case EndStyle::Asme80_10:
        case EndStyle::Asme80_6:
        case EndStyle::Din28011:
        case EndStyle::Din28013:
        case EndStyle::Torispherical: {
            // With an outside radius of 50, the DIN 28011 row gives a crown of 1.0 · 2 · 50 = 100
            // and a knuckle of 0.10 · 2 · 50 = 10.
            const bool preset = inputs.ends != EndStyle::Torispherical;
            // The standards give the radii on the outside diameter.
            const double crown = preset ? style.crownFraction * 2 * outside : inputs.crownRadius;
            const double knuckle = preset ? style.knuckleFraction * 2 * outside : inputs.knuckleRadius;
            require(crown > 0, TankField::CrownRadius, Problem::NotPositive);
            require(knuckle > 0, TankField::KnuckleRadius, Problem::NotPositive);
            require(knuckle < outside, TankField::KnuckleRadius, Problem::KnuckleTooWide, outside);
            require(crown >= outside, TankField::CrownRadius, Problem::CrownTooSmall, outside);
            require(knuckle < crown, TankField::KnuckleRadius, Problem::KnuckleNotBelowCrown, crown);
            require(knuckle > t, TankField::Wall, Problem::WallTooThick, knuckle);
            // All three radii lose the same wall, which keeps their differences: 50, 100 and 10
            // with a wall of 1 become 49, 99 and 9, and the knuckle's centre stays 40 from the
            // axis.
            return TankEnd::torispherical(R, crown - t, knuckle - t);
        }
        case EndStyle::Dished:
            require(inputs.endDepth > 0, TankField::EndDepth, Problem::NotPositive);
            require(inputs.endDepth <= outside, TankField::EndDepth, Problem::DishTooDeep, outside);
            // A depth used up by the wall is an error here, not a flat end as for the ellipsoidal
            // styles, because the dished and conical factories need a depth above 0.
            require(inputs.endDepth > t, TankField::Wall, Problem::WallTooThick, inputs.endDepth);
            return TankEnd::dished(R, inputs.endDepth - t);
        case EndStyle::Conical:
            require(inputs.endDepth > 0, TankField::EndDepth, Problem::NotPositive);
            require(inputs.endDepth > t, TankField::Wall, Problem::WallTooThick, inputs.endDepth);
            return TankEnd::conical(R, inputs.endDepth - t);
        case EndStyle::Flat:
            break;
        }
        return TankEnd::flat(R);
    }();

    double tiltSine = 0;
    if (inputs.tiltKind == TankInputs::Tilt::Fall) {
        // The length divides the fall below, so without a cylinder only a fall of 0 can be taken.
        require(inputs.tilt == 0 || L > 0, TankField::Tilt, Problem::TiltWithoutLength);
        if (inputs.tilt != 0) {
            require(std::fabs(inputs.tilt) <= TankInputs::SteepestTilt * L, TankField::Tilt, Problem::FallTooSteep,
                    TankInputs::SteepestTilt * L);
            // The length runs along the sloping axis, so fall over length is the sine, not the
            // tangent: 10 cm over 200 gives 0.05.
            tiltSine = inputs.tilt / L;
        }
    } else {
        const double steepest = std::asin(TankInputs::SteepestTilt) * 180 / Pi;
        // The limit, about 5.74 degrees, has been through asin and a conversion; the small margin
        // lets an angle typed right at it pass, and the clamp below brings its sine back within
        // 0.1.
        require(std::fabs(inputs.tilt) <= steepest * (1 + 1e-12), TankField::Tilt, Problem::AngleTooSteep, steepest);
        tiltSine = std::clamp(std::sin(inputs.tilt * Pi / 180), -TankInputs::SteepestTilt, TankInputs::SteepestTilt);
    }
    // The dip point must lie on the cylinder between the seams, not in an end.
    const double dipAt = inputs.dipAt.value_or(L / 2);
    require(dipAt >= 0 && dipAt <= L, TankField::DipPoint, Problem::DipOutside, L);
    // Overflow shows only in the finished capacity, and the report then names the larger of length
    // and radius.
    const TankModel tank(L, end, tiltSine, dipAt);
    // Numbers too large for a double's range, or too small to hold a drop.
    require(std::isfinite(tank.capacity()), L > outside ? TankField::Length : TankField::Radius, Problem::TooLarge);
    require(tank.capacity() > 0, TankField::Radius, Problem::NotPositive);
    return tank;
}

double readField(QStringView text, TankField field, const LocaleNumbers &numbers)
{
    try {
        return numbers.read(text);
    } catch (const CalculationError &error) {
        // Blank text is told from a malformed number only once the read has failed.
        if (error.kind() == CalculationError::Kind::Overflow)
            throw TankInputError(field, Problem::TooLarge);
        throw TankInputError(field, text.trimmed().isEmpty() ? Problem::Empty : Problem::NotANumber);
    }
}

void checkSafeFill(double percent)
{
    require(percent > 0, TankField::SafeFill, Problem::NotPositive);
    require(percent <= 100, TankField::SafeFill, Problem::AboveLimit, 100);
}

double readDipHeight(QStringView text, const TankModel &tank, const LocaleNumbers &numbers)
{
    const double height = readField(text, TankField::DipHeight, numbers);
    require(height >= 0, TankField::DipHeight, Problem::Negative);
    // The model holds the inside radius, so an outside radius of 50 with a wall of 1 allows
    // readings up to 98.
    require(height <= 2 * tank.radius(), TankField::DipHeight, Problem::AboveLimit, 2 * tank.radius());
    return height;
}

double readWantedVolume(QStringView text, const TankModel &tank, const LocaleNumbers &numbers)
{
    text = text.trimmed();
    // Every text ends with an empty string, so a locale without a percent sign must be ruled out
    // first, or plain litres would count as a percentage.
    const bool percent = text.endsWith(u'%') || (!numbers.percent().isEmpty() && text.endsWith(numbers.percent()));
    if (percent)
        text.chop(text.endsWith(u'%') ? 1 : numbers.percent().size());
    const double value = readField(text, TankField::Reverse, numbers);
    require(value >= 0, TankField::Reverse, Problem::Negative);
    require(value <= (percent ? 100 : tank.capacity()), TankField::Reverse, Problem::AboveCapacity, tank.capacity());
    // 25 % of a 1500 litre tank gives 375 litres.
    return percent ? std::min(tank.capacity(), value / 100 * tank.capacity()) : value;
}

// Boxes that the chosen style does not use are not parsed, so leftover text in them cannot cause
// an error.
TankInputs readTankInputs(const TankTexts &texts, EndStyle ends, TankInputs::Tilt tiltKind, bool outside,
                      const LocaleNumbers &numbers)
{
    const auto optional = [&](const QString &text, TankField field, double otherwise) {
        return text.trimmed().isEmpty() ? otherwise : readField(text, field, numbers);
    };
    TankInputs inputs;
    inputs.length = readField(texts.length, TankField::Length, numbers);
    inputs.radius = readField(texts.radius, TankField::Radius, numbers);
    inputs.ends = ends;
    const EndStyleInfo &style = endStyleInfo(ends);
    if (style.needsDepth)
        inputs.endDepth = readField(texts.endDepth, TankField::EndDepth, numbers);
    if (style.needsRadii) {
        inputs.crownRadius = readField(texts.crownRadius, TankField::CrownRadius, numbers);
        inputs.knuckleRadius = readField(texts.knuckleRadius, TankField::KnuckleRadius, numbers);
    }
    inputs.tiltKind = tiltKind;
    inputs.tilt = optional(texts.tilt, TankField::Tilt, 0);
    // A blank box leaves the value unset, and buildTank puts the dip point at half the length.
    if (!texts.dipAt.trimmed().isEmpty())
        inputs.dipAt = readField(texts.dipAt, TankField::DipPoint, numbers);
    // Without outside sizes the wall stays 0, and buildTank takes the radii and depth as the
    // inside ones.
    if (outside)
        inputs.wall = optional(texts.wall, TankField::Wall, 0);
    return inputs;
}

} // namespace vorla
