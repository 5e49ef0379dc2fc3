#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

// The boxes of the table's forms and their captions, made alike wherever they are placed.

// A box for a number, right-aligned, named for tests and for screen readers.
QLineEdit *numberBox(const char *objectName, const QString &caption);
// The box's accessible name as its visible caption, labelling it for screen readers: on
// Linux a list reads its caption only through the label of which it is the buddy.
QLabel *captionOf(QWidget *box);
