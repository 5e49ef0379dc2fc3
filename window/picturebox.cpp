#include "picturebox.h"

#include <QPainter>
#include <QSvgRenderer>

PictureBox::PictureBox(const QString &svgPath, QWidget *parent)
    : QWidget(parent), m_svgPath(svgPath)
{
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Base);
    setForegroundRole(QPalette::Text);
    setAutoFillBackground(true);
}

PictureBox::~PictureBox() = default;

QSize PictureBox::pictureSize() const
{
    return renderer().defaultSize();
}

QSvgRenderer &PictureBox::renderer() const
{
    if (!m_renderer)
        m_renderer = std::make_unique<QSvgRenderer>(m_svgPath);
    return *m_renderer;
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    renderer().render(&painter, QRectF(QPointF(0, 0), renderer().defaultSize()));
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}
