/*
 * Turns the results and refusals of the book's arithmetic into Indonesian sentences. It decides
 * nothing: verdicts, reasons and errors arrive already settled, and each function picks a sentence
 * by enum value and fills in the numbers. Litres and factors go through the caller's
 * LocaleNumbers, while dates stay in ISO form. For an error, the figure's name and its optional
 * day are worded first and then set into the sentence for the problem. A value outside an enum
 * gives an empty string.
 */
#include "bookreport.h"

#include "localenumbers.h"

#include <cmath>

namespace vorla {

namespace {

using Figure = BookError::Figure;
using Problem = BookError::Problem;

// The names open a sentence in bookErrorReport, hence the capitals. None gives the general word
// "Angka", so that a sentence without a known figure still has a subject.
QString figureName(Figure figure)
{
    switch (figure) {
    case Figure::None: return QStringLiteral("Angka");
    case Figure::Opening: return QStringLiteral("Stok awal");
    case Figure::Deliveries: return QStringLiteral("Penerimaan");
    case Figure::Metered: return QStringLiteral("Angka meter");
    case Figure::PumpTest: return QStringLiteral("Tera pompa");
    case Figure::Closing: return QStringLiteral("Stok akhir");
    case Figure::Water: return QStringLiteral("Air");
    case Figure::Date: return QStringLiteral("Tanggal");
    case Figure::Before: return QStringLiteral("Pembacaan sebelum");
    case Figure::After: return QStringLiteral("Pembacaan sesudah");
    case Figure::SoldDuring: return QStringLiteral("Penjualan selama pembongkaran");
    case Figure::Note: return QStringLiteral("Liter pada surat jalan");
    case Figure::Tolerance: return QStringLiteral("Toleransi penerimaan");
    case Figure::Density: return QStringLiteral("Densitas");
    case Figure::Volume: return QStringLiteral("Volume");
    case Figure::Sales: return QStringLiteral("Penjualan");
    case Figure::Variance: return QStringLiteral("Selisih");
    case Figure::LimitPercent: return QStringLiteral("Persentase batas bulanan");
    case Figure::LimitLitres: return QStringLiteral("Jumlah tetap batas bulanan");
    }
    return QString();
}

QString litres(double value, const LocaleNumbers &numbers)
{
    return numbers.writeFixed(value, 1) + QStringLiteral(" L");
}

// Brings its own leading space, so that "%1%2" reads well with or without a day: "Penjualan pada
// 2024-03-05 bukan angka." or "Penjualan bukan angka." Errors raised without a date carry an
// invalid QDate and give nothing here.
QString onDate(const BookError &error)
{
    return error.date().isValid() ? QStringLiteral(" pada %1").arg(error.date().toString(Qt::ISODate)) : QString();
}

} // namespace

// CannotEstimate is also the verdict of an estimate left at its defaults; cannotEstimateText
// supplies the reason for it.
QString leakVerdictText(LeakVerdict verdict)
{
    switch (verdict) {
    case LeakVerdict::Fail: return QStringLiteral("gagal");
    case LeakVerdict::Pass: return QStringLiteral("lulus");
    case LeakVerdict::Inconclusive: return QStringLiteral("tidak dapat disimpulkan");
    case LeakVerdict::CannotEstimate: return QStringLiteral("belum dapat diperkirakan");
    }
    return QString();
}

// Only TooFewDays uses the day count: with 12 days the sentence says 12 were closed and 23 are
// needed. None gives an empty string, so a caller can tell that there is nothing to print.
QString cannotEstimateText(CannotEstimateReason reason, int days)
{
    switch (reason) {
    case CannotEstimateReason::None: return QString();
    case CannotEstimateReason::TooFewDays:
        return QStringLiteral("Baru %1 hari yang ditutup; perkiraan laju kebocoran memerlukan sedikitnya %2 hari.")
            .arg(days)
            .arg(MinimumLeakDays);
    case CannotEstimateReason::NoSalesVariation:
        return QStringLiteral("Tidak ada penjualan dalam periode ini: kesalahan meter tidak dapat dipisahkan.");
    case CannotEstimateReason::SalesInStepWithTime:
        return QStringLiteral("Penjualan sama setiap hari: kebocoran tidak dapat dibedakan dari meter yang tidak tepat.");
    case CannotEstimateReason::DeliveriesInStep:
        return QStringLiteral("Penerimaan mengikuti waktu dan penjualan dengan tepat: pengaruhnya tidak dapat dipisahkan.");
    }
    return QString();
}

// The meaning of reason.figure depends on its kind: litres of scatter for DipScatter, a variance
// ratio without a unit for SteadySales. An estimate can hold both reasons, and each is worded by
// its own call.
QString inconclusiveReasonText(const InconclusiveReason &reason, const LocaleNumbers &numbers)
{
    switch (reason.kind) {
    case InconclusiveReason::Kind::DipScatter:
        return QStringLiteral("Hasil pengukuran terlalu menyebar (simpangan %1 L) untuk menemukan kebocoran %2 L/hari.")
            .arg(numbers.writeFixed(reason.figure, 1), numbers.writeFixed(DetectableLeakRate, 1));
    case InconclusiveReason::Kind::SteadySales:
        // The figure inflates the variance of the rate; its error grows by the square root.
        return QStringLiteral("Penjualan terlalu rata untuk membedakan kebocoran dari meter yang tidak tepat: "
                              "galat laju %1 kali lebih besar daripada bila penjualan tidak mengikuti waktu.")
            .arg(numbers.writeFixed(std::sqrt(reason.figure), 1));
    }
    return QString();
}

// Belongs to the estimate's gainWarning, which is set apart from the verdict. A rate of 9 L/day
// with a threshold of 8 passes, as 2 × 8 is below 18.2, and still carries this warning.
QString gainWarningText()
{
    return QStringLiteral("Peringatan: stok bertambah lebih cepat dari buku. Mungkin meter membaca terlalu sedikit, "
                          "atau ada penerimaan yang tidak dicatat.");
}

QString withinText(bool within)
{
    return within ? QStringLiteral("dalam batas") : QStringLiteral("di luar batas");
}

// What first() and second() hold depends on the problem, so each case reads them in its own way. A
// new Problem needs a case here, or its report comes out empty.
QString bookErrorReport(const BookError &error, const LocaleNumbers &numbers)
{
    const QString name = figureName(error.figure());
    switch (error.problem()) {
    case Problem::NotANumber:
        return QStringLiteral("%1%2 bukan angka.").arg(name, onDate(error));
    // Written without a unit, because the figure may be a density or a percentage. The one-decimal
    // form of litres() would also round -0.04 to zero and hide why it was refused.
    case Problem::Negative:
        return QStringLiteral("%1%2 tidak boleh negatif (%3).").arg(name, onDate(error), numbers.write(error.first()));
    case Problem::NotPositive:
        return QStringLiteral("%1%2 harus lebih dari 0.").arg(name, onDate(error));
    case Problem::PumpTestAboveMetered:
        return QStringLiteral("Tera pompa%1 (%2) melebihi angka meter (%3).")
            .arg(onDate(error), litres(error.first(), numbers), litres(error.second(), numbers));
    case Problem::DateOutsideMonth:
        // Without a valid day it is the month itself that does not exist, as when leakDaysForMonth
        // is given month 13 of 2024: "Bulan 2024-13 tidak ada." Year and month travel as doubles,
        // so they are cast back to int and padded with zeros to four and two digits.
        if (!error.date().isValid())
            return QStringLiteral("Bulan %1-%2 tidak ada.")
                .arg(int(error.first()), 4, 10, QLatin1Char('0'))
                .arg(int(error.second()), 2, 10, QLatin1Char('0'));
        return QStringLiteral("Tanggal %1 di luar bulan %2-%3.")
            .arg(error.date().toString(Qt::ISODate))
            .arg(int(error.first()), 4, 10, QLatin1Char('0'))
            .arg(int(error.second()), 2, 10, QLatin1Char('0'));
    // A repeated day ends up here as well, since the series check in the leak estimate wants each
    // date strictly later than the last.
    case Problem::DatesNotInOrder:
        return QStringLiteral("Hari %1 tidak berurutan setelah hari sebelumnya.").arg(error.date().toString(Qt::ISODate));
    case Problem::AfterBelowBefore:
        // The order is turned round: the error holds the before-reading first, but the sentence
        // opens with the after-reading.
        return QStringLiteral("Pembacaan sesudah pembongkaran (%1) lebih kecil dari pembacaan sebelumnya (%2).")
            .arg(litres(error.second(), numbers), litres(error.first(), numbers));
    case Problem::NoComparableNote:
        return QStringLiteral("Surat jalan hanya memuat liter pada 15 °C, tetapi pembacaan tidak memiliki suhu dan "
                              "densitas: tidak ada yang dapat dibandingkan.");
    case Problem::NoParts:
        return QStringLiteral("Surat jalan tanpa penerimaan ke tangki mana pun.");
    }
    return QString();
}

} // namespace vorla
