// Feeds arbitrary bytes to Calculate as four texts in one of eight locales and
// aborts on any broken promise about its outcome.
#include "calculate.h"
#include "calculationerror.h"
#include "localenumbers.h"
#include "promises.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

using namespace vorla;

namespace {

// The volume worked out apart from the program, in long double with acosl, and
// how far the program's doubles may lie from it: a few units in the last place
// of each term, more where the tank is nearly full or empty and the arc-cosine
// and square root are steep, the short quarter turn and pi (4e-15 of the
// angle), and the subnormal floor.
struct Reference
{
    long double volume;
    long double tolerance;
};

Reference reference(const CalculationRecord &record)
{
    const long double L = record.L;
    const long double R = record.R;
    const long double h = record.h;
    const long double R2 = record.R2;
    const long double x = (R - h) / R;
    const long double a = std::acos(x);
    const long double s = std::sqrt(h * (2 * R - h));
    const long double flat = 1 - x * x;
    const long double steep = flat > 0 ? 1 / std::sqrt(flat) : 0;
    const long double length = std::fabs(L) / 1000;
    const long double sphere = 4 * 3.14159265358979L / 3 * R2 * R2 * R2 / 1000;
    const long double volume = (R * R * a - (R - h) * s) * L / 1000 + sphere;
    const long double terms = (R * R * (a + 1 + steep) + std::fabs(R - h) * s * (1 + steep)) * length;
    const long double tolerance = 16 * DBL_EPSILON * (terms + std::fabs(sphere)) + 4e-15L * R * R * length
        + 16 * std::numeric_limits<double>::denorm_min() * (1 + length);
    return {volume, tolerance};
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
    bool succeeded = false;
    QString text;
    try {
        text = Calculate(texts[0], texts[1], texts[2], texts[3], record, notice, locale);
        succeeded = true;
    } catch (const CalculationError &error) {
        check(record.V == untouched, "V written by a failed run");
        reachedSpillTest = error.input() == CalculationError::Input::None;
    }
    if (succeeded) {
        check(std::isfinite(record.V), "volume not finite");
        const Reference expected = reference(record);
        check(std::fabs(record.V - expected.volume) <= expected.tolerance, "volume differs from the reference");
        check(!text.contains(QLatin1String("nan"), Qt::CaseInsensitive)
                  && !text.contains(QLatin1String("inf"), Qt::CaseInsensitive), "nan or inf written");
        check(!text.contains(locale.groupSeparator()), "group separator written");
        check(significantDigits(text, locale) <= 15, "more than 15 significant digits");
        double readBack = 0;
        try {
            readBack = LocaleNumbers(locale).read(text);
        } catch (const CalculationError &) {
            check(false, "written text does not read back");
        }
        check(std::fabs(readBack - record.V) <= 0.05 + std::fabs(record.V) * 1e-14, "text does not read back to V");
        if (std::fabs(record.V) < 1e13) // whole tenths, written in full
            check(std::fabs(readBack * 10 - std::nearbyint(readBack * 10)) <= std::fabs(readBack) * 1e-14,
                  "text is not rounded to tenths");
    }
    check(notices <= 1, "more than one notice");
    if (reachedSpillTest)
        check(notices == (record.h > record.D ? 1 : 0), "spill without a notice");
    else
        check(notices == 0, "notice before the inputs were read");
    return 0;
}
