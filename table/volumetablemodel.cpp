/*
 * Serves a volume table to a Qt view, with columns that depend on the references given. The list
 * of columns built in setReferences() decides both the cells and the headers, so the two cannot
 * drift apart. Rows are worked out when asked for and the latest is kept, since a view asks for
 * the cells of one row several times. Replacing or clearing the table therefore also has to forget
 * that row.
 */
#include "volumetablemodel.h"

#include <algorithm>
#include <cmath>

using vorla::VolumeTable;

VolumeTableModel::VolumeTableModel(const QLocale &locale, QObject *parent)
    : QAbstractTableModel(parent), m_numbers(locale)
{
    // Builds the column list, so there are headers before any table is set.
    setReferences(vorla::ReferenceColumns());
}

void VolumeTableModel::setReferences(const vorla::ReferenceColumns &references)
{
    // Columns can appear in the middle, which shifts those after them, so views are told to start
    // afresh. With neither reference there are five columns, with both there are eight.
    beginResetModel();
    m_references = references;
    m_columns = {Content::Height};
    if (references.hasStick())
        m_columns << Content::Stick;
    m_columns << Content::Volume << Content::Percent << Content::SpaceLeft;
    if (references.hasOfficial())
        m_columns << Content::Official << Content::Difference;
    m_columns << Content::Note;
    endResetModel();
}

void VolumeTableModel::setTable(const VolumeTable &table)
{
    beginResetModel();
    m_table = table;
    // No row has index -1, so the next call of row() works its row out from the new table.
    m_cachedIndex = -1;
    endResetModel();
}

void VolumeTableModel::clearTable()
{
    beginResetModel();
    m_table.reset();
    m_cachedIndex = -1;
    endResetModel();
}

// Gives -1 without a table and also when the reading lies below the first row; a reading above the
// last row gives the last row.
int VolumeTableModel::rowAtOrBelow(double height) const
{
    if (!m_table)
        return -1;
    // As written, so that a mark shown as 38.12 counts as at 38.12; a hair more for
    // the last bit of a step's multiples.
    const double scale = std::pow(10.0, m_table->heightDecimals());
    // With two decimals a row at 38.1249 is shown as 38.12 and so counts for a reading of 38.12,
    // though its exact height lies above it.
    const auto shownAtOrBelow = [&](int index) {
        return std::round(row(index).height * scale) / scale <= height + 1e-9 * std::max(1.0, std::fabs(height));
    };
    // Heights grow down the rows: the first row above the reading, less one.
    int low = 0;
    // One past the last row. Throughout the search, rows before low are at or below the reading
    // and rows from high on are above it.
    int high = m_table->rowCount();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (shownAtOrBelow(middle))
            low = middle + 1;
        else
            high = middle;
    }
    return low - 1;
}

// Needs a table and an index of 0 or more: -1 would match the mark of an empty cache and return
// whatever row is stored there.
VolumeTable::Row VolumeTableModel::row(int index) const
{
    if (index != m_cachedIndex) {
        m_cachedRow = m_table->row(index);
        m_cachedIndex = index;
    }
    return m_cachedRow;
}

// A valid parent has no rows, as Qt expects of a flat table.
int VolumeTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_table ? 0 : m_table->rowCount();
}

// Does not depend on the table, so the headers stay when it is cleared.
int VolumeTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QString VolumeTableModel::cell(const VolumeTable::Row &row, Content content) const
{
    // A row without a reference value gets an empty cell, not a zero.
    const auto litres = [this](const std::optional<double> &value) {
        return value ? m_numbers.writeFixed(*value, 1) : QString();
    };
    switch (content) {
    case Content::Height: return m_table->cell(row, VolumeTable::Column::Height, m_numbers);
    case Content::Stick: {
        const std::optional<double> stick = m_references.stick(row);
        // Written with as many decimals as the heights, so the two columns compare at a glance.
        return stick ? m_numbers.writeFixed(*stick, m_table->heightDecimals()) : QString();
    }
    case Content::Volume: return m_table->cell(row, VolumeTable::Column::Volume, m_numbers);
    case Content::Percent: return m_table->cell(row, VolumeTable::Column::Percent, m_numbers);
    case Content::SpaceLeft: return m_table->cell(row, VolumeTable::Column::SpaceLeft, m_numbers);
    case Content::Official: return litres(m_references.officialLitres(row));
    case Content::Difference: return litres(m_references.difference(row));
    case Content::Note: return vorla::rowNoteText(row.note);
    }
    return QString();
}

QVariant VolumeTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_table)
        return QVariant();
    const bool note = index.column() == noteColumn();
    switch (role) {
    case Qt::DisplayRole:
        return cell(row(index.row()), contentOf(index.column()));
    case Qt::TextAlignmentRole:
        // Numbers stand at the right so that their digits line up; the note is text and starts at
        // the left.
        return int(Qt::AlignVCenter | (note ? Qt::AlignLeft : Qt::AlignRight));
    default:
        return QVariant();
    }
}

QVariant VolumeTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The base class numbers the rows down the side.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Checked before contentOf() looks the section up in the column list.
    if (section < 0 || section >= m_columns.size())
        return QVariant();
    switch (contentOf(section)) {
    case Content::Height: return VolumeTable::columnTitle(VolumeTable::Column::Height);
    case Content::Stick: return vorla::ReferenceColumns::stickTitle();
    case Content::Volume: return VolumeTable::columnTitle(VolumeTable::Column::Volume);
    case Content::Percent: return VolumeTable::columnTitle(VolumeTable::Column::Percent);
    case Content::SpaceLeft: return VolumeTable::columnTitle(VolumeTable::Column::SpaceLeft);
    case Content::Official: return vorla::ReferenceColumns::officialTitle();
    case Content::Difference: return vorla::ReferenceColumns::differenceTitle();
    // The note's title is the one returned after the switch.
    case Content::Note: break;
    }
    return QStringLiteral("Keterangan");
}
