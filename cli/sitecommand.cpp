/*
 * Creates a site or changes its settings in the register, then prints what is in force.
 * interpretSite() checks the options and gathers them in a SiteChange that holds just what was
 * given. The task it returns looks the site up once the register is open, lays the change over the
 * stored settings (or over the defaults for a new site), records the result and hands it to
 * printSite(). The merge has to wait for the task because the stored settings are not known
 * earlier.
 */
#include "sitecommand.h"

#include "localenumbers.h"
#include "monthlimit.h"
#include "optionvalues.h"
#include "register.h"
#include "registerpath.h"
#include "registertask.h"
#include "volumecorrection.h"

#include <QTimeZone>

#include <cmath>

namespace vorla::cli {

namespace {

// What the options change in a site's settings; nothing for what is not given.
struct SiteChange
{
    std::optional<int> correction;
    QString timeZone;
    std::optional<double> monthLimitPercent;
    std::optional<double> monthLimitLitres;
    std::optional<double> deliveryTolerance;
    std::optional<int> dayStart;

    // Works on its own copy and overwrites the fields that were given. An optional that holds 0
    // counts as given, so --day-starts 00:00 moves a site that started its day at 06:00 back to
    // midnight; for the time zone an empty string means not given.
    SiteSettings appliedTo(SiteSettings settings) const
    {
        if (correction)
            settings.correction = *correction;
        if (!timeZone.isEmpty())
            settings.timeZone = timeZone;
        if (monthLimitPercent)
            settings.monthLimitPercent = *monthLimitPercent;
        if (monthLimitLitres)
            settings.monthLimitLitres = *monthLimitLitres;
        if (deliveryTolerance)
            settings.deliveryTolerance = *deliveryTolerance;
        if (dayStart)
            settings.dayStart = *dayStart;
        return settings;
    }
};

// Names the US preset when both numbers equal it exactly, which suits limits that --month-limit us
// copied from the same usRule(). A limit that differs in either number is written out as percent
// plus litres.
QString limitText(const SiteSettings &settings, const LocaleNumbers &numbers)
{
    const MonthLimit us = MonthLimit::usRule();
    if (settings.monthLimitPercent == us.percent && settings.monthLimitLitres == us.litres)
        return us.presetName() + QStringLiteral(" (%1 L)").arg(numbers.writeFixed(us.litres, 1));
    return QStringLiteral("%1 % dari penjualan + %2 L")
        .arg(numbers.write(settings.monthLimitPercent), numbers.write(settings.monthLimitLitres));
}

void printSite(const Site &site, const QString &what)
{
    const LocaleNumbers numbers{QLocale()};
    const SiteSettings &settings = site.settings;
    printLine(QStringLiteral("Lokasi %1 %2 (versi %3).").arg(site.code, what).arg(site.version));
    // The setting is a year kept as an int; a value other than 2004 is shown as the 1980 edition.
    printLine(QStringLiteral("Koreksi ke 15 °C: %1").arg(editionName(settings.correction == 2004 ? Edition::Api2004
                                                                                                : Edition::Astm1980)));
    printLine(QStringLiteral("Zona waktu: %1").arg(settings.timeZone));
    printLine(QStringLiteral("Batas susut bulanan: %1").arg(limitText(settings, numbers)));
    printLine(QStringLiteral("Toleransi penerimaan: %1 %").arg(numbers.write(settings.deliveryTolerance)));
    // dayStart counts minutes from midnight: 390 gives 390 / 60 = 6 and 390 % 60 = 30, printed as
    // 06:30.
    printLine(QStringLiteral("Hari mulai pukul: %1")
                  .arg(QString::asprintf("%02d:%02d", settings.dayStart / 60, settings.dayStart % 60)));
}

Command interpretSite(const Given &given)
{
    // Trimmed before the check, so a code of blanks is refused and " utama" names the same site as
    // "utama".
    const QString code = given.positionals().first().trimmed();
    if (code.isEmpty())
        throw Refusal{QStringLiteral("vorla site memerlukan kode lokasi, misalnya vorla site utama.")};
    SiteChange change;
    if (given.isSet(QStringLiteral("correction"))) {
        const QString key = given.value(QStringLiteral("correction")).trimmed();
        const std::optional<Edition> edition = editionFromKey(key);
        if (!edition)
            throw Refusal{QStringLiteral("--correction \"%1\" tidak dikenal; pilih 1980 (ASTM D1250-80) atau 2004 "
                                         "(API MPMS 11.1-2004).")
                              .arg(key)};
        change.correction = *edition == Edition::Api2004 ? 2004 : 1980;
    }
    if (given.isSet(QStringLiteral("time-zone"))) {
        const QString zone = given.value(QStringLiteral("time-zone")).trimmed();
        // The id is checked against the time zones that Qt finds on this system, so what is
        // accepted depends on the machine.
        if (!QTimeZone::isTimeZoneIdAvailable(zone.toUtf8()))
            throw Refusal{QStringLiteral("--time-zone \"%1\" bukan zona waktu IANA yang dikenal; misalnya "
                                         "Asia/Jakarta, Asia/Makassar atau Asia/Jayapura.")
                              .arg(zone)};
        change.timeZone = zone;
    }
    // The preset sets both halves of the limit, so it excludes either half given by hand. The two
    // halves go together, and one alone leaves the other as stored.
    refuseTogether(given, QStringLiteral("month-limit"), QStringLiteral("month-limit-percent"));
    refuseTogether(given, QStringLiteral("month-limit"), QStringLiteral("month-limit-litres"));
    if (given.isSet(QStringLiteral("month-limit"))) {
        const QString rule = given.value(QStringLiteral("month-limit")).trimmed();
        if (rule.compare(QLatin1String("us"), Qt::CaseInsensitive) != 0)
            throw Refusal{QStringLiteral("--month-limit \"%1\" tidak dikenal; hanya us (1 % + 130 galon). Batas lain: "
                                         "--month-limit-percent dan --month-limit-litres.")
                              .arg(rule)};
        const MonthLimit us = MonthLimit::usRule();
        change.monthLimitPercent = us.percent;
        change.monthLimitLitres = us.litres;
    }
    if (given.isSet(QStringLiteral("month-limit-percent")))
        change.monthLimitPercent =
            optionQuantity(given, QStringLiteral("month-limit-percent"), QStringLiteral("persen"), QStringLiteral("0.5"));
    if (given.isSet(QStringLiteral("month-limit-litres")))
        change.monthLimitLitres =
            optionQuantity(given, QStringLiteral("month-limit-litres"), QStringLiteral("liter"), QStringLiteral("492.1"));
    if (given.isSet(QStringLiteral("delivery-tolerance")))
        change.deliveryTolerance =
            optionQuantity(given, QStringLiteral("delivery-tolerance"), QStringLiteral("persen"), QStringLiteral("0.5"));
    if (given.isSet(QStringLiteral("day-starts")))
        change.dayStart = optionClockMinutes(given, QStringLiteral("day-starts"));

    // Create lets the first site be recorded where there is no register yet.
    return Command::run(registerTask(given, RegisterUse::Create, [code, change](Register &reg) {
        std::optional<Site> existing;
        for (const Site &site : reg.sites()) {
            // Codes are compared exactly, case included: "Utama" does not find "utama", and the
            // change is then laid over the defaults instead.
            if (site.code == code)
                existing = site;
        }
        const SiteSettings settings = change.appliedTo(existing ? existing->settings : SiteSettings());
        const Site site = reg.recordSite(code, settings, systemUserName());
        // A site not found before is reported as created. Otherwise the version tells: 3 becoming
        // 4 is reported as a change, the same version back as unchanged.
        printSite(site, !existing                                  ? QStringLiteral("dibuat")
                            : site.version != existing->version ? QStringLiteral("diubah")
                                                                : QStringLiteral("tidak berubah"));
        return 0;
    }));
}

} // namespace

Verb siteVerb()
{
    Verb verb;
    verb.words = {QStringLiteral("site")};
    verb.usage = QStringLiteral("site SITE [--correction 1980|2004] [--time-zone ZONE] [--month-limit-percent PCT] "
                                "[--month-limit-litres L] [--month-limit us] [--delivery-tolerance PCT] "
                                "[--day-starts HH:MM]");
    verb.summary = QStringLiteral("Buat lokasi, atau catat pengaturannya sebagai versi baru; yang tidak diberikan "
                                  "tetap.");
    // The defaults in these help texts are written out by hand, while the values used for a new
    // site come from SiteSettings(); a new default has to be changed in both places.
    verb.options = {
        {QStringLiteral("correction"), QStringLiteral("EDISI"),
         QStringLiteral("Koreksi ke 15 °C: 1980 (ASTM D1250-80, bawaan) atau 2004 (API MPMS 11.1-2004).")},
        {QStringLiteral("time-zone"), QStringLiteral("ZONE"),
         QStringLiteral("Zona waktu IANA lokasi, misalnya Asia/Jakarta. Bawaan: zona sistem.")},
        {QStringLiteral("month-limit-percent"), QStringLiteral("PCT"),
         QStringLiteral("Batas susut bulanan: persen dari penjualan bulan itu, tanpa tanda %. Bawaan: 0.5.")},
        {QStringLiteral("month-limit-litres"), QStringLiteral("L"),
         QStringLiteral("... ditambah liter ini. Bawaan: 0.")},
        {QStringLiteral("month-limit"), QStringLiteral("ATURAN"),
         QStringLiteral("us: aturan AS 40 CFR 280.43, 1 % + 130 galon (492.1 L).")},
        {QStringLiteral("delivery-tolerance"), QStringLiteral("PCT"),
         QStringLiteral("Toleransi penerimaan terhadap nota, dalam persen, tanpa tanda %. Bawaan: 0.5.")},
        {QStringLiteral("day-starts"), QStringLiteral("HH:MM"),
         QStringLiteral("Jam tutup: hari lokasi mulai pukul ini, 00:00 sampai 23:59. Bawaan: 00:00.")},
    };
    verb.takesDatabase = true;
    // The site is the positional here, so takesSite is not set.
    verb.positionals = {QStringLiteral("SITE")};
    verb.interpret = interpretSite;
    return verb;
}

} // namespace vorla::cli
