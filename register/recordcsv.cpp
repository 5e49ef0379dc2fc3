/*
 * Turns lists of tanks and readings into CSV text as UTF-8 bytes. Each of the two writers takes
 * the separator once from csvSeparator(), appends a header line and then one line per row through
 * appendLine(), which joins cells without looking inside them. A cell is therefore made ready
 * beforehand: typed text goes through csvTextCell(), numbers through LocaleNumbers, and an absent
 * value becomes an empty cell so that the columns stay in step. Header and row lists must keep the
 * same order and length.
 */
#include "recordcsv.h"

#include "localenumbers.h"
#include "officialtable.h"
#include "savefile.h"

namespace vorla {

namespace {

const QLatin1String lineEnd("\r\n");

QString localTime(const QDateTime &time, const QTimeZone &zone)
{
    // An invalid time leaves the cell empty instead of printing the parts of an invalid date.
    if (!time.isValid())
        return QString();
    const QDateTime local = time.toTimeZone(zone);
    const QDate date = local.date();
    const QTime clock = local.time();
    return QString::asprintf("%04d-%02d-%02d %02d:%02d", date.year(), date.month(), date.day(), clock.hour(),
                             clock.minute());
}

QString fixedOrEmpty(const std::optional<double> &value, int decimals, const LocaleNumbers &numbers)
{
    // A missing result gives an empty cell, not 0, which would read as a measured value.
    return value ? numbers.writeFixed(*value, decimals) : QString();
}

QString plainOrEmpty(const std::optional<double> &value, const LocaleNumbers &numbers)
{
    return value ? numbers.write(*value) : QString();
}

void appendLine(QString &out, const QStringList &cells, const QString &separator)
{
    out += cells.join(separator);
    out += lineEnd;
}

} // namespace

QString csvSeparator(const LocaleNumbers &numbers)
{
    // With a decimal comma, 12,5 would split into two cells at a comma, hence the semicolon.
    return numbers.decimalPoint() == QLatin1String(",") ? QStringLiteral(";") : QStringLiteral(",");
}

QString csvTextCell(const QString &text)
{
    QString cell = text;
    if (!cell.isEmpty()) {
        // The apostrophe goes in before the quotes are doubled and added, so it ends up inside the
        // cell: =A1 comes out as "'=A1".
        const QChar first = cell.front();
        if (first == QLatin1Char('=') || first == QLatin1Char('+') || first == QLatin1Char('-')
            || first == QLatin1Char('@') || first == QLatin1Char('\t') || first == QLatin1Char('\r'))
            cell.prepend(QLatin1Char('\''));
    }
    // Inner quotes are doubled before the outer pair is added, or the outer pair would be doubled
    // too: 5" pipa becomes "5"" pipa".
    cell.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + cell + QLatin1Char('"');
}

QString correctionEditionName(std::optional<int> edition)
{
    if (!edition)
        return QString();
    if (*edition == 2004)
        return QStringLiteral("API MPMS 11.1-2004");
    // Whatever is neither absent nor 2004 is named as the 1980 edition, so another edition would
    // need its own case above.
    return QStringLiteral("ASTM D1250-80");
}

QString officialTableMark(const TankListRow &row, QDate today)
{
    const QDate until = row.officialValidUntil;
    if (!row.hasOfficialTable || !until.isValid())
        return QString();
    // The last day itself still counts as valid: with an end on 10 March, the table is expired
    // from 11 March on.
    if (today > until)
        return QStringLiteral("kedaluwarsa");
    if (today.daysTo(until) <= OfficialTable::WarningDays)
        return QStringLiteral("segera kedaluwarsa");
    return QString();
}

QByteArray tankListCsv(const QList<TankListRow> &rows, const LocaleNumbers &numbers, const QDateTime &now)
{
    const QString separator = csvSeparator(numbers);
    QString out;
    appendLine(out,
               {QStringLiteral("Lokasi"), QStringLiteral("Kode"), QStringLiteral("Nama"), QStringLiteral("Produk"),
                QStringLiteral("Kapasitas (L)"), QStringLiteral("Isi aman (%)"), QStringLiteral("Pensiun"),
                QStringLiteral("Bacaan terakhir"), QStringLiteral("Bersih (L)"), QStringLiteral("Bersih 15 °C (L)"),
                QStringLiteral("% penuh"), QStringLiteral("Ruang sampai isi aman (L)"),
                QStringLiteral("Tabel tera berlaku sampai"), QStringLiteral("Peringatan tabel tera")},
               separator);
    // Time and mark use the row's own zone, so at one `now` two sites may be on different dates.
    for (const TankListRow &row : rows) {
        const Tank &tank = row.tank;
        // A tank without a reading keeps its place in the list, with its five reading cells empty.
        const std::optional<ReadingRecord> &last = row.last;
        appendLine(out,
                   {csvTextCell(row.siteCode), csvTextCell(tank.code), csvTextCell(tank.settings.inputs.name),
                    csvTextCell(tank.settings.product), numbers.writeFixed(row.capacity, 1),
                    numbers.write(tank.settings.inputs.safeFill),
                    tank.retired ? QStringLiteral("1") : QStringLiteral("0"),
                    last ? localTime(last->at, row.zone) : QString(),
                    last ? numbers.writeFixed(last->result.net, 1) : QString(),
                    last ? fixedOrEmpty(last->result.net15, 1, numbers) : QString(),
                    last ? numbers.writeFixed(last->result.percentFull, 1) : QString(),
                    last ? numbers.writeFixed(last->result.spaceLeft, 1) : QString(),
                    row.officialValidUntil.isValid() ? row.officialValidUntil.toString(Qt::ISODate) : QString(),
                    officialTableMark(row, now.toTimeZone(row.zone).date())},
                   separator);
    }
    return out.toUtf8();
}

QByteArray readingsCsv(const QList<ReadingRecord> &readings, const QTimeZone &zone, const LocaleNumbers &numbers,
                       bool withReplacedBy)
{
    const QString separator = csvSeparator(numbers);
    QString out;
    // A guess at 200 characters a line, header included; it spares regrowing the string and limits
    // nothing.
    out.reserve((readings.size() + 1) * 200);
    QStringList header = {QStringLiteral("ID"),
                          QStringLiteral("Waktu"),
                          QStringLiteral("Tangki"),
                          QStringLiteral("Jenis"),
                          QStringLiteral("Bacaan (cm)"),
                          QStringLiteral("Tinggi (cm)"),
                          QStringLiteral("Kotor (L)"),
                          QStringLiteral("Air (L)"),
                          QStringLiteral("Bersih (L)"),
                          QStringLiteral("Suhu (°C)"),
                          QStringLiteral("Densitas 15 °C (kg/m³)"),
                          QStringLiteral("VCF"),
                          QStringLiteral("Bersih 15 °C (L)"),
                          QStringLiteral("Massa di udara (kg)"),
                          QStringLiteral("Edisi koreksi"),
                          QStringLiteral("Oleh"),
                          QStringLiteral("Alasan koreksi")};
    // The same flag adds the last cell of each row below, so header and rows keep an equal number
    // of columns.
    if (withReplacedBy)
        header.append(QStringLiteral("Diganti oleh"));
    appendLine(out, header, separator);
    for (const ReadingRecord &reading : readings) {
        const RecordedResults &result = reading.result;
        // The VCF as its edition rounds it: 4 decimals for 1980, 5 for 2004.
        const int vcfDecimals = result.edition == 2004 ? 5 : 4;
        // The id and the kind go in unquoted, since neither is free text: the register makes the
        // id and accepts just three kinds. The edition is named only beside a VCF, so a row
        // without a correction leaves both cells empty.
        QStringList cells = {reading.id,
                             localTime(reading.at, zone),
                             csvTextCell(reading.tankCode),
                             reading.input.kind,
                             numbers.write(reading.input.reading),
                             numbers.write(result.height),
                             numbers.writeFixed(result.gross, 1),
                             numbers.writeFixed(result.water, 1),
                             numbers.writeFixed(result.net, 1),
                             plainOrEmpty(reading.input.temperature, numbers),
                             fixedOrEmpty(result.density15, 1, numbers),
                             fixedOrEmpty(result.vcf, vcfDecimals, numbers),
                             fixedOrEmpty(result.net15, 1, numbers),
                             fixedOrEmpty(result.massAir, 1, numbers),
                             correctionEditionName(result.vcf ? result.edition : std::nullopt),
                             csvTextCell(reading.by),
                             reading.reason.isEmpty() ? QString() : csvTextCell(reading.reason)};
        if (withReplacedBy)
            cells.append(reading.replacedBy);
        appendLine(out, cells, separator);
    }
    return out.toUtf8();
}

QString saveRecordsCsv(const QString &path, const QByteArray &csv)
{
    return saveFile(path, csv);
}

} // namespace vorla
