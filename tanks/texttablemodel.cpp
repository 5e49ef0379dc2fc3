/*
 * Serves rows of ready-made text to a table view. The columns are fixed at construction and give
 * each column its title and alignment, while setRows swaps the whole set of rows at once. Shown
 * text, accessible text and tooltips go through cell(), which checks against the row's own cell
 * count, so a row shorter than the column list reads as empty text.
 */
#include "texttablemodel.h"

#include <QFont>

TextTableModel::TextTableModel(const QList<vorla::BookColumn> &columns, QObject *parent)
    : QAbstractTableModel(parent), m_columns(columns)
{
}

void TextTableModel::setRows(const QList<Row> &rows)
{
    // Attached views drop their indexes and selection on a reset, so the assignment has to stay
    // between the two calls.
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

QString TextTableModel::cell(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_rows[row].cells.size())
        return QString();
    return m_rows[row].cells[column];
}

int TextTableModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TextTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TextTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return cell(index.row(), index.column());
    case Qt::ToolTipRole: {
        // A long cell, cut at the column's edge, is read whole here.
        const QString text = cell(index.row(), index.column());
        // A text of 12 characters gets no tooltip, one of 13 does.
        return text.size() > 12 ? QVariant(text) : QVariant();
    }
    case Qt::TextAlignmentRole:
        // The mask drops any vertical flag of the column, which would otherwise clash with the
        // centring.
        return int(Qt::AlignVCenter | (m_columns[index.column()].alignment & Qt::AlignHorizontal_Mask));
    case Qt::FontRole:
        if (m_rows[index.row()].struck) {
            QFont struck;
            struck.setStrikeOut(true);
            return struck;
        }
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    // A head breaks before its unit, so that its column stays as narrow as its figures.
    QString title = m_columns[section].title;
    const qsizetype unit = title.lastIndexOf(QStringLiteral(" ("));
    // "Stok (L)" has its space at 4, which becomes the line break. No match gives -1, and a match
    // at 0 would leave an empty first line.
    if (unit > 0)
        title[unit] = QLatin1Char('\n');
    return title;
}
