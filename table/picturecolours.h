#pragma once

#include <QColor>
#include <QFontMetricsF>
#include <QPalette>

// The colours and line widths that the plot and the drawing share: taken from the
// widget's palette and font, so that both read on a dark desktop and at 200 %.
namespace picture {

// A warm colour that stands out from the palette's base, light or dark.
QColor accent(const QPalette &palette);
// The palette's highlight, made lighter or darker until it stands out from the base:
// some dark schemes pair a deep blue highlight with a dark base.
QColor line(const QPalette &palette);
// A colour between the base and the text, for grid lines and hidden edges.
QColor faint(const QPalette &palette, qreal towardsText = 0.25);
// A thin line's width: a tenth of a line of text, at least one pixel.
qreal lineWidth(const QFontMetricsF &metrics);

} // namespace picture
