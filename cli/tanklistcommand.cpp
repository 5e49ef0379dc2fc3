/*
 * Prints the tanks of a register as an aligned text table, or writes them to a CSV file when --csv
 * names one. The verb hands its arguments to interpretList, which wraps the work in a register
 * task that asks for reading only. That task fetches the rows once and ends in one of three ways:
 * the CSV, a hint that the register is empty, or printTable.
 */
#include "tanklistcommand.h"

#include "command.h"
#include "localenumbers.h"
#include "optionvalues.h"
#include "recordcsv.h"
#include "register.h"
#include "registertask.h"

#include <QDir>

#include <algorithm>

namespace vorla::cli {

namespace {

struct Column
{
    QString head;
    // True pads the cell on its left, false on its right.
    bool number;
};

// The note of a row: retired, and its official table's mark with the day it ends.
QString noteOf(const TankListRow &row, QDate today)
{
    // Either part may be missing: a tank with both reads "pensiun; tabel tera ...", one with
    // neither gets an empty cell.
    QStringList notes;
    if (row.tank.retired)
        notes << QStringLiteral("pensiun");
    const QString mark = officialTableMark(row, today);
    if (!mark.isEmpty())
        notes << QStringLiteral("tabel tera %1 (%2)").arg(mark, row.officialValidUntil.toString(Qt::ISODate));
    return notes.join(QStringLiteral("; "));
}

void printTable(const QList<TankListRow> &rows)
{
    const LocaleNumbers numbers{QLocale()};
    const QList<Column> columns = {
        {QStringLiteral("Lokasi"), false},          {QStringLiteral("Kode"), false},
        {QStringLiteral("Nama"), false},            {QStringLiteral("Produk"), false},
        {QStringLiteral("Kapasitas (L)"), true},    {QStringLiteral("Isi aman (%)"), true},
        {QStringLiteral("Bacaan terakhir"), false}, {QStringLiteral("Bersih (L)"), true},
        {QStringLiteral("Bersih 15 °C (L)"), true}, {QStringLiteral("% penuh"), true},
        {QStringLiteral("Catatan"), false},
    };
    QList<QStringList> cells;
    // One instant serves the whole table; each row turns it into the date in its own site's zone,
    // so expiry is judged by the local day.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const TankListRow &row : rows) {
        const Tank &tank = row.tank;
        const std::optional<ReadingRecord> &last = row.last;
        // The cells follow the order of columns, since the loops below match them by index.
        // Without a last reading its four cells stay empty; a reading without net15 leaves that
        // one blank.
        cells.append({row.siteCode, tank.code, tank.settings.inputs.name, tank.settings.product,
                      numbers.writeFixed(row.capacity, 1), numbers.write(tank.settings.inputs.safeFill),
                      last ? siteTimeText(last->at, row.zone) : QString(),
                      last ? numbers.writeFixed(last->result.net, 1) : QString(),
                      last && last->result.net15 ? numbers.writeFixed(*last->result.net15, 1) : QString(),
                      last ? numbers.writeFixed(last->result.percentFull, 1) : QString(),
                      noteOf(row, now.toTimeZone(row.zone).date())});
        // Done before the widths are measured, so that they count the text as printed.
        for (QString &cell : cells.last())
            cell = terminalText(cell);
    }
    // The longest cell or the heading sets the width: under "Kode" (4), codes T1 and T100A give 5,
    // so T1 is padded with three blanks.
    QList<qsizetype> widths;
    for (qsizetype c = 0; c < columns.size(); ++c) {
        qsizetype width = columns[c].head.size();
        for (const QStringList &line : std::as_const(cells))
            width = std::max(width, line[c].size());
        widths.append(width);
    }
    const auto lineOf = [&](const QStringList &line) {
        QStringList padded;
        for (qsizetype c = 0; c < columns.size(); ++c)
            padded << (columns[c].number ? line[c].rightJustified(widths[c]) : line[c].leftJustified(widths[c]));
        // Trimming drops the blanks that padding leaves after a short or empty note.
        return padded.join(QStringLiteral("  ")).trimmed();
    };
    QStringList heads;
    for (const Column &column : columns)
        heads << column.head;
    printLine(lineOf(heads));
    for (const QStringList &line : std::as_const(cells))
        printLine(lineOf(line));
}

Command interpretList(const Given &given)
{
    const QString path = optionPath(given, QStringLiteral("csv"));
    return Command::run(registerTask(given, RegisterUse::Read, [path](Register &reg) {
        const QList<TankListRow> rows = reg.tankList();
        // Tested before the empty list, so --csv is honoured even for a register without tanks.
        if (!path.isEmpty())
            return reportFileWritten(path, saveRecordsCsv(path, tankListCsv(rows, LocaleNumbers(QLocale()))));
        if (rows.isEmpty()) {
            printLine(QStringLiteral("Register %1 belum memuat tangki; tambahkan dengan vorla tank add.")
                          .arg(QDir::toNativeSeparators(reg.path())));
            return 0;
        }
        printTable(rows);
        return 0;
    }));
}

} // namespace

Verb tankListVerb()
{
    Verb verb;
    verb.words = {QStringLiteral("tank"), QStringLiteral("list")};
    verb.usage = QStringLiteral("tank list [--csv FILE]");
    verb.summary = QStringLiteral("Daftar tangki setiap lokasi dengan bacaan terakhirnya; tangki pensiun dan tabel tera "
                                  "yang kedaluwarsa atau segera kedaluwarsa ditandai.");
    verb.options = {{QStringLiteral("csv"), QStringLiteral("FILE"), QStringLiteral("Tulis daftar sebagai CSV ke FILE.")}};
    // takesSite stays false, as the list spans the sites.
    verb.takesDatabase = true;
    verb.interpret = interpretList;
    return verb;
}

} // namespace vorla::cli
