#pragma once

#include <QFont>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <qnamespace.h>

#include <vector>

class QPainter;
class QPaintDevice;

namespace vorla {

// One column of a printed table: its head and its cells as text.
struct GridColumn
{
    QString title;                 // may wrap to two lines at its spaces; may be empty
    Qt::Alignment alignment = Qt::AlignRight;
    std::vector<QString> cells;    // one per row
};

// A printed table's grid: each column as wide as the wider of its head and its widest
// cell, heads of one line or two on a grey band, rows of one pitch with a light rule
// under each and a darker one every so many rows. It paints any run of its rows under
// its heads, so that a paged table repeats them on every page. The wall chart's blocks
// and the stock book's table share it. Sizes are in the device's pixels, measured in
// the fonts of the device it is made on.
class TableGrid
{
public:
    TableGrid(std::vector<GridColumn> columns, const QFont &bodyFont, const QFont &headFont, QPaintDevice &device,
              const QLocale &locale);

    int rowCount() const { return m_rows; }
    int columnCount() const { return int(m_columns.size()); }
    // The room each side of a cell's text, in points: DefaultCellPadding unless set.
    static constexpr qreal DefaultCellPadding = 3;
    void setCellPadding(qreal points);
    // The width of the columns as measured, with their padding.
    qreal naturalWidth() const;
    // Widens every column by `extra`; a head that then fits goes on one line.
    void widen(qreal extra);
    qreal width() const;
    qreal headHeight() const { return m_headHeight; }
    qreal rowPitch() const { return m_rowPitch; }
    // A darker rule after every so many rows (counted from the table's first); 0: none
    // but under the last row painted.
    void setRowsPerGroup(int rows) { m_rowsPerGroup = rows; }

    // The heads at (left, top) and `count` rows from `first` under them.
    void paint(QPainter &painter, qreal left, qreal top, int first, int count) const;

private:
    struct Column
    {
        GridColumn source;
        std::vector<qreal> advances; // of each cell, to set it right or centred
        qreal width = 0;             // the text's, without the padding
        QStringList head;            // one line or two
    };

    void layOutHeads();

    std::vector<Column> m_columns;
    QFont m_bodyFont;
    QFont m_headFont;
    QPaintDevice *m_device;
    int m_rows = 0;
    int m_rowsPerGroup = 0;
    qreal m_padding = 0;     // each side of a cell's text
    qreal m_headHeight = 0;
    qreal m_headLineSpacing = 0;
    qreal m_headAscent = 0;
    qreal m_rowPitch = 0;
    qreal m_rowPadding = 0;  // above the text of a row
    qreal m_bodyAscent = 0;
    qreal m_pointY = 1;
};

} // namespace vorla
