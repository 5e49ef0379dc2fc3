#pragma once

#include "localenumbers.h"
#include "volumetable.h"

#include <QAbstractTableModel>

#include <optional>

// The rows of a VolumeTable for a view: each row is worked out only when the view
// asks for it, so a table of 100,000 rows costs no more than the rows on screen.
// Beside the table's four columns a fifth gives a tilted tank's note in words.
class VolumeTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int NoteColumn = vorla::VolumeTable::Columns;

    explicit VolumeTableModel(const QLocale &locale, QObject *parent = nullptr);

    void setTable(const vorla::VolumeTable &table);
    // No rows, while the table's inputs do not read.
    void clearTable();
    const std::optional<vorla::VolumeTable> &table() const { return m_table; }
    vorla::VolumeTable::Row row(int index) const;
    // The last row whose height, as the table writes it, is at or below the reading;
    // -1 when the first row lies above it, or there are no rows.
    int rowAtOrBelow(double height) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::optional<vorla::VolumeTable> m_table;
    vorla::LocaleNumbers m_numbers;
    // The view asks for a row's cells one after another; a tilted row costs ~10 µs.
    mutable int m_cachedIndex = -1;
    mutable vorla::VolumeTable::Row m_cachedRow;
};
