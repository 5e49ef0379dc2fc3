/*
 * Puts an official table's certificate, validity and deviation from the geometry into Indonesian
 * text, and wraps the table as chart columns. The day comes in from the caller, so the same table
 * and day give the same words. Which wording applies is decided by OfficialTable's validity rules;
 * the code here only phrases the outcome. An expired table is reported as such but is still
 * described and still used for the columns.
 */
#include "officialdescription.h"

#include "localenumbers.h"
#include "tankmodel.h"

namespace vorla {

namespace {

QString dayText(QDate day)
{
    return day.toString(Qt::ISODate);
}

} // namespace

QString officialTableStatus(const OfficialTable &table, QDate today)
{
    // Only the certificate's last day matters, so both overloads give the same words for the same
    // date.
    return officialTableStatus(table.certificate().validUntil, today);
}

QString officialTableStatus(QDate until, QDate today)
{
    switch (OfficialTable::validityOf(until, today)) {
    case OfficialTable::Validity::NoExpiry:
        return QStringLiteral("berlaku, tanpa tanggal akhir");
    case OfficialTable::Validity::Valid:
        return QStringLiteral("berlaku sampai %1").arg(dayText(until));
    case OfficialTable::Validity::ExpiresSoon: {
        // Between 0 and OfficialTable::WarningDays here, because a day past `until` is already
        // Expired. On the last day itself the count is 0 and the text says so instead of "0 hari".
        const qint64 days = today.daysTo(until);
        return QStringLiteral("berlaku sampai %1, %2")
            .arg(dayText(until), days == 0 ? QStringLiteral("berakhir hari ini")
                                           : QStringLiteral("berakhir dalam %1 hari").arg(days));
    }
    case OfficialTable::Validity::Expired:
        // The table still holds on `until`, so it is expired from the day after: valid until the
        // 30th of June reads as expired since the 1st of July.
        return QStringLiteral("KEDALUWARSA sejak %1, tetap dipakai").arg(dayText(until.addDays(1)));
    }
    return QString();
}

QString officialTableWarning(const OfficialTable &table, QDate today)
{
    const QDate until = table.certificate().validUntil;
    switch (table.validityOn(today)) {
    case OfficialTable::Validity::NoExpiry:
    case OfficialTable::Validity::Valid:
        // No warning is due, and the empty string below tells the caller so.
        break;
    case OfficialTable::Validity::ExpiresSoon:
        return QStringLiteral("Perhatian: tabel tera berlaku sampai %1 (%2); minta tera ulang.")
            .arg(dayText(until), today.daysTo(until) == 0
                                     ? QStringLiteral("berakhir hari ini")
                                     : QStringLiteral("berakhir dalam %1 hari").arg(today.daysTo(until)));
    case OfficialTable::Validity::Expired:
        return QStringLiteral("Peringatan: tabel tera kedaluwarsa sejak %1, tetapi tetap dipakai; minta tera ulang.")
            .arg(dayText(until.addDays(1)));
    }
    return QString();
}

QStringList describeOfficialTable(const OfficialTable &table, const TankModel &tank, double dipPlate,
                                  const LocaleNumbers &numbers)
{
    const OfficialTable::Certificate &certificate = table.certificate();
    QStringList particulars;
    // Particulars the certificate lacks are left out. The row count and range are added
    // unconditionally, so the first line has content even for an empty certificate.
    if (!certificate.number.isEmpty())
        particulars << QStringLiteral("sertifikat %1").arg(certificate.number);
    if (!certificate.office.isEmpty())
        particulars << QStringLiteral("kantor %1").arg(certificate.office);
    if (certificate.issued.isValid())
        particulars << QStringLiteral("terbit %1").arg(dayText(certificate.issued));
    if (certificate.validUntil.isValid())
        particulars << QStringLiteral("berlaku sampai %1").arg(dayText(certificate.validUntil));
    particulars << QStringLiteral("%1 baris, tongkat %2 sampai %3 cm")
                       .arg(table.rows().size())
                       .arg(numbers.write(table.lowestStick()), numbers.write(table.highestStick()));
    QStringList lines{QStringLiteral("Tabel tera: ") + particulars.join(QStringLiteral(", "))};

    if (const std::optional<OfficialTable::Difference> largest = table.largestDifference(tank, dipPlate)) {
        // Zero gets no plus. The percentage is the litres over a positive capacity, or 0, so one
        // sign serves both figures.
        const QString sign = largest->litres > 0 ? QStringLiteral("+") : QString();
        lines << QStringLiteral("Selisih terbesar geometri − tabel tera: %1%2 L (%3%4 % kapasitas) pada tongkat %5 cm")
                     .arg(sign, numbers.writeFixed(largest->litres, 1), sign,
                          numbers.writeFixed(largest->percentOfCapacity, 2), numbers.write(largest->stick));
    } else {
        lines << QStringLiteral("Tidak ada baris tabel tera di dalam tangki ini (0 sampai 2R); selisih tidak dihitung.");
    }
    return lines;
}

ReferenceColumns referenceColumns(double dipPlate, const std::optional<OfficialTable> &official, QDate today)
{
    if (!official)
        return ReferenceColumns(dipPlate);
    // The lambda holds its own copy of the table, so the columns do not depend on how long
    // `official` lives. It takes stick readings, not heights above the bottom, and the status is
    // fixed for `today` when the columns are built.
    return ReferenceColumns(
        dipPlate, [table = *official](double stick) { return table.litresAt(stick); },
        officialTableStatus(*official, today));
}

} // namespace vorla
