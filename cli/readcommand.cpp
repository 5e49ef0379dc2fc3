/*
 * Records one reading of a tank and reports what follows from it. readVerb() declares the options
 * and hands over interpretRead(), which checks their text before the register is opened and packs
 * the values into a task. The task finds the tank, its gauge and its site's zone, stores the
 * reading through recordReading(), and only then prints results and warnings and writes the CSV.
 * Whatever goes wrong after the store therefore leaves the reading recorded.
 */
#include "readcommand.h"

#include "command.h"
#include "localenumbers.h"
#include "optionvalues.h"
#include "readingrecorder.h"
#include "recordcsv.h"
#include "register.h"
#include "registertask.h"
#include "tankgauge.h"

#include <QDir>

namespace vorla::cli {

namespace {

// Ties each option to the kind of reading it stands for. A new kind needs a row here, an entry in
// the options of readVerb() and a mention in the refusal of readingOf().
const struct
{
    const char *option;
    ReadingKind kind;
} Kinds[] = {{"dip", ReadingKind::Dip}, {"ullage", ReadingKind::Ullage}, {"distance", ReadingKind::Distance}};

// Builds the reading from the options alone, without the tank, so it can only judge form and
// combination, not whether a value fits the tank.
Reading readingOf(const Given &given)
{
    Reading reading;
    // The loop goes through the whole table rather than stopping at the first match, so that a
    // second kind is noticed. With --dip 141.5 --ullage 20 the count is 2 and the reading is
    // refused, although its value was overwritten with 20 on the way.
    int kinds = 0;
    for (const auto &each : Kinds) {
        const QString option = QLatin1String(each.option);
        if (!given.isSet(option))
            continue;
        ++kinds;
        reading.kind = each.kind;
        // Any finite number passes here, a negative one included; no lower bound is applied at
        // this point.
        reading.value = optionNumber(given, option, QStringLiteral("cm"), QStringLiteral("141.5"));
    }
    if (kinds != 1)
        throw Refusal{QStringLiteral("vorla read memerlukan tepat satu dari --dip CM (celup dari meja ukur), "
                                     "--ullage CM (dari titik referensi) atau --distance CM (jarak sensor atap).")};
    // Water and temperature stay nullopt when not given, which is different from 0: without a
    // temperature printResults() reports no volume at 15 °C.
    reading.waterCut = optionalNumber(given, QStringLiteral("water"), QStringLiteral("cm"), QStringLiteral("3.5"));
    reading.temperature =
        optionalNumber(given, QStringLiteral("temperature"), QStringLiteral("°C"), QStringLiteral("30.5"));
    // Must stand outside the branch below: a --density-at without --density would never reach it
    // and would be dropped in silence.
    requireWith(given, QStringLiteral("density-at"), QStringLiteral("density"));
    if (given.isSet(QStringLiteral("density"))) {
        // Without the hydrometer's temperature the density is the one at 15 °C.
        reading.density = ObservedDensity{
            optionNumber(given, QStringLiteral("density"), QStringLiteral("kg/m³"), QStringLiteral("845")),
            optionalNumber(given, QStringLiteral("density-at"), QStringLiteral("°C"), QStringLiteral("30"))};
    }
    return reading;
}

// Writes a result in the user's default locale, unlike optionNumbers(), which keeps to the C
// locale.
QString fixed(double value, int decimals)
{
    static const LocaleNumbers numbers{QLocale()};
    return numbers.writeFixed(value, decimals);
}

// Prints what was entered from recorded.record and what was calculated from recorded.results. It
// changes nothing, and it runs when the reading is already stored.
void printResults(const RecordedReading &recorded, const TankGauge &gauge, const QString &siteCode,
                  const QTimeZone &zone)
{
    const ReadingRecord &record = recorded.record;
    const ReadingResults &results = recorded.results;
    const Tank &tank = gauge.tank();
    const QString name = tank.settings.inputs.name;
    printLine(QStringLiteral("Bacaan dicatat: %1").arg(record.id));
    // The three texts go in with one call of arg(), which replaces all markers in a single pass.
    // Chained calls would also replace a marker such as %3 that happened to stand in the tank's
    // code or name.
    printLine(QStringLiteral("Tangki: %1%2, lokasi %3").arg(tank.code, name.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(name), siteCode));
    printLine(QStringLiteral("Waktu: %1 (%2), oleh %3")
                  .arg(siteTimeText(record.at, zone), QString::fromUtf8(zone.id()), record.by));
    // An empty `replaces` marks an ordinary reading; only a correction has this line.
    if (!record.replaces.isEmpty())
        printLine(QStringLiteral("Mengganti bacaan %1: %2").arg(record.replaces, record.reason));
    static const LocaleNumbers numbers{QLocale()};
    printLine(QStringLiteral("Bacaan: %1 %2 cm").arg(record.input.kind, numbers.write(record.input.reading)));
    printLine(QStringLiteral("Tinggi cairan: %1 cm dari dasar tangki (bacaan tongkat %2 cm)")
                  .arg(fixed(results.height, 1), fixed(results.stick, 1)));
    printLine(QStringLiteral("Kotor: %1 L, dari %2")
                  .arg(fixed(results.gross, 1), results.source == ReadingResults::Source::OfficialTable
                                                    ? QStringLiteral("tabel tera")
                                                    : QStringLiteral("geometri tangki")));
    printLine(QStringLiteral("Air: %1 L").arg(fixed(results.water, 1)));
    printLine(QStringLiteral("Bersih: %1 L").arg(fixed(results.net, 1)));
    // The correction is optional: without it there is no factor, no volume at 15 °C and no mass,
    // and one line with the cause takes their place.
    if (const auto &correction = results.correction) {
        // The edition that the correction was made with decides how many decimals its factor is
        // shown with, so they are not fixed here.
        const VolumeCorrection edition(correction->edition);
        printLine(QStringLiteral("VCF: %1 (%2), suhu %3 °C, densitas 15 °C %4 kg/m³")
                      .arg(fixed(correction->factor, edition.decimals()), edition.name(),
                           numbers.write(correction->temperature), fixed(correction->density15, 1)));
        printLine(QStringLiteral("Bersih 15 °C: %1 L").arg(fixed(correction->net15, 1)));
        printLine(QStringLiteral("Massa: %1 kg di udara, %2 kg di vakum")
                      .arg(fixed(correction->massInAir, 1), fixed(correction->massInVacuum, 1)));
    } else {
        // The temperature is tested first. If it was given, the missing correction is put down to
        // the density, so a reading that lacks both names the temperature only.
        printLine(QStringLiteral("Bersih 15 °C: tidak dihitung (%1)")
                      .arg(!record.input.temperature ? QStringLiteral("tanpa suhu cairan")
                                                     : QStringLiteral("tangki tanpa densitas 15 °C")));
    }
    printLine(QStringLiteral("Isi: %1 % penuh; ruang sampai isi aman (%2 %): %3 L")
                  .arg(fixed(results.percentFull, 1), numbers.write(tank.settings.inputs.safeFill),
                       fixed(results.spaceLeft, 1)));
}

// Warnings go to standard error and do not alter the result of the command. `today` is the day of
// the run at the site, not the day of the reading, so a reading entered late is judged by the
// certificate's state now.
void printWarnings(const ReadingResults &results, const TankGauge &gauge, QDate today)
{
    if (results.aboveSafeFill)
        printWarning(QStringLiteral("isi %1 L (%2 %) di atas batas isi aman %3 L (%4 %); bacaan tetap dicatat.")
                         .arg(fixed(results.gross, 1), fixed(results.percentFull, 1), fixed(results.safeFillLitres, 1),
                              optionNumbers().write(gauge.tank().settings.inputs.safeFill)));
    // The certificate matters only if the gross volume came from the official table; a reading
    // worked out from the tank's geometry gets no warning about it.
    const std::optional<OfficialTable> &official = gauge.gauged().officialTable;
    if (!official || results.source != ReadingResults::Source::OfficialTable)
        return;
    const QDate until = official->certificate().validUntil;
    // There is no default label, so a compiler that checks enum switches can point out a new state
    // that is not handled.
    switch (official->validityOn(today)) {
    case OfficialTable::Validity::Expired:
        printWarning(QStringLiteral("tabel tera tangki %1 kedaluwarsa sejak %2; tetap dipakai.")
                         .arg(gauge.tank().code, until.toString(Qt::ISODate)));
        break;
    case OfficialTable::Validity::ExpiresSoon:
        // The days are a number, so they need a second arg() call, which fills the remaining %3.
        // From 2026-06-10 to 2026-06-25 it prints 15.
        printWarning(QStringLiteral("tabel tera tangki %1 berlaku sampai %2, %3 hari lagi.")
                         .arg(gauge.tank().code, until.toString(Qt::ISODate))
                         .arg(today.daysTo(until)));
        break;
    case OfficialTable::Validity::NoExpiry:
    case OfficialTable::Validity::Valid:
        break;
    }
}

// All checks that need only the options come first, so a mistyped one is refused before the
// register is touched. The rest waits in the task.
Command interpretRead(const Given &given)
{
    const QString code = given.positionals().first();
    const Reading reading = readingOf(given);
    requireCorrectionPair(given);
    // Kept without a zone until the task knows the tank's site.
    const std::optional<WallClock> clock = optionalWallClock(given, QStringLiteral("at"));
    const QString path = optionPath(given, QStringLiteral("csv"));
    const QString by = recordedBy(given);
    const QString replaces = given.value(QStringLiteral("replaces")).trimmed();
    const QString reason = given.value(QStringLiteral("reason"));
    const QString site = given.site();
    // Everything is captured by copy, because the task runs after this function has returned.
    // RegisterUse::Existing makes runOnRegister() refuse a missing or empty register file instead
    // of creating one.
    return Command::run(registerTask(given, RegisterUse::Existing, [=](Register &reg) {
        const Tank tank = reg.tank(site, code);
        const TankGauge gauge(reg, tank);
        const QTimeZone zone = reg.siteOf(tank).zone();
        // The time stays nullopt unless --at was given; siteTime() may still refuse it, and does
        // so before anything is recorded.
        ReadingRequest request{reading, std::nullopt, by, replaces, reason};
        if (clock)
            request.at = siteTime(*clock, zone);
        // If this throws, nothing has been printed yet, and runOnRegister() turns the exception
        // into one error line.
        const RecordedReading recorded = recordReading(reg, gauge, request);
        printResults(recorded, gauge, site, zone);
        // The day is taken in the site's zone, as it can differ from the UTC day: 20:00 UTC on 9
        // June is already 10 June at UTC+7.
        printWarnings(recorded.results, gauge, QDateTime::currentDateTimeUtc().toTimeZone(zone).date());
        if (path.isEmpty())
            return 0;
        // Returns an empty text on success, otherwise the cause of the failure.
        const QString failed =
            saveRecordsCsv(path, readingsCsv({recorded.record}, zone, LocaleNumbers(QLocale()), false));
        if (failed.isEmpty())
            return 0;
        // The line says that the reading is recorded and gives its id, so that the user does not
        // enter it a second time for the sake of the file.
        printError(QStringLiteral("bacaan %1 sudah dicatat, tetapi berkas \"%2\" tidak dapat ditulis: %3.")
                       .arg(recorded.record.id, QDir::toNativeSeparators(path), failed));
        return Failed;
    }));
}

} // namespace

Verb readVerb()
{
    Verb verb;
    verb.words = {QStringLiteral("read")};
    verb.usage = QStringLiteral("read CODE (--dip CM | --ullage CM | --distance CM) [--water CM] [--temperature C] "
                                "[--density KG/M3] [--density-at C] [--at \"YYYY-MM-DD HH:MM\"] [--by NAME] "
                                "[--replaces ID --reason TEXT] [--csv FILE]");
    verb.summary = QStringLiteral("Catat bacaan tangki, atau koreksi bacaan; cetak ID dan hasilnya: tinggi, liter, air, "
                                  "bersih, VCF, liter 15 °C, massa, % penuh.");
    // These names must match the strings that readingOf(), interpretRead() and the shared helpers
    // in optionvalues.cpp look up.
    verb.options = {
        {QStringLiteral("dip"), QStringLiteral("CM"), QStringLiteral("Celup: panjang tongkat yang basah, dari meja ukur.")},
        {QStringLiteral("ullage"), QStringLiteral("CM"), QStringLiteral("Ullage: dari titik referensi turun ke permukaan.")},
        {QStringLiteral("distance"), QStringLiteral("CM"), QStringLiteral("Jarak sensor atap ke permukaan.")},
        {QStringLiteral("water"), QStringLiteral("CM"), QStringLiteral("Potongan air di tongkat, dari meja ukur.")},
        {QStringLiteral("temperature"), QStringLiteral("C"), QStringLiteral("Suhu cairan, °C.")},
        {QStringLiteral("density"), QStringLiteral("KG/M3"),
         QStringLiteral("Densitas: pada 15 °C, atau teramati pada --density-at. Bawaan: densitas tangki.")},
        {QStringLiteral("density-at"), QStringLiteral("C"), QStringLiteral("Suhu hidrometer saat densitas dibaca, °C.")},
        {QStringLiteral("at"), QStringLiteral("WAKTU"),
         QStringLiteral("Waktu bacaan \"YYYY-MM-DD HH:MM\", waktu lokasi. Bawaan: sekarang.")},
        {QStringLiteral("by"), QStringLiteral("NAME"), QStringLiteral("Siapa yang membaca. Bawaan: nama pengguna sistem.")},
        {QStringLiteral("replaces"), QStringLiteral("ID"), QStringLiteral("Koreksi: ID bacaan yang diganti.")},
        {QStringLiteral("reason"), QStringLiteral("TEXT"), QStringLiteral("Alasan koreksi.")},
        {QStringLiteral("csv"), QStringLiteral("FILE"), QStringLiteral("Tulis bacaan itu sebagai CSV ke FILE.")},
    };
    verb.takesDatabase = true;
    verb.takesSite = true;
    verb.positionals = {QStringLiteral("CODE")};
    verb.interpret = interpretRead;
    return verb;
}

} // namespace vorla::cli
