#pragma once

#include "verb.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

namespace vorla {
class LocaleNumbers;
}

namespace vorla::cli {

// The values of the register's options, as a script writes them whatever its locale:
// numbers with a decimal point, dates as YYYY-MM-DD, times of day as HH:MM. Each
// throws Refusal with one line that names the option and what would fit.

// The C locale's numbers, in which options are read and refusals write them.
const LocaleNumbers &optionNumbers();

// A number; a decimal comma, a % sign or anything that is no finite number is refused.
// `unit` and `example` say what to write instead ("cm", "141.5").
double optionNumber(const Given &given, const QString &name, const QString &unit, const QString &example);
// The same, or nothing when the option is not given.
std::optional<double> optionalNumber(const Given &given, const QString &name, const QString &unit,
                                     const QString &example);
// A number that must be at least 0 (`positive`: more than 0).
double optionLength(const Given &given, const QString &name, bool positive);

// YYYY-MM-DD, a real date.
QDate optionDate(const Given &given, const QString &name);
// YYYY-MM-DD HH:MM, a wall-clock time in a zone not yet known; the zone is applied
// later (siteTime()).
struct WallClock
{
    QDate date;
    QTime time;
};
WallClock optionWallClock(const Given &given, const QString &name);
// HH:MM, from 00:00 to 23:59, as minutes after midnight.
int optionClockMinutes(const Given &given, const QString &name);

// A text that must not be empty once trimmed.
QString optionText(const Given &given, const QString &name);

// Refuses two options given together, or one without the other it needs.
void refuseTogether(const Given &given, const QString &first, const QString &second);
void requireWith(const Given &given, const QString &option, const QString &needed);

} // namespace vorla::cli
