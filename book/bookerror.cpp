/*
 * Words a refused figure in plain English and refuses any number that cannot be a quantity of
 * liquid.
 */
#include "bookerror.h"

#include <cmath>

namespace vorla {

const char *BookError::what() const noexcept
{
    switch (m_problem) {
    case Problem::NotANumber: return "a figure of the book is not a number";
    case Problem::Negative: return "a figure of the book is negative";
    case Problem::NotPositive: return "a figure of the book is not above zero";
    case Problem::PumpTestAboveMetered: return "the pump test is above the metered litres";
    case Problem::DateOutsideMonth: return "a day lies outside the book's month";
    case Problem::DatesNotInOrder: return "the days are not in date order";
    case Problem::AfterBelowBefore: return "the reading after the delivery is below the one before";
    case Problem::NoComparableNote: return "the note and the readings share no basis to compare";
    case Problem::NoParts: return "a note with no delivery";
    }
    // Reached only by a value outside the enum, since each enumerator returns above.
    return "the book cannot be worked out";
}

void BookError::requireQuantity(double value, Figure figure, QDate date)
{
    // Must come before the sign test: NaN < 0 is false, so NaN would pass it. Infinities stop here
    // too, and zero is accepted.
    if (!std::isfinite(value))
        throw BookError(Problem::NotANumber, figure, 0, 0, date);
    if (value < 0)
        throw BookError(Problem::Negative, figure, value, 0, date);
}

} // namespace vorla
