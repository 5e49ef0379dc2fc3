#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

// The boxes of the forms, their captions, labels, buttons and lists, made alike wherever
// they are placed: in the table window and in the register's window.

// A box for a number, right-aligned, named for tests and for screen readers.
QLineEdit *numberBox(const char *objectName, const QString &caption);
// A box for a line of text, named as above; the placeholder says what goes in it.
QLineEdit *textBox(const char *objectName, const QString &caption, const QString &placeholder = QString());
// The box's accessible name as its visible caption, labelling it for screen readers: on
// Linux a list reads its caption only through the label of which it is the buddy.
QLabel *captionOf(QWidget *box);
// A label of words that a form shows (results, what was recorded): plain text that
// wraps and can be selected to copy.
QLabel *wordsLabel(const char *objectName);
// A form's button, which Enter in a box does not press.
QPushButton *formButton(const char *objectName, const QString &text);
// A list of records: rows selected whole, one at a time, read-only, one line each.
QTableView *recordListView(const char *objectName, const QString &accessibleName);
