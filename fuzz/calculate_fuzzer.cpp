// Feeds arbitrary bytes to Calculate as four texts in one of six locales and
// aborts on any broken promise about its outcome.
#include "calculate.h"
#include "calculationerror.h"
#include "localenumbers.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace vorla;

namespace {

void check(bool promise, const char *what)
{
    if (!promise) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

const QList<QLocale> &locales()
{
    // ar_EG has digits of its own, fr_FR a narrow no-break space between groups.
    static const QList<QLocale> all = {QLocale::c(), QLocale("en_US"), QLocale("de_DE"),
                                       QLocale("id_ID"), QLocale("fr_FR"), QLocale("ar_EG")};
    return all;
}

int significantDigits(const QString &text, const QLocale &locale)
{
    const QString exponent = locale.exponential();
    const qsizetype end = text.indexOf(exponent, 0, Qt::CaseInsensitive);
    int digits = 0;
    bool leading = true;
    for (qsizetype i = 0; i < (end < 0 ? text.size() : end); ++i) {
        const int digit = text.at(i).digitValue();
        if (digit < 0)
            continue;
        if (digit != 0)
            leading = false;
        if (!leading)
            ++digits;
    }
    return digits;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QLocale &locale = locales().at(data[0] % locales().size());
    const QList<QByteArray> parts = QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)).split('\n');
    QString texts[4];
    for (int i = 0; i < 4 && i < parts.size(); ++i)
        texts[i] = QString::fromUtf8(parts.at(i));

    constexpr double untouched = -123456.789;
    CalculationRecord record;
    record.V = untouched;
    int notices = 0;
    const SpillNotice notice = [&] {
        ++notices;
        check(record.h > record.D, "notice without a spill");
    };

    bool reachedSpillTest = true;
    try {
        const QString text = Calculate(texts[0], texts[1], texts[2], texts[3], record, notice, locale);
        check(std::isfinite(record.V), "volume not finite");
        check(!text.contains(QLatin1String("nan"), Qt::CaseInsensitive)
                  && !text.contains(QLatin1String("inf"), Qt::CaseInsensitive), "nan or inf written");
        check(!text.contains(locale.groupSeparator()), "group separator written");
        check(significantDigits(text, locale) <= 15, "more than 15 significant digits");
        const double readBack = LocaleNumbers(locale).read(text);
        check(std::fabs(readBack - record.V) <= 0.05 + std::fabs(record.V) * 1e-14, "text does not read back to V");
    } catch (const CalculationError &error) {
        using Kind = CalculationError::Kind;
        check(error.kind() == Kind::ConversionFailed || error.kind() == Kind::DomainError
                  || error.kind() == Kind::DivisionByZero || error.kind() == Kind::Overflow,
              "unknown error kind");
        check(record.V == untouched, "V written by a failed run");
        reachedSpillTest = error.input() == CalculationError::Input::None;
    }
    check(notices <= 1, "more than one notice");
    if (reachedSpillTest)
        check(notices == (record.h > record.D ? 1 : 0), "spill without a notice");
    else
        check(notices == 0, "notice before the inputs were read");
    return 0;
}
