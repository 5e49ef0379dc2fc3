/*
 * Works stored readings out again from their stored inputs and compares the outcome, value by
 * value, with the results stored beside them. recheckReadings() walks the register tank by tank,
 * looks up the tank version and official table that a reading names, and shares one TankGauge
 * between readings with the same version, table and edition; recheckReading() builds a gauge for a
 * single reading. Both hand over to recheckOn(), which computes and compares. A reading that
 * cannot be computed becomes a finding in Indonesian rather than an exception, while what the
 * register throws passes through to the caller.
 */
#include "readingrecheck.h"

#include "localenumbers.h"
#include "register.h"
#include "tankgauge.h"

#include <QHash>

#include <cmath>

namespace vorla {

namespace {

// Litres, kg and densities are stored to 0.1, the VCF to at most 5 decimals; the % full
// is stored unrounded, and its last bits may differ between one libm and another.
constexpr double WrittenTolerance = 1e-6;
constexpr double PercentTolerance = 1e-6;

const LocaleNumbers &lineNumbers()
{
    // The C locale makes a finding's numbers look the same whatever the desktop's locale is.
    static const LocaleNumbers numbers{QLocale::c()};
    return numbers;
}

QString written(const std::optional<double> &value)
{
    // An absent value gets a word of its own, so that a finding tells it from a stored 0.
    return value ? lineNumbers().write(*value) : QStringLiteral("kosong");
}

struct Difference
{
    QString what;
    QString stored;
    QString again;
};

std::optional<Difference> firstDifference(const RecordedResults &stored, const RecordedResults &again)
{
    const struct
    {
        const char *what;
        std::optional<double> stored;
        std::optional<double> again;
        double tolerance;
    } values[] = {
        {"tinggi cairan (cm)", stored.height, again.height, WrittenTolerance},
        {"kotor (L)", stored.gross, again.gross, WrittenTolerance},
        {"air (L)", stored.water, again.water, WrittenTolerance},
        {"bersih (L)", stored.net, again.net, WrittenTolerance},
        {"densitas 15 °C (kg/m³)", stored.density15, again.density15, WrittenTolerance},
        {"VCF", stored.vcf, again.vcf, WrittenTolerance},
        {"bersih 15 °C (L)", stored.net15, again.net15, WrittenTolerance},
        {"massa di vakum (kg)", stored.massVacuum, again.massVacuum, WrittenTolerance},
        {"massa di udara (kg)", stored.massAir, again.massAir, WrittenTolerance},
        {"% penuh", stored.percentFull, again.percentFull, PercentTolerance},
        {"ruang sampai isi aman (L)", stored.spaceLeft, again.spaceLeft, WrittenTolerance},
    };
    for (const auto &value : values) {
        // Absent on both sides counts as the same, absent on one side as a difference. The
        // has_value() comparison must come first: past it, a present stored value means that the
        // other may be dereferenced too.
        const bool same = value.stored.has_value() == value.again.has_value()
            && (!value.stored || std::fabs(*value.stored - *value.again) <= value.tolerance);
        if (!same)
            return Difference{QString::fromUtf8(value.what), written(value.stored), written(value.again)};
    }
    // The edition has no tolerance and is compared exactly; != on the optionals also tells an
    // absent edition from a present one.
    if (stored.edition != again.edition)
        return Difference{QStringLiteral("edisi koreksi"),
                          stored.edition ? QString::number(*stored.edition) : QStringLiteral("kosong"),
                          again.edition ? QString::number(*again.edition) : QStringLiteral("kosong")};
    return std::nullopt;
}

QString readingName(const ReadingRecord &reading)
{
    return QStringLiteral("Bacaan %1 tangki %2").arg(reading.id, reading.tankCode);
}

RecheckFinding finding(const ReadingRecord &reading, const QString &what)
{
    return {reading.id, readingName(reading) + QLatin1Char(' ') + what};
}

// The site as the reading's results had it: its edition, where they stored one.
Site asRecorded(const Site &site, const ReadingRecord &reading)
{
    // The edition is changed on a copy, so the caller's site keeps its own for the next reading.
    Site edited = site;
    if (reading.result.edition)
        edited.settings.correction = *reading.result.edition;
    return edited;
}

std::optional<RecheckFinding> recheckOn(const ReadingRecord &reading, const TankGauge &gauge)
{
    // A stored kind without a matching ReadingKind cannot be computed, so it is reported before
    // the gauge is used.
    const std::optional<Reading> input = gaugingReading(reading.input);
    if (!input)
        return finding(reading, QStringLiteral("menyimpan jenis bacaan \"%1\" yang tidak dikenal.").arg(reading.input.kind));
    RecordedResults again;
    // A gauge that was built without error can still throw TankInputError here, because workOut()
    // does so for a safe fill out of its range. Both exceptions therefore end as findings at this
    // point.
    try {
        // The fresh results go through the same conversion as those that are recorded, so like is
        // compared with like.
        again = storedResults(gauge.workOut(*input));
    } catch (const ReadingError &error) {
        return finding(reading, QStringLiteral("tidak dapat dihitung ulang dari masukannya: %1")
                                    .arg(readingErrorText(error, lineNumbers())));
    } catch (const TankInputError &) {
        return finding(reading, QStringLiteral("tidak dapat dihitung ulang: data versi tangki yang disebutnya tidak "
                                               "dapat dipakai."));
    }
    const std::optional<Difference> difference = firstDifference(reading.result, again);
    if (!difference)
        return std::nullopt;
    return finding(reading, QStringLiteral("tidak sama bila dihitung ulang dari masukannya: %1 tersimpan %2, "
                                           "dihitung ulang %3.")
                                .arg(difference->what, difference->stored, difference->again));
}

bool ofThisMethod(const ReadingRecord &reading)
{
    // The method is stored as text, so the current version number is turned into text before
    // comparing.
    return reading.result.method == QString::number(ReadingMethodVersion);
}

} // namespace

std::optional<RecheckFinding> recheckReading(const ReadingRecord &reading, const Tank &version, const Site &site,
                                             const std::optional<OfficialTableRecord> &official)
{
    // This guards the constructor, which throws when the stored geometry cannot be built;
    // recheckOn() handles what workOut() throws.
    try {
        return recheckOn(reading, TankGauge(version, asRecorded(site, reading), official));
    } catch (const TankInputError &) {
        return finding(reading, QStringLiteral("tidak dapat dihitung ulang: data versi tangki yang disebutnya tidak "
                                               "dapat dipakai."));
    }
}

RecheckReport recheckReadings(const Register &reg)
{
    RecheckReport report;
    QHash<QString, Site> sites;
    for (const Site &site : reg.sites())
        sites.insert(site.id, site);
    for (const TankListRow &row : reg.tankList()) {
        // Indexed by version id because a reading is checked against the version it names, which
        // need not be the one in force.
        QHash<QString, Tank> versions;
        for (const Tank &version : reg.tankHistory(row.siteCode, row.tank.code))
            versions.insert(version.versionId, version);
        QHash<QString, OfficialTableRecord> officials;
        for (const OfficialTableRecord &official : reg.officialTables(row.tank))
            officials.insert(official.id, official);
        // A gauge for each tank version, official table and edition that readings name.
        QHash<QString, std::optional<TankGauge>> gauges;
        for (const ReadingRecord &reading : reg.readings(row.tank, QDateTime(), QDateTime())) {
            if (!ofThisMethod(reading)) {
                ++report.otherMethod;
                continue;
            }
            // Counted before the lookups, so the total includes the reading that ends the walk,
            // even one whose tank version is not found.
            ++report.recomputed;
            const auto version = versions.constFind(reading.tankVersionId);
            if (version == versions.constEnd()) {
                report.first = finding(reading, QStringLiteral("menyebut versi tangki %1, yang tidak ada di register.")
                                                    .arg(reading.tankVersionId));
                return report;
            }
            // Stays empty for a reading that names no official table, and the gauge is then built
            // without one.
            std::optional<OfficialTableRecord> official;
            if (!reading.officialTableId.isEmpty()) {
                const auto found = officials.constFind(reading.officialTableId);
                if (found == officials.constEnd()) {
                    report.first = finding(reading, QStringLiteral("menyebut tabel tera %1, yang tidak ada di register.")
                                                        .arg(reading.officialTableId));
                    return report;
                }
                official = *found;
            }
            // The edition belongs in the key because asRecorded() puts it into the site that the
            // gauge is built from. Version "v3" with no table and edition 1980 gives "v3||1980"; a
            // reading without a stored edition leaves the last part empty and shares the gauge
            // made with the site's own.
            const QString key = reading.tankVersionId + QLatin1Char('|') + reading.officialTableId + QLatin1Char('|')
                + (reading.result.edition ? QString::number(*reading.result.edition) : QString());
            auto gauge = gauges.find(key);
            if (gauge == gauges.end()) {
                // Stays empty when the constructor throws; the test of *gauge below turns that
                // into a finding.
                std::optional<TankGauge> made;
                try {
                    made.emplace(*version, asRecorded(sites.value(row.tank.siteId), reading), official);
                } catch (const TankInputError &) {
                }
                gauge = gauges.insert(key, made);
            }
            std::optional<RecheckFinding> found;
            if (*gauge)
                found = recheckOn(reading, **gauge);
            else
                found = finding(reading, QStringLiteral("tidak dapat dihitung ulang: data versi tangki yang disebutnya "
                                                        "tidak dapat dipakai."));
            if (found) {
                report.first = found;
                return report;
            }
        }
    }
    return report;
}

} // namespace vorla
