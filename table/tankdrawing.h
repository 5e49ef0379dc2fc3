#pragma once

#include "tankmodel.h"

#include <QPolygonF>
#include <QWidget>

#include <optional>

// The tank seen from the side, to scale: the shell and its two ends from the end's
// profile, the fall towards the right, the dipstick at the dip point, and the level
// liquid surface for a dip reading.
class TankDrawing : public QWidget
{
    Q_OBJECT

public:
    explicit TankDrawing(QWidget *parent = nullptr);

    void setTank(const vorla::TankModel &tank);
    // No tank while its inputs do not read: the picture says so instead.
    void clearTank();
    // The dip reading shown, typed or of the selected row, in cm; none: no liquid drawn.
    void setLevel(std::optional<double> reading);
    std::optional<double> level() const { return m_level; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<vorla::TankModel> m_tank;
    QPolygonF m_outline; // in the tank's frame: x along the axis, y above the shell's bottom line
    std::optional<double> m_level;
};
