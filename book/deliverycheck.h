#pragma once

#include "bookbasis.h"

#include <QList>

#include <optional>

namespace vorla {

// A delivery's litres in one basis: the net litres of the readings before and after
// the drop, what was sold while it ran, and the note's litres where the note gives
// them in this basis.
struct DeliveryFigures
{
    double before = 0;
    double after = 0;
    double soldDuring = 0;
    std::optional<double> note;
};

// A delivery into one tank, as the caller has converted it: observed always, at
// 15 °C where both readings have a temperature and a density.
struct DeliveryInput
{
    DeliveryFigures observed;
    std::optional<DeliveryFigures> at15C;
};

// The check of a delivery, or of a whole note split across tanks.
struct DeliveryCheck
{
    BookBasis::Kind compared = BookBasis::Kind::Observed; // which litres were compared
    double received = 0;          // net after − net before + sold during the drop
    double note = 0;
    double difference = 0;        // received − note; negative: a shortfall
    double differencePercent = 0; // of the note
    double tolerancePercent = 0;
    double toleranceLitres = 0;   // of the note
    bool within = false;
};

// The site's delivery tolerance unless it sets its own, % of the note.
constexpr double DefaultDeliveryTolerance = 0.5;

// Compares like with like: litres at 15 °C where the readings and the note both have
// them, observed litres otherwise. Throws BookError: AfterBelowBefore with the two
// litres, NoComparableNote, NotPositive for a note of no litres, NotANumber or
// Negative for a figure that is no quantity.
DeliveryCheck checkDelivery(const DeliveryInput &delivery, double tolerancePercent = DefaultDeliveryTolerance);

// A note split across tanks, one delivery per tank: the check of the note as a whole,
// in litres at 15 °C only when every part has them, and of each part as above.
DeliveryCheck checkWholeNote(const QList<DeliveryInput> &parts, double tolerancePercent = DefaultDeliveryTolerance);

// The density at 15 °C after the drop: the blend, by volume at 15 °C, of the stock
// that was in the tank and of the note's product. kg/m³ in, kg/m³ out.
double blendedDensity(double stockLitres15, double stockDensity15, double noteLitres15, double noteDensity15);

} // namespace vorla
