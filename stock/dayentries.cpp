/*
 * Turns one day of a month's book into rows of text for display. Readings, deliveries and sales
 * are each worded and paired with a moment, sorted together by it, and stripped of it again; the
 * day's close is then put at the end. Replaced entries stay in the list with a flag and a note.
 * The cells of a row are matched to their columns by position alone, so each kind of entry has to
 * fill all six in the same order.
 */
#include "dayentries.h"

#include "bookreport.h"
#include "localenumbers.h"

#include <algorithm>

namespace vorla {

namespace {

// Only the key "sensor" is reworded; any other kind shows its key as it stands.
QString readingKindText(const QString &key)
{
    return key == QLatin1String("sensor") ? QStringLiteral("sensor (jarak)") : key;
}

// Both parts can apply at once: a correction that was itself corrected later reads "diganti oleh
// koreksi; koreksi: " and its own reason. An entry that is neither gives an empty string.
// simplified() turns line breaks in the reason into spaces, so the note stays on one line.
QString correctionNote(const QString &replacedBy, const QString &replaces, const QString &reason)
{
    QStringList notes;
    if (!replacedBy.isEmpty())
        notes << QStringLiteral("diganti oleh koreksi");
    if (!replaces.isEmpty())
        notes << QStringLiteral("koreksi: %1").arg(reason.simplified());
    return notes.join(QStringLiteral("; "));
}

// Keeps the full moment beside the finished row, since the cells cannot be sorted by: they may
// hold a bare "09:15", or nothing for a sale.
struct Timed
{
    QDateTime at;
    DayEntry entry;
};

} // namespace

// This order, that of DayEntryColumn and that of the cells built in dayEntries() must stay the
// same; a new column has to go into all of them at the same place.
QList<BookColumn> dayEntryColumns()
{
    return {
        {QStringLiteral("Waktu"), Qt::AlignLeft},
        {QStringLiteral("Catatan"), Qt::AlignLeft},
        {QStringLiteral("Rincian"), Qt::AlignLeft},
        {QStringLiteral("Keterangan"), Qt::AlignLeft},
        {QStringLiteral("Oleh"), Qt::AlignLeft},
        {QStringLiteral("Dicatat"), Qt::AlignLeft},
    };
}

QList<DayEntry> dayEntries(const MonthBook &book, const MonthBookDay &day, const LocaleNumbers &numbers)
{
    const QTimeZone zone = book.site.zone();
    const auto litres = [&numbers](double value) { return numbers.writeFixed(value, 1) + QStringLiteral(" L"); };
    // May be null. It can also be a reading that the book did not take as closing because it lacks
    // something, which is why it is compared apart from closingReadingId below.
    const ReadingRecord *closing = closingReading(day.readings);
    // The time alone on the day's own date; a day that starts the evening before shows that date too.
    const auto standsAt = [&](const QDateTime &at) {
        // On the row of 2 June, 09:15 that day shows as "09:15", while 23:30 the evening before
        // shows as "2026-06-01 23:30".
        const QDateTime local = at.toTimeZone(zone);
        return local.date() == day.row.date ? local.toString(QStringLiteral("HH:mm")) : bookTimeText(at, zone);
    };
    // Filled with readings, then deliveries, then sales; the stable sort keeps that order, and the
    // book's own within each kind, where two moments are equal.
    std::vector<Timed> timed;

    for (const ReadingRecord &reading : day.readings) {
        // Without this, the readings before and after a drop would get rows of their own beside
        // their delivery's.
        if (reading.role != ReadingRole::Standalone)
            continue;
        QString details = QStringLiteral("%1 %2 cm").arg(readingKindText(reading.input.kind),
                                                         numbers.write(reading.input.reading));
        // Temperature and litres at 15 °C are optional, so each phrase is added only where its
        // value exists.
        if (reading.input.temperature)
            details += QStringLiteral(", %1 °C").arg(numbers.write(*reading.input.temperature));
        details += QStringLiteral(": bersih %1").arg(litres(reading.result.net));
        if (reading.result.net15)
            details += QStringLiteral(", pada 15 °C %1").arg(litres(*reading.result.net15));
        QStringList notes;
        if (reading.id == day.closingReadingId)
            notes << QStringLiteral("menutup hari");
        else if (closing && closing->id == reading.id && day.closingLacks)
            notes << QStringLiteral("tidak dapat menutup hari: %1").arg(basisLackText(*day.closingLacks));
        const QString corrected = correctionNote(reading.replacedBy, reading.replaces, reading.reason);
        if (!corrected.isEmpty())
            notes << corrected;
        timed.push_back({reading.at,
                         {DayEntry::Kind::Reading, reading.id, !reading.replacedBy.isEmpty(),
                          {standsAt(reading.at), QStringLiteral("bacaan"), details, notes.join(QStringLiteral("; ")),
                           reading.by, bookTimeText(reading.enteredAt, zone)}}});
    }

    for (const BookDelivery &delivery : day.deliveries) {
        const DeliveryRecord &record = delivery.record;
        const DeliveryCheckRecord &check = record.check;
        QString details = QStringLiteral("nota %1").arg(record.noteNumber.isEmpty() ? QStringLiteral("tanpa nomor")
                                                                                    : record.noteNumber.simplified());
        if (!record.supplier.isEmpty())
            details += QStringLiteral(" dari %1").arg(record.supplier.simplified());
        // The six texts go into one arg() call, which fills all places in a single pass: a "%1"
        // typed in a supplier's name was already in the text before it, but one in these values is
        // not taken as a place. The lone "%" before the bracket stays as it is.
        details += QStringLiteral(": diterima %1, nota %2 (%3), selisih %4 (%5 %), %6")
                       .arg(litres(check.received), litres(check.note),
                            check.compared == LitresBasis::Litres15 ? QStringLiteral("15 °C") : QStringLiteral("teramati"),
                            litres(check.difference), numbers.writeFixed(check.differencePercent, 2),
                            withinText(check.within));
        QStringList notes;
        if (record.after.id == day.closingReadingId)
            notes << QStringLiteral("bacaan sesudahnya menutup hari");
        const QString corrected = correctionNote(record.replacedBy, record.replaces, record.reason);
        if (!corrected.isEmpty())
            notes << corrected;
        // Whether a delivery counts as replaced comes from stands(), where readings and sales look
        // at replacedBy.
        timed.push_back({record.at,
                         {DayEntry::Kind::Delivery, record.id, !delivery.stands(),
                          {standsAt(record.at), QStringLiteral("penerimaan"), details, notes.join(QStringLiteral("; ")),
                           record.by, bookTimeText(record.enteredAt, zone)}}});
    }

    for (const SaleRecord &sale : day.sales) {
        // Pump test litres pass the meter without being sold: 1200.0 metered with 20.0 of test
        // gives 1180.0 sold.
        const QString details = QStringLiteral("meter %1, tera pompa %2: terjual %3")
                                    .arg(litres(sale.metered), litres(sale.pumpTest), litres(sale.metered - sale.pumpTest));
        // A sale has no moment of its own, so it sorts by when it was entered and its time cell
        // stays empty. Entered the next morning, it comes after the day's readings.
        timed.push_back({sale.enteredAt,
                         {DayEntry::Kind::Sale, sale.id, !sale.replacedBy.isEmpty(),
                          {QString(), QStringLiteral("penjualan"), details,
                           correctionNote(sale.replacedBy, sale.replaces, sale.reason), sale.by,
                           bookTimeText(sale.enteredAt, zone)}}});
    }

    // Readings, deliveries and sales in the order they stand; a correction after what it replaced.
    std::stable_sort(timed.begin(), timed.end(), [](const Timed &a, const Timed &b) { return a.at < b.at; });
    QList<DayEntry> entries;
    for (const Timed &each : timed)
        entries.append(each.entry);
    // Appended after the sort, so the close is the last row whatever its time. An open day has
    // none.
    if (day.close) {
        const DayCloseRecord &close = *day.close;
        entries.append({DayEntry::Kind::Close, close.id, false,
                        {QString(), QStringLiteral("tutup hari"),
                         QStringLiteral("ditutup dalam %1").arg(close.basis == LitresBasis::Litres15
                                                                    ? book.basis.label()
                                                                    : QStringLiteral("liter teramati")),
                         QString(), close.closedBy, bookTimeText(close.closedAt, zone)}});
    }
    return entries;
}

} // namespace vorla
