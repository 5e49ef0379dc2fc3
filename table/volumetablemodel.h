#pragma once

#include "localenumbers.h"
#include "referencecolumns.h"
#include "volumetable.h"

#include <QAbstractTableModel>
#include <QList>

#include <optional>

// The rows of a VolumeTable for a view: each row is worked out only when the view
// asks for it, so a table of 100,000 rows costs no more than the rows on screen.
// Beside the table's four columns a last one gives a tilted tank's note in words;
// a tank of the register adds its stick reading beside the height and its official
// table's litres and difference before the note.
class VolumeTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum class Content { Height, Stick, Volume, Percent, SpaceLeft, Official, Difference, Note };

    explicit VolumeTableModel(const QLocale &locale, QObject *parent = nullptr);

    void setTable(const vorla::VolumeTable &table);
    // No rows, while the table's inputs do not read.
    void clearTable();
    const std::optional<vorla::VolumeTable> &table() const { return m_table; }
    vorla::VolumeTable::Row row(int index) const;
    // The last row whose height, as the table writes it, is at or below the reading;
    // -1 when the first row lies above it, or there are no rows.
    int rowAtOrBelow(double height) const;

    // The columns that a tank of the register adds; none by default.
    void setReferences(const vorla::ReferenceColumns &references);
    const vorla::ReferenceColumns &references() const { return m_references; }
    // Where a content stands; -1 where it is not shown.
    int columnOf(Content content) const { return int(m_columns.indexOf(content)); }
    Content contentOf(int column) const { return m_columns.at(column); }
    int noteColumn() const { return columnOf(Content::Note); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString cell(const vorla::VolumeTable::Row &row, Content content) const;

    std::optional<vorla::VolumeTable> m_table;
    vorla::ReferenceColumns m_references;
    QList<Content> m_columns;
    vorla::LocaleNumbers m_numbers;
    // The view asks for a row's cells one after another; a tilted row costs ~10 µs.
    mutable int m_cachedIndex = -1;
    mutable vorla::VolumeTable::Row m_cachedRow;
};
