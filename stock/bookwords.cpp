/*
 * Puts a month's book into Indonesian words: heading lines, table columns with their cells, and
 * lines on deliveries, the monthly limit, the leak rate and corrections. The functions read the
 * finished book and return text, leaving the layout to the caller; the arithmetic of the book is
 * not redone here. Month names come from a fixed Indonesian locale, while figures are written by
 * the LocaleNumbers passed in. Column and cell functions work in pairs and must keep the same
 * order.
 */
#include "bookwords.h"

#include "bookreport.h"
#include "localenumbers.h"

#include <QLocale>

#include <algorithm>

namespace vorla {

namespace {

// The book's words are Indonesian whatever the numbers' locale.
const QLocale &indonesian()
{
    // Built at the first call and kept, so the returned reference stays valid.
    static const QLocale locale(QLocale::Indonesian, QLocale::Indonesia);
    return locale;
}

QString litresText(double value, const LocaleNumbers &numbers)
{
    return numbers.writeFixed(value, 1) + QStringLiteral(" L");
}

QString rateText(double value, const LocaleNumbers &numbers)
{
    return numbers.writeFixed(value, 1) + QStringLiteral(" L/hari");
}

} // namespace

QString bookMonthText(int year, int month)
{
    // The standalone form is the one for a month named without a day; bookDayText() uses the other
    // form. Month 3 of 2024 gives "Maret 2024".
    return indonesian().standaloneMonthName(month) + QLatin1Char(' ') + QString::number(year);
}

QString bookDayText(QDate date)
{
    return QString::number(date.day()) + QLatin1Char(' ') + indonesian().monthName(date.month()) + QLatin1Char(' ')
        + QString::number(date.year());
}

QString bookTimeText(const QDateTime &time, const QTimeZone &zone)
{
    // The zone decides the date as well as the hour: 20:00 UTC on 4 May is 03:00 on 5 May at
    // UTC+7.
    return time.toTimeZone(zone).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// Describes the tank, the month and the basis, then how the opening stock came about. A book
// without days stops after the first three lines.
QStringList bookHeadLines(const MonthBook &book, const LocaleNumbers &numbers)
{
    const Tank &tank = book.tank;
    QStringList lines;
    // Simplified so that line breaks or runs of spaces in a typed name cannot break the heading
    // line; a name of blanks alone counts as none.
    QString name = tank.settings.inputs.name.simplified();
    QString what = QStringLiteral("Tangki %1").arg(tank.code);
    if (!name.isEmpty())
        what += QStringLiteral(" \u2014 ") + name;
    if (!tank.settings.product.isEmpty())
        what += QStringLiteral(" (%1)").arg(tank.settings.product);
    what += QStringLiteral(", lokasi %1").arg(book.site.code);
    if (tank.retired)
        what += QStringLiteral(", dipensiunkan");
    lines << what;
    lines << QStringLiteral("Bulan: %1").arg(bookMonthText(book.year, book.month));
    QString basis = QStringLiteral("Basis: %1").arg(book.basis.label());
    if (book.basisKept)
        basis += QStringLiteral(", tetap karena ada hari bulan ini yang sudah ditutup");
    lines << basis;
    if (book.isEmpty())
        return lines;
    // first() needs a day to be there, which is why the empty book returns above.
    const std::optional<double> &opening = book.book.days.first().opening;
    // Four cases, the most informative first: an opening with the reading it came from, an opening
    // alone, an earlier reading that lacks something the basis needs, and no earlier reading. The
    // last two say that the book starts from the month's first reading.
    if (opening && book.openingReading)
        lines << QStringLiteral("Stok awal: %1 L, dari bacaan %2 dan penjualan sesudahnya.")
                     .arg(numbers.writeFixed(*opening, 1), bookTimeText(book.openingReading->at, book.site.zone()));
    else if (opening)
        lines << QStringLiteral("Stok awal: %1 L.").arg(numbers.writeFixed(*opening, 1));
    else if (book.openingLacks)
        lines << QStringLiteral("Tanpa stok awal: bacaan sebelum bulan ini %1; buku mulai dari bacaan pertama bulan ini.")
                     .arg(basisLackText(*book.openingLacks));
    else
        lines << QStringLiteral("Tanpa stok awal: belum ada bacaan sebelum bulan ini; buku mulai dari bacaan pertama.");
    return lines;
}

// Thirteen columns, filled in this order by bookDayCells().
QList<BookColumn> bookDayColumns()
{
    return {
        {QStringLiteral("Tgl"), Qt::AlignRight},
        {QStringLiteral("Stok awal (L)"), Qt::AlignRight},
        {QStringLiteral("Penerimaan (L)"), Qt::AlignRight},
        {QStringLiteral("Penjualan (L)"), Qt::AlignRight},
        {QStringLiteral("Tera pompa (L)"), Qt::AlignRight},
        {QStringLiteral("Stok buku (L)"), Qt::AlignRight},
        {QStringLiteral("Stok akhir (L)"), Qt::AlignRight},
        {QStringLiteral("Selisih (L)"), Qt::AlignRight},
        {QStringLiteral("Kumulatif (L)"), Qt::AlignRight},
        {QStringLiteral("Kumulatif (% jual)"), Qt::AlignRight},
        {QStringLiteral("Air (L)"), Qt::AlignRight},
        {QStringLiteral("Ditutup"), Qt::AlignHCenter},
        {QStringLiteral("Catatan"), Qt::AlignLeft},
    };
}

// Builds one table row. Figures that may be missing become empty cells, so a gap is not mistaken
// for 0; deliveries, sales and pump tests are written even when they are 0.
QStringList bookDayCells(const MonthBook &book, const MonthBookDay &day, const LocaleNumbers &numbers)
{
    const auto fixed = [&numbers](const std::optional<double> &value, int decimals) {
        return value ? numbers.writeFixed(*value, decimals) : QString();
    };
    const BookDay &row = day.row;
    QStringList notes;
    if (!day.deliveries.isEmpty())
        notes << QStringLiteral("penerimaan");
    // Corrections are kept for the whole month, so those of this day are found by date; one of
    // whatever kind is enough for the note.
    const bool corrected = std::any_of(book.corrections.begin(), book.corrections.end(),
                                       [&](const BookCorrection &c) { return c.day == row.date; });
    if (corrected)
        notes << QStringLiteral("koreksi");
    // A reading that cannot serve the basis is told apart from no reading. Days after today get no
    // such note, since their reading is not due yet.
    if (day.closingLacks)
        notes << QStringLiteral("bacaan %1").arg(basisLackText(*day.closingLacks));
    else if (!row.closing && row.date <= book.today)
        notes << QStringLiteral("tanpa bacaan");
    return {QString::number(row.date.day()), fixed(row.opening, 1), numbers.writeFixed(row.deliveries, 1),
            numbers.writeFixed(row.sales, 1), numbers.writeFixed(row.pumpTest, 1), fixed(row.book, 1),
            fixed(row.closing, 1), fixed(row.variance, 1), fixed(row.cumulativeVariance, 1),
            fixed(row.cumulativePercent, 2), fixed(row.water, 1), day.isClosed() ? QStringLiteral("ya") : QString(),
            notes.join(QStringLiteral(", "))};
}

// Thirteen columns, filled in this order by bookDeliveryCells().
QList<BookColumn> bookDeliveryColumns()
{
    return {
        {QStringLiteral("Waktu"), Qt::AlignLeft},
        {QStringLiteral("No. nota"), Qt::AlignLeft},
        {QStringLiteral("Pemasok"), Qt::AlignLeft},
        {QStringLiteral("Dibandingkan"), Qt::AlignLeft},
        {QStringLiteral("Sebelum (L)"), Qt::AlignRight},
        {QStringLiteral("Sesudah (L)"), Qt::AlignRight},
        {QStringLiteral("Terjual selama (L)"), Qt::AlignRight},
        {QStringLiteral("Diterima (L)"), Qt::AlignRight},
        {QStringLiteral("Nota (L)"), Qt::AlignRight},
        {QStringLiteral("Selisih (L)"), Qt::AlignRight},
        {QStringLiteral("Selisih (%)"), Qt::AlignRight},
        {QStringLiteral("Hasil"), Qt::AlignLeft},
        {QStringLiteral("Dibukukan (L)"), Qt::AlignRight},
    };
}

// The check's figures are shown in the litres it compared, which the fourth cell names. The last
// cell is what went into the book, which can differ from the note and from the received litres.
QStringList bookDeliveryCells(const MonthBook &book, const BookDelivery &delivery, const LocaleNumbers &numbers)
{
    const DeliveryRecord &record = delivery.record;
    const DeliveryCheckRecord &check = record.check;
    const bool at15C = check.compared == LitresBasis::Litres15;
    // Falls back on the observed net litres when the reading has none at 15 °C.
    const auto litres = [&](const ReadingRecord &reading) {
        return numbers.writeFixed(at15C && reading.result.net15 ? *reading.result.net15 : reading.result.net, 1);
    };
    return {
        bookTimeText(record.at, book.site.zone()),
        record.noteNumber.simplified(),
        record.supplier.simplified(),
        at15C ? QStringLiteral("15 °C") : QStringLiteral("teramati"),
        litres(record.before),
        litres(record.after),
        numbers.writeFixed(soldDuringCompared(record), 1),
        numbers.writeFixed(check.received, 1),
        numbers.writeFixed(check.note, 1),
        numbers.writeFixed(check.difference, 1),
        numbers.writeFixed(check.differencePercent, 2),
        withinText(check.within),
        numbers.writeFixed(delivery.booked, 1),
    };
}

// Footnotes for deliveries that were not booked with the note's own litres. A footnote appears
// once however many deliveries it concerns, and not at all when none does.
QStringList bookedFromLines(const MonthBook &book)
{
    const QList<const BookDelivery *> standing = book.standingDeliveries();
    const auto bookedFrom = [&](BookDelivery::Booked from) {
        return std::any_of(standing.begin(), standing.end(),
                           [from](const BookDelivery *delivery) { return delivery->bookedFrom == from; });
    };
    QStringList lines;
    // The correction runs in the direction of the book's basis: to 15 °C from observed litres in a
    // book at 15 °C, back to observed litres otherwise.
    if (bookedFrom(BookDelivery::Booked::NoteCorrected))
        lines << (book.basis.kind == BookBasis::Kind::At15C
                      ? QStringLiteral("Nota tanpa liter pada 15 °C dibukukan dengan liter teramatinya, dikoreksi "
                                       "dengan suhu dan densitas sesudah pembongkaran.")
                      : QStringLiteral("Nota tanpa liter teramati dibukukan dengan liter pada 15 °C-nya, dikembalikan "
                                       "dengan suhu dan densitas sesudah pembongkaran."));
    if (bookedFrom(BookDelivery::Booked::Received))
        lines << QStringLiteral("Nota yang literannya tidak dapat dibandingkan dibukukan dengan liter yang diterima "
                                "menurut bacaan.");
    return lines;
}

// Judges a note shared between tanks as a whole, from the check over its parts together. The
// tolerance is given in percent and in litres, so that the reader can hold the difference against
// either.
QString wholeNoteLine(const NoteCheck &note, const LocaleNumbers &numbers)
{
    QStringList tanks;
    for (const NotePart &part : note.parts)
        tanks << part.tankCode;
    const DeliveryCheck &check = note.check;
    // One arg() call with nine texts fills the places in a single pass, so a "%1" inside a note
    // number is not taken for a place to fill.
    return QStringLiteral("Nota %1 dibagi ke tangki %2: seluruhnya diterima %3 L, nota %4 L, selisih %5 L "
                          "(%6 %), %7 toleransi %8 % (%9 L).")
        .arg(note.noteNumber, tanks.join(QStringLiteral(", ")), numbers.writeFixed(check.received, 1),
             numbers.writeFixed(check.note, 1), numbers.writeFixed(check.difference, 1),
             numbers.writeFixed(check.differencePercent, 2), withinText(check.within),
             numbers.write(check.tolerancePercent), numbers.writeFixed(check.toleranceLitres, 1));
}

// One line for a note however many of this tank's deliveries carry it. The note number is the key,
// and the first delivery with it supplies the figures; deliveries without a whole-note check are
// passed over.
QStringList wholeNoteLines(const MonthBook &book, const LocaleNumbers &numbers)
{
    QStringList seen;
    QStringList lines;
    for (const BookDelivery *delivery : book.standingDeliveries()) {
        const std::optional<NoteCheck> &note = delivery->wholeNote;
        if (!note || seen.contains(note->noteNumber))
            continue;
        seen << note->noteNumber;
        lines << wholeNoteLine(*note, numbers);
    }
    return lines;
}

// Gives the month's totals, how many days are closed, and the cumulative variance against the
// monthly limit.
QStringList bookSummaryLines(const MonthBook &book, const LocaleNumbers &numbers)
{
    const BookSummary &summary = book.book.summary;
    QStringList lines;
    const auto litres = [&numbers](double value) { return litresText(value, numbers); };
    lines << QStringLiteral("Jumlah bulan ini: penerimaan %1, penjualan %2, tera pompa %3.")
                 .arg(litres(summary.deliveries), litres(summary.sales), litres(summary.pumpTest));
    const int closed = int(std::count_if(book.days.begin(), book.days.end(),
                                         [](const MonthBookDay &day) { return day.isClosed(); }));
    // The day number of the month's last day is the month's length, so 12 closed days in March
    // read "12 dari 31". Days without a row in the book still count in the second figure.
    lines << QStringLiteral("Hari yang ditutup: %1 dari %2 hari bulan ini.").arg(closed).arg(book.lastDay().day());
    // A limit without a preset name is described by its own terms: 2 percent and 50 litres give "2
    // % dari penjualan + 50 L".
    const QString limitName = book.limit.presetName().isEmpty()
        ? QStringLiteral("%1 % dari penjualan + %2 L").arg(numbers.write(book.limit.percent),
                                                         numbers.write(book.limit.litres))
        : book.limit.presetName();
    // Both values are optional, and the lines below read both, so one alone is not enough. Without
    // them the limit is still named, with the remark that there is no variance to judge yet.
    if (summary.cumulativeVariance && book.limitVerdict) {
        QString cumulative = QStringLiteral("Selisih kumulatif sampai %1: %2")
                                 .arg(bookDayText(summary.lastClosed), litres(*summary.cumulativeVariance));
        // The percentage can be missing while the litres are there; the sentence then ends after
        // the litres.
        if (summary.cumulativePercent)
            cumulative += QStringLiteral(" (%1 % dari penjualan %2)")
                              .arg(numbers.writeFixed(*summary.cumulativePercent, 2), litres(summary.coveredSales));
        lines << cumulative + QLatin1Char('.');
        lines << QStringLiteral("Batas bulanan (%1): \u00b1%2. Selisih kumulatif %3.")
                     .arg(limitName, litres(book.limitVerdict->allowance), withinText(book.limitVerdict->within));
    } else {
        lines << QStringLiteral("Batas bulanan (%1): belum ada selisih yang dapat dinilai.").arg(limitName);
    }
    return lines;
}

// Reports the leak estimate: verdict first, then the figures behind it, then reasons and warnings.
QStringList bookLeakRateLines(const MonthBook &book, const LocaleNumbers &numbers)
{
    const LeakRateEstimate &estimate = book.leakRate;
    QStringList lines;
    const auto rate = [&numbers](double value) { return rateText(value, numbers); };
    // Without a fit there is no rate, error or threshold to show, so the verdict and the cause are
    // the whole report. Reading the fit below depends on this return.
    if (!estimate.fit) {
        lines << QStringLiteral("Hasil: %1. %2")
                     .arg(leakVerdictText(estimate.verdict), cannotEstimateText(estimate.cannotEstimate, estimate.days));
        return lines;
    }
    const LeakFit &fit = *estimate.fit;
    lines << QStringLiteral("Hasil: %1 \u2014 kebocoran terkecil yang dapat ditemukan (MDL) %2; batas uji %3.")
                 .arg(leakVerdictText(estimate.verdict), rate(fit.minimumDetectable), rate(DetectableLeakRate));
    // The count of days is a number and goes through an arg() call of its own. Each call fills the
    // lowest places still open, so the calls must keep this order: %1 to %3, then %4, then %5 and
    // %6.
    lines << QStringLiteral("Laju %1 (galat baku %2, ambang %3), dari %4 hari yang ditutup, %5 sampai %6.")
                 .arg(rate(fit.rate), rate(fit.rateError), rate(fit.threshold))
                 .arg(estimate.days)
                 .arg(bookDayText(estimate.first), bookDayText(estimate.last));
    for (const InconclusiveReason &reason : estimate.reasons)
        lines << QStringLiteral("Mengapa tidak dapat disimpulkan: %1").arg(inconclusiveReasonText(reason, numbers));
    if (estimate.gainWarning)
        lines << gainWarningText();
    return lines;
}

// Writes one line for a correction, in the book's order: the day it concerns, the old and new
// figures, the reason, who made it and when, and the ids that link it to the entry it replaces.
QStringList bookCorrectionLines(const MonthBook &book, const LocaleNumbers &numbers)
{
    QStringList lines;
    const auto litres = [&numbers](double value) { return litresText(value, numbers); };
    for (const BookCorrection &correction : book.corrections) {
        QString what;
        // The text depends on the kind, as a sale also carries its pump test. A new kind needs a
        // case here, or `what` stays empty in the line.
        switch (correction.kind) {
        case BookCorrection::Kind::Reading:
            what = QStringLiteral("bacaan: bersih %1 menjadi %2").arg(litres(correction.was), litres(correction.now));
            break;
        case BookCorrection::Kind::Sale:
            // A pump test that was not recorded is shown as 0 litres, unlike the tables, where a
            // missing figure is an empty cell.
            what = QStringLiteral("penjualan: %1 (tera pompa %2) menjadi %3 (tera pompa %4)")
                       .arg(litres(correction.was), litres(correction.pumpTestWas.value_or(0)),
                            litres(correction.now), litres(correction.pumpTestNow.value_or(0)));
            break;
        case BookCorrection::Kind::Delivery:
            what = QStringLiteral("penerimaan: diterima %1 menjadi %2").arg(litres(correction.was), litres(correction.now));
            break;
        }
        // Reason and name are typed text, so they are simplified to keep the correction on one
        // line, and filled in by a single arg() call, which leaves a "%2" typed in a reason as it
        // stands.
        lines << QStringLiteral("%1, %2. Alasan: \u201c%3\u201d. Oleh %4, dicatat %5 (koreksi %6, mengganti %7).")
                     .arg(bookDayText(correction.day), what, correction.reason.simplified(), correction.by.simplified(),
                          bookTimeText(correction.enteredAt, book.site.zone()), correction.id, correction.replaces);
    }
    return lines;
}

} // namespace vorla
