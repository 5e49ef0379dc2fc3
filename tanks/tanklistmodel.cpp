/*
 * Presents a list of tanks, each with its last reading and the state of its official table, as a
 * read-only table for Qt views. The rows are replaced as a whole together with the date against
 * which the tables' validity is judged. Views then ask for cells by role: the words come from one
 * function per cell, while alignment, warning icon, italics and tooltips are decided from the same
 * row.
 */
#include "tanklistmodel.h"

#include "officialdescription.h"
#include "officialtable.h"

#include <QApplication>
#include <QFont>
#include <QStyle>

using vorla::OfficialTable;
using vorla::TankListRow;

namespace {

// The time is shown in the zone given with the row, not that of the computer, so the date can
// differ too: 20:15 UTC on the 3rd reads 03:15 on the 4th in a zone seven hours ahead.
QString localTime(const QDateTime &time, const QTimeZone &zone)
{
    return time.toTimeZone(zone).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

} // namespace

TankListModel::TankListModel(const QLocale &locale, QObject *parent)
    : QAbstractTableModel(parent), m_numbers(locale)
{
}

// A model reset makes views drop their selection and any index they hold. A caller that wants the
// same tank selected again can look up its new row with rowOf(). The date changes inside the reset
// because the warnings depend on it.
void TankListModel::setRows(const QList<TankListRow> &rows, QDate today)
{
    beginResetModel();
    m_rows = rows;
    m_today = today;
    endResetModel();
}

// Searches by the tank's id, not its code, and gives -1 when no row has it.
int TankListModel::rowOf(const QString &tankId) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].tank.id == tankId)
            return i;
    }
    return -1;
}

int TankListModel::rowCount(const QModelIndex &parent) const
{
    // Qt asks this for cells as parents too; a table's cells have no children, so a valid parent
    // must give 0.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TankListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Columns;
}

// Decides both the icon and the tooltip, so the two appear together. A tank without an official
// table gives no warning, whatever its date field holds.
bool TankListModel::officialNeedsWarning(const TankListRow &row) const
{
    if (!row.hasOfficialTable)
        return false;
    const OfficialTable::Validity validity = OfficialTable::validityOf(row.officialValidUntil, m_today);
    return validity == OfficialTable::Validity::ExpiresSoon || validity == OfficialTable::Validity::Expired;
}

QString TankListModel::text(const TankListRow &row, Column column) const
{
    const vorla::Tank &tank = row.tank;
    const std::optional<vorla::ReadingRecord> &last = row.last;
    switch (column) {
    case Column::Code: return tank.code;
    case Column::Name: return tank.settings.inputs.name;
    case Column::Product: return tank.settings.product;
    case Column::LastReading: return last ? localTime(last->at, row.zone) : QStringLiteral("belum ada");
    // With 8000 L observed and 7950 L at 15 °C the cell shows 7950 marked 15 °C; without the
    // corrected figure it shows 8000 marked as observed. The mark keeps the two kinds apart within
    // one column.
    case Column::Net:
        if (!last)
            return QString();
        // Litres at 15 °C are what fuel is traded in; a reading without a temperature has only observed ones.
        if (last->result.net15)
            return QStringLiteral("%1 (15 °C)").arg(m_numbers.writeFixed(*last->result.net15, 1));
        return QStringLiteral("%1 (teramati)").arg(m_numbers.writeFixed(last->result.net, 1));
    case Column::PercentFull: return last ? m_numbers.writeFixed(last->result.percentFull, 1) : QString();
    case Column::SpaceLeft: return last ? m_numbers.writeFixed(last->result.spaceLeft, 1) : QString();
    case Column::OfficialTable:
        return row.hasOfficialTable ? vorla::officialTableStatus(row.officialValidUntil, m_today) : QStringLiteral("—");
    case Column::Status: return tank.retired ? QStringLiteral("pensiun") : QStringLiteral("aktif");
    }
    return QString();
}

QVariant TankListModel::data(const QModelIndex &index, int role) const
{
    // The row is checked against the current list before it is used as a subscript.
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    const TankListRow &row = m_rows[index.row()];
    const auto column = Column(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return text(row, column);
    case Qt::TextAlignmentRole: {
        // Right alignment lines up the digits of the quantities; the flags are passed as an int,
        // which QVariant holds directly.
        const bool number = column == Column::Net || column == Column::PercentFull || column == Column::SpaceLeft;
        return int(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    case Qt::DecorationRole:
        // A mark that any theme shows, light or dark, for a table to be renewed.
        if (column == Column::OfficialTable && officialNeedsWarning(row))
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        return QVariant();
    case Qt::FontRole:
        // No column is tested, so a retired tank is italic across its whole row.
        if (row.tank.retired) {
            QFont italic;
            italic.setItalic(true);
            return italic;
        }
        return QVariant();
    case Qt::ToolTipRole:
        // The same condition as the fallback to observed litres in text(), so the explanation
        // appears exactly on those cells.
        if (column == Column::Net && row.last && !row.last->result.net15)
            return QStringLiteral("Bacaan tanpa suhu atau densitas: liter bersih teramati, bukan pada 15 °C");
        if (column == Column::OfficialTable && officialNeedsWarning(row))
            return QStringLiteral("Tabel tera perlu ditera ulang");
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant TankListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The base class answers the rest, which gives the vertical header its row numbers counted
    // from 1.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (Column(section)) {
    case Column::Code: return QStringLiteral("Kode");
    case Column::Name: return QStringLiteral("Nama");
    case Column::Product: return QStringLiteral("Produk");
    case Column::LastReading: return QStringLiteral("Bacaan terakhir");
    case Column::Net: return QStringLiteral("Isi bersih (L)");
    case Column::PercentFull: return QStringLiteral("% penuh");
    case Column::SpaceLeft: return QStringLiteral("Ruang sampai isi aman (L)");
    case Column::OfficialTable: return QStringLiteral("Tabel tera");
    case Column::Status: return QStringLiteral("Status");
    }
    return QVariant();
}
