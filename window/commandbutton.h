#pragma once

#include <QPushButton>

// A push button that Return and keypad Enter press while it has the focus, as
// Space does, without making it the window's default button.
class CommandButton : public QPushButton
{
    Q_OBJECT

public:
    CommandButton(const QString &text, QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
