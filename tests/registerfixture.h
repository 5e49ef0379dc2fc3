#pragma once

// What the register's tests share: a tank and a reading to record, a raw connection
// of the test's own to look at or change the file behind the register's back, and
// a file's SHA-256.
#include "register.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

namespace registertest {

inline vorla::TankSettings sampleTank(const QString &name = QStringLiteral("Solar utama"))
{
    vorla::TankSettings settings;
    settings.inputs.length = 300;
    settings.inputs.radius = 100;
    settings.inputs.name = name;
    settings.product = QStringLiteral("Solar");
    settings.density15 = 835.0;
    return settings;
}

// Results as a gauging would give them; the register stores them, it computes none.
inline vorla::RecordedResults sampleResult(double net)
{
    vorla::RecordedResults result;
    result.method = QStringLiteral("test-1");
    result.edition = 1980;
    result.height = 100.5;
    result.gross = net + 12.5;
    result.water = 12.5;
    result.net = net;
    result.density15 = 835.0;
    result.vcf = 0.9912;
    result.net15 = net * 0.9912;
    result.massVacuum = *result.net15 * 0.835;
    result.massAir = *result.net15 * 0.8339;
    result.percentFull = 41.25;
    result.spaceLeft = 5000.0 - net;
    return result;
}

inline vorla::ReadingEntry sampleReading(double net, const std::optional<QDateTime> &at = std::nullopt)
{
    vorla::ReadingEntry entry;
    entry.at = at;
    entry.by = QStringLiteral("budi");
    entry.input.kind = QStringLiteral("celup");
    entry.input.reading = 99.5;
    entry.input.temperature = 31.5;
    entry.input.density = 830.1;
    entry.input.densityAt = 30.0;
    entry.result = sampleResult(net);
    return entry;
}

inline QByteArray fileHash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result().toHex();
}

// A connection of the test's own, as another tool would open the file.
class RawConnection
{
public:
    explicit RawConnection(const QString &path)
        : m_name(QStringLiteral("raw-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        m_open = db.open();
    }
    ~RawConnection()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    RawConnection(const RawConnection &) = delete;
    RawConnection &operator=(const RawConnection &) = delete;

    bool isOpen() const { return m_open; }
    // Runs one statement; returns the first column of its first row, or an invalid
    // QVariant. `error` gets SQLite's message where it fails.
    QVariant exec(const QString &sql, const QVariantList &values = QVariantList(), QString *error = nullptr)
    {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        query.prepare(sql);
        for (qsizetype i = 0; i < values.size(); ++i)
            query.bindValue(int(i), values[i]);
        if (!query.exec()) {
            if (error)
                *error = query.lastError().text();
            return QVariant();
        }
        return query.next() ? query.value(0) : QVariant(QStringLiteral("done"));
    }

    // One row's columns and values, as the register's check reads them.
    vorla::RecordFields row(const QString &table, const QString &id)
    {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        query.prepare(QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(table));
        query.addBindValue(id);
        vorla::RecordFields fields;
        if (query.exec() && query.next()) {
            const QSqlRecord record = query.record();
            for (int i = 0; i < record.count(); ++i)
                fields.append({record.fieldName(i), record.value(i)});
        }
        return fields;
    }

private:
    QString m_name;
    bool m_open = false;
};

} // namespace registertest
