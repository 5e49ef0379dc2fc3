#include "linklabel.h"

#include <QIcon>
#include <QMouseEvent>

namespace {

QCursor pointingHand(qreal devicePixelRatio)
{
    QIcon hand;
    hand.addFile(QStringLiteral(":/pointing-hand-32.png"));
    hand.addFile(QStringLiteral(":/pointing-hand-256.png"));
    // The hot spot is the tip of the raised finger.
    return QCursor(hand.pixmap(QSize(32, 32), devicePixelRatio), 10, 1);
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
