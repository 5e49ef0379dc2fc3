// Feeds arbitrary densities, temperatures and editions to the volume correction, and
// arbitrary readings to arbitrary tanks with or without an official table (some read
// from arbitrary CSV bytes), and aborts on any broken promise: no NaN or infinity in a
// result, factors within the tables' bounds, a hydrometer's density that gives back
// what it read or is refused, and every refusal a typed one with a line of words.
#include "localenumbers.h"
#include "officialtable.h"
#include "promises.h"
#include "reading.h"
#include "readingerror.h"
#include "tankinputs.h"
#include "volumecorrection.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QLocale>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

using namespace vorla;

namespace {

// Mostly a number in [low, high], where the arithmetic is worth exploring; now and
// then any double at all, NaN and infinities among them.
double number(FuzzedDataProvider &data, double low, double high)
{
    if (data.ConsumeIntegralInRange<int>(0, 15) == 0) {
        const uint64_t bits = data.ConsumeIntegral<uint64_t>();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    return data.ConsumeFloatingPointInRange<double>(low, high);
}

std::optional<double> maybe(FuzzedDataProvider &data, double low, double high)
{
    return data.ConsumeBool() ? std::optional<double>(number(data, low, high)) : std::nullopt;
}

bool finite(double value)
{
    return std::isfinite(value);
}

void checkCorrectionRefusal(const VolumeCorrectionError &error, const VolumeCorrection &correction)
{
    check(error.edition() == correction.edition(), "a refusal naming another edition");
    check(!QString::fromUtf8(error.what()).isEmpty(), "a refusal without words");
    if (error.problem() == VolumeCorrectionError::Problem::NoConvergence)
        return;
    // What was refused lies outside the limits that the refusal gives (NaN included).
    check(error.low() < error.high(), "a refusal with empty limits");
    check(!(error.value() >= error.low() && error.value() <= error.high()), "a value refused inside its limits");
}

void fuzzCorrection(FuzzedDataProvider &data, const VolumeCorrection &correction)
{
    const VolumeCorrection::Range range = correction.range();
    const double rho = number(data, 550, 1250);
    const double t = number(data, -70, 170);
    try {
        const double exact = correction.exactFactor(rho, t);
        const double factor = correction.factor(rho, t);
        check(finite(exact) && finite(factor), "a factor that is not finite");
        // From -50 to 150 °C and the lightest to the heaviest products, no factor lies
        // outside 0.75 ... 1.11.
        check(exact > 0.75 && exact < 1.11 && factor > 0.75 && factor < 1.11, "a factor outside its bounds");
        check(t >= range.lowestTemperature && t <= range.highestTemperature, "a temperature outside the range taken");
        check(rho >= range.lowestDensity15 - 0.5 && rho <= range.highestDensity15 + 0.5,
              "a density outside the range taken");
        const double unit = correction.edition() == Edition::Api2004 ? 1e-5 : 1e-4;
        check(std::fabs(factor * (1 / unit) - std::round(factor * (1 / unit))) < 1e-6, "a factor not rounded");
        if (correction.edition() == Edition::Astm1980)
            check(std::fabs(factor - exact) <= unit / 2 + 1e-12, "a rounded factor away from its exact one");
        else // the density by 0.05 kg/m³ and t by 0.025 °C: up to 1.3e-4 near 150 °C
            check(std::fabs(factor - exact) <= 2e-4, "a 2004 factor away from its exact one");
    } catch (const VolumeCorrectionError &error) {
        checkCorrectionRefusal(error, correction);
    }

    const double observed = number(data, 550, 1250);
    try {
        const double exact = correction.exactDensity15(observed, t);
        check(finite(exact), "a density at 15 °C that is not finite");
        // Between two product groups the solution may be the boundary itself, where the
        // constants jump: by up to 0.15 kg/m³ of the observed density at 150 °C.
        check(std::fabs(exact * correction.exactFactor(exact, t) - observed) < 0.25,
              "a density at 15 °C that does not give back what was read");
        const double rounded = correction.density15(observed, t);
        check(std::fabs(rounded * 10 - std::round(rounded * 10)) < 1e-6, "a density at 15 °C not rounded to 0.1");
        check(std::fabs(rounded - exact) < 0.2, "a rounded density far from the exact one");
    } catch (const VolumeCorrectionError &error) {
        checkCorrectionRefusal(error, correction);
    }
}

TankInputs tankInputs(FuzzedDataProvider &data)
{
    TankInputs inputs;
    inputs.length = number(data, 0, 2000);
    inputs.radius = number(data, 1, 300);
    inputs.ends = endStyles().at(data.ConsumeIntegralInRange<int>(0, int(endStyles().size()) - 1)).style;
    inputs.endDepth = number(data, 0, 300);
    inputs.crownRadius = number(data, 0, 600);
    inputs.knuckleRadius = number(data, 0, 100);
    inputs.tiltKind = data.ConsumeBool() ? TankInputs::Tilt::Angle : TankInputs::Tilt::Fall;
    inputs.tilt = data.ConsumeBool() ? 0 : number(data, -5, 5);
    if (data.ConsumeBool())
        inputs.dipAt = number(data, 0, 2000);
    inputs.wall = data.ConsumeBool() ? 0 : number(data, 0, 2);
    inputs.safeFill = number(data, 0, 100);
    return inputs;
}

// An official table near the geometry's, or one read from what is left of the input.
std::optional<OfficialTable> officialTable(FuzzedDataProvider &data, const TankModel &model, double plate)
{
    try {
        switch (data.ConsumeIntegralInRange<int>(0, 2)) {
        case 0:
            return std::nullopt;
        case 1: {
            QList<OfficialTable::Row> rows;
            const int count = data.ConsumeIntegralInRange<int>(0, 40);
            double stick = number(data, 0, 20);
            for (int i = 0; i < count; ++i) {
                const double litres = std::isfinite(stick) ? model.volume(stick + plate) : stick;
                rows.append({stick, litres * number(data, 0.98, 1.02)});
                stick += number(data, 0.1, 30);
            }
            return OfficialTable::fromRows(rows);
        }
        default: {
            const std::string bytes = data.ConsumeRandomLengthString(400);
            const OfficialTable table = OfficialTable::fromCsv(QByteArray(bytes.data(), qsizetype(bytes.size())));
            check(table.rows().size() >= 2, "a table of fewer than two rows");
            for (qsizetype i = 1; i < table.rows().size(); ++i)
                check(table.rows().at(i).stick > table.rows().at(i - 1).stick
                          && table.rows().at(i).litres >= table.rows().at(i - 1).litres,
                      "a table read with falling rows");
            return table;
        }
        }
    } catch (const OfficialTableError &error) {
        check(!officialTableErrorText(error).isEmpty(), "a refused table without words");
        check(error.line() >= 0, "a refusal on a line before the first");
        return std::nullopt;
    }
}

// Half a unit of the written 0.1 L, and the last bits of litres beyond 2^49 that no
// longer hold a tenth.
double written(double litres)
{
    return 0.051 + 1e-15 * std::fabs(litres);
}

void checkResults(const ReadingResults &r, const GaugedTank &tank)
{
    const double diameter = 2 * tank.model.radius();
    check(finite(r.height) && finite(r.stick) && finite(r.gross) && finite(r.water) && finite(r.net)
              && finite(r.capacity) && finite(r.percentFull) && finite(r.safeFillLitres) && finite(r.spaceLeft),
          "a NaN or an infinity in a reading's results");
    check(r.height >= 0 && r.height <= diameter, "a height outside the tank");
    check(r.gross >= 0 && r.water >= 0 && r.water <= r.gross, "water outside 0 ... gross");
    check(std::fabs(r.net - (r.gross - r.water)) < written(r.gross), "net is not gross minus water");
    check(r.spaceLeft >= 0 && (r.aboveSafeFill || r.gross + r.spaceLeft <= r.safeFillLitres + written(r.safeFillLitres)),
          "space left beyond the safe fill");
    if (r.source == ReadingResults::Source::Geometry)
        check(r.gross <= r.capacity + written(r.capacity), "more than the capacity from the geometry");
    if (r.correction) {
        const ReadingResults::Correction &c = *r.correction;
        check(finite(c.factor) && finite(c.net15) && finite(c.massInVacuum) && finite(c.massInAir)
                  && finite(c.density15), "a NaN or an infinity in the correction");
        check(c.factor > 0.75 && c.factor < 1.11, "a factor outside its bounds");
        check(std::fabs(c.net15 - r.net * c.factor) <= written(r.net), "litres at 15 °C not net × factor");
        check(c.massInAir <= c.massInVacuum && c.massInAir >= 0, "a mass in air above the one in vacuum");
    }
}

void fuzzReading(FuzzedDataProvider &data, Edition edition, const LocaleNumbers &numbers)
{
    std::optional<GaugedTank> tank;
    try {
        const TankInputs inputs = tankInputs(data);
        tank.emplace(buildTank(inputs));
        tank->safeFill = inputs.safeFill;
    } catch (const TankInputError &) {
        return; // tankinputs.h refuses what cannot be built
    }
    const double diameter = 2 * tank->model.radius();
    tank->points.dipPlate = data.ConsumeBool() ? 0 : number(data, 0, 10);
    tank->points.referenceHeight = maybe(data, diameter, diameter + 100);
    tank->points.sensorZero = maybe(data, diameter / 2, diameter + 50);
    tank->points.deadZone = number(data, 0, 50);
    tank->density15 = maybe(data, 600, 1100);
    tank->officialTable = officialTable(data, tank->model, tank->points.dipPlate);

    Reading reading;
    reading.kind = std::array{ReadingKind::Dip, ReadingKind::Ullage, ReadingKind::Distance}[data.ConsumeIntegralInRange(0, 2)];
    reading.value = number(data, -5, diameter + 20);
    reading.waterCut = maybe(data, -1, diameter / 4);
    reading.temperature = maybe(data, -60, 160);
    if (data.ConsumeBool())
        reading.density = ObservedDensity{number(data, 600, 1100), maybe(data, -60, 160)};
    try {
        checkResults(computeReading(*tank, reading, edition), *tank);
    } catch (const ReadingError &error) {
        const QString line = readingErrorText(error, numbers);
        check(!line.isEmpty() && !line.contains(u'\n'), "a refused reading without one line of words");
        if (error.problem() == ReadingError::Problem::OutsideRange)
            check(error.edition() == edition, "a range refused in another edition's name");
    } catch (const TankInputError &error) {
        check(error.field() == TankField::SafeFill && !(tank->safeFill > 0 && tank->safeFill <= 100),
              "a tank refused at its reading for anything but a safe fill outside 0 ... 100 %");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const Edition edition = data.ConsumeBool() ? Edition::Api2004 : Edition::Astm1980;
    static const LocaleNumbers indonesian(QLocale("id_ID"));
    if (data.ConsumeBool())
        fuzzCorrection(data, VolumeCorrection(edition));
    else
        fuzzReading(data, edition, indonesian);
    return 0;
}
