/*
 * Turns a delivery's two readings, its note and the sales during the drop into the figures that
 * the delivery check takes, and checks a note split across tanks. Both other functions build on
 * deliveryInput(). wholeNoteCheck() gathers the note's parts from the register and checks them
 * together first, because the litres that check compares decide how each part is then checked.
 */
#include "notecheck.h"

#include "register.h"

#include <algorithm>
#include <cmath>

namespace vorla {

namespace {

// Litres as the trade writes them, to 0.1.
double litres(double value)
{
    return std::round(value * 10) / 10;
}

} // namespace

DeliveryInput deliveryInput(const RecordedResults &before, const RecordedResults &after, double soldDuring,
                            const std::optional<double> &noteLitres, const std::optional<double> &noteLitres15)
{
    DeliveryInput input;
    input.observed = {before.net, after.net, soldDuring, noteLitres};
    // Sales use the factor of the reading before the drop: 120 L at 0.992 become 119.0.
    if (before.net15 && after.net15 && before.vcf)
        input.at15C = DeliveryFigures{*before.net15, *after.net15, litres(soldDuring * *before.vcf), noteLitres15};
    return input;
}

DeliveryInput deliveryInput(const DeliveryRecord &delivery)
{
    return deliveryInput(delivery.before.result, delivery.after.result, delivery.soldDuring, delivery.noteLitres,
                         delivery.noteLitres15);
}

double soldDuringCompared(const DeliveryRecord &delivery)
{
    const DeliveryInput input = deliveryInput(delivery);
    return delivery.check.compared == LitresBasis::Litres15 && input.at15C ? input.at15C->soldDuring
                                                                           : input.observed.soldDuring;
}

std::optional<NoteCheck> wholeNoteCheck(const Register &reg, const Site &site, const DeliveryRecord &delivery)
{
    if (delivery.noteNumber.isEmpty() || !delivery.replacedBy.isEmpty())
        return std::nullopt;
    // The window is in site days: for a drop on the 5th, parts from the 4th to the 6th are looked
    // up.
    const QDate day = site.siteDay().dayOf(delivery.at);
    QList<DeliveryRecord> parts = reg.noteDeliveries(site.id, delivery.noteNumber,
                                                     day.addDays(-NotePartsWithinDays),
                                                     day.addDays(NotePartsWithinDays));
    // A corrected part and the one it replaced would otherwise both count.
    parts.erase(std::remove_if(parts.begin(), parts.end(),
                               [](const DeliveryRecord &part) { return !part.replacedBy.isEmpty(); }),
                parts.end());
    if (parts.size() < 2)
        return std::nullopt;
    NoteCheck note;
    note.noteNumber = delivery.noteNumber;
    QList<DeliveryInput> inputs;
    for (const DeliveryRecord &part : parts)
        inputs.append(deliveryInput(part));
    const double tolerance = site.settings.deliveryTolerance;
    note.check = checkWholeNote(inputs, tolerance);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // Each part in the whole's litres, so that the parts add up to it.
        DeliveryInput input = inputs[i];
        // Without figures at 15 °C the part can be compared in observed litres alone, like the
        // whole.
        if (note.check.compared == BookBasis::Kind::Observed)
            input.at15C.reset();
        note.parts.append({parts[i].id, parts[i].after.tankCode, checkDelivery(input, tolerance)});
    }
    return note;
}

} // namespace vorla
