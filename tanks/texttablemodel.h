#pragma once

#include "bookwords.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// A table of texts whose words are worked out below the widgets (stock/bookwords.h,
// stock/dayentries.h): the stock book's days, its deliveries and a day's entries. A
// struck row stays, struck through: nothing recorded is ever taken away.
class TextTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Row
    {
        QStringList cells; // one per column
        bool struck = false;
    };

    explicit TextTableModel(const QList<vorla::BookColumn> &columns, QObject *parent = nullptr);

    void setRows(const QList<Row> &rows);
    const QList<Row> &rows() const { return m_rows; }
    QString cell(int row, int column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<vorla::BookColumn> m_columns;
    QList<Row> m_rows;
};
