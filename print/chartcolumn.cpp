#include "chartcolumn.h"

#include "notelegend.h"

namespace vorla {

std::vector<ChartColumn> chartColumns(const VolumeTable &table, const LocaleNumbers &numbers,
                                      const NoteLegend &legend)
{
    using Column = VolumeTable::Column;
    const auto tableColumn = [&table, &numbers](Column column) {
        return ChartColumn{VolumeTable::columnTitle(column), Qt::AlignRight,
                           [&table, &numbers, column](const VolumeTable::Row &row) {
                               return table.cell(row, column, numbers);
                           }};
    };
    std::vector<ChartColumn> columns{tableColumn(Column::Height)};
    // A note's mark follows the reading it qualifies, as a footnote's does; it
    // needs no head, and its narrowness keeps a third block on an A4 page.
    if (!legend.isEmpty())
        columns.push_back({QString(), Qt::AlignLeft,
                           [&legend](const VolumeTable::Row &row) { return legend.mark(row.note); }});
    for (const Column column : {Column::Volume, Column::Percent, Column::SpaceLeft})
        columns.push_back(tableColumn(column));
    return columns;
}

} // namespace vorla
