/*
 * Paints a side view of a tank, fitted to the widget, with its liquid, seams, axis and dipstick.
 * setTank() works out the outline once in the tank's own frame, where x runs from the left seam
 * and y upwards from the shell's bottom; paintEvent() then tilts, scales and flips it for the
 * screen. The level is kept apart from the tank, so either can be set first, and it is painted
 * only when both are there.
 */
#include "tankdrawing.h"

#include "incompleteinput.h"
#include "picturecolours.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr double Pi = 3.141592653589793;
// Points along each end's profile; denser towards its tip, where an ellipse turns fast.
constexpr int EndSamples = 64;

} // namespace

TankDrawing::TankDrawing(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tankDrawing"));
    setAccessibleName(QStringLiteral("Gambar tangki dari samping"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TankDrawing::setTank(const vorla::TankModel &tank)
{
    m_tank = tank;
    setAccessibleDescription(QString());
    const vorla::TankEnd &end = tank.end();
    const double R = tank.radius();
    const double L = tank.length();
    const double a = end.depth();
    // Sine spacing brings the points closer together towards the tip: i = 32 lies at 0.707 of the
    // depth and i = 64 at the full depth.
    const auto along = [a](int i) { return a * std::sin(i * Pi / (2 * EndSamples)); };
    m_outline.clear();
    // The four loops go round once: left tip to top seam, right top seam to tip, right tip to
    // bottom seam, left bottom seam to tip. The jumps between the seams form the shell's straight
    // top and bottom, so turning one loop round would make the outline cross itself.
    for (int i = EndSamples; i >= 0; --i)
        m_outline << QPointF(-along(i), R + end.radiusAt(along(i)));
    for (int i = 0; i <= EndSamples; ++i)
        m_outline << QPointF(L + along(i), R + end.radiusAt(along(i)));
    for (int i = EndSamples; i >= 0; --i)
        m_outline << QPointF(L + along(i), R - end.radiusAt(along(i)));
    for (int i = 0; i <= EndSamples; ++i)
        m_outline << QPointF(-along(i), R - end.radiusAt(along(i)));
    update();
}

void TankDrawing::clearTank()
{
    // The outline and the level stay as they are: paintEvent() returns before using them, and the
    // level shows again with the next tank.
    m_tank.reset();
    setAccessibleDescription(incompleteInputText());
    update();
}

void TankDrawing::setLevel(std::optional<double> reading)
{
    m_level = reading;
    update();
}

QSize TankDrawing::sizeHint() const
{
    const QFontMetrics metrics(font());
    return QSize(metrics.averageCharWidth() * 50, metrics.height() * 9);
}

QSize TankDrawing::minimumSizeHint() const
{
    const QFontMetrics metrics(font());
    return QSize(metrics.averageCharWidth() * 24, metrics.height() * 5);
}

void TankDrawing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette &colours = palette();
    painter.fillRect(rect(), colours.color(QPalette::Base));
    if (!m_tank) {
        painter.setPen(colours.color(QPalette::Text));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, incompleteInputText());
        return;
    }

    const double R = m_tank->radius();
    const double L = m_tank->length();
    const double sine = m_tank->tiltSine();
    const double cosine = std::sqrt(1 - sine * sine);
    const double dipAt = m_tank->dipAt();
    // The axis falls to the right by the tilt: a point of the tank's frame in the world.
    const auto world = [sine, cosine](QPointF p) {
        // With a sine of 0.06, a point 100 along the shell's bottom comes out 6 lower.
        return QPointF(p.x() * cosine + p.y() * sine, p.y() * cosine - p.x() * sine);
    };
    // The dipstick stands on the shell's bottom at the dip point and rises a little above the top.
    const QPointF stickFoot = world(QPointF(dipAt, 0));
    // The stick is upright while the shell is tilted, so between bottom and top it crosses 2R /
    // cosine: with a radius of 100 and a cosine of 0.8 that is 250, and a third of the radius is
    // added above.
    const QPointF stickTop = stickFoot + QPointF(0, 2 * R / cosine + R / 3);

    QPolygonF outline;
    for (const QPointF &p : std::as_const(m_outline))
        outline << world(p);
    const QRectF bounds = outline.boundingRect().united(QRectF(stickFoot, stickTop).normalized());

    const QFontMetricsF metrics(font());
    const qreal line = picture::lineWidth(metrics);
    const QRectF area = QRectF(rect()).adjusted(metrics.height(), metrics.height(), -metrics.height(), -metrics.height());
    // Stops before the divisions below when the margins leave no room or the shape has no extent;
    // only the background is painted then.
    if (area.width() <= 0 || area.height() <= 0 || bounds.width() <= 0 || bounds.height() <= 0)
        return;
    // The smaller ratio keeps the proportions and fits both ways: 400 / 800 = 0.5 against 200 /
    // 250 = 0.8 gives 0.5.
    const qreal scale = std::min(area.width() / bounds.width(), area.height() / bounds.height());
    // Puts the middle of the bounds in the middle of the area. The y part is added, not
    // subtracted, because toScreen() flips that axis.
    const QPointF offset(area.center().x() - bounds.center().x() * scale, area.center().y() + bounds.center().y() * scale);
    // World heights grow upwards, the screen's downwards.
    const auto toScreen = [&](QPointF w) { return QPointF(offset.x() + w.x() * scale, offset.y() - w.y() * scale); };
    const auto tankToScreen = [&](double x, double y) { return toScreen(world(QPointF(x, y))); };

    QPolygonF shape;
    for (const QPointF &p : std::as_const(outline))
        shape << toScreen(p);
    QPainterPath tankPath;
    tankPath.addPolygon(shape);
    tankPath.closeSubpath();

    const QColor text = colours.color(QPalette::Text);
    if (m_level) {
        // The reading is measured upwards from the stick's foot, and the surface is level in the
        // world whatever the tilt, so one y is enough for the whole width.
        const qreal surface = toScreen(QPointF(0, stickFoot.y() + *m_level)).y();
        QPainterPath below;
        below.addRect(QRectF(QPointF(rect().left(), surface), QPointF(rect().right(), rect().bottom())));
        const QPainterPath liquid = tankPath.intersected(below);
        QColor fill = picture::line(colours);
        fill.setAlphaF(0.45);
        painter.fillPath(liquid, fill);
        // The surface's line, only where it crosses the tank.
        painter.save();
        painter.setClipPath(liquid);
        painter.setPen(QPen(picture::line(colours), 3 * line));
        painter.drawLine(QPointF(rect().left(), surface), QPointF(rect().right(), surface));
        painter.restore();
    }

    // The seams, the axis and, for a knuckled end, where the knuckle meets the crown.
    painter.setPen(QPen(picture::faint(colours, 0.45), line, Qt::DashLine));
    painter.drawLine(tankToScreen(0, 0), tankToScreen(0, 2 * R));
    painter.drawLine(tankToScreen(L, 0), tankToScreen(L, 2 * R));
    const vorla::TankEnd &end = m_tank->end();
    if (end.knuckleDepth() > 0) {
        const double u = end.knuckleDepth();
        const double r = end.radiusAt(u);
        painter.setPen(QPen(picture::faint(colours, 0.45), line, Qt::DotLine));
        painter.drawLine(tankToScreen(-u, R - r), tankToScreen(-u, R + r));
        painter.drawLine(tankToScreen(L + u, R - r), tankToScreen(L + u, R + r));
    }
    painter.setPen(QPen(picture::faint(colours, 0.45), line, Qt::DashDotLine));
    painter.drawLine(tankToScreen(-end.depth(), R), tankToScreen(L + end.depth(), R));

    // Drawn after the liquid, so that the translucent fill does not tint the outline; the stick
    // comes last, on top of both.
    painter.setPen(QPen(text, 2 * line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tankPath);

    painter.setPen(QPen(picture::accent(colours), 2.5 * line, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(toScreen(stickFoot), toScreen(stickTop));
}
