/*
 * Turns a month's book and a single delivery into CSV bytes. Both functions ask csvSeparator() for
 * the separator that suits the number format, write a header line, then join cells made in the
 * same order. The number format and the separator must come from the same LocaleNumbers: with a
 * decimal comma, 12,5 would otherwise split into two cells.
 */
#include "bookcsv.h"

#include "localenumbers.h"
#include "notecheck.h"
#include "recordcsv.h"

namespace vorla {

namespace {

const QLatin1String lineEnd("\r\n");

// Keeps a missing figure apart from a zero: no value gives an empty cell, 0 is written as a
// number.
QString fixed(const std::optional<double> &value, int decimals, const LocaleNumbers &numbers)
{
    return value ? numbers.writeFixed(*value, decimals) : QString();
}

void appendLine(QString &out, const QStringList &cells, const QString &separator)
{
    out += cells.join(separator);
    out += lineEnd;
}

} // namespace

QByteArray monthBookCsv(const MonthBook &book, const LocaleNumbers &numbers)
{
    const QString separator = csvSeparator(numbers);
    QString out;
    appendLine(out,
               {QStringLiteral("Tanggal"), QStringLiteral("Stok awal (L)"), QStringLiteral("Penerimaan (L)"),
                QStringLiteral("Penjualan (L)"), QStringLiteral("Tera pompa (L)"), QStringLiteral("Stok buku (L)"),
                QStringLiteral("Stok akhir (L)"), QStringLiteral("Selisih (L)"),
                QStringLiteral("Selisih kumulatif (L)"), QStringLiteral("Selisih kumulatif (% penjualan)"),
                QStringLiteral("Air (L)"), QStringLiteral("Basis")},
               separator);
    // The basis belongs to the whole book, so its cell is made once and repeated in the rows.
    const QString basis = csvTextCell(book.basis.label());
    for (const MonthBookDay &day : book.days) {
        const BookDay &row = day.row;
        // Twelve cells in the order of the twelve headings above; a change to one list needs the
        // same change in the other. Figures that a day may lack go through fixed(), the rest are
        // plain numbers.
        appendLine(out,
                   {row.date.toString(Qt::ISODate), fixed(row.opening, 1, numbers),
                    numbers.writeFixed(row.deliveries, 1), numbers.writeFixed(row.sales, 1),
                    numbers.writeFixed(row.pumpTest, 1), fixed(row.book, 1, numbers), fixed(row.closing, 1, numbers),
                    fixed(row.variance, 1, numbers), fixed(row.cumulativeVariance, 1, numbers),
                    fixed(row.cumulativePercent, 2, numbers), fixed(row.water, 1, numbers), basis},
                   separator);
    }
    return out.toUtf8();
}

QByteArray deliveryCsv(const DeliveryRecord &delivery, const QString &tankCode, const QTimeZone &zone,
                       const LocaleNumbers &numbers)
{
    const QString separator = csvSeparator(numbers);
    const DeliveryCheckRecord &check = delivery.check;
    const bool at15C = check.compared == LitresBasis::Litres15;
    // The litres at 15 °C when the check compared those and the reading has them, else the
    // observed net litres. For a reading of 8000 L net and 7960 L at 15 °C, a check at 15 °C shows
    // 7960.
    const auto litres = [&](const ReadingRecord &reading) {
        return at15C && reading.result.net15 ? *reading.result.net15 : reading.result.net;
    };
    QString out;
    appendLine(out,
               {QStringLiteral("ID"), QStringLiteral("Waktu"), QStringLiteral("Tangki"), QStringLiteral("Sebelum (L)"),
                QStringLiteral("Sesudah (L)"), QStringLiteral("Terjual selama pembongkaran (L)"),
                QStringLiteral("Diterima (L)"), QStringLiteral("Nota (L)"), QStringLiteral("Selisih (L)"),
                QStringLiteral("Selisih (%)"), QStringLiteral("Dalam toleransi")},
               separator);
    // Eleven cells, matching the headings above. The time is moved to the given zone first, which
    // can change the date: 18:30 UTC on 31 March is 01:30 on 1 April at UTC+7.
    appendLine(out,
               {delivery.id, delivery.at.toTimeZone(zone).toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                csvTextCell(tankCode), numbers.writeFixed(litres(delivery.before), 1),
                numbers.writeFixed(litres(delivery.after), 1), numbers.writeFixed(soldDuringCompared(delivery), 1),
                numbers.writeFixed(check.received, 1), numbers.writeFixed(check.note, 1),
                numbers.writeFixed(check.difference, 1), numbers.writeFixed(check.differencePercent, 2),
                check.within ? QStringLiteral("1") : QStringLiteral("0")},
               separator);
    return out.toUtf8();
}

} // namespace vorla
