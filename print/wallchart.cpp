#include "wallchart.h"

#include "printfont.h"
#include "tankdescription.h"
#include "volumetable.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vorla {

namespace {

// The smallest text on the chart is 8 pt, as it must read on a wall.
constexpr qreal BodyPoints = 8.5;
constexpr qreal HeadPoints = 8;
constexpr qreal SmallPoints = 8;
constexpr qreal TextPoints = 9.5;
constexpr qreal HeadingPoints = 15;
// Each side of a cell's text where the grid's usual room would leave one block a page.
constexpr qreal NarrowCellPaddingPoints = 1.5;
constexpr qreal MinGutterMillimetres = 4;
// Fewer rows than these under the heads at the first page's foot go to the next page.
constexpr int FewestRowsUnderHeads = 5;
// The last page's rows spread over its blocks, but a block gets at least these.
constexpr int FewestRowsInLastBlocks = 5;
// A darker rule after every so many rows guides the eye along a row.
constexpr int RowsPerGroup = 5;

const QString Heading = QStringLiteral("Tabel Volume Tangki");
const QString Disclaimer = QStringLiteral("Perkiraan geometris dari ukuran dalam tangki, bukan sertifikat tera");

QString dateText(const TablePrintout &printout)
{
    return printout.locale.toString(printout.printedAt.date(), QLocale::LongFormat) + QLatin1Char(' ')
        + printout.locale.toString(printout.printedAt.time(), QStringLiteral("HH:mm"));
}

QString amountLine(const VolumeTable &table, const LocaleNumbers &numbers)
{
    if (table.kind() == VolumeTable::Kind::DipstickMarks)
        return QStringLiteral("Tanda tongkat ukur setiap %1 L").arg(numbers.write(table.step()));
    return QStringLiteral("Langkah %1 cm").arg(numbers.write(table.step()));
}

// A line that wraps keeps "a = 22.75 cm" and "95 % = 89.45 cm" whole.
QString keepNumbersWhole(QString line)
{
    return line.replace(QLatin1String(" = "), QStringLiteral("\u00a0=\u00a0"))
        .replace(QLatin1String(" cm"), QStringLiteral("\u00a0cm"))
        .replace(QLatin1String(" %"), QStringLiteral("\u00a0%"));
}

// The heading in at most two lines, so that a name of any length leaves the page
// to the rows; the footer of every page elides it to one.
QString headingText(const QString &title, const QFontMetricsF &metrics, qreal width)
{
    const auto fits = [&](const QString &text) {
        return metrics.boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, text).height()
            < 2.5 * metrics.lineSpacing();
    };
    QString text = title;
    for (qsizetype keep = title.size(); !fits(text) && keep > 1;) {
        keep = keep * 9 / 10;
        text = title.left(keep).trimmed() + QStringLiteral("\u2026");
    }
    return text;
}

} // namespace

WallChart::WallChart(const TablePrintout &printout, QPaintDevice &device)
    : m_printout(printout),
      m_numbers(printout.locale),
      m_rows([&] {
          std::vector<VolumeTable::Row> rows;
          rows.reserve(printout.table->rowCount());
          for (int i = 0; i < printout.table->rowCount(); ++i)
              rows.push_back(printout.table->row(i));
          return rows;
      }()),
      m_legend(m_rows),
      m_smallFont(printFont(SmallPoints)),
      m_width(device.width()),
      m_height(device.height()),
      m_grid(measureColumns(device)),
      m_pointX(device.logicalDpiX() / 72.0),
      m_pointY(device.logicalDpiY() / 72.0)
{
    const QFontMetricsF small(m_smallFont, &device);
    m_smallLineSpacing = small.lineSpacing();
    // The footer's two lines stand one line below the body.
    m_footerTop = m_height - 2 * m_smallLineSpacing;
    m_legendTop = m_footerTop - m_smallLineSpacing;
    if (!m_legend.isEmpty()) {
        const QRectF room = small.boundingRect(QRectF(0, 0, m_width, m_height), Qt::TextWordWrap,
                                               QStringLiteral("Catatan: ") + m_legend.entries().join(QStringLiteral("; ")));
        m_legendTop -= room.height();
    }
    // A warning stands above the legend on every page, so that no page of the chart
    // on the wall hides it.
    m_warningTop = m_legendTop;
    if (!printout.warning.isEmpty()) {
        const QFontMetricsF warning(printFont(SmallPoints, true), &device);
        m_warningTop -= warning.boundingRect(QRectF(0, 0, m_width, m_height), Qt::TextWordWrap, printout.warning)
                            .height()
            + (m_legend.isEmpty() ? 0 : 0.25 * m_smallLineSpacing);
    }
    m_rowsBottom = m_warningTop
        - (m_legend.isEmpty() && printout.warning.isEmpty() ? 0 : 0.5 * m_smallLineSpacing);

    layOutBlocks();
    paginate(layOutFirstPage(device));
}

TableGrid WallChart::measureColumns(QPaintDevice &device) const
{
    std::vector<GridColumn> columns;
    for (const ChartColumn &source : chartColumns(*m_printout.table, m_numbers, m_legend, m_printout.references)) {
        GridColumn column{source.title, source.alignment, {}};
        column.cells.reserve(m_rows.size());
        for (const VolumeTable::Row &row : m_rows)
            column.cells.push_back(source.cell(row));
        columns.push_back(std::move(column));
    }
    TableGrid grid(std::move(columns), tableRowFont(BodyPoints), printFont(HeadPoints, true), device, m_printout.locale);
    grid.setRowsPerGroup(RowsPerGroup);
    return grid;
}

void WallChart::layOutBlocks()
{
    const qreal minGutter = MinGutterMillimetres / 25.4 * 72 * m_pointX;
    const auto blocksWith = [&](qreal paddingPoints) {
        m_grid.setCellPadding(paddingPoints);
        return std::max(1, int(std::floor((m_width + minGutter) / (m_grid.naturalWidth() + minGutter))));
    };
    m_blocksAcross = blocksWith(TableGrid::DefaultCellPadding);
    // A saved tank's many columns may miss a second block by a hair; one block would
    // leave half of every page to white space.
    if (m_blocksAcross == 1) {
        m_blocksAcross = blocksWith(NarrowCellPaddingPoints);
        if (m_blocksAcross == 1)
            m_blocksAcross = blocksWith(TableGrid::DefaultCellPadding);
    }
    const qreal natural = m_grid.naturalWidth();

    // What is left of the width widens the columns and the gutters, a gutter by
    // twice a column's share, so the blocks fill the page and stay apart.
    const int columns = m_grid.columnCount();
    const qreal spare = std::max(0.0, m_width - m_blocksAcross * natural - (m_blocksAcross - 1) * minGutter);
    const qreal extra = spare / (m_blocksAcross * columns + 2 * (m_blocksAcross - 1));
    m_grid.widen(extra);
    m_blockWidth = m_grid.width();
    m_gutter = minGutter + 2 * extra;
    m_headHeight = m_grid.headHeight();
    m_rowPitch = m_grid.rowPitch();
}

qreal WallChart::layOutFirstPage(QPaintDevice &device)
{
    const VolumeTable &table = *m_printout.table;
    const QString name = m_printout.inputs.name.simplified();
    const auto add = [&](const QString &text, const QFont &font, qreal spaceAfterPoints = 0) {
        m_description.push_back({text, font, 0, 0, spaceAfterPoints * m_pointY});
    };
    // A named tank's chart says below the name what it is.
    const QFont headingFont = printFont(HeadingPoints, true);
    add(headingText(title(), QFontMetricsF(headingFont, &device), m_width), headingFont, name.isEmpty() ? 6 : 1);
    if (!name.isEmpty())
        add(Heading, printFont(TextPoints, true), 5);
    const QFont text = printFont(TextPoints);
    for (const QString &line : describeTank(m_printout.inputs, table.tank(), m_numbers))
        add(keepNumbersWhole(line), text);
    add(keepNumbersWhole(describeStopHeights(table.tank(), m_printout.inputs.safeFill, m_numbers)),
        printFont(TextPoints, true));
    for (const QString &line : m_printout.referenceLines)
        add(keepNumbersWhole(line), text);
    if (!m_printout.warning.isEmpty())
        add(m_printout.warning, printFont(TextPoints, true));
    add(amountLine(table, m_numbers), text);
    add(QStringLiteral("Tanggal: %1").arg(dateText(m_printout)), text);

    qreal top = 0;
    for (Paragraph &paragraph : m_description) {
        const QFontMetricsF metrics(paragraph.font, &device);
        paragraph.top = top;
        paragraph.height
            = metrics.boundingRect(QRectF(0, 0, m_width, m_height), Qt::TextWordWrap, paragraph.text).height();
        top += paragraph.height + paragraph.spaceAfter;
    }
    return top + 2 * m_smallLineSpacing;
}

void WallChart::paginate(qreal firstHeadTop)
{
    const auto rowsUnder = [this](qreal headTop) {
        return int(std::floor((m_rowsBottom - headTop - m_headHeight) / m_rowPitch + 1e-9));
    };
    const int total = int(m_rows.size());
    int next = 0;
    Page page;
    page.headTop = firstHeadTop;
    int perBlock = rowsUnder(firstHeadTop);
    if (perBlock < FewestRowsUnderHeads && perBlock < total) {
        // The first page then holds the tank in words alone, and no heads at its foot.
        m_pages.push_back(page);
        page.headTop = 0;
        perBlock = rowsUnder(0);
    }
    perBlock = std::max(1, perBlock);
    while (next < total) {
        const int left = total - next;
        int rows = perBlock;
        if (left <= perBlock * m_blocksAcross) {
            // The last page's blocks share its rows, so none stands nearly empty.
            const int blocks = std::clamp(left / FewestRowsInLastBlocks, 1, m_blocksAcross);
            rows = (left + blocks - 1) / blocks;
        }
        for (int b = 0; b < m_blocksAcross && next < total; ++b) {
            const int count = std::min(rows, total - next);
            page.blocks.push_back({next, count});
            next += count;
        }
        m_pages.push_back(page);
        page = Page();
        perBlock = std::max(1, rowsUnder(0));
    }
    if (m_pages.empty())
        m_pages.push_back(page); // a table without rows still shows the tank
}

QString WallChart::title() const
{
    const QString name = m_printout.inputs.name.simplified();
    return name.isEmpty() ? Heading : name;
}

void WallChart::paint(QPainter &painter, QPagedPaintDevice &device) const
{
    for (int p = 0; p < pageCount(); ++p) {
        if (p > 0)
            device.newPage();
        painter.setPen(Qt::black);
        if (p == 0) {
            for (const Paragraph &paragraph : m_description) {
                painter.setFont(paragraph.font);
                painter.drawText(QRectF(0, paragraph.top, m_width, paragraph.height),
                                 Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, paragraph.text);
            }
        }
        const Page &page = m_pages[p];
        for (int b = 0; b < int(page.blocks.size()); ++b)
            paintBlock(painter, page, b);
        paintFooter(painter, p);
    }
}

void WallChart::paintBlock(QPainter &painter, const Page &page, int index) const
{
    const Block &block = page.blocks[index];
    m_grid.paint(painter, index * (m_blockWidth + m_gutter), page.headTop, block.first, block.count);
}

void WallChart::paintFooter(QPainter &painter, int page) const
{
    painter.setPen(Qt::black);
    if (!m_printout.warning.isEmpty()) {
        painter.setFont(printFont(SmallPoints, true));
        painter.drawText(QRectF(0, m_warningTop, m_width, m_legendTop - m_warningTop),
                         Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_printout.warning);
    }
    painter.setFont(m_smallFont);
    if (!m_legend.isEmpty()) {
        painter.drawText(QRectF(0, m_legendTop, m_width, m_footerTop - m_smallLineSpacing - m_legendTop),
                         Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                         QStringLiteral("Catatan: ") + m_legend.entries().join(QStringLiteral("; ")));
    }
    const QRectF first(0, m_footerTop, m_width, m_smallLineSpacing);
    const QRectF second = first.translated(0, m_smallLineSpacing);
    const QString pages = QStringLiteral("Halaman %1 dari %2").arg(page + 1).arg(pageCount());
    painter.drawText(first, Qt::AlignLeft | Qt::AlignVCenter, Disclaimer);
    painter.drawText(first, Qt::AlignRight | Qt::AlignVCenter, pages);
    const QString date = dateText(m_printout);
    const QFontMetricsF metrics(m_smallFont, painter.device());
    const QString shortTitle = metrics.elidedText(title(), Qt::ElideRight,
                                             m_width - metrics.horizontalAdvance(QStringLiteral(" \u00b7 ") + date));
    painter.drawText(second, Qt::AlignLeft | Qt::AlignVCenter, shortTitle + QStringLiteral(" \u00b7 ") + date);
}

} // namespace vorla
