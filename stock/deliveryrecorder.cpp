/*
 * Works a delivery out from two tank readings and its note, checks the litres received against the
 * note, and records the result. The order inside workOutDelivery() matters: the reading before the
 * drop gives the stock's litres, these give the blend's density, and the reading after needs that
 * density. That function leaves the register alone; recordDelivery() brings the site's tolerance,
 * writes the entry, and checks the whole note last, from the stored record.
 */
#include "deliveryrecorder.h"

#include "bookerror.h"
#include "register.h"

#include <cmath>

namespace vorla {

namespace {

// Densities as the readings take them, to 0.1 kg/m³.
double density(double value)
{
    // 832.46 becomes 8324.6, rounds to 8325 and returns as 832.5.
    return std::round(value * 10) / 10;
}

// The tolerances are stored with the verdict, so the record keeps the limits it was judged by when
// the site's setting changes later.
DeliveryCheckRecord checkRecord(const DeliveryCheck &check, const std::optional<double> &densityAfter)
{
    DeliveryCheckRecord record;
    record.compared = check.compared == BookBasis::Kind::At15C ? LitresBasis::Litres15 : LitresBasis::Observed;
    record.received = check.received;
    record.note = check.note;
    record.difference = check.difference;
    record.differencePercent = check.differencePercent;
    record.tolerancePercent = check.tolerancePercent;
    record.toleranceLitres = check.toleranceLitres;
    record.within = check.within;
    record.densityAfter = densityAfter;
    return record;
}

} // namespace

WorkedDelivery workOutDelivery(const TankGauge &gauge, const DeliveryRequest &request, double tolerancePercent)
{
    WorkedDelivery worked;
    // The request's density wins over the tank's; with neither it stays empty, and the first
    // reading is worked out without one.
    const std::optional<double> stockDensity
        = request.stockDensity15 ? request.stockDensity15 : gauge.tank().settings.density15;
    // Each reading takes the density at 15 °C of what is in the tank then.
    const auto withDensity = [](Reading reading, std::optional<double> density15) {
        // Drops whatever density the form's reading carried, so that a missing one stays missing
        // instead of an old value slipping through.
        reading.density.reset();
        if (density15)
            reading.density = ObservedDensity{*density15, std::nullopt};
        return reading;
    };
    // Only a ReadingError is rewrapped, to tell which of the two readings failed; other exceptions
    // pass unchanged.
    const auto workOut = [&gauge](const Reading &reading, DeliveryReadingError::Which which) {
        try {
            return gauge.workOut(reading);
        } catch (const ReadingError &error) {
            throw DeliveryReadingError(which, error);
        }
    };
    const Reading before = withDensity(request.before, stockDensity);
    worked.before = workOut(before, DeliveryReadingError::Which::Before);

    // The blend hardly moves with the temperature: observed litres stand in where a
    // reading or the note has none at 15 °C.
    std::optional<double> densityAfter = stockDensity ? stockDensity : request.noteDensity;
    // A blend needs both densities and the note's litres; short of that, the stock's density
    // stands, or the note's where the stock has none. By volume, 5000 L at 840 with 15000 L at 830
    // gives 832.5.
    if (stockDensity && request.noteDensity && (request.noteLitres15 || request.noteLitres)) {
        const double stockLitres = worked.before.correction ? worked.before.correction->net15 : worked.before.net;
        const double noteLitres = request.noteLitres15 ? *request.noteLitres15 : *request.noteLitres;
        densityAfter = density(blendedDensity(stockLitres, *stockDensity, noteLitres, *request.noteDensity));
    }
    const Reading after = withDensity(request.after, densityAfter);
    worked.after = workOut(after, DeliveryReadingError::Which::After);

    DeliveryEntry &entry = worked.entry;
    if (gauge.official())
        entry.officialTableId = gauge.official()->id;
    entry.at = request.at;
    entry.by = request.by;
    entry.noteNumber = request.noteNumber;
    entry.supplier = request.supplier;
    entry.noteLitres = request.noteLitres;
    entry.noteLitres15 = request.noteLitres15;
    entry.noteDensity = request.noteDensity;
    // Stores the adjusted copies, not the request's readings, so each stored input holds the
    // density its results were worked out with.
    entry.before = {storedInput(before), storedResults(worked.before)};
    entry.after = {storedInput(after), storedResults(worked.after)};
    entry.soldDuring = request.soldDuring;
    entry.stockDensity15 = stockDensity;
    entry.replaces = request.replaces;
    entry.reason = request.reason;
    // Built from the results as stored, so the check agrees with the figures the record shows.
    const DeliveryInput input = deliveryInput(entry.before.result, entry.after.result, request.soldDuring,
                                              request.noteLitres, request.noteLitres15);
    entry.check = checkRecord(checkDelivery(input, tolerancePercent), densityAfter);
    return worked;
}

RecordedDelivery recordDelivery(Register &reg, const TankGauge &gauge, const DeliveryRequest &request)
{
    const Site site = reg.siteOf(gauge.tank());
    // Everything that can refuse the figures runs before the register is written to.
    const WorkedDelivery worked = workOutDelivery(gauge, request, site.settings.deliveryTolerance);
    RecordedDelivery recorded;
    recorded.record = reg.recordDelivery(gauge.tank(), worked.entry);
    recorded.before = worked.before;
    recorded.after = worked.after;
    // The delivery is already recorded here, so a BookError must not reach the caller, who would
    // take it as not recorded; wholeNote then stays empty.
    try {
        recorded.wholeNote = wholeNoteCheck(reg, site, recorded.record);
    } catch (const BookError &) {
        // Parts that compare no litres alike: each keeps its own check.
    }
    return recorded;
}

} // namespace vorla
