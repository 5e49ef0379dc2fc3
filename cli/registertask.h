#pragma once

#include "command.h"
#include "records.h"
#include "verb.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <functional>

namespace vorla {
class Register;
}

namespace vorla::cli {

struct WallClock;

// What a verb of the register does with it, once the program has its application
// object and the register is open; returns the exit status.
using RegisterWork = std::function<int(Register &reg)>;

// How a verb uses the register.
enum class RegisterUse {
    Create,   // it writes, and makes a new register where there is none (a site, a tank)
    Existing, // it writes to what the register holds (a tank's reading): a missing one is Missing
    Read,     // it only reads, on a read-only connection: a missing one is Missing
};

// The task of a verb of the register: it opens the register that --database, the
// system-wide setting or the user's data folder names, and runs `work`. What the
// register or the gauging refuses is one line and exit 2; a register that cannot be
// used one line and exit 1. A Refusal thrown by `work` is one line and exit 2 too.
Command::Task registerTask(const Given &given, RegisterUse use, RegisterWork work);

// Lines for standard output and standard error ("vorla: " before the latter).
// Characters that would steer a terminal (controls, escapes) are shown as U+FFFD:
// names and reasons are typed by anyone who may record.
void printLine(const QString &line);
void printError(const QString &line);
void printWarning(const QString &line);
QString terminalText(const QString &text);

// A wall-clock time in the site's zone; refused (Refusal) where the zone skips it.
QDateTime siteTime(const WallClock &clock, const QTimeZone &zone);
// A time as the outputs write it in the site's zone: YYYY-MM-DD HH:MM.
QString siteTimeText(const QDateTime &time, const QTimeZone &zone);

// "who": the name given with --by, or the system's user name.
QString recordedBy(const Given &given);

} // namespace vorla::cli
