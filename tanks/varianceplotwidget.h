#pragma once

#include "varianceplot.h"

#include <QWidget>

#include <memory>

namespace vorla {
struct MonthBook;
}

// The plot of a month's daily variance (bars) and cumulative variance (a line) against
// the month's limit, as the printed book paints it, in the colours and the font of the
// window's palette so that it reads on a light desktop and a dark one alike.
class VariancePlotWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VariancePlotWidget(QWidget *parent = nullptr);

    // The month shown; null: none (no tank).
    void setBook(std::shared_ptr<const vorla::MonthBook> book);
    // What the plot is painted with, from the palette and the font now.
    vorla::VariancePlotStyle plotStyle() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::shared_ptr<const vorla::MonthBook> m_book;
};
