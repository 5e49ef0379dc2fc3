/*
 * Reads a form's box into an optional number, so that an empty box stays distinct from a typed 0,
 * and turns unreadable text into the error type of the form that asked.
 */
#include "boxnumber.h"

#include "calculationerror.h"
#include "localenumbers.h"

#include <QLineEdit>

#include <cmath>

std::optional<double> boxNumber(const QLineEdit *box, vorla::ReadingError::Field field,
                                const vorla::LocaleNumbers &numbers)
{
    const QString text = box->text().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    try {
        const double value = numbers.read(text);
        // An infinite value falls through to the same throw as unreadable text.
        if (std::isfinite(value))
            return value;
    } catch (const vorla::CalculationError &) {
    }
    throw vorla::ReadingError(field, vorla::ReadingError::Problem::NotANumber);
}

std::optional<double> boxQuantity(const QLineEdit *box, vorla::BookError::Figure figure,
                                  const vorla::LocaleNumbers &numbers)
{
    const QString text = box->text().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    double value = 0;
    try {
        value = numbers.read(text);
    } catch (const vorla::CalculationError &) {
        throw vorla::BookError(vorla::BookError::Problem::NotANumber, figure);
    }
    // Called outside the try, so the error it raises keeps its own problem.
    vorla::BookError::requireQuantity(value, figure);
    return value;
}
