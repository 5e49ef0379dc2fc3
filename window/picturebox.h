#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

// A box that shows one of the window's drawings at its natural size from the
// top-left corner, from the raster made for the screen's pixel ratio, and shows
// when it has the keyboard focus.
class PictureBox : public QWidget
{
    Q_OBJECT

public:
    PictureBox(const QString &pictureName, QWidget *parent);

    QSize pictureSize() const; // the drawing's natural size, in device-independent pixels

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_pictureName;
    QPixmap m_picture; // made at the first paint, and again when the pixel ratio changes
    qreal m_pictureRatio = 0;
};
