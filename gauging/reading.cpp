/*
 * Works out a tank reading: any of the three kinds becomes a height above the bottom, the height
 * becomes gross litres, water comes off, and the net is corrected to 15 °C and turned into masses.
 * computeReading runs these steps in order, and each uses the rounded result of the one before, so
 * reordering them or moving a rounding changes results. The litres come from the official table
 * where the tank has one, otherwise from the geometry. Input that fails a check ends the work with
 * an exception naming the field, so no partial result is returned.
 */
#include "reading.h"

#include "rounding.h"

#include <algorithm>
#include <cmath>

namespace vorla {

namespace {

using Field = ReadingError::Field;
using Problem = ReadingError::Problem;

// Heights worked out from an ullage or a sensor's distance may miss an equal one by
// the last bits of a double.
constexpr double HeightTolerance = 1e-9;

Field fieldOf(ReadingKind kind)
{
    switch (kind) {
    case ReadingKind::Dip: return Field::Dip;
    case ReadingKind::Ullage: return Field::Ullage;
    case ReadingKind::Distance: return Field::Distance;
    }
    return Field::Dip;
}

double checkedLength(double value, Field field)
{
    // Tested before the sign, since a NaN is not below 0 and would pass the next check.
    if (!std::isfinite(value))
        throw ReadingError(field, Problem::NotANumber, value);
    if (value < 0)
        throw ReadingError(field, Problem::Negative, value);
    return value;
}

double reference(const std::optional<double> &point, Field field, Field pointField)
{
    // A missing point is reported against the reading that needs it; a point that is present but
    // not finite is reported against the point itself.
    if (!point)
        throw ReadingError(field, Problem::NoReference);
    if (!std::isfinite(*point))
        throw ReadingError(pointField, Problem::NotANumber, *point);
    return *point;
}

// Gives the height above the tank's bottom, not yet checked against the tank: an ullage longer
// than the reference height comes out negative, and computeReading refuses it.
double liquidHeight(const ReferencePoints &points, const Reading &reading)
{
    const Field field = fieldOf(reading.kind);
    const double value = checkedLength(reading.value, field);
    switch (reading.kind) {
    case ReadingKind::Dip:
        return value + points.dipPlate;
    case ReadingKind::Ullage:
        // A reference height of 250 cm and an ullage of 40 cm put the surface at 210 cm.
        return reference(points.referenceHeight, field, Field::ReferenceHeight) - value;
    case ReadingKind::Distance: {
        const double zero = reference(points.sensorZero, field, Field::SensorZero);
        // Must come before the comparison, which a NaN dead zone would let every distance pass. A
        // distance equal to the dead zone is accepted.
        checkedLength(points.deadZone, Field::DeadZone);
        if (value < points.deadZone)
            throw ReadingError(field, Problem::InDeadZone, value, 0, points.deadZone);
        return zero - value;
    }
    }
    return value;
}

// As the volume table does: the geometry's last bits may step outside 0 ... capacity.
double geometryLitres(const TankModel &model, double height)
{
    return std::clamp(model.volume(height), 0.0, model.capacity());
}

// Takes a reading from the dip plate, not a height above the bottom. `field` names the input to
// blame, as both the liquid and the water are looked up here.
double officialLitres(const OfficialTable &table, double stick, Field field)
{
    const std::optional<double> litres = table.litresAt(stick);
    if (!litres)
        throw ReadingError(field, Problem::OutsideOfficialTable, stick, table.lowestStick(), table.highestStick());
    return *litres;
}

// The correction's refusal as the reading's, naming the input at fault; a hydrometer's
// density is named as it was read.
[[noreturn]] void rethrow(const VolumeCorrectionError &error, Field temperature, Field density,
                          std::optional<double> observed = std::nullopt)
{
    // Only the density errors use this value; a temperature error reports the correction's own
    // figure.
    const double value = observed.value_or(error.value());
    switch (error.problem()) {
    case VolumeCorrectionError::Problem::TemperatureOutside:
        throw ReadingError(temperature, Problem::OutsideRange, error.value(), error.low(), error.high(),
                           error.edition());
    case VolumeCorrectionError::Problem::DensityOutside:
        throw ReadingError(density, Problem::OutsideRange, value, error.low(), error.high(), error.edition());
    case VolumeCorrectionError::Problem::NoConvergence:
        break;
    }
    throw ReadingError(density, Problem::NoConvergence, value, 0, 0, error.edition());
}

std::optional<ReadingResults::Correction> correctionOf(const GaugedTank &tank, const Reading &reading,
                                                       double net, Edition edition)
{
    // The reading's own density goes before the tank's. The tank's has no temperature with it, so
    // it is treated as a density at 15 °C.
    std::optional<ObservedDensity> density = reading.density;
    if (!density && tank.density15)
        density = ObservedDensity{*tank.density15, std::nullopt};
    // A missing density or temperature is no error; the reading simply has no correction.
    if (!density || !reading.temperature)
        return std::nullopt;
    const double t = *reading.temperature;
    if (!std::isfinite(t))
        throw ReadingError(Field::Temperature, Problem::NotANumber, t);
    const bool hydrometer = density->temperature.has_value();
    const Field densityField = hydrometer ? Field::ObservedDensity : Field::Density15;
    if (!std::isfinite(density->value))
        throw ReadingError(densityField, Problem::NotANumber, density->value);
    if (hydrometer && !std::isfinite(*density->temperature))
        throw ReadingError(Field::DensityTemperature, Problem::NotANumber, *density->temperature);

    const VolumeCorrection correction(edition);
    ReadingResults::Correction result{edition, 0, t, 0, 0, 0, 0};
    // The two steps have separate try blocks because the same error points at different inputs:
    // here the temperature is the hydrometer's, in the next block it is the liquid's.
    try {
        // A density at 15 °C is written to 0.1 kg/m³, and worked with as written.
        result.density15 = hydrometer ? correction.density15(density->value, *density->temperature)
                                      : roundToTenths(density->value);
    } catch (const VolumeCorrectionError &error) {
        rethrow(error, Field::DensityTemperature, densityField,
                hydrometer ? std::optional<double>(density->value) : std::nullopt);
    }
    try {
        result.factor = correction.factor(result.density15, t);
    } catch (const VolumeCorrectionError &error) {
        // The density under test here is the one at 15 °C, even where a hydrometer's value led to
        // it, so the error names that field and figure.
        rethrow(error, Field::Temperature, Field::Density15);
    }
    // For 10000.0 L net and a factor of 0.995 this gives 9950.0 L. At 840.0 kg/m³ the masses are
    // then 8358.0 kg in vacuum and, with 838.9, 8347.1 kg in air. The division by 1000 turns
    // litres into m³.
    result.net15 = roundToTenths(net * result.factor);
    result.massInVacuum = roundToTenths(result.net15 * result.density15 / 1000);
    result.massInAir = roundToTenths(result.net15 * (result.density15 - 1.1) / 1000);
    return result;
}

} // namespace

const char *readingKindKey(ReadingKind kind)
{
    switch (kind) {
    case ReadingKind::Dip: return "celup";
    case ReadingKind::Ullage: return "ullage";
    case ReadingKind::Distance: return "sensor";
    }
    return "";
}

std::optional<ReadingKind> readingKindFromKey(QStringView key)
{
    for (ReadingKind kind : {ReadingKind::Dip, ReadingKind::Ullage, ReadingKind::Distance}) {
        // Comparing against readingKindKey keeps the two directions in step. A new kind must also
        // join the list in this loop, or its key will not be recognised. Case matters.
        if (key == QLatin1String(readingKindKey(kind)))
            return kind;
    }
    return std::nullopt;
}

ReadingResults computeReading(const GaugedTank &tank, const Reading &reading, Edition edition)
{
    const ReferencePoints &points = tank.points;
    const Field field = fieldOf(reading.kind);
    const double diameter = 2 * tank.model.radius();

    // A tank's settings are checked where they are typed, as the table window checks its
    // safe fill; one that got past is not read.
    if (!(tank.safeFill > 0))
        throw TankInputError(TankField::SafeFill, TankInputError::Problem::NotPositive);
    // A NaN has already failed the check above. Exactly 100 % is allowed.
    if (tank.safeFill > 100)
        throw TankInputError(TankField::SafeFill, TankInputError::Problem::AboveLimit, 100);

    // Checked for all three kinds, since the plate's height also converts the stick and the water
    // cut below.
    checkedLength(points.dipPlate, Field::DipPlate);

    ReadingResults results;
    const double height = liquidHeight(points, reading);
    // The tolerance forgives the last bits of a subtraction, and the clamp after it brings such a
    // height back to exactly 0 or the diameter.
    if (!(height >= -HeightTolerance && height <= diameter + HeightTolerance))
        throw ReadingError(field, Problem::HeightOutside, height, 0, diameter);
    results.height = std::clamp(height, 0.0, diameter);
    // A dip keeps the value as read, since adding the plate and taking it off again could change
    // its last bits. For the other kinds the stick is negative when the surface lies below the
    // plate: a height of 1.5 cm over a 2 cm plate gives −0.5.
    results.stick = reading.kind == ReadingKind::Dip ? reading.value : results.height - points.dipPlate;

    const double waterCut = reading.waterCut ? checkedLength(*reading.waterCut, Field::WaterCut) : 0;
    const double waterHeight = waterCut + points.dipPlate;
    // Both sides are heights above the bottom: a cut of 5 cm on a 2 cm plate is water up to 7 cm.
    // Water that reaches exactly to the surface is accepted.
    if (waterCut > 0 && waterHeight > results.height + HeightTolerance)
        throw ReadingError(Field::WaterCut, Problem::WaterAboveLiquid, waterHeight, 0, results.height);

    const OfficialTable *official = tank.officialTable ? &*tank.officialTable : nullptr;
    results.source = official ? ReadingResults::Source::OfficialTable : ReadingResults::Source::Geometry;
    // The two sources measure from different zeros: the official table takes the stick reading,
    // the geometry the height above the bottom.
    results.gross = roundToTenths(official ? officialLitres(*official, results.stick, field)
                                           : geometryLitres(tank.model, results.height));
    // No water on the stick is no water, whatever lies below the plate.
    if (waterCut > 0) {
        // The minimum matters when the water height exceeds the liquid's within the tolerance just
        // allowed.
        const double water = official ? officialLitres(*official, waterCut, Field::WaterCut)
                                      : geometryLitres(tank.model, std::min(waterHeight, results.height));
        // Capping the water at the gross keeps the net from falling below 0.
        results.water = std::min(results.gross, roundToTenths(water));
    }
    results.net = roundToTenths(results.gross - results.water);
    results.correction = correctionOf(tank, reading, results.net, edition);

    results.capacity = tank.model.capacity();
    // The capacity is the geometry's even when the litres come from the official table, so the two
    // sources can meet here and the percentage is not capped at 100.
    results.percentFull = results.capacity > 0 ? results.gross / results.capacity * 100 : 0;
    // A capacity of 20000 L at 95 % gives 19000.0 L, which leaves 500.0 L of space at 18500.0 L
    // gross. A gross equal to the limit is not above it and leaves 0.
    results.safeFillLitres = roundToTenths(results.capacity * tank.safeFill / 100);
    results.aboveSafeFill = results.gross > results.safeFillLitres;
    results.spaceLeft = results.aboveSafeFill ? 0 : roundToTenths(results.safeFillLitres - results.gross);
    return results;
}

} // namespace vorla
