#pragma once

#include <QMessageBox>
#include <QString>

// What the window asks the user to read in a modal box with a single OK button.
struct Message
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString caption;
    QString text;

    bool operator==(const Message &other) const
    {
        return icon == other.icon && caption == other.caption && text == other.text;
    }
};

// Shows the message in a real modal box and returns when the user has closed it.
void execMessageBox(QWidget *parent, const Message &message);
