#pragma once

#include "deliverycheck.h"
#include "records.h"

#include <QList>
#include <QString>

#include <optional>

namespace vorla {

class Register;

// A delivery's figures as the check takes them, from the results of its two readings:
// observed always, at 15 °C where both readings have litres at 15 °C. What was sold
// during the drop came out of the stock before it, so it is corrected as that stock.
DeliveryInput deliveryInput(const RecordedResults &before, const RecordedResults &after, double soldDuring,
                            const std::optional<double> &noteLitres, const std::optional<double> &noteLitres15);
DeliveryInput deliveryInput(const DeliveryRecord &delivery);

// What was sold during the drop, in the litres the check compared.
double soldDuringCompared(const DeliveryRecord &delivery);

// One tank's part of a note split across tanks.
struct NotePart
{
    QString deliveryId;
    QString tankCode;
    DeliveryCheck check; // the part's, in the litres that the whole note compares
};

// The check of a note as a whole, once it is split across tanks.
struct NoteCheck
{
    QString noteNumber;
    QList<NotePart> parts; // by time, the delivery asked about among them
    DeliveryCheck check;
};

// The note's parts stand within a day of each other (a truck drops its compartments in
// one visit), so a note number that a supplier reuses later is another note.
constexpr int NotePartsWithinDays = 1;

// The check of the whole note that `delivery` is part of, with the site's tolerance,
// when its note number names more deliveries of `site` than this one that stand;
// nothing otherwise. Throws what the register throws, and BookError for a part whose
// figures cannot be compared.
std::optional<NoteCheck> wholeNoteCheck(const Register &reg, const Site &site, const DeliveryRecord &delivery);

} // namespace vorla
