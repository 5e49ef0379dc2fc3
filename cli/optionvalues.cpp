/*
 * Turns the text of an option into a checked number, date, time or path, or throws a Refusal with
 * one Indonesian line that names the option. The number readers are layered: optionNumber()
 * parses, optionQuantity() and optionLength() add a lower bound, and the optional forms ask
 * isSet() first and return nullopt for an option not given. A wall-clock time takes two steps,
 * optionWallClock() for the text and siteTime() for the zone, since the options are read before
 * the register tells the site. The last functions check which options may or must come together.
 */
#include "optionvalues.h"

#include "calculationerror.h"
#include "localenumbers.h"
#include "registerpath.h"
#include "tankreport.h"

#include <QRegularExpression>

#include <cmath>

namespace vorla::cli {

namespace {

QString dashed(const QString &name)
{
    return QStringLiteral("--") + name;
}

} // namespace

const LocaleNumbers &optionNumbers()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const LocaleNumbers numbers{QLocale::c()};
    return numbers;
}

double optionNumber(const Given &given, const QString &name, const QString &unit, const QString &example)
{
    const QString text = given.value(name).trimmed();
    // An empty report means no complaint. It is asked before the parse, so that a comma gets its
    // own explanation rather than the general "bukan angka" line.
    const QString comma = decimalCommaReport(dashed(name), text);
    if (!comma.isEmpty())
        throw Refusal{comma};
    // cmd's batch files eat a % sign, so a value never carries one.
    if (text.endsWith(QLatin1Char('%')))
        throw Refusal{QStringLiteral("%1 \"%2\": tulis angkanya tanpa tanda %, misalnya %1 %3.")
                          .arg(dashed(name), text, example)};
    double value = 0;
    try {
        value = optionNumbers().read(text);
    } catch (const CalculationError &error) {
        // Text that overflows is still a number, so the user is told it is too large; every other
        // kind of error counts as not a number.
        if (error.kind() == CalculationError::Kind::Overflow)
            throw Refusal{QStringLiteral("%1 \"%2\" terlalu besar. Tulis angka dalam %3, misalnya %1 %4.")
                              .arg(dashed(name), text, unit, example)};
        throw Refusal{QStringLiteral("%1 \"%2\" bukan angka. Tulis angka dalam %3, misalnya %1 %4.")
                          .arg(dashed(name), text, unit, example)};
    }
    // The bounds in the callers rely on this: a NaN compares false with everything, so the test
    // value < 0 in optionQuantity() would let it through.
    if (!std::isfinite(value))
        throw Refusal{QStringLiteral("%1 \"%2\" bukan angka. Tulis angka dalam %3, misalnya %1 %4.")
                          .arg(dashed(name), text, unit, example)};
    return value;
}

std::optional<double> optionalNumber(const Given &given, const QString &name, const QString &unit,
                                     const QString &example)
{
    if (!given.isSet(name))
        return std::nullopt;
    return optionNumber(given, name, unit, example);
}

double optionQuantity(const Given &given, const QString &name, const QString &unit, const QString &example)
{
    const double value = optionNumber(given, name, unit, example);
    // Zero passes. The refusal quotes the text as typed, not the parsed value, so the user
    // recognises it.
    if (value < 0)
        throw Refusal{QStringLiteral("%1 tidak boleh negatif (%2). Tulis 0 atau lebih, dalam %3.")
                          .arg(dashed(name), given.value(name).trimmed(), unit)};
    return value;
}

std::optional<double> optionalQuantity(const Given &given, const QString &name, const QString &unit,
                                       const QString &example)
{
    if (!given.isSet(name))
        return std::nullopt;
    return optionQuantity(given, name, unit, example);
}

double optionLength(const Given &given, const QString &name, bool positive)
{
    // The two branches differ at zero only: "0" is returned here, and refused below where a
    // positive length is asked for.
    if (!positive)
        return optionQuantity(given, name, QStringLiteral("cm"), QStringLiteral("1.5"));
    const double value = optionNumber(given, name, QStringLiteral("cm"), QStringLiteral("1.5"));
    if (value <= 0)
        throw Refusal{QStringLiteral("%1 harus lebih dari 0 cm, bukan %2.").arg(dashed(name), given.value(name).trimmed())};
    return value;
}

QDate optionDate(const Given &given, const QString &name)
{
    // The pattern checks the shape and QDate the calendar: 2026-6-1 fails here, while 2026-02-30
    // matches and is then found invalid. Both end in the same refusal, because a text that does
    // not match becomes a null date, which is invalid too.
    static const QRegularExpression form(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const QString text = given.value(name).trimmed();
    const QRegularExpressionMatch match = form.match(text);
    const QDate date = match.hasMatch()
        ? QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt())
        : QDate();
    if (!date.isValid())
        throw Refusal{QStringLiteral("%1 \"%2\" bukan tanggal. Tulis YYYY-MM-DD, misalnya %1 2026-06-10.")
                          .arg(dashed(name), text)};
    return date;
}

std::optional<QDate> optionalDate(const Given &given, const QString &name)
{
    if (!given.isSet(name))
        return std::nullopt;
    return optionDate(given, name);
}

WallClock optionWallClock(const Given &given, const QString &name)
{
    // A space or a T may stand between date and time; seconds are not accepted.
    static const QRegularExpression form(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})[ T](\\d{2}):(\\d{2})$"));
    const QString text = given.value(name).trimmed();
    const QRegularExpressionMatch match = form.match(text);
    // Both members start null, and a null date or time is invalid, so a text that does not match
    // needs no branch of its own. A matching 24:00 is refused as well, since QTime has no hour 24.
    WallClock clock;
    if (match.hasMatch()) {
        clock.date = QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
        clock.time = QTime(match.captured(4).toInt(), match.captured(5).toInt());
    }
    if (!clock.date.isValid() || !clock.time.isValid())
        throw Refusal{QStringLiteral("%1 \"%2\" bukan waktu. Tulis \"YYYY-MM-DD HH:MM\", waktu lokasi, misalnya "
                                     "%1 \"2026-06-10 07:30\".")
                          .arg(dashed(name), text)};
    return clock;
}

std::optional<WallClock> optionalWallClock(const Given &given, const QString &name)
{
    if (!given.isSet(name))
        return std::nullopt;
    return optionWallClock(given, name);
}

QDateTime siteTime(const WallClock &clock, const QTimeZone &zone)
{
    // Comparing with the clock asked for catches the zone's gap in either behaviour: where 02:00
    // jumps to 03:00, 02:30 gives an invalid time or one with another clock, such as 03:30. A
    // clock that occurs twice when the zone goes back passes, and Qt picks one of the two.
    const QDateTime time(clock.date, clock.time, zone);
    // Qt makes a clock that the zone skips invalid (6.4) or moves it on (6.8); say so instead.
    if (!time.isValid() || time.date() != clock.date || time.time() != clock.time)
        throw Refusal{QStringLiteral("waktu %1 %2 tidak ada di zona waktu lokasi (%3): jamnya dilewati.")
                          .arg(clock.date.toString(Qt::ISODate), clock.time.toString(QStringLiteral("HH:mm")),
                               QString::fromUtf8(zone.id()))};
    return time;
}

int optionClockMinutes(const Given &given, const QString &name)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2}):(\\d{2})$"));
    const QString text = given.value(name).trimmed();
    const QRegularExpressionMatch match = form.match(text);
    // -1 marks a text that does not match and fails the range test below, so one refusal covers
    // bad shape and bad range. A single hour digit is accepted: 7:05 gives 425.
    const int hours = match.hasMatch() ? match.captured(1).toInt() : -1;
    const int minutes = match.hasMatch() ? match.captured(2).toInt() : -1;
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59)
        throw Refusal{QStringLiteral("%1 \"%2\" bukan jam. Tulis HH:MM antara 00:00 dan 23:59, misalnya %1 22:00.")
                          .arg(dashed(name), text)};
    // The result lies between 0 and 1439; 22:30 gives 22 * 60 + 30 = 1350.
    return hours * 60 + minutes;
}

QString optionPath(const Given &given, const QString &name)
{
    if (!given.isSet(name))
        return QString();
    // Taken as typed, without trimming, since spaces can be part of a file's name.
    const QString path = given.value(name);
    if (path.isEmpty())
        throw Refusal{QStringLiteral("%1 memerlukan nama berkas.").arg(dashed(name))};
    return path;
}

QString recordedBy(const Given &given)
{
    return given.isSet(QStringLiteral("by")) ? given.value(QStringLiteral("by")) : systemUserName();
}

void requireCorrectionPair(const Given &given)
{
    const bool replaces = given.isSet(QStringLiteral("replaces"));
    const bool reason = given.isSet(QStringLiteral("reason"));
    // A reason of spaces alone counts as none, so a correction cannot be recorded without a stated
    // cause.
    if (replaces && (!reason || given.value(QStringLiteral("reason")).trimmed().isEmpty()))
        throw Refusal{QStringLiteral("--replaces memerlukan --reason: sebutkan alasan koreksi.")};
    if (reason && !replaces)
        throw Refusal{QStringLiteral("--reason hanya berlaku bersama --replaces ID.")};
}

QList<Option> correctionOptions()
{
    return {
        {QStringLiteral("replaces"), QStringLiteral("ID"),
         QStringLiteral("Koreksi: catatan ini menggantikan catatan ID, pada hari catatan itu.")},
        {QStringLiteral("reason"), QStringLiteral("TEXT"), QStringLiteral("Alasan koreksi; wajib bersama --replaces.")},
        {QStringLiteral("by"), QStringLiteral("NAME"),
         QStringLiteral("Siapa yang mencatat. Bawaan: nama login pengguna.")},
    };
}

void refuseTogether(const Given &given, const QString &first, const QString &second)
{
    // The order of the two names matters only for the message.
    if (given.isSet(first) && given.isSet(second))
        throw Refusal{QStringLiteral("pilih satu: %1 atau %2.").arg(dashed(first), dashed(second))};
}

void requireWith(const Given &given, const QString &option, const QString &needed)
{
    // Works one way: `needed` may be given without `option`.
    if (given.isSet(option) && !given.isSet(needed))
        throw Refusal{QStringLiteral("%1 memerlukan %2.").arg(dashed(option), dashed(needed))};
}

} // namespace vorla::cli
