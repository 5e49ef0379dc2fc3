#include "resultbox.h"

#include <QMouseEvent>

ResultBox::ResultBox(QWidget *parent)
    : QLineEdit(parent)
{
    setReadOnly(true);
}

void ResultBox::showResult(const QString &text)
{
    setText(text);
    setCursorPosition(0); // the box scrolls to its cursor, which setText puts at the end
}

void ResultBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLineEdit::mouseDoubleClickEvent(event); // keeps the triple click working
    if (event->button() == Qt::LeftButton)
        setSelection(text().size(), -text().size()); // the whole number, its start in view
}
