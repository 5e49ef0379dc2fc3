#pragma once

#include "reading.h"
#include "readingerror.h"

#include <QString>

class QComboBox;

// The choice of how a tank is read (celup, ullage, sensor), as the form of a reading and
// that of a delivery both offer it.
QComboBox *readingKindBox(const char *objectName, const QString &accessibleName);
vorla::ReadingKind readingKindOf(const QComboBox *box);
void setReadingKind(QComboBox *box, vorla::ReadingKind kind);
// The field that names the reading's value of each kind, for its caption and its faults.
vorla::ReadingError::Field readingField(vorla::ReadingKind kind);
