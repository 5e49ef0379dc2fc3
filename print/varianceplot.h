#pragma once

#include <QColor>
#include <QFont>
#include <QLocale>
#include <QRectF>

class QPainter;

namespace vorla {

struct MonthBook;

// The colours and the font of the plot: a printout's by default, or a window's palette.
struct VariancePlotStyle
{
    QColor text = Qt::black;
    QColor grid = QColor(0xc8, 0xc8, 0xc8);
    QColor loss = QColor(0xc0, 0x50, 0x40);       // a day's variance below zero
    QColor gain = QColor(0x40, 0x78, 0xb8);       // and above it
    QColor cumulative = Qt::black;
    QColor limit = QColor(0xa0, 0x10, 0x10);
    QFont font;                                   // of the axes and the legend
};

// Paints a month's daily variance as bars and its cumulative variance as a line over
// the month's days, against the month's limit, ± about zero, as it grows with the
// sales that the cumulative covers; a legend above, the litres on the left in the
// locale's numbers, the days below. A book without any variance gets its axes and a
// line that says so. For a printed page and a window alike: it knows no widgets.
void paintVariancePlot(QPainter &painter, const QRectF &area, const MonthBook &book, const QLocale &locale,
                       const VariancePlotStyle &style = VariancePlotStyle());

} // namespace vorla
