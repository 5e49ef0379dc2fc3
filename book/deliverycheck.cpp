/*
 * Works out how many litres a tank gained in a drop and sets them against the delivery note. Input
 * is validated first, then one basis is chosen, and only then are litres summed and judged, so the
 * later steps can rely on a note that is present and above zero. A single delivery and a whole
 * note share the same validation and the same judgement. The density blend stands apart and uses
 * only the common quantity check.
 */
#include "deliverycheck.h"

#include "bookerror.h"

#include <algorithm>
#include <cmath>

namespace vorla {

namespace {

using Figure = BookError::Figure;
using Problem = BookError::Problem;

// The quantity checks run before the comparison, since a NaN reading would make after < before
// false and slip through. Equal readings are accepted: all that arrived may have been sold during
// the drop.
void checkFigures(const DeliveryFigures &figures)
{
    BookError::requireQuantity(figures.before, Figure::Before);
    BookError::requireQuantity(figures.after, Figure::After);
    BookError::requireQuantity(figures.soldDuring, Figure::SoldDuring);
    if (figures.after < figures.before)
        throw BookError(Problem::AfterBelowBefore, Figure::After, figures.before, figures.after);
    if (figures.note) {
        BookError::requireQuantity(*figures.note, Figure::Note);
        // judge divides by the note, so zero is refused here.
        if (*figures.note <= 0)
            throw BookError(Problem::NotPositive, Figure::Note, *figures.note);
    }
}

// The figures that are compared: at 15 °C where the readings and the note have them.
const DeliveryFigures &comparedFigures(const DeliveryInput &delivery, bool at15C)
{
    return at15C ? *delivery.at15C : delivery.observed;
}

bool comparableAt15C(const DeliveryInput &delivery)
{
    return delivery.at15C && delivery.at15C->note;
}

// Observed figures are checked even when the 15 °C ones will be compared, so a bad observed
// reading refuses the delivery either way. Afterwards at least one basis has a note.
void checkInput(const DeliveryInput &delivery)
{
    checkFigures(delivery.observed);
    if (delivery.at15C)
        checkFigures(*delivery.at15C);
    if (!comparableAt15C(delivery) && !delivery.observed.note)
        throw BookError(Problem::NoComparableNote, Figure::Note);
}

// With 5000 L before, 12900 L after, 60 L sold and a note of 8000 L, received is 7960, the
// difference -40 L or -0.5 %. At a tolerance of 0.5 % the limit is 40 L, so it is within. The test
// takes the absolute value: a surplus is held to the same limit as a shortfall.
DeliveryCheck judge(BookBasis::Kind compared, double received, double note, double tolerancePercent)
{
    DeliveryCheck check;
    check.compared = compared;
    check.received = received;
    check.note = note;
    check.difference = received - note;
    check.differencePercent = check.difference / note * 100;
    check.tolerancePercent = tolerancePercent;
    check.toleranceLitres = tolerancePercent / 100 * note;
    // A difference on the tolerance is within it; the slack only absorbs the rounding of the sums.
    const double slack = 1e-9 * std::max(1.0, note);
    check.within = std::fabs(check.difference) <= check.toleranceLitres + slack;
    return check;
}

double received(const DeliveryFigures &figures)
{
    return figures.after - figures.before + figures.soldDuring;
}

} // namespace

DeliveryCheck checkDelivery(const DeliveryInput &delivery, double tolerancePercent)
{
    BookError::requireQuantity(tolerancePercent, Figure::Tolerance);
    checkInput(delivery);
    const bool at15C = comparableAt15C(delivery);
    const DeliveryFigures &figures = comparedFigures(delivery, at15C);
    // The note can be dereferenced because checkInput has thrown if the chosen basis lacks one.
    return judge(at15C ? BookBasis::Kind::At15C : BookBasis::Kind::Observed, received(figures), *figures.note,
                 tolerancePercent);
}

// Sums first and judges once, so parts offset each other: 30 L over in one tank and 30 L short in
// another give a difference of 0.
DeliveryCheck checkWholeNote(const QList<DeliveryInput> &parts, double tolerancePercent)
{
    BookError::requireQuantity(tolerancePercent, Figure::Tolerance);
    if (parts.isEmpty())
        throw BookError(Problem::NoParts, Figure::Note);
    for (const DeliveryInput &part : parts)
        checkInput(part);
    // One part without comparable litres at 15 °C moves the whole note to observed litres, as sums
    // must not mix the two bases.
    const bool at15C = std::all_of(parts.cbegin(), parts.cend(), comparableAt15C);
    double receivedSum = 0;
    double noteSum = 0;
    for (const DeliveryInput &part : parts) {
        const DeliveryFigures &figures = comparedFigures(part, at15C);
        // A part whose note gives litres at 15 °C only cannot join an observed whole.
        if (!figures.note)
            throw BookError(Problem::NoComparableNote, Figure::Note);
        receivedSum += received(figures);
        noteSum += *figures.note;
    }
    return judge(at15C ? BookBasis::Kind::At15C : BookBasis::Kind::Observed, receivedSum, noteSum,
                 tolerancePercent);
}

// Blending 2000 L at 740 with 8000 L at 750 gives 7480000 / 10000 = 748. Either volume may be
// zero, but not both, and both densities must be above zero even where their volume is zero.
double blendedDensity(double stockLitres15, double stockDensity15, double noteLitres15, double noteDensity15)
{
    BookError::requireQuantity(stockLitres15, Figure::Volume);
    BookError::requireQuantity(noteLitres15, Figure::Volume);
    for (double density : {stockDensity15, noteDensity15}) {
        BookError::requireQuantity(density, Figure::Density);
        if (density <= 0)
            throw BookError(Problem::NotPositive, Figure::Density, density);
    }
    const double total = stockLitres15 + noteLitres15;
    if (total <= 0)
        throw BookError(Problem::NotPositive, Figure::Volume, total);
    return (stockLitres15 * stockDensity15 + noteLitres15 * noteDensity15) / total;
}

} // namespace vorla
