#include "bookpages.h"

#include "bookreport.h"
#include "monthbook.h"
#include "printfont.h"
#include "varianceplot.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vorla {

namespace {

constexpr qreal HeadingPoints = 15;
constexpr qreal SectionPoints = 11;
constexpr qreal TextPoints = 9;
constexpr qreal RowPoints = 8.5;
constexpr qreal HeadPoints = 8;
constexpr qreal SmallPoints = 8;
constexpr qreal PlotMillimetres = 62;
// Fewer rows than these under a table's heads at a page's foot go to the next page.
constexpr int FewestRowsUnderHeads = 3;
// A darker rule after every week's rows.
constexpr int RowsPerGroup = 7;

// The book's words are Indonesian whatever the numbers' locale.
const QLocale Indonesian(QLocale::Indonesian, QLocale::Indonesia);

QString monthText(int year, int month)
{
    return Indonesian.standaloneMonthName(month) + QLatin1Char(' ') + QString::number(year);
}

QString dayText(QDate date)
{
    return QString::number(date.day()) + QLatin1Char(' ') + Indonesian.monthName(date.month()) + QLatin1Char(' ')
        + QString::number(date.year());
}

QString timeText(const QDateTime &time, const QTimeZone &zone)
{
    return time.toTimeZone(zone).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

} // namespace

BookPages::BookPages(const BookPrintout &printout, QPaintDevice &device)
    : m_printout(printout),
      m_book(*printout.book),
      m_device(device),
      m_numbers(printout.locale),
      m_bodyFont(printFont(TextPoints)),
      m_smallFont(printFont(SmallPoints)),
      m_width(device.width()),
      m_height(device.height()),
      m_pointY(device.logicalDpiY() / 72.0)
{
    const QFontMetricsF small(m_smallFont, &device);
    m_smallLineSpacing = small.lineSpacing();
    m_footerTop = m_height - 2 * m_smallLineSpacing;
    m_bottom = m_footerTop - m_smallLineSpacing;
    layOut();
}

QString BookPages::title() const
{
    return QStringLiteral("Buku Stok %1 %2").arg(m_book.tank.code, monthText(m_book.year, m_book.month));
}

qreal BookPages::textHeight(const QString &text, const QFont &font) const
{
    return QFontMetricsF(font, &m_device)
        .boundingRect(QRectF(0, 0, m_width, 1e9), Qt::TextWordWrap, text)
        .height();
}

void BookPages::newPage()
{
    ++m_page;
    m_y = 0;
}

void BookPages::addText(const QString &text, const QFont &font, qreal spaceAfterPoints, qreal keepBelow)
{
    const qreal height = textHeight(text, font);
    if (m_y > 0 && m_y + height + keepBelow > m_bottom)
        newPage();
    Part part;
    part.kind = Part::Kind::Text;
    part.page = m_page;
    part.top = m_y;
    part.height = height;
    part.text = text;
    part.font = font;
    m_parts.push_back(part);
    m_y += height + spaceAfterPoints * m_pointY;
}

void BookPages::addHeading(const QString &text, qreal keepBelow)
{
    m_y += 4 * m_pointY;
    addText(text, printFont(SectionPoints, true), 2, keepBelow);
}

qreal BookPages::tableStart(const TableGrid &grid) const
{
    return grid.headHeight() + std::min(FewestRowsUnderHeads, grid.rowCount()) * grid.rowPitch();
}

void BookPages::addTable(TableGrid grid, qreal spaceAfterPoints)
{
    // The table spans the page: what is left of the width widens its columns.
    if (grid.columnCount() > 0)
        grid.widen(std::max(0.0, (m_width - grid.naturalWidth()) / grid.columnCount()));
    m_tables.push_back(grid);
    const int table = int(m_tables.size()) - 1;
    int next = 0;
    while (next < grid.rowCount()) {
        const int left = grid.rowCount() - next;
        int fit = int(std::floor((m_bottom - m_y - grid.headHeight()) / grid.rowPitch() + 1e-9));
        if (fit < std::min(FewestRowsUnderHeads, left) && m_y > 0) {
            newPage();
            fit = int(std::floor((m_bottom - grid.headHeight()) / grid.rowPitch() + 1e-9));
        }
        const int count = std::clamp(fit, 1, left);
        Part part;
        part.kind = Part::Kind::Rows;
        part.page = m_page;
        part.top = m_y;
        part.height = grid.headHeight() + count * grid.rowPitch();
        part.table = table;
        part.first = next;
        part.count = count;
        m_parts.push_back(part);
        next += count;
        m_y += part.height;
        if (next < grid.rowCount())
            newPage();
    }
    m_y += spaceAfterPoints * m_pointY;
}

void BookPages::addPlot(qreal height)
{
    if (m_y > 0 && m_y + height > m_bottom)
        newPage();
    Part part;
    part.kind = Part::Kind::Plot;
    part.page = m_page;
    part.top = m_y;
    part.height = height;
    m_parts.push_back(part);
    m_y += height;
}

QStringList BookPages::headLines() const
{
    const Tank &tank = m_book.tank;
    QStringList lines;
    QString name = tank.settings.inputs.name.simplified();
    QString what = QStringLiteral("Tangki %1").arg(tank.code);
    if (!name.isEmpty())
        what += QStringLiteral(" \u2014 ") + name;
    if (!tank.settings.product.isEmpty())
        what += QStringLiteral(" (%1)").arg(tank.settings.product);
    what += QStringLiteral(", lokasi %1").arg(m_book.site.code);
    if (tank.retired)
        what += QStringLiteral(", dipensiunkan");
    lines << what;
    lines << QStringLiteral("Bulan: %1").arg(monthText(m_book.year, m_book.month));
    QString basis = QStringLiteral("Basis: %1").arg(m_book.basis.label());
    if (m_book.basisKept)
        basis += QStringLiteral(", tetap karena ada hari bulan ini yang sudah ditutup");
    lines << basis;
    if (m_book.isEmpty())
        return lines;
    const std::optional<double> &opening = m_book.book.days.first().opening;
    if (opening && m_book.openingReading)
        lines << QStringLiteral("Stok awal: %1 L, dari bacaan %2 dan penjualan sesudahnya.")
                     .arg(m_numbers.writeFixed(*opening, 1), timeText(m_book.openingReading->at, m_book.site.zone()));
    else if (opening)
        lines << QStringLiteral("Stok awal: %1 L.").arg(m_numbers.writeFixed(*opening, 1));
    else if (m_book.openingLacks)
        lines << QStringLiteral("Tanpa stok awal: bacaan sebelum bulan ini %1; buku mulai dari bacaan pertama bulan ini.")
                     .arg(basisLackText(*m_book.openingLacks));
    else
        lines << QStringLiteral("Tanpa stok awal: belum ada bacaan sebelum bulan ini; buku mulai dari bacaan pertama.");
    return lines;
}

TableGrid BookPages::daysTable() const
{
    std::vector<GridColumn> columns = {
        {QStringLiteral("Tgl"), Qt::AlignRight, {}},
        {QStringLiteral("Stok awal (L)"), Qt::AlignRight, {}},
        {QStringLiteral("Penerimaan (L)"), Qt::AlignRight, {}},
        {QStringLiteral("Penjualan (L)"), Qt::AlignRight, {}},
        {QStringLiteral("Tera pompa (L)"), Qt::AlignRight, {}},
        {QStringLiteral("Stok buku (L)"), Qt::AlignRight, {}},
        {QStringLiteral("Stok akhir (L)"), Qt::AlignRight, {}},
        {QStringLiteral("Selisih (L)"), Qt::AlignRight, {}},
        {QStringLiteral("Kumulatif (L)"), Qt::AlignRight, {}},
        {QStringLiteral("Kumulatif (% jual)"), Qt::AlignRight, {}},
        {QStringLiteral("Air (L)"), Qt::AlignRight, {}},
        {QStringLiteral("Ditutup"), Qt::AlignHCenter, {}},
        {QStringLiteral("Catatan"), Qt::AlignLeft, {}},
    };
    const auto fixed = [this](const std::optional<double> &value, int decimals) {
        return value ? m_numbers.writeFixed(*value, decimals) : QString();
    };
    for (const MonthBookDay &day : m_book.days) {
        const BookDay &row = day.row;
        QStringList notes;
        if (!day.deliveries.isEmpty())
            notes << QStringLiteral("penerimaan");
        const bool corrected = std::any_of(m_book.corrections.begin(), m_book.corrections.end(),
                                           [&](const BookCorrection &c) { return c.day == row.date; });
        if (corrected)
            notes << QStringLiteral("koreksi");
        if (day.closingLacks)
            notes << QStringLiteral("bacaan %1").arg(basisLackText(*day.closingLacks));
        else if (!row.closing && row.date <= m_book.today)
            notes << QStringLiteral("tanpa bacaan");
        const QStringList cells = {QString::number(row.date.day()), fixed(row.opening, 1),
                                   m_numbers.writeFixed(row.deliveries, 1), m_numbers.writeFixed(row.sales, 1),
                                   m_numbers.writeFixed(row.pumpTest, 1), fixed(row.book, 1), fixed(row.closing, 1),
                                   fixed(row.variance, 1), fixed(row.cumulativeVariance, 1),
                                   fixed(row.cumulativePercent, 2), fixed(row.water, 1),
                                   day.isClosed() ? QStringLiteral("ya") : QString(), notes.join(QStringLiteral(", "))};
        for (size_t c = 0; c < columns.size(); ++c)
            columns[c].cells.push_back(cells[int(c)]);
    }
    TableGrid grid(std::move(columns), tableRowFont(RowPoints), printFont(HeadPoints, true), m_device,
                   m_printout.locale);
    grid.setRowsPerGroup(RowsPerGroup);
    return grid;
}

TableGrid BookPages::deliveriesTable() const
{
    std::vector<GridColumn> columns = {
        {QStringLiteral("Waktu"), Qt::AlignLeft, {}},
        {QStringLiteral("No. nota"), Qt::AlignLeft, {}},
        {QStringLiteral("Pemasok"), Qt::AlignLeft, {}},
        {QStringLiteral("Dibandingkan"), Qt::AlignLeft, {}},
        {QStringLiteral("Sebelum (L)"), Qt::AlignRight, {}},
        {QStringLiteral("Sesudah (L)"), Qt::AlignRight, {}},
        {QStringLiteral("Terjual selama (L)"), Qt::AlignRight, {}},
        {QStringLiteral("Diterima (L)"), Qt::AlignRight, {}},
        {QStringLiteral("Nota (L)"), Qt::AlignRight, {}},
        {QStringLiteral("Selisih (L)"), Qt::AlignRight, {}},
        {QStringLiteral("Selisih (%)"), Qt::AlignRight, {}},
        {QStringLiteral("Hasil"), Qt::AlignLeft, {}},
        {QStringLiteral("Dibukukan (L)"), Qt::AlignRight, {}},
    };
    for (const BookDelivery *delivery : m_book.standingDeliveries()) {
        const DeliveryRecord &record = delivery->record;
        const DeliveryCheckRecord &check = record.check;
        const bool at15C = check.compared == LitresBasis::Litres15;
        const auto litres = [&](const ReadingRecord &reading) {
            return m_numbers.writeFixed(at15C && reading.result.net15 ? *reading.result.net15 : reading.result.net, 1);
        };
        const QStringList cells = {
            timeText(record.at, m_book.site.zone()),
            record.noteNumber.simplified(),
            record.supplier.simplified(),
            at15C ? QStringLiteral("15 °C") : QStringLiteral("teramati"),
            litres(record.before),
            litres(record.after),
            m_numbers.writeFixed(soldDuringCompared(record), 1),
            m_numbers.writeFixed(check.received, 1),
            m_numbers.writeFixed(check.note, 1),
            m_numbers.writeFixed(check.difference, 1),
            m_numbers.writeFixed(check.differencePercent, 2),
            withinText(check.within),
            m_numbers.writeFixed(delivery->booked, 1),
        };
        for (size_t c = 0; c < columns.size(); ++c)
            columns[c].cells.push_back(cells[int(c)]);
    }
    return TableGrid(std::move(columns), tableRowFont(RowPoints), printFont(HeadPoints, true), m_device,
                     m_printout.locale);
}

QStringList BookPages::summaryLines() const
{
    const BookSummary &summary = m_book.book.summary;
    QStringList lines;
    const auto litres = [this](double value) { return m_numbers.writeFixed(value, 1) + QStringLiteral(" L"); };
    lines << QStringLiteral("Jumlah bulan ini: penerimaan %1, penjualan %2, tera pompa %3.")
                 .arg(litres(summary.deliveries), litres(summary.sales), litres(summary.pumpTest));
    const int closed = int(std::count_if(m_book.days.begin(), m_book.days.end(),
                                         [](const MonthBookDay &day) { return day.isClosed(); }));
    lines << QStringLiteral("Hari yang ditutup: %1 dari %2 hari bulan ini.").arg(closed).arg(m_book.lastDay().day());
    const QString limitName = m_book.limit.presetName().isEmpty()
        ? QStringLiteral("%1 % dari penjualan + %2 L").arg(m_numbers.write(m_book.limit.percent),
                                                         m_numbers.write(m_book.limit.litres))
        : m_book.limit.presetName();
    if (summary.cumulativeVariance && m_book.limitVerdict) {
        QString cumulative = QStringLiteral("Selisih kumulatif sampai %1: %2")
                                 .arg(dayText(summary.lastClosed), litres(*summary.cumulativeVariance));
        if (summary.cumulativePercent)
            cumulative += QStringLiteral(" (%1 % dari penjualan %2)")
                              .arg(m_numbers.writeFixed(*summary.cumulativePercent, 2), litres(summary.coveredSales));
        lines << cumulative + QLatin1Char('.');
        lines << QStringLiteral("Batas bulanan (%1): \u00b1%2. Selisih kumulatif %3.")
                     .arg(limitName, litres(m_book.limitVerdict->allowance), withinText(m_book.limitVerdict->within));
    } else {
        lines << QStringLiteral("Batas bulanan (%1): belum ada selisih yang dapat dinilai.").arg(limitName);
    }
    return lines;
}

QStringList BookPages::leakRateLines() const
{
    const LeakRateEstimate &estimate = m_book.leakRate;
    QStringList lines;
    const auto rate = [this](double value) { return m_numbers.writeFixed(value, 1) + QStringLiteral(" L/hari"); };
    if (!estimate.fit) {
        lines << QStringLiteral("Hasil: %1. %2")
                     .arg(leakVerdictText(estimate.verdict), cannotEstimateText(estimate.cannotEstimate, estimate.days));
        return lines;
    }
    const LeakFit &fit = *estimate.fit;
    lines << QStringLiteral("Hasil: %1 \u2014 kebocoran terkecil yang dapat ditemukan (MDL) %2; batas uji %3.")
                 .arg(leakVerdictText(estimate.verdict), rate(fit.minimumDetectable),
                      rate(DetectableLeakRate));
    lines << QStringLiteral("Laju %1 (galat baku %2, ambang %3), dari %4 hari yang ditutup, %5 sampai %6.")
                 .arg(rate(fit.rate), rate(fit.rateError), rate(fit.threshold))
                 .arg(estimate.days)
                 .arg(dayText(estimate.first), dayText(estimate.last));
    for (const InconclusiveReason &reason : estimate.reasons)
        lines << QStringLiteral("Mengapa tidak dapat disimpulkan: %1").arg(inconclusiveReasonText(reason, m_numbers));
    if (estimate.gainWarning)
        lines << gainWarningText();
    return lines;
}

QStringList BookPages::correctionLines() const
{
    QStringList lines;
    const auto litres = [this](double value) { return m_numbers.writeFixed(value, 1) + QStringLiteral(" L"); };
    for (const BookCorrection &correction : m_book.corrections) {
        QString what;
        switch (correction.kind) {
        case BookCorrection::Kind::Reading:
            what = QStringLiteral("bacaan: bersih %1 menjadi %2").arg(litres(correction.was), litres(correction.now));
            break;
        case BookCorrection::Kind::Sale:
            what = QStringLiteral("penjualan: %1 (tera pompa %2) menjadi %3 (tera pompa %4)")
                       .arg(litres(correction.was), litres(correction.pumpTestWas.value_or(0)),
                            litres(correction.now), litres(correction.pumpTestNow.value_or(0)));
            break;
        case BookCorrection::Kind::Delivery:
            what = QStringLiteral("penerimaan: diterima %1 menjadi %2").arg(litres(correction.was), litres(correction.now));
            break;
        }
        lines << QStringLiteral("%1, %2. Alasan: \u201c%3\u201d. Oleh %4, dicatat %5 (koreksi %6, mengganti %7).")
                     .arg(dayText(correction.day), what, correction.reason.simplified(), correction.by.simplified(),
                          timeText(correction.enteredAt, m_book.site.zone()), correction.id, correction.replaces);
    }
    return lines;
}

void BookPages::layOut()
{
    addText(QStringLiteral("Buku Stok Harian"), printFont(HeadingPoints, true), 3);
    const QStringList head = headLines();
    for (const QString &line : head)
        addText(line, m_bodyFont);
    m_y += 6 * m_pointY;
    if (m_book.isEmpty()) {
        addText(StockBook::emptyText(), printFont(SectionPoints, true));
        m_pageCount = m_page + 1;
        return;
    }
    addTable(daysTable(), 4);

    const QFont text = m_bodyFont;
    const qreal line = QFontMetricsF(text, &m_device).lineSpacing();
    if (!m_book.standingDeliveries().isEmpty()) {
        TableGrid deliveries = deliveriesTable();
        addHeading(QStringLiteral("Penerimaan dan pemeriksaannya terhadap surat jalan"), tableStart(deliveries));
        addTable(deliveries, 2);
        const QList<const BookDelivery *> standing = m_book.standingDeliveries();
        const auto bookedFrom = [&](BookDelivery::Booked from) {
            return std::any_of(standing.begin(), standing.end(),
                               [from](const BookDelivery *delivery) { return delivery->bookedFrom == from; });
        };
        if (bookedFrom(BookDelivery::Booked::NoteCorrected))
            addText(m_book.basis.kind == BookBasis::Kind::At15C
                        ? QStringLiteral("Nota tanpa liter pada 15 °C dibukukan dengan liter teramatinya, dikoreksi "
                                         "dengan suhu dan densitas sesudah pembongkaran.")
                        : QStringLiteral("Nota tanpa liter teramati dibukukan dengan liter pada 15 °C-nya, dikembalikan "
                                         "dengan suhu dan densitas sesudah pembongkaran."),
                    printFont(TextPoints - 0.5));
        if (bookedFrom(BookDelivery::Booked::Received))
            addText(QStringLiteral("Nota yang literannya tidak dapat dibandingkan dibukukan dengan liter yang diterima "
                                   "menurut bacaan."),
                    printFont(TextPoints - 0.5));
        QStringList seen;
        for (const BookDelivery *delivery : m_book.standingDeliveries()) {
            const std::optional<NoteCheck> &note = delivery->wholeNote;
            if (!note || seen.contains(note->noteNumber))
                continue;
            seen << note->noteNumber;
            QStringList tanks;
            for (const NotePart &part : note->parts)
                tanks << part.tankCode;
            const DeliveryCheck &check = note->check;
            addText(QStringLiteral("Nota %1 dibagi ke tangki %2: seluruhnya diterima %3 L, nota %4 L, selisih %5 L "
                                   "(%6 %), %7 toleransi %8 % (%9 L).")
                        .arg(note->noteNumber, tanks.join(QStringLiteral(", ")), m_numbers.writeFixed(check.received, 1),
                             m_numbers.writeFixed(check.note, 1), m_numbers.writeFixed(check.difference, 1),
                             m_numbers.writeFixed(check.differencePercent, 2), withinText(check.within),
                             m_numbers.write(check.tolerancePercent), m_numbers.writeFixed(check.toleranceLitres, 1)),
                    text);
        }
    }

    const QStringList summary = summaryLines();
    addHeading(QStringLiteral("Ringkasan dan batas bulanan"), 2 * line);
    for (const QString &each : summary)
        addText(each, text);

    const QStringList leak = leakRateLines();
    addHeading(QStringLiteral("Perkiraan laju kebocoran"), 2 * line);
    addText(leakRateLabel(), printFont(TextPoints - 0.5));
    for (const QString &each : leak)
        addText(each, text);

    const qreal plotHeight = PlotMillimetres / 25.4 * m_device.logicalDpiY();
    addHeading(QStringLiteral("Selisih harian dan kumulatif terhadap batas bulanan"), plotHeight);
    addPlot(plotHeight);

    const QStringList corrections = correctionLines();
    addHeading(QStringLiteral("Koreksi bulan ini"), line);
    if (corrections.isEmpty())
        addText(QStringLiteral("Tidak ada koreksi."), text);
    for (const QString &each : corrections)
        addText(each, text, 1);
    m_pageCount = m_page + 1;
}

void BookPages::paint(QPainter &painter, QPagedPaintDevice &device) const
{
    VariancePlotStyle style;
    style.font = printFont(SmallPoints);
    for (int page = 0; page < m_pageCount; ++page) {
        if (page > 0)
            device.newPage();
        for (const Part &part : m_parts) {
            if (part.page != page)
                continue;
            switch (part.kind) {
            case Part::Kind::Text:
                painter.setPen(Qt::black);
                painter.setFont(part.font);
                painter.drawText(QRectF(0, part.top, m_width, part.height), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                                 part.text);
                break;
            case Part::Kind::Rows:
                m_tables[static_cast<size_t>(part.table)].paint(painter, 0, part.top, part.first, part.count);
                break;
            case Part::Kind::Plot:
                paintVariancePlot(painter, QRectF(0, part.top, m_width, part.height), m_book, m_printout.locale, style);
                break;
            }
        }
        paintFooter(painter, page);
    }
}

void BookPages::paintFooter(QPainter &painter, int page) const
{
    painter.setPen(Qt::black);
    painter.setFont(m_smallFont);
    const QRectF first(0, m_footerTop, m_width, m_smallLineSpacing);
    const QRectF second = first.translated(0, m_smallLineSpacing);
    painter.drawText(first, Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("%1 \u00b7 %2").arg(title(), m_book.basis.label()));
    painter.drawText(first, Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("Halaman %1 dari %2").arg(page + 1).arg(m_pageCount));
    painter.drawText(second, Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Dicetak %1").arg(m_printout.locale.toString(m_printout.printedAt, QStringLiteral("yyyy-MM-dd HH:mm"))));
}

} // namespace vorla
