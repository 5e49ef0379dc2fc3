#pragma once

#include "bookdocument.h"
#include "localenumbers.h"
#include "tablegrid.h"

#include <QFont>
#include <QString>

#include <vector>

class QPagedPaintDevice;
class QPainter;
class QPaintDevice;

namespace vorla {

// The stock book laid out in pages: its parts flow down the pages in order, a table
// broken between pages with its heads again at the top of the next, a heading kept
// with what follows it, the footer on every page. Sizes are measured in the fonts of
// the device it is painted on.
class BookPages
{
public:
    BookPages(const BookPrintout &printout, QPaintDevice &device);
    BookPages(const BookPages &) = delete;
    BookPages &operator=(const BookPages &) = delete;

    int pageCount() const { return m_pageCount; }
    // "Buku Stok T1 Juni 2026", the PDF's title.
    QString title() const;
    // Every page, onto the device it was measured on, with `painter` active on it.
    void paint(QPainter &painter, QPagedPaintDevice &device) const;

private:
    struct Part
    {
        enum class Kind { Text, Rows, Plot };
        Kind kind = Kind::Text;
        int page = 0;
        qreal top = 0;
        qreal height = 0;
        QString text;
        QFont font;
        int table = 0; // Rows: the table, and the run of its rows
        int first = 0;
        int count = 0;
    };

    void layOut();
    qreal textHeight(const QString &text, const QFont &font) const;
    void newPage();
    // A paragraph; `keepBelow` more must fit under it on its page, or it starts the next.
    void addText(const QString &text, const QFont &font, qreal spaceAfterPoints = 0, qreal keepBelow = 0);
    void addHeading(const QString &text, qreal keepBelow);
    void addTable(TableGrid grid, qreal spaceAfterPoints);
    void addPlot(qreal height);
    qreal tableStart(const TableGrid &grid) const; // its heads and a few rows
    TableGrid daysTable() const;
    TableGrid deliveriesTable() const;
    QStringList summaryLines() const;
    QStringList leakRateLines() const;
    QStringList correctionLines() const;
    QStringList headLines() const;
    void paintFooter(QPainter &painter, int page) const;

    const BookPrintout &m_printout;
    const MonthBook &m_book;
    QPaintDevice &m_device;
    LocaleNumbers m_numbers;
    std::vector<TableGrid> m_tables;
    std::vector<Part> m_parts;
    QFont m_bodyFont;
    QFont m_smallFont;
    qreal m_width = 0;  // of the page's printable area, in the device's pixels
    qreal m_height = 0;
    qreal m_bottom = 0; // no part reaches below it
    qreal m_footerTop = 0;
    qreal m_smallLineSpacing = 0;
    qreal m_pointY = 1;
    int m_page = 0;
    qreal m_y = 0;
    int m_pageCount = 1;
};

} // namespace vorla
