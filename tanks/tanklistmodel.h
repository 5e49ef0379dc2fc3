#pragma once

#include "localenumbers.h"
#include "records.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QList>

// The register's tanks for the list of the window "Daftar Tangki": each with its last
// reading's time, its net litres at 15 °C (or observed, where the reading has none), its
// % full and space left up to the safe fill, its official table's validity, marked where
// it expires within 30 days or has expired, and whether it is retired.
class TankListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum class Column { Code, Name, Product, LastReading, Net, PercentFull, SpaceLeft, OfficialTable, Status };
    static constexpr int Columns = 9;

    explicit TankListModel(const QLocale &locale, QObject *parent = nullptr);

    // `today` in the sites' days decides what expires.
    void setRows(const QList<vorla::TankListRow> &rows, QDate today);
    const QList<vorla::TankListRow> &rows() const { return m_rows; }
    // The row of the tank with this id (the tank through its versions); -1 for none.
    int rowOf(const QString &tankId) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString text(const vorla::TankListRow &row, Column column) const;
    bool officialNeedsWarning(const vorla::TankListRow &row) const;

    QList<vorla::TankListRow> m_rows;
    QDate m_today;
    vorla::LocaleNumbers m_numbers;
};
