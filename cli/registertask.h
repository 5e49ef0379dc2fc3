#pragma once

#include "records.h"
#include "verb.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QTimeZone>

#include <functional>
#include <optional>

namespace vorla {
class Register;
}

namespace vorla::cli {

// What the stock book's verbs share: their options read as the register's commands
// read them (numbers with a decimal point in any locale, dates as YYYY-MM-DD), and a
// run against the register with the register's exit statuses.

// A quantity of liquid: a finite number, not negative. Throws Refusal naming the option.
double quantityOption(const Given &given, const QString &name);
std::optional<double> optionalQuantity(const Given &given, const QString &name);
// Any finite number, such as a temperature.
std::optional<double> optionalNumber(const Given &given, const QString &name);
std::optional<QDate> optionalDate(const Given &given, const QString &name);

// "YYYY-MM-DD HH:MM", a time on the site's clock, placed in its zone once the site is known.
struct LocalTime
{
    QDate date;
    QTime time;

    // Throws RecordRefused (InvalidValue) for a time that the zone skips.
    QDateTime in(const QTimeZone &zone) const;
};
std::optional<LocalTime> optionalLocalTime(const Given &given, const QString &name);

// --by, or the login name of the user running the program.
QString byOption(const Given &given);
// --replaces ID and --reason TEXT, which come together.
void requireCorrectionPair(const Given &given);

// The options of a correction, as sales and deliver take them.
QList<Option> correctionOptions();

// Opens the register (resolveRegisterPath(database)) and runs `work`; the application
// object must exist. Returns work's status, or, having printed one line: 1 for a
// register that cannot be used (RegisterError), 2 for what it refuses (RecordRefused,
// and the reading's, the tank's and the book's refusals).
int onRegister(const QString &database, Access access, const std::function<int(Register &reg)> &work);

// Prints one line to standard output, or to standard error with the program's name.
void printLine(const QString &line);
void printRefusal(const QString &line);

} // namespace vorla::cli
