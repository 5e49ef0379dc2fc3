#pragma once

#include "command.h"
#include "verb.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <functional>

namespace vorla {
class Register;
}

namespace vorla::cli {

// What a verb of the register does with it, once the register is open; returns the
// exit status.
using RegisterWork = std::function<int(Register &reg)>;

// How a verb uses the register.
enum class RegisterUse {
    Create,   // it writes, and makes a new register where there is none (a site, a tank)
    Existing, // it writes to what the register holds (a reading, sales): a missing one is Missing
    Read,     // it only reads, on a read-only connection: a missing one is Missing
};

// Opens the register that `database`, the system-wide setting or the user's data
// folder names, and runs `work`; the application object must exist (the stock book's
// PDFs run here in the module of windows). Returns work's status, or, having printed
// one line: 1 for a register that cannot be used (and an error of no known kind), 2 for
// what the register, the gauging, the book or the verb itself (Refusal) refuses.
int runOnRegister(const QString &database, RegisterUse use, const RegisterWork &work);

// The task of a verb of the register that needs Qt Core alone: it makes the
// application object and runs `work` through runOnRegister() on --database.
Command::Task registerTask(const Given &given, RegisterUse use, RegisterWork work);

// Lines for standard output and standard error ("vorla: " before the latter).
// Characters that would steer a terminal (controls, escapes) are shown as U+FFFD:
// names, notes and reasons are typed by anyone who may record.
void printLine(const QString &line);
void printError(const QString &line);
void printWarning(const QString &line);
QString terminalText(const QString &text);

// A time as the outputs write it in the site's zone: YYYY-MM-DD HH:MM.
QString siteTimeText(const QDateTime &time, const QTimeZone &zone);

} // namespace vorla::cli
