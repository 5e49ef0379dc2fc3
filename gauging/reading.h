#pragma once

#include "officialtable.h"
#include "readingerror.h"
#include "tankinputs.h"
#include "tankmodel.h"
#include "volumecorrection.h"

#include <optional>

namespace vorla {

// The version of the arithmetic below, stored with each reading so that a stored
// result can be worked out again and checked. Raise it whenever a result may change.
constexpr int ReadingMethodVersion = 1;

// The three ways a tank is read.
enum class ReadingKind {
    Dip,      // "celup": the stick's wetted length from the dip plate
    Ullage,   // from the hatch's reference point down to the surface
    Distance, // a roof sensor's distance down to the surface
};
// How the register and the command line name them: "celup", "ullage", "sensor".
const char *readingKindKey(ReadingKind kind);
std::optional<ReadingKind> readingKindFromKey(QStringView key);

// A tank's reference points, in cm at the dip point and measured from the tank's
// bottom there, the height that the volume table's rows use.
struct ReferencePoints
{
    double dipPlate = 0;                    // the stick's zero
    std::optional<double> referenceHeight;  // the hatch's reference point, for ullages
    std::optional<double> sensorZero;       // the roof sensor's zero, for distances
    double deadZone = 0;                    // nearer than this the sensor cannot measure
};

// What a reading needs to know of its tank.
struct GaugedTank
{
    explicit GaugedTank(const TankModel &model) : model(model) {}

    TankModel model;
    ReferencePoints points;
    double safeFill = TankInputs::DefaultSafeFill; // % of the capacity
    std::optional<double> density15;      // the product's, kg/m³; none: its litres are not corrected
    std::optional<OfficialTable> officialTable; // read instead of the geometry where given
};

struct ObservedDensity
{
    double value = 0;                  // kg/m³
    std::optional<double> temperature; // a hydrometer's, °C; none: the density at 15 °C
};

// What was read, in cm and °C.
struct Reading
{
    ReadingKind kind = ReadingKind::Dip;
    double value = 0;
    std::optional<double> waterCut;         // on the stick from the dip plate
    std::optional<double> temperature;      // the liquid's
    std::optional<ObservedDensity> density; // none: the tank's density at 15 °C
};

// Litres and kg as the trade writes them, to 0.1, each worked out from the ones before
// it as written: net = gross − water, litres at 15 °C = net × the rounded factor, and
// the masses from the litres at 15 °C.
struct ReadingResults
{
    enum class Source { Geometry, OfficialTable };

    // Where the litres at 15 °C come from; none when the tank has no density or the
    // reading no temperature.
    struct Correction
    {
        Edition edition;
        double density15;    // kg/m³ to 0.1: given, the tank's, or from the hydrometer's
        double temperature;  // °C
        double factor;       // to the edition's decimals
        double net15;        // L
        double massInVacuum; // kg: net15 × ρ15
        double massInAir;    // kg: net15 × (ρ15 − 1.1), as the trade's weight tables give it
    };

    int method = ReadingMethodVersion;
    double height = 0;       // cm above the tank's bottom at the dip point
    double stick = 0;        // the same from the dip plate
    Source source = Source::Geometry;
    double gross = 0;        // observed litres, water included
    double water = 0;
    double net = 0;
    std::optional<Correction> correction;
    double capacity = 0;     // L, of the geometry
    double percentFull = 0;  // of the gross, unrounded
    double safeFillLitres = 0;
    double spaceLeft = 0;    // up to the safe fill, 0 at or above it
    bool aboveSafeFill = false; // a warning, not a refusal
};

// Works out a reading on `tank` by the site's `edition`. Throws ReadingError for a
// reading that cannot be placed in the tank, or a temperature or density outside the
// edition's range (checked where a correction applies); TankInputError (SafeFill) for
// a safe fill not above 0 % or above 100 %.
ReadingResults computeReading(const GaugedTank &tank, const Reading &reading, Edition edition = Edition::Astm1980);

} // namespace vorla
