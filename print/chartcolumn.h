#pragma once

#include "volumetable.h"

#include <QString>
#include <qnamespace.h>

#include <functional>
#include <vector>

namespace vorla {

class LocaleNumbers;
class NoteLegend;
class ReferenceColumns;

// One column of each block of the wall chart. The layout makes it as wide as the
// wider of its head and its widest cell, so a new column is one more entry in
// chartColumns() and nothing else.
struct ChartColumn
{
    QString title;                       // may wrap to two lines at its spaces; may be empty
    Qt::Alignment alignment = Qt::AlignRight;
    std::function<QString(const VolumeTable::Row &)> cell;
};

// The columns of a block, left to right: the height, the stick reading where the
// tank has a dip plate, the mark of its note where any row has one, the volume, the
// % and the space left, then the official table's litres and the difference where
// it has one. The cells keep references to the table, the numbers, the legend and
// the references, which must outlive them.
std::vector<ChartColumn> chartColumns(const VolumeTable &table, const LocaleNumbers &numbers,
                                      const NoteLegend &legend, const ReferenceColumns &references);

} // namespace vorla
