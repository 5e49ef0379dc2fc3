#pragma once

#include <QLine>
#include <QWidget>

// A straight line drawn from point to point on its parent, in the default line
// colour. It covers only the line's bounding box and lets clicks through.
class LineShape : public QWidget
{
    Q_OBJECT

public:
    LineShape(const QLine &line, QWidget *parent);

    QLine line() const { return m_line; } // in the parent's coordinates

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLine m_line;
};
