/*
 * Exports a tank's readings over a span of site days to a CSV file. interpretReadings() checks the
 * options first and returns a task; the task opens the register read-only, turns the days into
 * points in time with the site's own SiteDay, builds the CSV in memory and then saves it. An end
 * of the span that is not given stays open.
 */
#include "readingscommand.h"

#include "command.h"
#include "localenumbers.h"
#include "optionvalues.h"
#include "recordcsv.h"
#include "register.h"
#include "registertask.h"

namespace vorla::cli {

namespace {

Command interpretReadings(const Given &given)
{
    const QString code = given.positionals().first();
    // Here the file is required, so both cases are refused together; optionPath() would accept an
    // option that is not given.
    if (!given.isSet(QStringLiteral("csv")) || given.value(QStringLiteral("csv")).isEmpty())
        throw Refusal{QStringLiteral("vorla readings memerlukan --csv FILE.")};
    const QString path = given.value(QStringLiteral("csv"));
    // No date: from the first reading, to the last.
    const QDate from = optionalDate(given, QStringLiteral("from")).value_or(QDate());
    const QDate to = optionalDate(given, QStringLiteral("to")).value_or(QDate());
    // Compared only when both ends are given. Equal dates are allowed: --from and --to 2026-06-10
    // ask for that one day.
    if (from.isValid() && to.isValid() && to < from)
        throw Refusal{QStringLiteral("--to %1 sebelum --from %2.").arg(to.toString(Qt::ISODate), from.toString(Qt::ISODate))};
    const QString site = given.site();
    // RegisterUse::Read opens the register with read-only access, so an export cannot change it.
    return Command::run(registerTask(given, RegisterUse::Read, [=](Register &reg) {
        const Tank tank = reg.tank(site, code);
        const Site owner = reg.siteOf(tank);
        // The days are the site's, not those of the computer running the command. A null QDateTime
        // is passed for an end left open.
        const SiteDay day = owner.siteDay();
        // Site days, the last one whole.
        const QList<ReadingRecord> readings = reg.readings(tank, from.isValid() ? day.start(from) : QDateTime(),
                                                           to.isValid() ? day.end(to) : QDateTime());
        // Read whole before a byte is written: a register that fails half-way leaves no file.
        const QByteArray csv = readingsCsv(readings, owner.zone(), LocaleNumbers(QLocale()), true);
        // A failure to save reaches reportFileWritten() as text, and what that returns is the
        // result of the command.
        return reportFileWritten(path, saveRecordsCsv(path, csv));
    }));
}

} // namespace

Verb readingsVerb()
{
    Verb verb;
    verb.words = {QStringLiteral("readings")};
    verb.usage = QStringLiteral("readings CODE [--from YYYY-MM-DD] [--to YYYY-MM-DD] --csv FILE");
    verb.summary = QStringLiteral("Bacaan tangki sebagai CSV, yang lama dulu, yang diganti juga, dengan kolom "
                                  "penggantinya.");
    // --csv is listed like the others; that it is mandatory is enforced in interpretReadings()
    // alone.
    verb.options = {
        {QStringLiteral("from"), QStringLiteral("YYYY-MM-DD"), QStringLiteral("Hari lokasi pertama. Bawaan: bacaan pertama.")},
        {QStringLiteral("to"), QStringLiteral("YYYY-MM-DD"), QStringLiteral("Hari lokasi terakhir, termasuk. Bawaan: bacaan terakhir.")},
        {QStringLiteral("csv"), QStringLiteral("FILE"), QStringLiteral("Tulis bacaan sebagai CSV ke FILE.")},
    };
    verb.takesDatabase = true;
    verb.takesSite = true;
    verb.positionals = {QStringLiteral("CODE")};
    verb.interpret = interpretReadings;
    return verb;
}

} // namespace vorla::cli
