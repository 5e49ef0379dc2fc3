#pragma once

#include "localenumbers.h"
#include "tankmodel.h"

#include <QList>
#include <QPointF>
#include <QWidget>

#include <optional>

// The volume against the dip reading, from 0 to 2R, with the reading shown marked.
class VolumePlot : public QWidget
{
    Q_OBJECT

public:
    explicit VolumePlot(const QLocale &locale, QWidget *parent = nullptr);

    void setTank(const vorla::TankModel &tank);
    // No tank while its inputs do not read: the picture says so instead.
    void clearTank();
    // The reading shown (cm) and its volume (L); none: no mark.
    void setMark(std::optional<QPointF> heightAndVolume);
    std::optional<QPointF> mark() const { return m_mark; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    vorla::LocaleNumbers m_numbers;
    std::optional<vorla::TankModel> m_tank;
    QList<QPointF> m_curve; // (cm, L), sampled once per tank
    std::optional<QPointF> m_mark;
};
