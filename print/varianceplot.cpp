/*
 * Draws a month's variances on a litre scale that is symmetric about zero. The book's days are
 * first reduced to the values to plot, whose largest magnitude fixes the scale; the label widths
 * and the wrapped legend then decide what room is left for the frame. Two small functions map a
 * day and a litre value into that frame, and every layer goes through them. Layers are painted
 * back to front, so the cumulative line lies over the limit, the bars and the grid.
 */
#include "varianceplot.h"

#include "localenumbers.h"
#include "monthbook.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace vorla {

namespace {

// A step of 1, 2, 2.5 or 5 times a power of ten that gives about `ticks` steps to `range`.
double niceStep(double range, int ticks)
{
    // `range` must be above zero for the logarithm. A range of 330 in 3 ticks gives a rough step
    // of 110 and a power of 100; 100 is too small, so the step is 200. The step is never below the
    // rough one, so the range takes at most `ticks` steps.
    const double rough = range / ticks;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (factor * power >= rough)
            return factor * power;
    }
    return 10 * power;
}

} // namespace

void paintVariancePlot(QPainter &painter, const QRectF &area, const MonthBook &book, const QLocale &locale,
                       const VariancePlotStyle &style)
{
    const LocaleNumbers numbers(locale);
    const qreal point = painter.device()->logicalDpiY() / 72.0;
    const int daysInMonth = book.lastDay().day();
    QFont font = style.font;
    const QFontMetricsF metrics(font, painter.device());

    // An empty value leaves that day out of its layer, which differs from a zero.
    struct Day
    {
        int day = 0;
        std::optional<double> variance;
        std::optional<double> cumulative;
        std::optional<double> allowance;
    };
    std::vector<Day> days;
    // Taken over all three series, so that bars, line and limit all stay inside the frame.
    double largest = 0;
    for (const MonthBookDay &each : book.days) {
        Day day;
        day.day = each.row.date.day();
        day.variance = each.row.variance;
        day.cumulative = each.row.cumulativeVariance;
        // The limit grows with the sales to date, so a day without cumulative sales has none.
        if (each.row.cumulativeSales)
            day.allowance = book.limit.allowance(*each.row.cumulativeSales);
        for (const auto &value : {day.variance, day.cumulative, day.allowance}) {
            if (value)
                largest = std::max(largest, std::fabs(*value));
        }
        days.push_back(day);
    }
    const bool anyVariance = std::any_of(days.begin(), days.end(), [](const Day &d) { return d.variance.has_value(); });
    // The floor of 10 litres gives an empty or all-zero month a usable axis. With a largest value
    // of 120, the step is the nice one above 132 / 3 = 44, so 50, and the top is 126 rounded up to
    // whole steps, 150.
    const double step = niceStep(std::max(largest, 10.0) * 1.1, 3);
    const double top = std::ceil(std::max(largest, 10.0) * 1.05 / step) * step;

    // The legend above, the litres' labels on the left and the days' below.
    const qreal gap = 3 * point;
    qreal labelWidth = 0;
    // The half step of slack keeps the topmost label even if the repeated addition drifts a
    // little. The grid below runs through the same values.
    for (double value = -top; value <= top + step / 2; value += step)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(numbers.write(value)));
    const qreal swatch = metrics.height() * 0.8;
    const QStringList legendTexts = {QStringLiteral("Selisih harian (kurang / lebih)"), QStringLiteral("Selisih kumulatif"),
                                     QStringLiteral("Batas bulanan (\u00b1)")};
    // The legend's entries on one line where they fit, on as many as they need in a narrow plot.
    const qreal legendLeft = area.left() + labelWidth + gap;
    std::vector<QPointF> legendAt; // each entry's left and the top of its line
    qreal legendX = legendLeft;
    qreal legendTop = area.top();
    for (const QString &text : legendTexts) {
        const qreal width = swatch * 2 + gap + metrics.horizontalAdvance(text);
        // The first entry of a line stays there however wide it is, since a new line would give it
        // no more room.
        if (legendX > legendLeft && legendX + width > area.right()) {
            legendX = legendLeft;
            legendTop += metrics.lineSpacing();
        }
        legendAt.emplace_back(legendX, legendTop);
        legendX += width + 4 * gap;
    }
    // Each wrapped legend line pushes the frame down by one line.
    const qreal legendHeight = legendTop - area.top() + metrics.lineSpacing() + gap;
    QRectF frame(legendLeft, area.top() + legendHeight, 0, 0);
    frame.setRight(area.right() - gap);
    frame.setBottom(area.bottom() - metrics.lineSpacing() - gap);
    // Leaves before painter.save(), so an area too small for a frame gets nothing drawn and needs
    // no restore.
    if (frame.width() <= 0 || frame.height() <= 0)
        return;
    const qreal slot = frame.width() / daysInMonth;
    // Days sit in the middle of their slots: with 30 days over 600 pixels a slot is 20 wide, day 1
    // is at 10 and day 30 at 590 from the frame's left.
    const auto x = [&](int day) { return frame.left() + (day - 0.5) * slot; };
    // Pixels grow downwards, hence the minus. With a top of 150 in a frame 200 high, 75 litres lie
    // 50 pixels above the centre.
    const auto y = [&](double litres) { return frame.center().y() - litres / top * frame.height() / 2; };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font);

    // The grid and the axes' labels.
    painter.setPen(QPen(style.grid, 0.5 * point));
    for (double value = -top; value <= top + step / 2; value += step) {
        const qreal at = y(value);
        // The top is a whole number of steps, so counting up from its negative passes through
        // zero, which gets the heavier line.
        painter.setPen(QPen(value == 0 ? style.text : style.grid, (value == 0 ? 0.8 : 0.4) * point));
        painter.drawLine(QLineF(frame.left(), at, frame.right(), at));
        painter.setPen(style.text);
        const QString label = numbers.write(std::fabs(value) < step / 1000 ? 0 : value);
        painter.drawText(QRectF(area.left(), at - metrics.lineSpacing() / 2, labelWidth, metrics.lineSpacing()),
                         Qt::AlignRight | Qt::AlignVCenter, label);
    }
    // The litres' unit heads their labels, on the legend's line.
    painter.drawText(QRectF(area.left(), area.top(), labelWidth, metrics.lineSpacing()), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("L"));
    // Every day where its number fits in its slot with room beside it, else every fifth.
    const int dayStep = slot >= metrics.horizontalAdvance(QStringLiteral("00")) * 1.3 ? 1 : 5;
    for (int day = 1; day <= daysInMonth; ++day) {
        // With a step of 5 the labels are 1, 5, 10 and so on; the first day is always named.
        if (day != 1 && day % dayStep != 0)
            continue;
        // The box is four slots wide because a number may be wider than its own slot.
        painter.drawText(QRectF(x(day) - slot * 2, frame.bottom() + gap / 2, slot * 4, metrics.lineSpacing()),
                         Qt::AlignHCenter | Qt::AlignTop, QString::number(day));
    }
    painter.setPen(QPen(style.text, 0.6 * point));
    painter.drawRect(frame);

    // The bars of the days' variance.
    painter.setPen(Qt::NoPen);
    for (const Day &day : days) {
        if (!day.variance)
            continue;
        const qreal from = y(0);
        const qreal to = y(*day.variance);
        painter.setBrush(*day.variance < 0 ? style.loss : style.gain);
        // A loss hangs below the zero line and a gain stands on it, so the ends are sorted to give
        // the rectangle a height that is not negative.
        painter.drawRect(QRectF(QPointF(x(day.day) - slot * 0.3, std::min(from, to)),
                                QPointF(x(day.day) + slot * 0.3, std::max(from, to))));
    }

    // The limit, ± in steps over each day's slot, where it is known.
    QPen limitPen(style.limit, 1.0 * point, Qt::DashLine);
    painter.setPen(limitPen);
    painter.setBrush(Qt::NoBrush);
    for (const int sign : {1, -1}) {
        QPainterPath path;
        bool drawing = false;
        for (const Day &day : days) {
            // A day without a limit breaks the line, and the next known day starts a new piece.
            if (!day.allowance) {
                drawing = false;
                continue;
            }
            const qreal at = y(sign * *day.allowance);
            const QPointF start(x(day.day) - slot / 2, at);
            // Joins the previous day's level to this one at the slot's edge: limits of 20 and then
            // 24 give a flat run, a riser and another flat run.
            if (drawing)
                path.lineTo(start);
            else
                path.moveTo(start);
            path.lineTo(x(day.day) + slot / 2, at);
            drawing = true;
        }
        painter.drawPath(path);
    }

    // The cumulative variance, a line through its days.
    painter.setPen(QPen(style.cumulative, 1.4 * point));
    QPainterPath cumulative;
    bool started = false;
    for (const Day &day : days) {
        // Unlike the limit, the line is not broken by a day without a value but runs straight on
        // to the next known one.
        if (!day.cumulative)
            continue;
        const QPointF at(x(day.day), y(*day.cumulative));
        if (started)
            cumulative.lineTo(at);
        else
            cumulative.moveTo(at);
        started = true;
        // The dot makes a single known day visible, where a path of one point would show no line.
        // The brush is cleared again so that drawPath() does not fill the area under the curve.
        painter.setBrush(style.cumulative);
        painter.drawEllipse(at, 1.2 * point, 1.2 * point);
        painter.setBrush(Qt::NoBrush);
    }
    painter.drawPath(cumulative);

    if (!anyVariance) {
        painter.setPen(style.text);
        painter.drawText(frame, Qt::AlignCenter, QStringLiteral("Belum ada selisih harian pada bulan ini."));
    }

    // The legend.
    size_t entry = 0;
    // Each call takes the next place from `legendAt`, so the calls must follow the order of
    // `legendTexts`. The mark has to stay within two swatches, the width reserved for it when the
    // entries were placed. The text's pen is set after the mark, which changes it.
    const auto legend = [&](const QString &text, const std::function<void(qreal, qreal)> &mark) {
        const QPointF at = legendAt[entry++];
        mark(at.x(), at.y() + metrics.lineSpacing() / 2);
        painter.setPen(style.text);
        painter.drawText(QPointF(at.x() + swatch * 2 + gap, at.y() + metrics.ascent()), text);
    };
    legend(legendTexts[0], [&](qreal at, qreal middle) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(style.loss);
        painter.drawRect(QRectF(at, middle - swatch / 2, swatch, swatch));
        painter.setBrush(style.gain);
        painter.drawRect(QRectF(at + swatch, middle - swatch / 2, swatch, swatch));
        painter.setBrush(Qt::NoBrush);
    });
    legend(legendTexts[1], [&](qreal at, qreal middle) {
        painter.setPen(QPen(style.cumulative, 1.4 * point));
        painter.drawLine(QLineF(at, middle, at + 2 * swatch, middle));
    });
    legend(legendTexts[2], [&](qreal at, qreal middle) {
        painter.setPen(limitPen);
        painter.drawLine(QLineF(at, middle, at + 2 * swatch, middle));
    });
    // Gives the caller back its pen, brush, font and render hints.
    painter.restore();
}

} // namespace vorla
