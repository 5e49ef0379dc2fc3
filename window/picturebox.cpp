/*
 * Paints a named drawing from a pixmap cached for the screen's pixel ratio, then a frame on top
 * while focused.
 */
#include "picturebox.h"

#include "scaledpicture.h"

#include <QPainter>

PictureBox::PictureBox(const QString &pictureName, QWidget *parent)
    : QWidget(parent), m_pictureName(pictureName)
{
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Base);
    setForegroundRole(QPalette::Text);
    setAutoFillBackground(true);
}

QSize PictureBox::pictureSize() const
{
    return scaledPicture(m_pictureName, 1).size();
}

void PictureBox::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    // Moving from a screen of ratio 1 to one of ratio 2 renders the drawing again; repaints at the
    // same ratio reuse the pixmap.
    if (m_picture.isNull() || m_pictureRatio != ratio) {
        m_picture = QPixmap::fromImage(scaledPicture(m_pictureName, ratio));
        m_pictureRatio = ratio;
    }
    QPainter painter(this);
    // Only a screen scale between the rendered ones needs the picture resampled.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QPointF(0, 0), m_picture);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        // A pen 2 wide reaches 1 to each side of its path, so the inset of 1 keeps the frame
        // unclipped.
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}
