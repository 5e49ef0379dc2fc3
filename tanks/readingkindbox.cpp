/*
 * Offers the three ways to read a tank as a combo box and translates between its entries,
 * ReadingKind and the error fields.
 */
#include "readingkindbox.h"

#include <QComboBox>

#include <algorithm>

using vorla::ReadingKind;

QComboBox *readingKindBox(const char *objectName, const QString &accessibleName)
{
    auto *box = new QComboBox;
    box->setObjectName(QLatin1String(objectName));
    box->setAccessibleName(accessibleName);
    // The kind travels as the entry's data, so readingKindOf() does not depend on the wording or
    // the position of an entry.
    box->addItem(QStringLiteral("celup, dari meja ukur"), int(ReadingKind::Dip));
    box->addItem(QStringLiteral("ullage, dari titik referensi"), int(ReadingKind::Ullage));
    box->addItem(QStringLiteral("sensor, jarak dari atap"), int(ReadingKind::Distance));
    // As narrow as a form in a column needs; the list opens as wide as its choices.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(12);
    return box;
}

ReadingKind readingKindOf(const QComboBox *box)
{
    return ReadingKind(box->currentData().toInt());
}

void setReadingKind(QComboBox *box, ReadingKind kind)
{
    // findData() gives -1 for a kind not in the list, which becomes 0, the first entry.
    box->setCurrentIndex(std::max(0, box->findData(int(kind))));
}

vorla::ReadingError::Field readingField(ReadingKind kind)
{
    using Field = vorla::ReadingError::Field;
    switch (kind) {
    // Dip shares the final return with values outside the enum.
    case ReadingKind::Dip: break;
    case ReadingKind::Ullage: return Field::Ullage;
    case ReadingKind::Distance: return Field::Distance;
    }
    return Field::Dip;
}
