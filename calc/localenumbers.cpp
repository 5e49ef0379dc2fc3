/*
 * Converts between doubles and text in a locale's symbols by way of plain ASCII, so that
 * std::from_chars and std::to_chars do the arithmetic. The constructor copies the symbols and
 * later calls only read them. read() turns each symbol into its ASCII character while checking the
 * grammar, then parses the result once. write() and writeFixed() go the other way: they format in
 * ASCII, and fromAscii() puts the locale's symbols in.
 */
#include "localenumbers.h"

#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vorla {

namespace {

using Kind = CalculationError::Kind;

// Bidi marks, which Qt puts around the signs of some locales (ar_EG, fa_IR).
bool isBidiMark(QChar c)
{
    return c == QChar(0x061C) || c == QChar(0x200E) || c == QChar(0x200F);
}

// read() drops the marks before it compares, so a sign stored with a mark at its front would never
// match.
QString withoutBidiMarks(QString symbol)
{
    symbol.removeIf(isBidiMark);
    return symbol;
}

// An empty symbol is a prefix of every text; without the first test it would match anywhere and
// put in a character that was not typed.
bool startsWith(QStringView text, const QString &symbol)
{
    return !symbol.isEmpty() && text.startsWith(symbol, Qt::CaseInsensitive);
}

// The text as ASCII, checked against [sign] digits [point digits] [e [sign] digits].
struct AsciiNumber
{
    QVarLengthArray<char, 64> chars;
    // Index of the 'e' in chars, or -1 while there is none; read() also tells from it that the
    // exponent has begun.
    qsizetype exponentAt = -1;
};

// The power of ten of the leading digit, for telling overflow from underflow
// when std::from_chars finds the number out of range.
long long decimalOrder(const AsciiNumber &number)
{
    const char *const begin = number.chars.constData();
    const char *const end = begin + (number.exponentAt < 0 ? number.chars.size() : number.exponentAt);
    // Digits after the first nonzero one raise the order while before the point; zeros after the
    // point lower it until that digit. 123 gives 2, and 0.001 gives -3.
    long long order = 0;
    bool beforePoint = true;
    bool seenDigit = false;
    for (const char *p = begin; p != end; ++p) {
        if (*p == '.') {
            beforePoint = false;
        } else if (*p >= '1' && *p <= '9' && !seenDigit) {
            seenDigit = true;
            if (!beforePoint)
                --order;
        } else if (*p >= '0' && *p <= '9') {
            if (seenDigit && beforePoint)
                ++order;
            else if (!seenDigit && !beforePoint)
                --order;
        }
    }
    long long exponent = 0;
    if (number.exponentAt >= 0) {
        const char *p = begin + number.exponentAt + 1;
        const bool negative = *p == '-';
        if (*p == '-' || *p == '+')
            ++p;
        // The cap keeps a long exponent from overflowing; read() uses only the sign of the sum.
        for (; p != begin + number.chars.size(); ++p)
            exponent = std::min(exponent * 10 + (*p - '0'), 1'000'000'000LL);
        if (negative)
            exponent = -exponent;
    }
    return order + exponent;
}

} // namespace

LocaleNumbers::LocaleNumbers(const QLocale &locale)
    : m_zero(locale.zeroDigit()),
      m_decimalPoint(locale.decimalPoint()),
      m_minus(withoutBidiMarks(locale.negativeSign())),
      m_plus(withoutBidiMarks(locale.positiveSign())),
      m_writtenMinus(locale.negativeSign()),
      m_writtenPlus(locale.positiveSign()),
      m_exponent(locale.exponential()),
      m_percent(withoutBidiMarks(locale.percent()))
{
}

double LocaleNumbers::read(QStringView text, CalculationError::Input input) const
{
    AsciiNumber number;
    bool mantissaDigits = false;
    bool exponentDigits = false;
    bool point = false;
    // A sign may stand only at the start and right after the exponent's 'e'.
    bool signAllowed = true;
    text = text.trimmed();
    while (!text.isEmpty()) {
        const QChar c = text.front();
        const bool exponentSeen = number.exponentAt >= 0;
        qsizetype used = 1;
        char ascii = 0;
        if (isBidiMark(c)) {
            // Skipped without touching signAllowed, so a sign may still follow the mark.
            text = text.sliced(1);
            continue;
        }
        if (c >= u'0' && c <= u'9') {
            ascii = char(c.unicode());
        } else if (m_zero.size() == 1 && c >= m_zero.front() && c.unicode() <= m_zero.front().unicode() + 9) {
            // With a zero of U+0660, the digit U+0665 lies five past it and becomes '5'.
            ascii = char('0' + (c.unicode() - m_zero.front().unicode()));
        } else if (signAllowed && (c == u'-' || startsWith(text, m_minus))) {
            ascii = '-';
            used = c == u'-' ? 1 : m_minus.size();
        } else if (signAllowed && (c == u'+' || startsWith(text, m_plus))) {
            ascii = '+';
            used = c == u'+' ? 1 : m_plus.size();
        } else if (!point && !exponentSeen && startsWith(text, m_decimalPoint)) {
            ascii = '.';
            used = m_decimalPoint.size();
            point = true;
        } else if (mantissaDigits && !exponentSeen && (c == u'e' || c == u'E' || startsWith(text, m_exponent))) {
            ascii = 'e';
            used = (c == u'e' || c == u'E') ? 1 : m_exponent.size();
            // Taken before the 'e' is appended, so it is that character's index: 1,5e3 in a comma
            // locale becomes 1.5e3 with exponentAt 3.
            number.exponentAt = number.chars.size();
        } else {
            throw CalculationError(Kind::ConversionFailed, input);
        }
        if (ascii >= '0' && ascii <= '9')
            (exponentSeen ? exponentDigits : mantissaDigits) = true;
        signAllowed = ascii == 'e';
        number.chars.append(ascii);
        text = text.sliced(used);
    }
    // Refuses an empty text, a lone sign or point, and an exponent without digits such as 1e. It
    // also ensures that there is a character for *begin below.
    if (!mantissaDigits || (number.exponentAt >= 0 && !exponentDigits))
        throw CalculationError(Kind::ConversionFailed, input);

    // from_chars takes no leading '+'.
    const char *begin = number.chars.constData();
    const char *const end = begin + number.chars.size();
    if (*begin == '+')
        ++begin;
    double value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::general);
    if (stop != end)
        throw CalculationError(Kind::ConversionFailed, input);
    if (error == std::errc::result_out_of_range) {
        // from_chars reports too large and too small alike. 1e400 has order 400 and overflows;
        // 1e-400 has order -400 and reads as zero.
        if (decimalOrder(number) > 0)
            throw CalculationError(Kind::Overflow, input);
        return 0;
    }
    return value;
}

QString LocaleNumbers::write(double value) const
{
    // The longest form fits: a sign, 15 digits, a point and an exponent such as e-308 make 22
    // characters.
    char ascii[32];
    const auto [end, error] = std::to_chars(ascii, ascii + sizeof ascii, value + 0.0, // no "-0"
                                            std::chars_format::general, 15);
    Q_ASSERT(error == std::errc());
    return fromAscii(ascii, end);
}

QString LocaleNumbers::writeFixed(double value, int decimals) const
{
    char ascii[400]; // a double's 309 whole digits, and the decimals
    auto [end, error] = std::to_chars(ascii, ascii + sizeof ascii, value, std::chars_format::fixed, decimals);
    Q_ASSERT(error == std::errc());
    // A small negative value that rounds to zero is written as zero.
    const char *begin = ascii;
    // -0.04 to one decimal comes out as -0.0 and loses its minus; -0.06 gives -0.1 and keeps it.
    if (*begin == '-' && std::all_of(begin + 1, static_cast<const char *>(end), [](char c) { return c == '0' || c == '.'; }))
        ++begin;
    return fromAscii(begin, end);
}

QString LocaleNumbers::fromAscii(const char *begin, const char *end) const
{
    QString text;
    text.reserve(end - begin + 4);
    for (const char *p = begin; p != end; ++p) {
        switch (*p) {
        case '-': text += m_writtenMinus; break;
        // to_chars writes a plus only in an exponent, as in 1e+15.
        case '+': text += m_writtenPlus; break;
        case '.': text += m_decimalPoint; break;
        case 'e': text += m_exponent; break;
        default:
            if (*p >= '0' && *p <= '9')
                text += m_zero.size() == 1 ? QChar(m_zero.front().unicode() + (*p - '0')) : QChar(*p);
            else
                text += QLatin1Char(*p); // "inf" and "nan" never reach here
        }
    }
    return text;
}

} // namespace vorla
