/*
 * Gives each kind of failure a fixed text from a string literal, so what() allocates nothing and
 * its pointer outlives the error.
 */
#include "calculationerror.h"

namespace vorla {

const char *CalculationError::what() const noexcept
{
    switch (m_kind) {
    case Kind::ConversionFailed: return "input text is not a number";
    case Kind::DomainError: return "square root of a negative number";
    case Kind::DivisionByZero: return "division by zero";
    case Kind::Overflow: return "result beyond the range of a double";
    }
    return "calculation failed";
}

} // namespace vorla
