#pragma once

#include "calculationerror.h"

#include <QLocale>
#include <QString>
#include <QStringView>

namespace vorla {

// Reading and writing numbers with the symbols of the user's locale: its digits,
// decimal separator, signs and exponent, and never a group separator. The symbols
// are looked up once, when the object is made; each conversion then costs no more
// than the arithmetic of std::from_chars and std::to_chars.
class LocaleNumbers
{
public:
    explicit LocaleNumbers(const QLocale &locale);

    // Blanks around the number are ignored; a sign, the decimal separator and an
    // exponent are accepted, in the locale's symbols or in ASCII. Throws
    // ConversionFailed for a text that is not a number and Overflow for one beyond
    // the range of a double, both naming `input`. A number too small for a double
    // reads as zero, its nearest double.
    double read(QStringView text, CalculationError::Input input = CalculationError::Input::None) const;

    // At most 15 significant digits, no trailing zeros, and no decimal separator
    // for a whole number; an exponent from 10^15 on.
    QString write(double value) const;
    // Exactly `decimals` decimal places, for the columns of a table; no "-0".
    QString writeFixed(double value, int decimals) const;

    const QString &decimalPoint() const { return m_decimalPoint; }
    const QString &percent() const { return m_percent; }

private:
    QString fromAscii(const char *begin, const char *end) const;

    QString m_zero;
    QString m_decimalPoint;
    // The signs without bidi marks, as the reader matches them once it has skipped
    // the marks, and as the locale writes them, marks included (fa_IR, ar_EG).
    QString m_minus;
    QString m_plus;
    QString m_writtenMinus;
    QString m_writtenPlus;
    QString m_exponent;
    QString m_percent;
};

} // namespace vorla
