/*
 * Draws a tank's volume as a curve over the dip height, on axes with round numbers at their ticks.
 * Setting a tank samples its volumes once; painting only maps the stored samples to the present
 * size, so a resize computes no volumes. The mark is stored apart from the tank and drawn last,
 * over the curve. While there is no tank, a message fills the widget.
 */
#include "volumeplot.h"

#include "incompleteinput.h"
#include "picturecolours.h"
#include "volumetable.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// A tilted volume costs ~10 µs, so a few hundred samples keep a change of input quick.
constexpr int Samples = 240;

// The tick spacing of 1, 2 or 5 times a power of ten nearest above `roughly`.
double niceStep(double roughly)
{
    // The power of ten at or below the wanted spacing, which must be above zero for the logarithm.
    // For 37 it is 10, and of 10, 20 and 50 the first to reach 37 is 50.
    const double power = std::pow(10.0, std::floor(std::log10(roughly)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= roughly)
            return factor * power;
    }
    // Past five times the power, the next round step is the following power of ten: 70 gives 100.
    return 10 * power;
}

} // namespace

VolumePlot::VolumePlot(const QLocale &locale, QWidget *parent)
    : QWidget(parent), m_numbers(locale)
{
    setObjectName(QStringLiteral("volumePlot"));
    setAccessibleName(QStringLiteral("Grafik volume terhadap tinggi"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// Leaves the mark alone, so a new tank needs a new mark from the caller.
void VolumePlot::setTank(const vorla::TankModel &tank)
{
    m_tank = tank;
    setAccessibleDescription(QString());
    m_curve.clear();
    const double diameter = 2 * tank.radius();
    // Both ends are included, 241 points for 240 steps, so the curve runs from the empty tank to
    // the full height. A radius of 120 cm gives one sample per cm.
    for (int i = 0; i <= Samples; ++i) {
        const double height = diameter * i / Samples;
        m_curve << QPointF(height, tank.volume(height));
    }
    update();
}

void VolumePlot::clearTank()
{
    m_tank.reset();
    // The message painted in the widget, repeated for screen readers; setTank() takes it away
    // again.
    setAccessibleDescription(incompleteInputText());
    update();
}

void VolumePlot::setMark(std::optional<QPointF> heightAndVolume)
{
    m_mark = heightAndVolume;
    update();
}

// Measured in characters and lines of the font, so the plot grows with the text it has to hold.
QSize VolumePlot::sizeHint() const
{
    const QFontMetrics metrics(font());
    return QSize(metrics.averageCharWidth() * 50, metrics.height() * 16);
}

QSize VolumePlot::minimumSizeHint() const
{
    const QFontMetrics metrics(font());
    return QSize(metrics.averageCharWidth() * 30, metrics.height() * 9);
}

void VolumePlot::paintEvent(QPaintEvent *)
{
    using vorla::VolumeTable;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette &colours = palette();
    painter.fillRect(rect(), colours.color(QPalette::Base));
    if (!m_tank) {
        painter.setPen(colours.color(QPalette::Text));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, incompleteInputText());
        return;
    }
    // The scale below divides by the capacity, and the tick steps take its logarithm.
    if (m_tank->capacity() <= 0)
        return;

    const QFontMetricsF metrics(font());
    const qreal line = picture::lineWidth(metrics);
    const double diameter = 2 * m_tank->radius();
    const double capacity = m_tank->capacity();

    // Room for the numbers at the left and below, the axis titles above and below.
    const double yStepGuess = niceStep(capacity / 6);
    // The margin is needed before the real step is known, so a guess of about six steps stands in.
    // A capacity of 10000 gives steps of 2000, and the width of "10000" is reserved.
    const qreal yLabelWidth = metrics.horizontalAdvance(m_numbers.write(std::ceil(capacity / yStepGuess) * yStepGuess));
    const qreal tick = metrics.height() / 3;
    const QRectF area = QRectF(rect()).adjusted(yLabelWidth + tick + metrics.averageCharWidth(),
                                                metrics.height() * 1.5, -metrics.averageCharWidth() * 3,
                                                -(tick + metrics.height() * 2.4));
    // A widget smaller than its margins has no room for a plot.
    if (area.width() <= 0 || area.height() <= 0)
        return;
    // Screen y grows downwards, so the litres are taken off the bottom edge: half the capacity
    // lands halfway up.
    const auto toScreen = [&](double height, double litres) {
        return QPointF(area.left() + height / diameter * area.width(), area.bottom() - litres / capacity * area.height());
    };

    // As many ticks as their numbers leave room for.
    const qreal xLabelWidth = metrics.horizontalAdvance(m_numbers.write(diameter)) + metrics.averageCharWidth() * 3;
    // With a diameter of 200, 600 pixels and 90 per label, 6 labels fit; 200 / 6 is about 33, so
    // the step becomes 50. The lower limit of 1 prevents a division by zero when not even one
    // label fits.
    const double xStep = niceStep(diameter / std::max(1.0, std::floor(area.width() / xLabelWidth)));
    const double yStep = niceStep(capacity / std::max(1.0, std::floor(area.height() / (metrics.height() * 2.5))));

    const QColor text = colours.color(QPalette::Text);
    const QPen gridPen(picture::faint(colours, 0.2), line);
    const QPen axisPen(text, line);
    painter.setFont(font());
    // Each tick is a multiple of the step, so rounding errors do not add up. The slack keeps the
    // last tick when its product lands a hair above the end, as 3 × 0.1 does above 0.3.
    for (int i = 0; i * xStep <= diameter * (1 + 1e-9); ++i) {
        const QPointF at = toScreen(i * xStep, 0);
        painter.setPen(gridPen);
        painter.drawLine(QPointF(at.x(), area.top()), at);
        painter.setPen(axisPen);
        painter.drawLine(at, at + QPointF(0, tick));
        const QString label = m_numbers.write(i * xStep);
        const qreal width = metrics.horizontalAdvance(label);
        painter.drawText(QPointF(at.x() - width / 2, at.y() + tick + metrics.ascent()), label);
    }
    for (int i = 0; i * yStep <= capacity * (1 + 1e-9); ++i) {
        const QPointF at = toScreen(0, i * yStep);
        painter.setPen(gridPen);
        painter.drawLine(at, QPointF(area.right(), at.y()));
        painter.setPen(axisPen);
        painter.drawLine(at - QPointF(tick, 0), at);
        const QString label = m_numbers.write(i * yStep);
        const qreal width = metrics.horizontalAdvance(label);
        // Right-aligned against the tick; half the ascent less half the descent centres the digits
        // on the grid line.
        painter.drawText(QPointF(at.x() - tick - width - metrics.averageCharWidth() / 2,
                                 at.y() + metrics.ascent() / 2 - metrics.descent() / 2), label);
    }
    // After the grid, so that the axes cover its faint lines at zero.
    painter.setPen(axisPen);
    painter.drawLine(area.bottomLeft(), area.topLeft());
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    const QString xTitle = VolumeTable::columnTitle(VolumeTable::Column::Height);
    painter.drawText(QPointF(area.center().x() - metrics.horizontalAdvance(xTitle) / 2,
                             area.bottom() + tick + metrics.height() + metrics.ascent()), xTitle);
    painter.drawText(QPointF(metrics.averageCharWidth(), area.top() - metrics.height() * 0.5 - metrics.descent()),
                     VolumeTable::columnTitle(VolumeTable::Column::Volume));

    QPainterPath curve;
    for (const QPointF &sample : std::as_const(m_curve)) {
        const QPointF at = toScreen(sample.x(), sample.y());
        if (curve.elementCount() == 0)
            curve.moveTo(at);
        else
            curve.lineTo(at);
    }
    painter.setPen(QPen(picture::line(colours), 2.5 * line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(curve);

    if (m_mark) {
        // A reading outside the tank is marked at the nearer end of the height axis; the volume is
        // drawn as given.
        const double height = std::clamp(m_mark->x(), 0.0, diameter);
        const QPointF at = toScreen(height, m_mark->y());
        const QColor accent = picture::accent(colours);
        painter.setPen(QPen(accent, line, Qt::DashLine));
        painter.drawLine(QPointF(at.x(), area.bottom()), at);
        painter.drawLine(QPointF(area.left(), at.y()), at);
        painter.setPen(QPen(text, line));
        // Set only after the curve is drawn: drawPath() fills with the current brush and would
        // have coloured the area under the curve.
        painter.setBrush(accent);
        const qreal dot = metrics.height() / 4;
        painter.drawEllipse(at, dot, dot);
    }
}
