#pragma once

#include <QLabel>

// A label that reports a click of the left mouse button released over it, and
// shows the pointing-hand pointer.
class LinkLabel : public QLabel
{
    Q_OBJECT

public:
    explicit LinkLabel(QWidget *parent);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};
