/*
 * Presents a tank's recorded readings as a read-only table. setReadings() sorts a copy of the list
 * and indexes it by id, and data() then formats cells on demand through text(). The index lets a
 * replaced reading find its correction for the note. Rows change only through a full reset, so a
 * row number kept outside the model may point at another reading after setReadings().
 */
#include "readinglistmodel.h"

#include <QFont>

#include <algorithm>

using vorla::ReadingRecord;

ReadingListModel::ReadingListModel(const QLocale &locale, QObject *parent)
    : QAbstractTableModel(parent), m_numbers(locale)
{
}

void ReadingListModel::setReadings(const QList<ReadingRecord> &oldestFirst, const QTimeZone &zone)
{
    beginResetModel();
    m_readings = oldestFirst;
    // Newest first; a correction, entered later, above the reading it replaces.
    std::stable_sort(m_readings.begin(), m_readings.end(), [](const ReadingRecord &a, const ReadingRecord &b) {
        return a.at != b.at ? a.at > b.at : a.enteredAt > b.enteredAt;
    });
    // Holds row numbers, so it must be rebuilt after the sort and never before it.
    m_rowOfId.clear();
    for (int i = 0; i < m_readings.size(); ++i)
        m_rowOfId.insert(m_readings[i].id, i);
    // Set inside the reset, so views fetch the times again in the new zone.
    m_zone = zone;
    endResetModel();
}

int ReadingListModel::rowOf(const QString &readingId) const
{
    return m_rowOfId.value(readingId, -1);
}

int ReadingListModel::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children, so a valid parent has no rows; columnCount() follows the
    // same rule.
    return parent.isValid() ? 0 : int(m_readings.size());
}

int ReadingListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Columns;
}

QString ReadingListModel::localTime(const QDateTime &time) const
{
    return time.toTimeZone(m_zone).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString ReadingListModel::text(const ReadingRecord &reading, Column column) const
{
    const vorla::RecordedResults &result = reading.result;
    switch (column) {
    case Column::At: return localTime(reading.at);
    case Column::EnteredAt: return localTime(reading.enteredAt);
    case Column::Kind: return reading.input.kind;
    case Column::Reading: return m_numbers.write(reading.input.reading);
    case Column::Height: return m_numbers.write(result.height);
    case Column::Net: return m_numbers.writeFixed(result.net, 1);
    // A missing volume at 15 °C is left blank, which keeps it apart from a volume of zero.
    case Column::Net15: return result.net15 ? m_numbers.writeFixed(*result.net15, 1) : QString();
    case Column::Temperature: return reading.input.temperature ? m_numbers.write(*reading.input.temperature) : QString();
    case Column::By: return reading.by;
    case Column::Note: {
        QStringList notes;
        if (!reading.replacedBy.isEmpty()) {
            // The correction may not be in this list; rowOf() then gives -1 and the note does
            // without its entry time.
            const int correction = rowOf(reading.replacedBy);
            notes << (correction >= 0 ? QStringLiteral("diganti oleh koreksi yang dicatat %1")
                                            .arg(localTime(m_readings[correction].enteredAt))
                                      : QStringLiteral("diganti"));
        }
        // Not an else: a correction that was itself replaced gets both notes, joined by a
        // semicolon.
        if (!reading.replaces.isEmpty())
            notes << QStringLiteral("koreksi: %1").arg(reading.reason);
        if (reading.role == vorla::ReadingRole::DeliveryBefore)
            notes << QStringLiteral("sebelum penerimaan");
        else if (reading.role == vorla::ReadingRole::DeliveryAfter)
            notes << QStringLiteral("sesudah penerimaan");
        return notes.join(QStringLiteral("; "));
    }
    }
    return QString();
}

QVariant ReadingListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_readings.size())
        return QVariant();
    const ReadingRecord &reading = m_readings[index.row()];
    const auto column = Column(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return text(reading, column);
    case Qt::TextAlignmentRole: {
        // Relies on the order of the enum: Reading, Height, Net, Net15 and Temperature must stay
        // next to each other for the range to hold the numbers.
        const bool number = column >= Column::Reading && column <= Column::Temperature;
        return int(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    case Qt::FontRole:
        // Struck through, and still there: nothing recorded is ever taken away.
        if (!reading.replacedBy.isEmpty() && column != Column::Note) {
            QFont struck;
            struck.setStrikeOut(true);
            return struck;
        }
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant ReadingListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers and the other roles take the base class's defaults, which number the rows from
    // 1.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (Column(section)) {
    case Column::At: return QStringLiteral("Waktu");
    case Column::EnteredAt: return QStringLiteral("Dicatat");
    case Column::Kind: return QStringLiteral("Jenis");
    case Column::Reading: return QStringLiteral("Bacaan (cm)");
    case Column::Height: return QStringLiteral("Tinggi (cm)");
    case Column::Net: return QStringLiteral("Bersih (L)");
    case Column::Net15: return QStringLiteral("Bersih 15 °C (L)");
    case Column::Temperature: return QStringLiteral("Suhu (°C)");
    case Column::By: return QStringLiteral("Oleh");
    case Column::Note: return QStringLiteral("Keterangan");
    }
    return QVariant();
}
