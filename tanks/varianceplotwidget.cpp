/*
 * Draws a month's variance on screen by handing the shared plot routine a style made from the
 * widget's present palette and font. setBook keeps the month and asks for a repaint; paintEvent
 * then fills the ground and, where there is a month, plots it inside a margin. The style is worked
 * out again at each paint, so a changed palette or font needs no bookkeeping here.
 */
#include "varianceplotwidget.h"

#include "monthbook.h"

#include <QPainter>

namespace {

QColor blend(const QColor &from, const QColor &to, qreal share)
{
    // Each channel moves in a straight line: from white to black, a share of 0.25 gives 0.75.
    // Alpha is not carried over.
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * share,
                            from.greenF() + (to.greenF() - from.greenF()) * share,
                            from.blueF() + (to.blueF() - from.blueF()) * share);
}

} // namespace

VariancePlotWidget::VariancePlotWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("variancePlot"));
    setAccessibleName(QStringLiteral("Grafik selisih harian dan kumulatif terhadap batas bulanan"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void VariancePlotWidget::setBook(std::shared_ptr<const vorla::MonthBook> book)
{
    // Sharing ownership keeps the month alive for later paints, even after the caller lets go of
    // it.
    m_book = std::move(book);
    update();
}

vorla::VariancePlotStyle VariancePlotWidget::plotStyle() const
{
    const QPalette &colours = palette();
    const QColor base = colours.color(QPalette::Base);
    const QColor text = colours.color(QPalette::Text);
    // The ground's own lightness decides, so a dark palette is noticed however it was set.
    const bool dark = base.lightnessF() < 0.5;
    vorla::VariancePlotStyle style;
    style.text = text;
    style.grid = blend(base, text, 0.25);
    // The printout's hues, lighter on a dark ground; the line's own hue, apart from the
    // bars' and from the text, so that it stands out over both.
    style.loss = dark ? QColor(0xe8, 0x78, 0x68) : QColor(0xc0, 0x50, 0x40);
    style.gain = dark ? QColor(0x6c, 0xa8, 0xe8) : QColor(0x40, 0x78, 0xb8);
    style.cumulative = dark ? QColor(0xff, 0xc0, 0x50) : QColor(0x9a, 0x58, 0x00);
    style.limit = dark ? QColor(0xff, 0x80, 0x80) : QColor(0xa0, 0x10, 0x10);
    style.font = font();
    return style;
}

QSize VariancePlotWidget::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Measured in characters and lines to grow with the font: at 8 by 16 pixels this is 640 by
    // 224.
    return QSize(metrics.averageCharWidth() * 80, metrics.height() * 14);
}

QSize VariancePlotWidget::minimumSizeHint() const
{
    const QFontMetrics metrics(font());
    return QSize(metrics.averageCharWidth() * 40, metrics.height() * 9);
}

void VariancePlotWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Filled before the null check, so that with no month the widget shows a plain ground.
    painter.fillRect(rect(), palette().color(QPalette::Base));
    if (!m_book)
        return;
    // Whole-number division: a 16 pixel line gives a margin of 5.
    const int margin = fontMetrics().height() / 3;
    vorla::paintVariancePlot(painter, QRectF(rect().adjusted(margin, margin, -margin, -margin)), *m_book, QLocale(),
                             plotStyle());
}
