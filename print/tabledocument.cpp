#include "tabledocument.h"

#include "localenumbers.h"
#include "savefile.h"
#include "tankdescription.h"
#include "volumetable.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>
#include <vector>

namespace vorla {

namespace {

const QString Heading = QStringLiteral("Tabel Volume Tangki");
const QString Disclaimer = QStringLiteral("Perkiraan geometris dari ukuran dalam tangki, bukan sertifikat tera");
constexpr qreal CellPadding = 1.5; // above and below the text of a cell

// Liberation Sans is what the package's build installs; fontconfig finds a
// look-alike where it is missing.
QFont printFont(qreal points, bool bold = false)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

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

void addLine(QTextCursor &cursor, const QString &text, const QFont &font, qreal spaceAfter = 0)
{
    QTextBlockFormat block;
    block.setBottomMargin(spaceAfter);
    QTextCharFormat chars;
    chars.setFont(font);
    if (!cursor.atStart())
        cursor.insertBlock(block, chars);
    else {
        cursor.setBlockFormat(block);
        cursor.setBlockCharFormat(chars);
    }
    cursor.insertText(text, chars);
}

// The footer's two lines and the space above them, in the device's pixels.
qreal footerHeight(QPaintDevice &device)
{
    return 3 * QFontMetricsF(printFont(8), &device).lineSpacing();
}

// The document's text and table, in one edit block: a document laid out already
// for its pages is laid out once, when the block ends, not at each insertion.
QTextTable *fillDocument(QTextDocument &document, const TablePrintout &printout)
{
    const VolumeTable &table = *printout.table;
    const LocaleNumbers numbers(printout.locale);
    document.setDocumentMargin(0);
    document.setDefaultFont(printFont(9));
    document.setMetaInformation(QTextDocument::DocumentTitle, Heading);

    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    addLine(cursor, Heading, printFont(16, true), 6);
    const QFont text = printFont(10);
    for (QString line : describeTank(printout.inputs, table.tank(), numbers)) {
        // A line that wraps keeps "a = 22.75 cm" whole.
        line.replace(QLatin1String(" = "), QStringLiteral("\u00a0=\u00a0"))
            .replace(QLatin1String(" cm"), QStringLiteral("\u00a0cm"));
        addLine(cursor, line, text);
    }
    addLine(cursor, amountLine(table, numbers), text);
    addLine(cursor, QStringLiteral("Tanggal: %1").arg(dateText(printout)), text, 4);
    QFont small = printFont(8.5);
    small.setItalic(true);
    addLine(cursor, tableModelLine(), small);
    // A small empty line keeps the table off the text above it.
    addLine(cursor, QString(), printFont(4));
    cursor.insertBlock();

    // The rows once, to know whether any of them needs a note.
    std::vector<VolumeTable::Row> rows;
    rows.reserve(table.rowCount());
    bool notes = false;
    for (int i = 0; i < table.rowCount(); ++i) {
        rows.push_back(table.row(i));
        notes = notes || rows.back().note != VolumeTable::Row::Note::None;
    }
    using Column = VolumeTable::Column;
    const Column columns[] = {Column::Height, Column::Volume, Column::Percent, Column::SpaceLeft};
    const int columnCount = VolumeTable::Columns + (notes ? 1 : 0);

    QTextTableFormat format;
    format.setHeaderRowCount(1); // Qt repeats the heads on every page and keeps each row whole
    // No borders from Qt: paintPages() rules the rows, at a fraction of the cost
    // of Qt's collapsed borders, and Qt's stretch of a page's last row stays paper.
    format.setBorder(0);
    format.setCellPadding(0);
    format.setCellSpacing(0);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    // With notes, the numbers keep room for their heads and the notes take the rest.
    const qreal notesWidths[] = {13, 15, 12, 18, 42};
    QList<QTextLength> widths;
    for (int c = 0; c < columnCount; ++c)
        widths << QTextLength(QTextLength::PercentageLength, notes ? notesWidths[c] : 25);
    format.setColumnWidthConstraints(widths);
    QTextTable *grid = cursor.insertTable(int(rows.size()) + 1, columnCount, format);

    QTextCharFormat headChars;
    headChars.setFont(printFont(9, true));
    // Wider padding at the sides than above and below keeps the numbers off the edges.
    QTextTableCellFormat bodyCell;
    bodyCell.setTopPadding(CellPadding);
    bodyCell.setBottomPadding(CellPadding);
    bodyCell.setLeftPadding(5);
    bodyCell.setRightPadding(6);
    QTextTableCellFormat headCell = bodyCell;
    headCell.setBackground(QColor(0xe4, 0xe4, 0xe4));
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    QTextBlockFormat left;
    left.setAlignment(Qt::AlignLeft);
    QTextCharFormat cellChars;
    cellChars.setFont(printFont(9));

    // Each cell of a new table is one block, in reading order.
    QTextCursor cell = grid->cellAt(0, 0).firstCursorPosition();
    for (int c = 0; c < columnCount; ++c) {
        grid->cellAt(0, c).setFormat(headCell);
        // Heads stand over their numbers' right edge, as numbers line up.
        cell.setBlockFormat(c < VolumeTable::Columns ? right : left);
        cell.insertText(c < VolumeTable::Columns ? VolumeTable::columnTitle(columns[c]) : QStringLiteral("Catatan"),
                        headChars);
        cell.movePosition(QTextCursor::NextBlock);
    }
    for (int r = 0; r < int(rows.size()); ++r) {
        const VolumeTable::Row &row = rows[r];
        for (int c = 0; c < columnCount; ++c)
            grid->cellAt(r + 1, c).setFormat(bodyCell);
        for (const Column column : columns) {
            cell.setBlockFormat(right);
            cell.insertText(table.cell(row, column, numbers), cellChars);
            cell.movePosition(QTextCursor::NextBlock);
        }
        if (notes) {
            cell.setBlockFormat(left);
            cell.insertText(rowNoteText(row.note), cellChars);
            cell.movePosition(QTextCursor::NextBlock);
        }
    }
    cursor.endEditBlock();
    return grid;
}

// Where the rules between the rows go, in the laid-out document: the top of each
// row below the heads, and the foot of the last row.
std::vector<qreal> rowRules(QTextDocument &document, const QTextTable &grid, qreal padding)
{
    QAbstractTextDocumentLayout *const layout = document.documentLayout();
    const auto textOf = [&](int row, int column) {
        return layout->blockBoundingRect(grid.cellAt(row, column).firstCursorPosition().block());
    };
    std::vector<qreal> rules;
    rules.reserve(grid.rows());
    for (int row = 1; row < grid.rows(); ++row)
        rules.push_back(textOf(row, 0).top() - padding);
    qreal foot = 0;
    for (int column = 0; column < grid.columns(); ++column)
        foot = std::max(foot, textOf(grid.rows() - 1, column).bottom() + padding);
    rules.push_back(foot);
    return rules;
}

void paintPages(QPainter &painter, QPagedPaintDevice &device, const TablePrintout &printout)
{
    // Laid out in the device's own units, so the fonts measure as they print; the
    // pages are set before the text goes in, so the layout is done once.
    QTextDocument document;
    document.documentLayout()->setPaintDevice(&device);
    const qreal width = device.width();
    const qreal footer = footerHeight(device);
    const qreal body = device.height() - footer;
    document.setPageSize(QSizeF(width, body));
    const QTextTable *grid = fillDocument(document, printout);
    const int pages = document.pageCount();
    // Lengths in a document are in 1/96 inch; the layout scales them to the device.
    const qreal scale = device.logicalDpiY() / 96.0;
    const std::vector<qreal> rules = rowRules(document, *grid, CellPadding * scale);
    const QPen rowRule(QColor(0x90, 0x90, 0x90), 0.5 * scale);
    const QPen headRule(Qt::black, 0.75 * scale);

    const QFont footerFont = printFont(8);
    const QFontMetricsF metrics(footerFont, &device);
    const QString date = dateText(printout);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            device.newPage();
        painter.save();
        painter.translate(0, -page * body);
        document.drawContents(&painter, QRectF(0, page * body, width, body));
        // The first rule on a page is the foot of the heads, there or repeated.
        auto rule = std::lower_bound(rules.begin(), rules.end(), page * body);
        for (bool first = true; rule != rules.end() && *rule <= (page + 1) * body; ++rule, first = false) {
            painter.setPen(first ? headRule : rowRule);
            painter.drawLine(QPointF(0, *rule), QPointF(width, *rule));
        }
        painter.restore();

        painter.save();
        painter.setFont(footerFont);
        // No rule above: Qt closes a table cut by the page with a border at the body's foot.
        painter.setPen(Qt::black);
        const QRectF first(0, body + metrics.lineSpacing(), width, metrics.lineSpacing());
        const QRectF second = first.translated(0, metrics.lineSpacing());
        painter.drawText(first, Qt::AlignLeft | Qt::AlignVCenter, Disclaimer);
        painter.drawText(first, Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("Halaman %1 dari %2").arg(page + 1).arg(pages));
        painter.drawText(second, Qt::AlignLeft | Qt::AlignVCenter, Heading + QStringLiteral(" \u00b7 ") + date);
        painter.restore();
    }
}

} // namespace

std::unique_ptr<QTextDocument> tableDocument(const TablePrintout &printout)
{
    auto document = std::make_unique<QTextDocument>();
    fillDocument(*document, printout);
    return document;
}

QPageLayout tablePageLayout(Paper paper)
{
    const QPageSize size = paper == Paper::F4 ? QPageSize(QSizeF(215, 330), QPageSize::Millimeter, QStringLiteral("F4"))
        : paper == Paper::Letter              ? QPageSize(QPageSize::Letter)
                                              : QPageSize(QPageSize::A4);
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF(18, 15, 18, 12), QPageLayout::Millimeter);
}

int tablePageCount(const TablePrintout &printout, const QPageLayout &layout)
{
    // Measured on a PDF of the same paper and resolution: a printer lays out the same way.
    QBuffer discard;
    discard.open(QIODevice::WriteOnly);
    QPdfWriter writer(&discard);
    writer.setResolution(300);
    writer.setPageLayout(layout);
    QTextDocument document;
    document.documentLayout()->setPaintDevice(&writer);
    document.setPageSize(QSizeF(writer.width(), writer.height() - footerHeight(writer)));
    fillDocument(document, printout);
    return document.pageCount();
}

QString saveTablePdf(const QString &path, const TablePrintout &printout)
{
    // Made in memory first, so that saveFile() writes it whole or not at all.
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(300);
        writer.setPageLayout(tablePageLayout(printout.paper));
        writer.setTitle(Heading);
        writer.setCreator(QStringLiteral("vorla"));
        QPainter painter;
        if (!painter.begin(&writer))
            return QStringLiteral("PDF tidak dapat dibuat");
        paintPages(painter, writer, printout);
    }
    return saveFile(path, pdf);
}

void printTable(QPrinter &printer, const TablePrintout &printout)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    paintPages(painter, printer, printout);
}

} // namespace vorla
