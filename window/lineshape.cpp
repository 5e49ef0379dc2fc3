/*
 * Draws a line given in the parent's coordinates inside a widget sized to it.
 */
#include "lineshape.h"

#include <QPainter>

LineShape::LineShape(const QLine &line, QWidget *parent)
    : QWidget(parent), m_line(line)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(QRect(line.p1(), line.p2()).normalized());
}

void LineShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    // The painter's origin is this widget's corner, so subtracting pos() brings the line back into
    // view.
    painter.drawLine(m_line.translated(-pos()));
}
