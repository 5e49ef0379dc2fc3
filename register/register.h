#pragma once

#include "recordcontent.h"
#include "records.h"
#include "registererror.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <functional>
#include <map>
#include <optional>

namespace vorla {

struct RegisterOptions
{
    // How long a write waits for another process's, before it gives up with Busy.
    int busyTimeoutMs = 10000;
    // 0: the newest schema. For tests that need a file of an older Vorla: a new file is
    // made at this version, and an older one upgraded no further.
    int schemaVersion = 0;
};

// The register: the one owner of the SQLite file, its schema and its upgrades. The rest
// of the program asks it for sites, tanks, readings and the stock book's records, and
// writes no SQL of its own.
//
// Every function throws RegisterError for a file that cannot be used (exit 1) and
// RecordRefused for a record refused for what the register holds (exit 2); a write that
// throws has recorded nothing. Each write is one transaction that begins with
// BEGIN IMMEDIATE, so that two processes writing at once both succeed.
class Register
{
public:
    static constexpr int SchemaVersion = 2;
    static constexpr qint32 ApplicationId = 0x56524C41; // 'VRLA'
    static QString defaultSiteCode() { return QStringLiteral("utama"); }

    // Opens the register at `path` (see resolveRegisterPath()). The file is first looked
    // at on a read-only connection: a file that is not Vorla's, or from a newer Vorla,
    // is refused and never written. A missing or empty file becomes a new register with
    // the site "utama" (ReadWrite), or is Missing (ReadOnly). A file of an older
    // Vorla is upgraded in one transaction, after a copy is kept beside it as
    // FILE.vN.bak (N: its old version); this is the one write that a ReadOnly open makes.
    explicit Register(const QString &path, Access access = Access::ReadWrite,
                      const RegisterOptions &options = RegisterOptions());
    ~Register();
    Register(const Register &) = delete;
    Register &operator=(const Register &) = delete;

    const QString &path() const { return m_path; }
    Access access() const { return m_access; }
    int schemaVersion() const { return m_schemaVersion; }
    // The copy kept when this open upgraded the file, or empty.
    const QString &upgradeCopy() const { return m_upgradeCopy; }

    // Sites, by code, each as its current version.
    QList<Site> sites() const;
    Site site(const QString &code) const;
    // The site a tank belongs to, as it is now: its days, zone and book settings.
    Site siteOf(const Tank &tank) const;
    // Creates the site, or records its settings as a new version where they differ.
    Site recordSite(const QString &code, const SiteSettings &settings, const QString &by);

    // Tanks: the current version, and every version, oldest first.
    Tank tank(const QString &siteCode, const QString &code) const;
    QList<Tank> tankHistory(const QString &siteCode, const QString &code) const;
    Tank addTank(const QString &siteCode, const QString &code, const TankSettings &settings, const QString &by);
    // A new version of `current`, which must still be the one in force and not retired.
    Tank changeTank(const Tank &current, const TankSettings &settings, const QString &by);
    Tank retireTank(const Tank &current, const QString &by);
    // Every tank of the site (of every site, for an empty code), by site and code, with
    // its last reading; retired ones too.
    QList<TankListRow> tankList(const QString &siteCode = QString()) const;

    // The newest imported official table is in force.
    OfficialTableRecord importOfficialTable(const Tank &tank, const OfficialTableInfo &info,
                                      const QList<OfficialRow> &rows, const QString &by);
    std::optional<OfficialTableRecord> officialTable(const Tank &tank) const;
    // Every official table imported for the tank, oldest first: an older reading names
    // the one it was worked out with.
    QList<OfficialTableRecord> officialTables(const Tank &tank) const;

    // Records a reading computed with `tank` (its version must still be in force) and
    // with the official table entry.officialTableId (the one in force, or none).
    ReadingRecord recordReading(const Tank &tank, const ReadingEntry &entry);
    std::optional<ReadingRecord> reading(const QString &id) const;
    // The readings that stand in [from, to), oldest first, replaced ones too; an invalid
    // `from` or `to` leaves that end open.
    QList<ReadingRecord> readings(const Tank &tank, const QDateTime &from, const QDateTime &to) const;
    // The last reading before `instant` that counts: not replaced, not a delivery's
    // reading before its drop.
    std::optional<ReadingRecord> lastReadingBefore(const Tank &tank, const QDateTime &instant) const;

    // The stock book's records. Days are the site's (Site::siteDay()); the ranges take
    // the days from `first` to `last`, both included.
    SaleRecord recordSale(const Tank &tank, const SaleEntry &entry);
    std::optional<SaleRecord> sale(const QString &id) const;
    QList<SaleRecord> sales(const Tank &tank, QDate first, QDate last) const;
    DeliveryRecord recordDelivery(const Tank &tank, const DeliveryEntry &entry);
    std::optional<DeliveryRecord> delivery(const QString &id) const;
    QList<DeliveryRecord> deliveries(const Tank &tank, QDate first, QDate last) const;
    // The deliveries of a site under one note number, into any of its tanks, in the site
    // days from `first` to `last`: the parts of a note split across tanks.
    QList<DeliveryRecord> noteDeliveries(const QString &siteId, const QString &noteNumber, QDate first,
                                         QDate last) const;
    DayCloseRecord closeDay(const Tank &tank, QDate day, LitresBasis basis, const QString &by);
    QList<DayCloseRecord> dayCloses(const Tank &tank, QDate first, QDate last) const;

    // Records all that `work` records through this register in one transaction: all of
    // it, or nothing when it throws (an import, or the benchmark's ten years). A record
    // inside it that throws leaves no part of itself.
    void recordTogether(const std::function<void()> &work);
    // Runs `work`, which only reads, on one snapshot of the file: every answer it asks
    // for sees the same records, whatever another process records meanwhile.
    void readTogether(const std::function<void()> &work) const;

    // Changes whenever another connection has recorded something since the last call
    // (PRAGMA data_version): a window polls it to show what another process recorded.
    qint64 dataVersion() const;

    // SQLite's integrity check, then every site's hash chain.
    CheckReport check() const;

    // A consistent copy while others may be writing; it opens as a register. An old
    // file at `target` is replaced only once the copy is whole.
    void backup(const QString &target) const;

private:
    struct ChainLink
    {
        qint64 seq = 0;
        QString hash;
    };
    struct FileState
    {
        bool empty = true;
        int version = 0;
    };

    void open();
    QSqlDatabase connect(bool readOnly);
    void disconnect();
    FileState inspect() const;
    void configureForWriting();
    void createOrUpgrade(int target);
    void applySteps(int from, int to);
    QString keepUpgradeCopy(int oldVersion);

    class Rows;

    [[noreturn]] void fail(const QSqlError &error) const;
    QSqlQuery &prepared(const QString &sql) const;
    Rows select(const QString &sql, const QVariantList &values = QVariantList()) const;
    QSqlQuery &run(const QString &sql, const QVariantList &values = QVariantList()) const;
    void execute(const QString &sql) const;
    void write(const std::function<void()> &work);
    void read(const std::function<void()> &work) const;
    void requireSchema(int version) const;

    void insertRecord(const QString &table, RecordFields fields);
    ChainLink chainHead(const QString &siteId);
    QStringList recordedTables() const;

    Site siteById(const QString &siteId) const;
    std::optional<Site> findSite(const QString &code) const;
    Site insertSiteVersion(const QString &siteId, const QString &code, int version, const SiteSettings &settings,
                           const QString &by);
    std::optional<Tank> findTank(const QString &siteId, const QString &code) const;
    QList<Tank> tankVersions(const QString &tankId) const;
    Tank insertTankVersion(const Tank &identity, int version, const TankSettings &settings, bool retired,
                           const QString &by);
    // The tank's version in force; refused when it is retired, or when `sameVersion`
    // and a newer version than `tank`'s is in force.
    Tank requireCurrent(const Tank &tank, bool sameVersion = true) const;
    QString officialTableInForce(const QString &tankId) const;
    void requireOfficialTableUnchanged(const Tank &tank, const QString &workedOutWith) const;
    bool dayClosed(const QString &tankId, QDate day) const;
    QList<ReadingRecord> selectReadings(const QString &where, const QVariantList &values) const;
    ReadingRecord insertReading(const Tank &tank, const QString &officialTableId, const QDateTime &standsAt,
                          const QDateTime &enteredAt, const QString &by, ReadingRole role,
                          const ReadingInput &input, const RecordedResults &result, const QString &replaces,
                          const QString &reason);
    QList<OfficialTableRecord> selectOfficialTables(const QString &where, const QVariantList &values) const;
    QList<SaleRecord> selectSales(const QString &where, const QVariantList &values) const;
    QList<DeliveryRecord> selectDeliveries(const QString &where, const QVariantList &values) const;

    QString m_path;
    Access m_access;
    RegisterOptions m_options;
    int m_schemaVersion = 0;
    QString m_upgradeCopy;
    QString m_connectionName;
    QSqlDatabase m_db;
    // Prepared once; a map, whose entries stay where they are while others are added.
    mutable std::map<QString, QSqlQuery> m_statements;
    mutable bool m_inTransaction = false;
    bool m_writing = false;
    // The chain's last link of each site written in the open transaction.
    QHash<QString, ChainLink> m_heads;
};

} // namespace vorla
