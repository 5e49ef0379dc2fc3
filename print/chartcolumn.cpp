/*
 * Builds the wall chart's columns as heads paired with functions that write a cell from a row, so
 * the caller can fill any row without knowing where a figure comes from. The height, volume,
 * percent and space left are always there. The stick, the note marks and the official pair join
 * only when their source has something to show, giving four to eight columns.
 */
#include "chartcolumn.h"

#include "localenumbers.h"
#include "notelegend.h"
#include "referencecolumns.h"

namespace vorla {

std::vector<ChartColumn> chartColumns(const VolumeTable &table, const LocaleNumbers &numbers,
                                      const NoteLegend &legend, const ReferenceColumns &references)
{
    using Column = VolumeTable::Column;
    // `column` is captured by value because it is a parameter, gone by the time the cell is
    // written; the table and the numbers belong to the caller.
    const auto tableColumn = [&table, &numbers](Column column) {
        return ChartColumn{VolumeTable::columnTitle(column), Qt::AlignRight,
                           [&table, &numbers, column](const VolumeTable::Row &row) {
                               return table.cell(row, column, numbers);
                           }};
    };
    // A missing value gives an empty cell, so it cannot be mistaken for a measured zero. The cells
    // below capture this helper by copy, since it is local to this function.
    const auto litresOrEmpty = [&numbers](const std::optional<double> &litres) {
        return litres ? numbers.writeFixed(*litres, 1) : QString();
    };
    std::vector<ChartColumn> columns{tableColumn(Column::Height)};
    // The stick reads what the wall chart must match, so it stands beside the height.
    if (references.hasStick())
        columns.push_back({ReferenceColumns::stickTitle(), Qt::AlignRight,
                           [&table, &numbers, &references](const VolumeTable::Row &row) {
                               // Written with as many decimals as the table uses for heights, so
                               // the two readings can be compared directly.
                               const std::optional<double> stick = references.stick(row);
                               return stick ? numbers.writeFixed(*stick, table.heightDecimals()) : QString();
                           }});
    // A note's mark follows the reading it qualifies, as a footnote's does; it
    // needs no head, and its narrowness keeps a third block on an A4 page.
    if (!legend.isEmpty())
        columns.push_back({QString(), Qt::AlignLeft,
                           [&legend](const VolumeTable::Row &row) { return legend.mark(row.note); }});
    for (const Column column : {Column::Volume, Column::Percent, Column::SpaceLeft})
        columns.push_back(tableColumn(column));
    if (references.hasOfficial()) {
        columns.push_back({ReferenceColumns::officialTitle(), Qt::AlignRight,
                           [&references, litresOrEmpty](const VolumeTable::Row &row) {
                               return litresOrEmpty(references.officialLitres(row));
                           }});
        columns.push_back({ReferenceColumns::differenceTitle(), Qt::AlignRight,
                           [&references, litresOrEmpty](const VolumeTable::Row &row) {
                               return litresOrEmpty(references.difference(row));
                           }});
    }
    return columns;
}

} // namespace vorla
