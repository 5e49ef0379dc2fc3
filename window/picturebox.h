#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class QSvgRenderer;

// A box that shows a vector picture at its natural size from the top-left corner,
// rendered for the screen's pixel ratio, and shows when it has the keyboard focus.
class PictureBox : public QWidget
{
    Q_OBJECT

public:
    PictureBox(const QString &svgPath, QWidget *parent);
    ~PictureBox() override;

    QSize pictureSize() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSvgRenderer &renderer() const;

    QString m_svgPath;
    mutable std::unique_ptr<QSvgRenderer> m_renderer; // parsed at the first paint
};
