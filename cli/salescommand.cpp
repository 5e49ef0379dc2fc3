/*
 * Turns the options of `vorla sales` into a SaleEntry and records it for one tank.
 * interpretSales() reads and checks the options first, then returns a command whose task looks up
 * the tank, sets up its gauge and passes both the gauge and the entry to recordSales().
 * salesVerb() describes the verb to the parser and names interpretSales() as its interpreter.
 */
#include "salescommand.h"

#include "command.h"
#include "optionvalues.h"
#include "register.h"
#include "registertask.h"
#include "salesrecorder.h"
#include "tankgauge.h"

namespace vorla::cli {

namespace {

Command interpretSales(const Given &given)
{
    requireCorrectionPair(given);
    if (!given.isSet(QStringLiteral("litres")))
        throw Refusal{QStringLiteral("vorla sales memerlukan --litres L: liter yang terukur meter.")};
    SaleEntry entry;
    entry.metered = optionQuantity(given, QStringLiteral("litres"), QStringLiteral("liter"), QStringLiteral("1820.5"));
    // Test litres left out count as 0. They are kept beside the metered litres, not taken off
    // here: --litres 1820.5 --pump-test 20 fills metered with 1820.5 and pumpTest with 20.
    entry.pumpTest =
        optionalQuantity(given, QStringLiteral("pump-test"), QStringLiteral("liter"), QStringLiteral("20")).value_or(0);
    entry.day = optionalDate(given, QStringLiteral("date"));
    entry.by = recordedBy(given);
    entry.replaces = given.value(QStringLiteral("replaces"));
    entry.reason = given.value(QStringLiteral("reason"));
    const QString site = given.site();
    const QString code = given.positionals().first();
    // The work runs once the register is open, after this function has returned, so it captures
    // copies of the entry, site and code.
    return Command::run(registerTask(given, RegisterUse::Existing, [=](Register &reg) {
        const TankGauge gauge(reg, reg.tank(site, code));
        printLine(recordSales(reg, gauge, entry).id);
        return 0;
    }));
}

} // namespace

Verb salesVerb()
{
    Verb verb;
    verb.words = {QStringLiteral("sales")};
    verb.usage = QStringLiteral("sales CODE --litres L [--pump-test L] [--date YYYY-MM-DD] "
                                "[--replaces ID --reason TEXT] [--by NAME]");
    verb.summary = QStringLiteral("Catat penjualan tangki pada satu hari (beberapa catatan sehari dijumlahkan); "
                                  "cetak ID catatannya.");
    verb.options = {
        {QStringLiteral("litres"), QStringLiteral("L"),
         QStringLiteral("Liter yang terukur meter, tera pompa termasuk.")},
        {QStringLiteral("pump-test"), QStringLiteral("L"),
         QStringLiteral("Liter tera pompa yang dituang kembali ke tangki: bukan penjualan. Bawaan: 0.")},
        {QStringLiteral("date"), QStringLiteral("YYYY-MM-DD"),
         QStringLiteral("Hari lokasi penjualan. Bawaan: hari ini.")},
    };
    verb.options << correctionOptions();
    verb.takesDatabase = true;
    verb.takesSite = true;
    verb.positionals = {QStringLiteral("CODE")};
    verb.interpret = interpretSales;
    return verb;
}

} // namespace vorla::cli
