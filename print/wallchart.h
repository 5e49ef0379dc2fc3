#pragma once

#include "chartcolumn.h"
#include "localenumbers.h"
#include "notelegend.h"
#include "tabledocument.h"
#include "tablegrid.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <vector>

class QPagedPaintDevice;
class QPainter;
class QPaintDevice;

namespace vorla {

// The volume table laid out as a wall chart: the tank in words on the first page,
// then the rows in blocks side by side, read down each block and then across,
// with the heads atop every block and the legend and footer on every page. Sizes
// are measured in the fonts of the device it is painted on.
class WallChart
{
public:
    WallChart(const TablePrintout &printout, QPaintDevice &device);
    WallChart(const WallChart &) = delete;
    WallChart &operator=(const WallChart &) = delete;

    int pageCount() const { return int(m_pages.size()); }
    // The tank's name, or "Tabel Volume Tangki" for a tank without one.
    QString title() const;
    // Every page, onto the device it was measured on, with `painter` active on it.
    void paint(QPainter &painter, QPagedPaintDevice &device) const;

private:
    struct Block
    {
        int first = 0;
        int count = 0;
    };
    struct Page
    {
        qreal headTop = 0; // the rows follow the heads
        std::vector<Block> blocks;
    };
    struct Paragraph
    {
        QString text;
        QFont font;
        qreal top = 0;
        qreal height = 0;
        qreal spaceAfter = 0;
    };

    TableGrid measureColumns(QPaintDevice &device) const;
    void layOutBlocks();
    qreal layOutFirstPage(QPaintDevice &device);
    void paginate(qreal firstHeadTop);
    void paintBlock(QPainter &painter, const Page &page, int index) const;
    void paintFooter(QPainter &painter, int page) const;

    const TablePrintout &m_printout;
    LocaleNumbers m_numbers;
    std::vector<VolumeTable::Row> m_rows;
    NoteLegend m_legend;
    std::vector<Paragraph> m_description;
    std::vector<Page> m_pages;

    QFont m_smallFont;
    qreal m_width = 0;       // of the page's printable area, in the device's pixels
    qreal m_height = 0;
    TableGrid m_grid;
    qreal m_blockWidth = 0;
    qreal m_gutter = 0;      // between two blocks
    int m_blocksAcross = 1;
    qreal m_headHeight = 0;
    qreal m_rowPitch = 0;
    qreal m_smallLineSpacing = 0;
    qreal m_rowsBottom = 0;  // no row reaches below it
    qreal m_warningTop = 0;  // the warning's, above the legend
    qreal m_legendTop = 0;
    qreal m_footerTop = 0;
    qreal m_pointX = 1;      // a point, in the device's pixels across and down
    qreal m_pointY = 1;
};

} // namespace vorla
