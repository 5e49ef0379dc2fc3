#include "formboxes.h"

#include <QLabel>
#include <QLineEdit>

QLineEdit *numberBox(const char *objectName, const QString &caption)
{
    auto *box = new QLineEdit;
    box->setObjectName(QLatin1String(objectName));
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setAccessibleName(caption);
    return box;
}

QLabel *captionOf(QWidget *box)
{
    auto *label = new QLabel(box->accessibleName());
    label->setBuddy(box);
    return label;
}
