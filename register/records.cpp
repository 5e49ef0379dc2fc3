/*
 * Compares site settings, resolves a site's time zone, checks and names stored keys, and words
 * what a check of the hash chain found. The functions work from their own fields or arguments and
 * touch no register file.
 */
#include "records.h"

namespace vorla {

bool SiteSettings::operator==(const SiteSettings &other) const
{
    // recordSite() skips a new version when this says equal, so a setting left out here could not
    // be changed alone.
    return correction == other.correction && timeZone == other.timeZone
        && monthLimitPercent == other.monthLimitPercent && monthLimitLitres == other.monthLimitLitres
        && deliveryTolerance == other.deliveryTolerance && dayStart == other.dayStart;
}

QTimeZone Site::zone() const
{
    // An id unknown on this machine falls back to UTC rather than failing.
    const QTimeZone zone(settings.timeZone.toUtf8());
    return zone.isValid() ? zone : QTimeZone::utc();
}

bool isReadingKind(const QString &key)
{
    return key == QLatin1String("celup") || key == QLatin1String("ullage") || key == QLatin1String("sensor");
}

QString litresBasisName(LitresBasis basis)
{
    return basis == LitresBasis::Litres15 ? QStringLiteral("liter15") : QStringLiteral("observed");
}

QString ChainFault::message() const
{
    if (kind == Kind::Changed)
        return QStringLiteral("Rantai hash lokasi %1 gagal di tabel %2, baris %3: isinya telah diubah.")
            .arg(siteCode, table, rowId);
    return QStringLiteral("Rantai hash lokasi %1 putus di tabel %2, baris %3: baris sebelumnya telah dihapus "
                          "atau diubah.")
        .arg(siteCode, table, rowId);
}

QStringList CheckReport::lines() const
{
    QStringList lines;
    if (!damage.isEmpty())
        lines.append(damage);
    for (const ChainFault &fault : faults)
        lines.append(fault.message());
    return lines;
}

} // namespace vorla
