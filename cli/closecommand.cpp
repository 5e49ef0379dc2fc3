/*
 * Closes one day of a tank's stock book. interpretClose() settles the day, site, tank code and
 * name before the register is opened, so a missing date is refused without touching it. The task
 * it returns then looks up the tank, closes the day through closeBookDay() and prints the day with
 * the basis it was closed in.
 */
#include "closecommand.h"

#include "command.h"
#include "dayclose.h"
#include "optionvalues.h"
#include "register.h"
#include "registertask.h"

namespace vorla::cli {

namespace {

Command interpretClose(const Given &given)
{
    const std::optional<QDate> day = optionalDate(given, QStringLiteral("date"));
    if (!day)
        throw Refusal{QStringLiteral("vorla close memerlukan --date YYYY-MM-DD: hari yang ditutup.")};
    const QString site = given.site();
    const QString code = given.positionals().first();
    const QString by = recordedBy(given);
    // Everything is captured by copy, since the task runs after this function has returned; *day
    // holds a value because a missing date was refused above.
    return Command::run(registerTask(given, RegisterUse::Existing, [=](Register &reg) {
        const ClosedDay closed = closeBookDay(reg, reg.tank(site, code), *day, by);
        printLine(QStringLiteral("Hari %1 tangki %2 ditutup, dalam %3.")
                      .arg(closed.record.day.toString(Qt::ISODate), code.trimmed(), closed.basis.label()));
        return 0;
    }));
}

} // namespace

Verb closeVerb()
{
    Verb verb;
    verb.words = {QStringLiteral("close")};
    verb.usage = QStringLiteral("close CODE --date YYYY-MM-DD [--by NAME]");
    verb.summary = QStringLiteral("Tutup satu hari buku stok tangki: sesudahnya catatan hari itu hanya berubah "
                                  "dengan koreksi.");
    verb.options = {
        {QStringLiteral("date"), QStringLiteral("YYYY-MM-DD"), QStringLiteral("Hari lokasi yang ditutup.")},
        {QStringLiteral("by"), QStringLiteral("NAME"), QStringLiteral("Siapa yang menutup. Bawaan: nama login pengguna.")},
    };
    verb.takesDatabase = true;
    verb.takesSite = true;
    verb.positionals = {QStringLiteral("CODE")};
    verb.interpret = interpretClose;
    return verb;
}

} // namespace vorla::cli
