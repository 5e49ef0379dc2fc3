#pragma once

#include "bookerror.h"
#include "readingerror.h"

#include <optional>

class QLineEdit;

namespace vorla {
class LocaleNumbers;
}

// The number in a box of the register's forms, read in the locale: none for an empty
// box. Throws ReadingError (NotANumber) naming `field` for a text that is not a number,
// or one beyond a double's range.
std::optional<double> boxNumber(const QLineEdit *box, vorla::ReadingError::Field field,
                                const vorla::LocaleNumbers &numbers);

// The litres (or a density) in a box of the stock book's forms: none for an empty box.
// Throws BookError naming `figure`: NotANumber for a text that is not a number, Negative
// for a quantity below zero.
std::optional<double> boxQuantity(const QLineEdit *box, vorla::BookError::Figure figure,
                                  const vorla::LocaleNumbers &numbers);
