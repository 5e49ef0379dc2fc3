#include "formboxes.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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
    auto *label = new QLabel(box->accessibleName());
    label->setBuddy(box);
    return label;
}

QLabel *wordsLabel(const char *objectName)
{
    auto *label = new QLabel;
    label->setObjectName(QLatin1String(objectName));
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    return label;
}

QPushButton *formButton(const char *objectName, const QString &text)
{
    auto *button = new QPushButton(text);
    button->setObjectName(QLatin1String(objectName));
    button->setAutoDefault(false);
    return button;
}
