#pragma once

#include "verb.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>
#include <QTimeZone>

#include <optional>

namespace vorla {
class LocaleNumbers;
}

namespace vorla::cli {

// The values of the options of the register's verbs and the stock book's, as a script
// writes them whatever its locale: numbers with a decimal point, dates as YYYY-MM-DD,
// times of day as HH:MM. Each throws Refusal with one line that names the option and
// what would fit.

// The C locale's numbers, in which options are read and refusals write them.
const LocaleNumbers &optionNumbers();

// A number; a decimal comma, a % sign or anything that is no finite number is refused.
// `unit` and `example` say what to write instead ("cm", "141.5").
double optionNumber(const Given &given, const QString &name, const QString &unit, const QString &example);
// The same, or nothing when the option is not given.
std::optional<double> optionalNumber(const Given &given, const QString &name, const QString &unit,
                                     const QString &example);
// A number that must be at least 0, such as a quantity of litres.
double optionQuantity(const Given &given, const QString &name, const QString &unit, const QString &example);
std::optional<double> optionalQuantity(const Given &given, const QString &name, const QString &unit,
                                       const QString &example);
// A length in cm that must be at least 0 (`positive`: more than 0).
double optionLength(const Given &given, const QString &name, bool positive);

// YYYY-MM-DD, a real date.
QDate optionDate(const Given &given, const QString &name);
std::optional<QDate> optionalDate(const Given &given, const QString &name);
// YYYY-MM-DD HH:MM, a wall-clock time in a zone not yet known, the site's; the zone is
// applied once the site is known (siteTime()).
struct WallClock
{
    QDate date;
    QTime time;
};
WallClock optionWallClock(const Given &given, const QString &name);
std::optional<WallClock> optionalWallClock(const Given &given, const QString &name);
// The wall-clock time in the site's zone; refused where the zone skips it (a change to
// summer time).
QDateTime siteTime(const WallClock &clock, const QTimeZone &zone);
// HH:MM, from 00:00 to 23:59, as minutes after midnight.
int optionClockMinutes(const Given &given, const QString &name);

// A file's name, or an empty string when the option is not given; given empty, refused.
QString optionPath(const Given &given, const QString &name);

// "who": the name given with --by, or the login name of the user running the program.
QString recordedBy(const Given &given);
// --replaces ID and --reason TEXT, which come together, the reason not empty.
void requireCorrectionPair(const Given &given);
// The options of a correction and its --by, as sales and deliver take them.
QList<Option> correctionOptions();

// Refuses two options given together, or one without the other it needs.
void refuseTogether(const Given &given, const QString &first, const QString &second);
void requireWith(const Given &given, const QString &option, const QString &needed);

} // namespace vorla::cli
