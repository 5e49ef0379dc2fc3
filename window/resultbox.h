#pragma once

#include <QLineEdit>

// The read-only box that shows a result. A result too long for the box shows its
// start, the sign and the leading digits, and a double click selects it whole.
class ResultBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit ResultBox(QWidget *parent);

    void showResult(const QString &text);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
