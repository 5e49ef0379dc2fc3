#include "volumetablemodel.h"

#include <algorithm>
#include <cmath>

using vorla::VolumeTable;

VolumeTableModel::VolumeTableModel(const QLocale &locale, QObject *parent)
    : QAbstractTableModel(parent), m_numbers(locale)
{
}

void VolumeTableModel::setTable(const VolumeTable &table)
{
    beginResetModel();
    m_table = table;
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

int VolumeTableModel::rowAtOrBelow(double height) const
{
    if (!m_table)
        return -1;
    // As written, so that a mark shown as 38.12 counts as at 38.12; a hair more for
    // the last bit of a step's multiples.
    const double scale = std::pow(10.0, m_table->heightDecimals());
    const auto shownAtOrBelow = [&](int index) {
        return std::round(row(index).height * scale) / scale <= height + 1e-9 * std::max(1.0, std::fabs(height));
    };
    // Heights grow down the rows: the first row above the reading, less one.
    int low = 0;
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

VolumeTable::Row VolumeTableModel::row(int index) const
{
    if (index != m_cachedIndex) {
        m_cachedRow = m_table->row(index);
        m_cachedIndex = index;
    }
    return m_cachedRow;
}

int VolumeTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_table ? 0 : m_table->rowCount();
}

int VolumeTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : VolumeTable::Columns + 1;
}

QVariant VolumeTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_table)
        return QVariant();
    const bool note = index.column() == NoteColumn;
    switch (role) {
    case Qt::DisplayRole: {
        const VolumeTable::Row cells = row(index.row());
        if (note)
            return vorla::rowNoteText(cells.note);
        return m_table->cell(cells, VolumeTable::Column(index.column()), m_numbers);
    }
    case Qt::TextAlignmentRole:
        return int(Qt::AlignVCenter | (note ? Qt::AlignLeft : Qt::AlignRight));
    default:
        return QVariant();
    }
}

QVariant VolumeTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == NoteColumn)
        return QStringLiteral("Keterangan");
    return VolumeTable::columnTitle(VolumeTable::Column(section));
}
