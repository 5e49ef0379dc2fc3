/*
 * Sizes a table from its text and paints runs of its rows. The constructor measures cells and
 * heads in the fonts of the given device and stores the results in that device's pixels, so
 * painting positions body cells without measuring them again. Padding and widening are settled
 * next, and only then are the width and head height final for a caller that places blocks or
 * counts rows. The device is kept by pointer and read again by those two steps, so it must still
 * exist when they run.
 */
#include "tablegrid.h"

#include <QFontMetricsF>
#include <QHash>
#include <QLineF>
#include <QPainter>

#include <algorithm>

namespace vorla {

namespace {

constexpr qreal RowPaddingPoints = 1;  // above and below a row's text
constexpr qreal HeadPaddingPoints = 2;

const QColor HeadBackground(0xe4, 0xe4, 0xe4);
const QColor RowRule(0xb4, 0xb4, 0xb4);
const QColor GroupRule(0x50, 0x50, 0x50);

// The head in one line, or split at the space that makes its wider line the narrowest.
QStringList narrowestHead(const QString &title, const QFontMetricsF &metrics)
{
    // Runs of spaces yield no empty words, and a title of one word or none never enters the loop
    // and stays as it is.
    const QStringList words = title.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList best{title};
    qreal bestWidth = metrics.horizontalAdvance(title);
    for (int split = 1; split < words.size(); ++split) {
        const QString first = words.mid(0, split).join(QLatin1Char(' '));
        const QString second = words.mid(split).join(QLatin1Char(' '));
        const qreal width = std::max(metrics.horizontalAdvance(first), metrics.horizontalAdvance(second));
        // The uncut title sets the width to beat, and a tie keeps the earlier split. With every
        // character one unit wide, "A BB CCC" is 8 uncut, 6 split after "A" and 4 split after
        // "BB", so the last wins.
        if (width < bestWidth) {
            best = QStringList{first, second};
            bestWidth = width;
        }
    }
    return best;
}

qreal widthOf(const QStringList &lines, const QFontMetricsF &metrics)
{
    qreal width = 0;
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    return width;
}

// Measures a column's cells. Where the font's digits are all one width and kern
// with nothing, as in the fonts that print tables, a cell is as wide as its shape
// with every digit a zero, and each shape is measured once: a long table's cells
// then cost a lookup each instead of shaping their text.
class CellWidths
{
public:
    CellWidths(const QFont &font, QPaintDevice &device, const QLocale &locale)
        : m_metrics(font, &device), m_zero(locale.zeroDigit())
    {
        // A zero that takes two UTF-16 units cannot be swapped character by character below, so
        // every text is then measured by itself.
        if (m_zero.size() != 1)
            return;
        QStringList digits;
        for (int d = 0; d < 10; ++d)
            digits << QString(QChar(m_zero.at(0).unicode() + d));
        const qreal width = m_metrics.horizontalAdvance(m_zero);
        QStringList neighbours = digits;
        neighbours << locale.decimalPoint() << locale.negativeSign();
        for (const QString &digit : digits) {
            // Any mismatch leaves m_tabular false, which costs time but not accuracy.
            if (m_metrics.horizontalAdvance(digit) != width)
                return;
            for (const QString &other : neighbours) {
                // Kerning depends on the order of a pair, so each neighbour is tried on both sides
                // of the digit.
                const qreal apart = width + m_metrics.horizontalAdvance(other);
                if (m_metrics.horizontalAdvance(digit + other) != apart
                    || m_metrics.horizontalAdvance(other + digit) != apart)
                    return;
            }
        }
        m_tabular = true;
    }

    qreal operator()(const QString &text)
    {
        if (!m_tabular)
            return m_metrics.horizontalAdvance(text);
        QString shape = text;
        const char16_t zero = m_zero.at(0).unicode();
        for (QChar &c : shape) {
            // "1234.5" and "9870.1" both become "0000.0" and share one measurement.
            if (c.unicode() > zero && c.unicode() <= zero + 9)
                c = QChar(zero);
        }
        auto found = m_widths.constFind(shape);
        if (found == m_widths.constEnd())
            found = m_widths.insert(shape, m_metrics.horizontalAdvance(shape));
        return *found;
    }

private:
    QFontMetricsF m_metrics;
    QString m_zero;
    bool m_tabular = false;
    QHash<QString, qreal> m_widths;
};

} // namespace

TableGrid::TableGrid(std::vector<GridColumn> columns, const QFont &bodyFont, const QFont &headFont,
                     QPaintDevice &device, const QLocale &locale)
    : m_bodyFont(bodyFont), m_headFont(headFont), m_device(&device), m_pointY(device.logicalDpiY() / 72.0)
{
    // Points are 1/72 inch: on a 1200 dpi device 3 points become 50 pixels.
    m_padding = DefaultCellPadding * device.logicalDpiX() / 72.0;
    CellWidths cellWidth(m_bodyFont, device, locale);
    const QFontMetricsF head(m_headFont, &device);
    for (GridColumn &source : columns) {
        Column column;
        // The longest column sets the row count; paint() leaves the missing cells of shorter ones
        // blank.
        m_rows = std::max(m_rows, int(source.cells.size()));
        column.advances.reserve(source.cells.size());
        for (const QString &cell : source.cells) {
            // Kept in step with the cells, index for index, because paint() looks advances up by
            // row.
            column.advances.push_back(cellWidth(cell));
            column.width = std::max(column.width, column.advances.back());
        }
        column.head = narrowestHead(source.title, head);
        column.width = std::max(column.width, widthOf(column.head, head));
        // Moved last, since the cells and the title are read from `source` until here.
        column.source = std::move(source);
        m_columns.push_back(std::move(column));
    }
    m_headLineSpacing = head.lineSpacing();
    m_headAscent = head.ascent();
    const QFontMetricsF body(m_bodyFont, &device);
    m_rowPadding = RowPaddingPoints * m_pointY;
    m_bodyAscent = body.ascent();
    m_rowPitch = body.height() + 2 * m_rowPadding;
    // Needs the columns, the head's line spacing and m_pointY, all set by now.
    layOutHeads();
}

// Column widths exclude the padding, so a caller can try several values in turn without anything
// being measured again.
void TableGrid::setCellPadding(qreal points)
{
    m_padding = points * m_device->logicalDpiX() / 72.0;
}

qreal TableGrid::naturalWidth() const
{
    qreal width = 0;
    for (const Column &column : m_columns)
        width += column.width + 2 * m_padding;
    return width;
}

qreal TableGrid::width() const
{
    return naturalWidth();
}

// `extra` is in pixels and goes to each column, so the grid grows by `extra` times the column
// count, and repeated calls add up. naturalWidth() includes it afterwards, so read the measured
// width first. The head height may shrink here; read it after this call.
void TableGrid::widen(qreal extra)
{
    for (Column &column : m_columns)
        column.width += extra;
    layOutHeads();
}

void TableGrid::layOutHeads()
{
    const QFontMetricsF head(m_headFont, m_device);
    int headLines = 1;
    for (Column &column : m_columns) {
        // A head that does not fit keeps the split chosen in the constructor. One two-line head is
        // enough to make the band two lines high for all columns.
        if (head.horizontalAdvance(column.source.title) <= column.width)
            column.head = QStringList{column.source.title};
        headLines = std::max(headLines, int(column.head.size()));
    }
    m_headHeight = headLines * m_headLineSpacing + 2 * HeadPaddingPoints * m_pointY;
}

// Nothing is clipped or moved to another page: the caller chooses a `count` that fits below `top`.
// The painter is left with this method's last pen and font.
void TableGrid::paint(QPainter &painter, qreal left, qreal top, int first, int count) const
{
    const qreal width = this->width();
    const qreal rowsTop = top + m_headHeight;
    painter.fillRect(QRectF(left, top, width, m_headHeight), HeadBackground);

    const auto textLeft = [this](const Column &column, qreal columnLeft, qreal advance) {
        const qreal inner = columnLeft + m_padding;
        // Right is tested before centre, and any other alignment falls through to the left.
        if (column.source.alignment & Qt::AlignRight)
            return inner + column.width - advance;
        if (column.source.alignment & Qt::AlignHCenter)
            return inner + (column.width - advance) / 2;
        return inner;
    };
    const QFontMetricsF head(m_headFont, painter.device());
    painter.setPen(Qt::black);
    painter.setFont(m_headFont);
    qreal columnLeft = left;
    for (const Column &column : m_columns) {
        // A head of one line stands on the lower line, over its numbers.
        qreal baseline = rowsTop - HeadPaddingPoints * m_pointY - m_headLineSpacing + m_headAscent
            - (column.head.size() - 1) * m_headLineSpacing;
        for (const QString &line : column.head) {
            painter.drawText(QPointF(textLeft(column, columnLeft, head.horizontalAdvance(line)), baseline), line);
            baseline += m_headLineSpacing;
        }
        columnLeft += column.width + 2 * m_padding;
    }

    painter.setFont(m_bodyFont);
    std::vector<QLineF> rowRules;
    std::vector<QLineF> groupRules;
    // A negative count cast to size_t would ask for an enormous reserve.
    rowRules.reserve(static_cast<size_t>(std::max(0, count)));
    for (int i = 0; i < count; ++i) {
        const int row = first + i;
        const qreal rowTop = rowsTop + i * m_rowPitch;
        columnLeft = left;
        for (const Column &column : m_columns) {
            const size_t cell = static_cast<size_t>(row);
            if (cell < column.source.cells.size() && !column.source.cells[cell].isEmpty())
                painter.drawText(QPointF(textLeft(column, columnLeft, column.advances[cell]),
                                         rowTop + m_rowPadding + m_bodyAscent),
                                 column.source.cells[cell]);
            columnLeft += column.width + 2 * m_padding;
        }
        const QLineF rule(left, rowTop + m_rowPitch, left + width, rowTop + m_rowPitch);
        // Groups follow the table's row number, not the position in this run: with 5 rows a group
        // and `first` at 7, the dark rules fall under rows 9 and 14, counted from zero. The test
        // for zero also guards the modulo.
        if ((m_rowsPerGroup > 0 && (row + 1) % m_rowsPerGroup == 0) || i + 1 == count)
            groupRules.push_back(rule);
        else
            rowRules.push_back(rule);
    }
    // The rules wait until the text is done, because the text needs the black pen set above.
    // Gathering them by kind takes one pen change for each kind instead of one for each row.
    painter.setPen(QPen(RowRule, 0.4 * m_pointY));
    painter.drawLines(rowRules.data(), int(rowRules.size()));
    painter.setPen(QPen(GroupRule, 0.6 * m_pointY));
    painter.drawLines(groupRules.data(), int(groupRules.size()));
    painter.setPen(QPen(Qt::black, 0.75 * m_pointY));
    painter.drawLine(QLineF(left, rowsTop, left + width, rowsTop));
}

} // namespace vorla
