/*
 * Lays one month's stock book out as positioned parts, then paints them page by page. The
 * constructor measures against the target device and runs layOut(), which moves a cursor, m_page
 * and m_y, downward and records a part for each paragraph, run of table rows and plot. Since the
 * layout is complete before painting begins, the footer can state the total number of pages.
 * paint() only reads those parts, so it needs the device they were measured on. The printout and
 * its book are held by reference and must outlive the object.
 */
#include "bookpages.h"

#include "bookreport.h"
#include "bookwords.h"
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

// The printed table's columns, with the window's heads and cells.
std::vector<GridColumn> gridColumns(const QList<BookColumn> &columns)
{
    // The cells start empty; addCells() then fills them one row at a time, which keeps the columns
    // equally long.
    std::vector<GridColumn> grid;
    for (const BookColumn &column : columns)
        grid.push_back({column.title, column.alignment, {}});
    return grid;
}

// Appends one row across all columns. `cells` needs at least one text for each column, in the same
// order, because the loop runs over the columns and indexes the list without checking its length.
void addCells(std::vector<GridColumn> &columns, const QStringList &cells)
{
    for (size_t c = 0; c < columns.size(); ++c)
        columns[c].cells.push_back(cells[int(c)]);
}

} // namespace

// `printout.book` must not be null, as it is dereferenced at once. m_pointY turns points into
// device pixels: at 300 dpi it is 300 / 72, about 4.17.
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
    // The footer takes the last two small lines of the page, and one more stays blank above it, so
    // the parts end three small lines above the foot. These limits must be set before layOut(),
    // which breaks pages by them.
    m_footerTop = m_height - 2 * m_smallLineSpacing;
    m_bottom = m_footerTop - m_smallLineSpacing;
    layOut();
}

QString BookPages::title() const
{
    return QStringLiteral("Buku Stok %1 %2").arg(m_book.tank.code, bookMonthText(m_book.year, m_book.month));
}

qreal BookPages::textHeight(const QString &text, const QFont &font) const
{
    // The rectangle is practically endless in height, so only the page's width wraps the text.
    // Width and wrapping must match those in paint(), or the text would not fill the height
    // reserved for it.
    return QFontMetricsF(font, &m_device)
        .boundingRect(QRectF(0, 0, m_width, 1e9), Qt::TextWordWrap, text)
        .height();
}

// Moves only the layout's cursor; the device's own page is turned later, in paint().
void BookPages::newPage()
{
    ++m_page;
    m_y = 0;
}

void BookPages::addText(const QString &text, const QFont &font, qreal spaceAfterPoints, qreal keepBelow)
{
    const qreal height = textHeight(text, font);
    // The space after the paragraph is left out of the test, so trailing space alone does not push
    // it to a new page. At the top of a page the test is skipped, since a new page would offer no
    // more room and would leave an empty one behind.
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
    // This gap counts toward whether the heading fits, but vanishes when the heading moves on,
    // because newPage() sets m_y back to 0.
    m_y += 4 * m_pointY;
    addText(text, printFont(SectionPoints, true), 2, keepBelow);
}

qreal BookPages::tableStart(const TableGrid &grid) const
{
    // Uses the same minimum as addTable(): a table of two rows asks for two, not three.
    return grid.headHeight() + std::min(FewestRowsUnderHeads, grid.rowCount()) * grid.rowPitch();
}

void BookPages::addTable(TableGrid grid, qreal spaceAfterPoints)
{
    // The table spans the page: what is left of the width widens its columns.
    if (grid.columnCount() > 0)
        grid.widen(std::max(0.0, (m_width - grid.naturalWidth()) / grid.columnCount()));
    // Parts refer to their table by index, since a pointer into m_tables could dangle when the
    // vector grows.
    m_tables.push_back(grid);
    const int table = int(m_tables.size()) - 1;
    int next = 0;
    while (next < grid.rowCount()) {
        const int left = grid.rowCount() - next;
        // The tiny addend keeps a row that fits exactly from being lost to rounding: 9.9999999999
        // rows of room become 10, not 9. The result can be negative when the cursor is already
        // near the foot.
        int fit = int(std::floor((m_bottom - m_y - grid.headHeight()) / grid.rowPitch() + 1e-9));
        // With 31 rows left and room for 2, the table starts on the next page; with only 2 rows
        // left, 2 are enough to stay.
        if (fit < std::min(FewestRowsUnderHeads, left) && m_y > 0) {
            newPage();
            fit = int(std::floor((m_bottom - grid.headHeight()) / grid.rowPitch() + 1e-9));
        }
        // At least one row is placed each time round, so the loop ends even where a page has no
        // room for a row under the heads. With 31 rows left and room for 25, the parts hold 25 and
        // 6.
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
        // No page is turned after the last run, so what follows continues right under the table.
        if (next < grid.rowCount())
            newPage();
    }
    m_y += spaceAfterPoints * m_pointY;
}

void BookPages::addPlot(qreal height)
{
    // A plot is not split: it moves to the next page whole unless it already stands at the top of
    // one.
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
    return bookHeadLines(m_book, m_numbers);
}

TableGrid BookPages::daysTable() const
{
    std::vector<GridColumn> columns = gridColumns(bookDayColumns());
    for (const MonthBookDay &day : m_book.days)
        addCells(columns, bookDayCells(m_book, day, m_numbers));
    TableGrid grid(std::move(columns), tableRowFont(RowPoints), printFont(HeadPoints, true), m_device,
                   m_printout.locale);
    grid.setRowsPerGroup(RowsPerGroup);
    return grid;
}

// Takes its rows from the same list that layOut() tests for emptiness, so the section is left out
// when no delivery stands.
TableGrid BookPages::deliveriesTable() const
{
    std::vector<GridColumn> columns = gridColumns(bookDeliveryColumns());
    for (const BookDelivery *delivery : m_book.standingDeliveries())
        addCells(columns, bookDeliveryCells(m_book, *delivery, m_numbers));
    return TableGrid(std::move(columns), tableRowFont(RowPoints), printFont(HeadPoints, true), m_device,
                     m_printout.locale);
}

QStringList BookPages::summaryLines() const
{
    return bookSummaryLines(m_book, m_numbers);
}

QStringList BookPages::leakRateLines() const
{
    return bookLeakRateLines(m_book, m_numbers);
}

QStringList BookPages::correctionLines() const
{
    return bookCorrectionLines(m_book, m_numbers);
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
        // m_page counts from 0, hence the addition. The count is set here too because the early
        // return skips the end of the method.
        m_pageCount = m_page + 1;
        return;
    }
    addTable(daysTable(), 4);

    const QFont text = m_bodyFont;
    const qreal line = QFontMetricsF(text, &m_device).lineSpacing();
    if (!m_book.standingDeliveries().isEmpty()) {
        // The table is built before its heading, because the heading must know how much room the
        // heads and first rows need.
        TableGrid deliveries = deliveriesTable();
        addHeading(QStringLiteral("Penerimaan dan pemeriksaannya terhadap surat jalan"), tableStart(deliveries));
        addTable(deliveries, 2);
        for (const QString &each : bookedFromLines(m_book))
            addText(each, printFont(TextPoints - 0.5));
        for (const QString &each : wholeNoteLines(m_book, m_numbers))
            addText(each, text);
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

    // Converts millimetres to device pixels: 62 / 25.4 * 300 is about 732 at 300 dpi.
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
        // The painter already stands on the first page when it becomes active, so turning a page
        // here for page 0 would put a blank one in front.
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
    // Sets its own pen and font, since the parts painted before it leave theirs on the painter.
    painter.setPen(Qt::black);
    painter.setFont(m_smallFont);
    const QRectF first(0, m_footerTop, m_width, m_smallLineSpacing);
    const QRectF second = first.translated(0, m_smallLineSpacing);
    painter.drawText(first, Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("%1 \u00b7 %2").arg(title(), m_book.basis.label()));
    // `page` counts from 0, so the first of three pages reads "Halaman 1 dari 3".
    painter.drawText(first, Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("Halaman %1 dari %2").arg(page + 1).arg(m_pageCount));
    painter.drawText(second, Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Dicetak %1").arg(m_printout.locale.toString(m_printout.printedAt, QStringLiteral("yyyy-MM-dd HH:mm"))));
}

} // namespace vorla
