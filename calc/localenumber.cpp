#include "localenumber.h"

#include <cmath>

namespace vorla {

namespace {

using Kind = CalculationError::Kind;

QLocale withoutGroupSeparators(QLocale locale)
{
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

// Qt writes some locales' numbers with bidi marks and a multi-letter exponent
// (ar_EG: "١اس؜+٢٠") that its own reader refuses; strip them so that a
// written number, pasted back, reads again.
QString normalised(QStringView text, const QLocale &locale)
{
    QString plain = text.trimmed().toString();
    plain.remove(QChar(0x061C)).remove(QChar(0x200E)).remove(QChar(0x200F));
    const QString exponent = locale.exponential();
    if (exponent.compare(QLatin1String("e"), Qt::CaseInsensitive) != 0)
        plain.replace(exponent, QLatin1String("e"));
    return plain;
}

// QLocale answers "1e-400" like a non-number. It is a number: the nearest double is zero.
bool isUnderflow(const QString &text, const QLocale &locale)
{
    const qsizetype at = text.lastIndexOf(QLatin1Char('e'), -1, Qt::CaseInsensitive);
    if (at <= 0)
        return false;
    bool mantissaOk = false;
    bool exponentOk = false;
    const double mantissa = locale.toDouble(text.first(at), &mantissaOk);
    const qlonglong exponent = locale.toLongLong(text.sliced(at + 1), &exponentOk);
    return mantissaOk && exponentOk && std::isfinite(mantissa) && exponent < 0;
}

} // namespace

double readNumber(QStringView text, const QLocale &locale, CalculationError::Input input)
{
    const QLocale strict = withoutGroupSeparators(locale);
    const QString plain = normalised(text, strict);
    bool ok = false;
    const double value = strict.toDouble(plain, &ok);
    if (ok) {
        if (!std::isfinite(value)) // QLocale takes "inf" and "nan" as numbers
            throw CalculationError(Kind::ConversionFailed, input);
        return value;
    }
    if (std::isinf(value))
        throw CalculationError(Kind::Overflow, input);
    if (isUnderflow(plain, strict))
        return 0;
    throw CalculationError(Kind::ConversionFailed, input);
}

double roundToTenths(double value)
{
    // From 2^52 on every double is a whole number, and scaling could overflow.
    if (!(std::fabs(value) < 0x1p52))
        return value;
    const double scaled = value * 10;
    double whole = std::nearbyint(scaled); // ties to even
    // A product that came out exactly halfway may have been rounded onto the tie;
    // the exact remainder tells which side the true value lies on.
    if (std::fabs(scaled - std::trunc(scaled)) == 0.5) {
        const double remainder = std::fma(value, 10, -scaled);
        if (remainder > 0)
            whole = std::ceil(scaled);
        else if (remainder < 0)
            whole = std::floor(scaled);
    }
    return whole / 10 + 0.0; // + 0.0 turns -0 into 0
}

QString writeNumber(double value, const QLocale &locale)
{
    return withoutGroupSeparators(locale).toString(value + 0.0, 'g', 15);
}

} // namespace vorla
