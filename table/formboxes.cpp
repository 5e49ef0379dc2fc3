/*
 * Makes the widgets that the forms share, each with an object name and the settings common to its
 * kind. They are created without a parent, so the caller has to place them in a layout or give
 * them one, which then owns them.
 */
#include "formboxes.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

QLineEdit *numberBox(const char *objectName, const QString &caption)
{
    auto *box = new QLineEdit;
    box->setObjectName(QLatin1String(objectName));
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setAccessibleName(caption);
    return box;
}

QLineEdit *textBox(const char *objectName, const QString &caption, const QString &placeholder)
{
    auto *box = new QLineEdit;
    box->setObjectName(QLatin1String(objectName));
    box->setAccessibleName(caption);
    box->setPlaceholderText(placeholder);
    return box;
}

QLabel *captionOf(QWidget *box)
{
    // Copies the accessible name as it is now: the box must already have it, and a later change
    // does not reach the label.
    auto *label = new QLabel(box->accessibleName());
    label->setBuddy(box);
    return label;
}

QLabel *wordsLabel(const char *objectName)
{
    auto *label = new QLabel;
    label->setObjectName(QLatin1String(objectName));
    // Plain text keeps words that contain markup characters from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    return label;
}

QPushButton *formButton(const char *objectName, const QString &text)
{
    auto *button = new QPushButton(text);
    button->setObjectName(QLatin1String(objectName));
    // Buttons in a dialog are auto-default unless told otherwise, and Enter in a box could then
    // press one.
    button->setAutoDefault(false);
    return button;
}

QTableView *recordListView(const char *objectName, const QString &accessibleName)
{
    auto *view = new QTableView;
    view->setObjectName(QLatin1String(objectName));
    view->setAccessibleName(accessibleName);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setAlternatingRowColors(true);
    view->setWordWrap(false);
    // Tab leaves the list for the next widget instead of stepping through its cells.
    view->setTabKeyNavigation(false);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // One and a half lines of the view's font: a font height of 16 gives rows of 16 + 8 = 24
    // pixels.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + view->fontMetrics().height() / 2);
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}
