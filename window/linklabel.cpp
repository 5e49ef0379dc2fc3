#include "linklabel.h"

#include "rawimage.h"

#include <QPixmap>
#include <QMouseEvent>

namespace {

// A 32 x 32 pointer, from the large image on screens of more than one pixel per point.
QCursor pointingHand(qreal devicePixelRatio)
{
    QPixmap hand;
    if (devicePixelRatio > 1) {
        const int side = qRound(32 * devicePixelRatio);
        hand = QPixmap::fromImage(rawImage(QStringLiteral(":/pointing-hand-256.pam"))
                                      .scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        hand.setDevicePixelRatio(devicePixelRatio);
    } else {
        hand = QPixmap::fromImage(rawImage(QStringLiteral(":/pointing-hand-32.pam")));
    }
    // The hot spot is the tip of the raised finger, given in the pixels of the image
    // shown: the window system places that image by them.
    const qreal scale = hand.width() / 32.0;
    return QCursor(hand, qRound(10 * scale), qRound(1 * scale));
}

} // namespace

LinkLabel::LinkLabel(QWidget *parent)
    : QLabel(parent)
{
    setCursor(pointingHand(devicePixelRatio()));
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}
