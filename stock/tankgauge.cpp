/*
 * Joins the register's stored records to the gauging computation. A TankGauge takes its tank, site
 * edition and official table once, at construction, and workOut() then computes from those members
 * without going back to the register. The free functions translate readings and results between
 * the computed and the stored form; recording and rechecking both depend on them, so storedInput()
 * and gaugingReading() must stay each other's inverse.
 */
#include "tankgauge.h"

#include "register.h"
#include "tankinputs.h"

namespace vorla {

namespace {

OfficialTable officialTableOf(const OfficialTableRecord &record)
{
    QList<OfficialTable::Row> rows;
    rows.reserve(record.rows.size());
    for (const OfficialRow &row : record.rows)
        rows.append({row.stick, row.litres});
    OfficialTable table = OfficialTable::fromRows(rows);
    table.setCertificate({record.info.certificate, record.info.office, record.info.issued, record.info.validUntil});
    return table;
}

GaugedTank gaugedTankOf(const Tank &tank, const std::optional<OfficialTableRecord> &official)
{
    const TankSettings &settings = tank.settings;
    // A geometry that cannot be built throws here, during the constructor's initialisers, so no
    // half-made gauge is left behind.
    GaugedTank gauged(buildTank(settings.inputs));
    gauged.points = {settings.dipPlate, settings.referenceHeight, settings.sensorZero, settings.deadZone};
    gauged.safeFill = settings.inputs.safeFill;
    gauged.density15 = settings.density15;
    if (official)
        gauged.officialTable = officialTableOf(*official);
    return gauged;
}

} // namespace

TankGauge::TankGauge(const Register &reg, const Tank &tank)
    : TankGauge(tank, reg.siteOf(tank), reg.officialTable(tank))
{
}

TankGauge::TankGauge(const Tank &tank, const Site &site, const std::optional<OfficialTableRecord> &official)
    : m_tank(tank), m_official(official), m_edition(siteEdition(site.settings)),
      m_gauged(gaugedTankOf(tank, official))
{
}

ReadingResults TankGauge::workOut(const Reading &reading) const
{
    return computeReading(m_gauged, reading, m_edition);
}

Edition siteEdition(const SiteSettings &settings)
{
    // Any figure other than 2004 gives the 1980 edition.
    return settings.correction == 2004 ? Edition::Api2004 : Edition::Astm1980;
}

ReadingInput storedInput(const Reading &reading)
{
    ReadingInput input;
    input.kind = QString::fromLatin1(readingKindKey(reading.kind));
    input.reading = reading.value;
    input.waterCut = reading.waterCut;
    input.temperature = reading.temperature;
    // The density and the temperature it was observed at are stored as a pair; without a density,
    // both keep their defaults.
    if (reading.density) {
        input.density = reading.density->value;
        input.densityAt = reading.density->temperature;
    }
    return input;
}

std::optional<Reading> gaugingReading(const ReadingInput &input)
{
    const std::optional<ReadingKind> kind = readingKindFromKey(input.kind);
    if (!kind)
        return std::nullopt;
    Reading reading;
    reading.kind = *kind;
    reading.value = input.reading;
    reading.waterCut = input.waterCut;
    reading.temperature = input.temperature;
    // The stored density decides whether there is an observation at all; densityAt without it is
    // ignored.
    if (input.density)
        reading.density = ObservedDensity{*input.density, input.densityAt};
    return reading;
}

RecordedResults storedResults(const ReadingResults &results)
{
    RecordedResults stored;
    stored.method = QString::number(results.method);
    stored.height = results.height;
    stored.gross = results.gross;
    stored.water = results.water;
    stored.net = results.net;
    // Without a correction, the edition, the density at 15 °C, the VCF, the net volume at 15 °C
    // and both masses keep the defaults of RecordedResults. The edition is written as its year,
    // the figure that siteEdition() reads back when the reading is worked out again.
    if (const auto &correction = results.correction) {
        stored.edition = correction->edition == Edition::Api2004 ? 2004 : 1980;
        stored.density15 = correction->density15;
        stored.vcf = correction->factor;
        stored.net15 = correction->net15;
        stored.massVacuum = correction->massInVacuum;
        stored.massAir = correction->massInAir;
    }
    stored.percentFull = results.percentFull;
    stored.spaceLeft = results.spaceLeft;
    return stored;
}

} // namespace vorla
