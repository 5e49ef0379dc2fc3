#pragma once

#include "localenumbers.h"
#include "records.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QTimeZone>

// A tank's readings for the window "Daftar Tangki", newest first. A correction stands at
// the time of the reading it replaces, with its own entry time beside it; a replaced
// reading stays, struck through and marked with the correction that replaced it.
class ReadingListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum class Column { At, EnteredAt, Kind, Reading, Height, Net, Net15, Temperature, By, Note };
    static constexpr int Columns = 10;

    explicit ReadingListModel(const QLocale &locale, QObject *parent = nullptr);

    // The readings as the register gives them, oldest first; times in the site's zone.
    void setReadings(const QList<vorla::ReadingRecord> &oldestFirst, const QTimeZone &zone);
    const vorla::ReadingRecord &reading(int row) const { return m_readings.at(row); }
    // -1 for none.
    int rowOf(const QString &readingId) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString text(const vorla::ReadingRecord &reading, Column column) const;
    QString localTime(const QDateTime &time) const;

    QList<vorla::ReadingRecord> m_readings;
    QHash<QString, int> m_rowOfId;
    QTimeZone m_zone;
    vorla::LocaleNumbers m_numbers;
};
