/*
 * Builds the box on the stack; exec() blocks until it is closed.
 */
#include "message.h"

void execMessageBox(QWidget *parent, const Message &message)
{
    QMessageBox box(message.icon, message.caption, message.text, QMessageBox::Ok, parent);
    box.exec();
}
