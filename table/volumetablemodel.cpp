#include "volumetablemodel.h"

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
