/*
 * Checks a register in two stages and reports on it. reg.check() comes first; only if its report
 * is sound are the readings worked out again, and the first fault of either stage ends the run
 * with one error line and the status Failed. A register that passes gets a summary and the end of
 * each site's chain.
 */
#include "checkcommand.h"

#include "command.h"
#include "readingrecheck.h"
#include "register.h"
#include "registertask.h"

#include <QDir>

namespace vorla::cli {

namespace {

Command interpretCheck(const Given &given)
{
    return Command::run(registerTask(given, RegisterUse::Read, [](Register &reg) {
        const CheckReport report = reg.check();
        if (!report.sound()) {
            // An unsound report must hold at least one line, as constFirst() needs one to be
            // there.
            printError(report.lines().constFirst());
            return Failed;
        }
        const RecheckReport recheck = recheckReadings(reg);
        if (recheck.first) {
            printError(recheck.first->line);
            return Failed;
        }
        // The part in brackets is left out when otherMethod is zero; with 3 such readings it says
        // that 3 were not recomputed.
        printLine(QStringLiteral("Register %1 utuh: pemeriksaan SQLite lulus, rantai hash %2 baris utuh, %3 bacaan "
                                 "dihitung ulang dan sama%4.")
                      .arg(QDir::toNativeSeparators(reg.path()))
                      .arg(report.rows)
                      .arg(recheck.recomputed)
                      .arg(recheck.otherMethod > 0
                               ? QStringLiteral(" (%1 bacaan metode lain tidak dihitung ulang)").arg(recheck.otherMethod)
                               : QString()));
        // The chain cannot show its own last rows removed: its ends, to keep elsewhere.
        for (const ChainHead &head : report.heads)
            printLine(QStringLiteral("Ujung rantai lokasi %1: baris %2, %3").arg(head.siteCode).arg(head.seq).arg(head.hash));
        return 0;
    }));
}

} // namespace

Verb checkVerb()
{
    Verb verb;
    verb.words = {QStringLiteral("check")};
    verb.usage = QStringLiteral("check");
    verb.summary = QStringLiteral("Periksa register: pemeriksaan SQLite, rantai hash setiap lokasi, dan setiap bacaan "
                                  "dihitung ulang dari masukannya. Status 1 dengan baris pertama yang gagal.");
    verb.takesDatabase = true;
    verb.interpret = interpretCheck;
    return verb;
}

} // namespace vorla::cli
