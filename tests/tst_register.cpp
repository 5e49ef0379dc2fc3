// The register against real SQLite files: what it records and reads back, what it
// refuses, its hash chain, its schema upgrade, the files it refuses or finds damaged,
// its copy, and the records' CSV.
#include "register.h"
#include "registerfixture.h"
#include "registerpath.h"
#include "recordcontent.h"
#include "recordcsv.h"
#include "sqlscript.h"

#include "localenumbers.h"

#include <QDir>
#include <QSettings>

#include <memory>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace vorla;
using namespace registertest;

namespace {

// Writes a day as the register's messages do, so that siteDaysFromClosingHour can look for it in
// the text of a refusal.
QString siteDayText(QDate day)
{
    return day.toString(Qt::ISODate);
}

// What a refusal is tried against: a site in Jakarta, two tanks, one retired, a
// reading and its correction, a sale, a delivery and a closed day.
// A drop of 490 L against a note of 500 L, checked as a delivery recorder would.
DeliveryEntry sampleDrop()
{
    DeliveryEntry drop;
    drop.by = QStringLiteral("sari");
    drop.noteLitres = 500;
    drop.before = {sampleReading(1500).input, sampleResult(1500)};
    drop.after = {sampleReading(1990).input, sampleResult(1990)};
    // The figures follow from the two readings: 1990 - 1500 = 490 received, 490 - 500 = -10, which
    // is -2 % of the note, and 0.5 % of 500 L allows 2.5 L. A shortfall of 10 L is outside that,
    // so check.within keeps its default, which stockBookRecords expects to be false. The time is
    // left for the caller to set.
    drop.check.received = 490;
    drop.check.note = 500;
    drop.check.difference = -10;
    drop.check.differencePercent = -2;
    drop.check.tolerancePercent = 0.5;
    drop.check.toleranceLitres = 2.5;
    return drop;
}

// A register with one example of each kind of record, spread over the last five site days: the
// closed day at -5, the delivery at -4, the reading and its correction at -3, a sale at -2 and a
// replaced sale at -1. Tests count on these offsets, so moving one record can put it into another
// test's day or into the closed one.
struct Fixture
{
    // The order of these three members matters. They are initialised from top to bottom, the path
    // from the folder and the register from the path, and destroyed in reverse, so the register is
    // closed before its folder is removed.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("register.db"));
    // Held by pointer so that a test can close the register with reset() while the folder and the
    // records' ids stay at hand. Tests that open the file with another tool or hash it rely on
    // that.
    std::unique_ptr<Register> reg = std::make_unique<Register>(path);
    Site site;
    Tank t1;
    Tank t2;
    Tank retired;
    // Already replaced by the correction below, so a second correction of it must be refused.
    ReadingRecord original;
    ReadingRecord correction;
    SaleRecord sale;
    // The sale as first entered, which has a correction on top of it. That correction's own record
    // is not kept here.
    SaleRecord replacedSale;
    DeliveryRecord delivery;
    QDate today;
    QDate closedDay;

    Fixture()
    {
        SiteSettings settings;
        // A fixed zone keeps the borders of the site's days independent of the machine the test
        // runs on.
        settings.timeZone = QStringLiteral("Asia/Jakarta");
        site = reg->recordSite(Register::defaultSiteCode(), settings, QStringLiteral("admin"));
        t1 = reg->addTank(site.code, QStringLiteral("T1"), sampleTank(), QStringLiteral("admin"));
        t2 = reg->addTank(site.code, QStringLiteral("T2"), sampleTank(), QStringLiteral("admin"));
        const Tank old = reg->addTank(site.code, QStringLiteral("T9"), sampleTank(), QStringLiteral("admin"));
        // Gives official_tables its one row, which everyRecordedTableRefusesChange needs. It goes
        // on the tank about to be retired, because a table in force on T1 would make the register
        // refuse the readings below, which name no table.
        reg->importOfficialTable(old, {}, {{0, 0}, {200, 9000}}, QStringLiteral("admin"));
        // Keeps the tank as retireTank returns it, which is its current version. A reading on it
        // is then refused for the retirement and not for an outdated version.
        retired = reg->retireTank(old, QStringLiteral("admin"));
        // Turns instants into the site's days and back. The fixture's dates are counted from
        // today, because the register refuses records in the future and tests look back a limited
        // number of days.
        const SiteDay day = site.siteDay();
        today = day.dayOf(QDateTime::currentDateTimeUtc());
        closedDay = today.addDays(-5);
        original = reg->recordReading(t1, sampleReading(2000, day.start(today.addDays(-3)).addSecs(3600)));
        ReadingEntry fix = sampleReading(2010);
        // No time is given: the correction takes the time of the reading it replaces, as
        // correctionStandsAtReplacedTime checks.
        fix.replaces = original.id;
        fix.reason = QStringLiteral("salah baca");
        correction = reg->recordReading(t1, fix);
        SaleEntry sold;
        sold.day = today.addDays(-2);
        sold.metered = 150;
        sold.by = QStringLiteral("sari");
        sale = reg->recordSale(t1, sold);
        // The same entry is used again with its day moved on. The fields for a correction are
        // filled in only after this sale is recorded, since they need its id.
        sold.day = today.addDays(-1);
        replacedSale = reg->recordSale(t1, sold);
        sold.replaces = replacedSale.id;
        sold.reason = QStringLiteral("salah ketik");
        reg->recordSale(t1, sold);
        DeliveryEntry drop = sampleDrop();
        drop.at = day.start(today.addDays(-4)).addSecs(7200);
        delivery = reg->recordDelivery(t1, drop);
        reg->closeDay(t1, closedDay, LitresBasis::Litres15, QStringLiteral("sari"));
    }

    // An instant one hour into the closed day, by the site's own clock.
    QDateTime insideClosedDay() const { return site.siteDay().start(closedDay).addSecs(3600); }
};

// One value for each way of provoking a refusal. It is finer than RecordRefused::Reason, as
// several of these end in the same reason: a reading, a sale and a delivery in a closed day are
// three cases here but one DayClosed there.
enum class Refusal {
    CodeTaken, UnknownSite, UnknownTank, ReadingOnRetiredTank, SaleOnRetiredTank, StaleTankVersion,
    StaleOfficialTable, ReadingInFuture, SaleInFuture, CloseInFuture, ReadingInClosedDay, SaleInClosedDay,
    DeliveryInClosedDay, DayClosedTwice, CorrectionOfUnknownId, CorrectionOfReplaced, CorrectionOnOtherDay,
    CorrectionOfOtherTank, CorrectionWithoutReason, CorrectionOfDeliveryReading, SaleCorrectionOnOtherDay,
    SaleCorrectionOfReplaced, SaleCorrectionOfOtherTank, DeliveryCorrectionOfOtherTank,
    DeliveryAfterBelowBefore, OfficialTableFalling, UnknownTimeZone, NoName,
};

// Carries out one forbidden step against the fixture. The register is expected to throw from the
// last call of the case, so the return after it is reached only when nothing was refused, and the
// caller then fails the test. Each case should break a single rule; with two broken at once, the
// reason reported would depend on the order of the register's checks.
void attempt(Refusal refusal, Fixture &f)
{
    Register &reg = *f.reg;
    const QString by = QStringLiteral("budi");
    // The sale and the reading start out acceptable, and the cases spoil them. The sale's day
    // stays unset, which lets a correction stand in the day of the sale it replaces.
    SaleEntry sale;
    sale.metered = 10;
    sale.by = by;
    ReadingEntry entry = sampleReading(1800);
    switch (refusal) {
    case Refusal::CodeTaken:
        reg.addTank(f.site.code, QStringLiteral("T1"), sampleTank(), by);
        return;
    case Refusal::UnknownSite:
        // The fixture makes no site with this code, so T1 being taken at the main site plays no
        // part.
        reg.addTank(QStringLiteral("cabang"), QStringLiteral("T1"), sampleTank(), by);
        return;
    case Refusal::UnknownTank:
        // The one case that only reads. Looking up a code that does not exist throws the same
        // exception type as a refused record.
        reg.tank(f.site.code, QStringLiteral("T7"));
        return;
    case Refusal::ReadingOnRetiredTank:
        reg.recordReading(f.retired, entry);
        return;
    case Refusal::SaleOnRetiredTank:
        reg.recordSale(f.retired, sale);
        return;
    case Refusal::StaleTankVersion: {
        // The copy is taken before changeTank adds a version, so it still names the old one. The
        // change itself succeeds and leaves one new row, which the caller allows for.
        const Tank stale = f.t2;
        reg.changeTank(f.t2, sampleTank(QStringLiteral("baru")), by);
        reg.recordReading(stale, entry);
        return;
    }
    case Refusal::StaleOfficialTable:
        // The import succeeds and is the one row this case leaves behind. The reading after it
        // names no official table and so no longer fits the tank.
        reg.importOfficialTable(f.t2, {}, {{0, 0}, {200, 9000}}, by);
        reg.recordReading(f.t2, entry); // computed without the table now in force
        return;
    case Refusal::ReadingInFuture:
        entry.at = QDateTime::currentDateTimeUtc().addSecs(3600);
        reg.recordReading(f.t1, entry);
        return;
    case Refusal::SaleInFuture:
        // Counts from the site's today and not from the machine's date, which can be a day off
        // from it.
        sale.day = f.today.addDays(1);
        reg.recordSale(f.t1, sale);
        return;
    case Refusal::CloseInFuture:
        reg.closeDay(f.t1, f.today.addDays(1), LitresBasis::Observed, by);
        return;
    case Refusal::ReadingInClosedDay:
        entry.at = f.insideClosedDay();
        reg.recordReading(f.t1, entry);
        return;
    case Refusal::SaleInClosedDay:
        sale.day = f.closedDay;
        reg.recordSale(f.t1, sale);
        return;
    case Refusal::DeliveryInClosedDay: {
        DeliveryEntry drop;
        drop.at = f.insideClosedDay();
        drop.by = by;
        drop.noteLitres = 100;
        // The litres rise from 100 to 200, so the day is the only thing wrong with this delivery.
        drop.before = {entry.input, sampleResult(100)};
        drop.after = {entry.input, sampleResult(200)};
        reg.recordDelivery(f.t1, drop);
        return;
    }
    case Refusal::DayClosedTwice:
        // The basis differs from that of the first closing, and the day still cannot be closed
        // again.
        reg.closeDay(f.t1, f.closedDay, LitresBasis::Observed, by);
        return;
    case Refusal::CorrectionOfUnknownId:
        // A fresh UUID has the form of an id but belongs to no record.
        entry.replaces = QUuid::createUuid().toString(QUuid::WithoutBraces);
        entry.reason = QStringLiteral("salah");
        reg.recordReading(f.t1, entry);
        return;
    case Refusal::CorrectionOfReplaced:
        // The original has its correction already. A further change would have to replace the
        // correction, which is the entry that stands.
        entry.replaces = f.original.id;
        entry.reason = QStringLiteral("salah lagi");
        reg.recordReading(f.t1, entry);
        return;
    case Refusal::CorrectionOnOtherDay:
        // Names the correction and not the original, so that the other day is the only fault and
        // AlreadyReplaced does not come first.
        entry.replaces = f.correction.id;
        entry.reason = QStringLiteral("salah");
        entry.at = f.correction.at.addDays(-1);
        reg.recordReading(f.t1, entry);
        return;
    case Refusal::CorrectionOfOtherTank:
        entry.replaces = f.correction.id;
        entry.reason = QStringLiteral("salah");
        reg.recordReading(f.t2, entry);
        return;
    case Refusal::CorrectionWithoutReason:
        // The reason is left out on purpose; otherwise this would be a correction the register
        // accepts.
        entry.replaces = f.correction.id;
        reg.recordReading(f.t1, entry);
        return;
    case Refusal::CorrectionOfDeliveryReading:
        // This reading belongs to a delivery. It is replaced together with the whole delivery, as
        // stockBookRecords does, so that the delivery's figures cannot drift from its readings.
        entry.replaces = f.delivery.after.id;
        entry.reason = QStringLiteral("salah");
        reg.recordReading(f.t1, entry);
        return;
    case Refusal::SaleCorrectionOnOtherDay:
        sale.replaces = f.sale.id;
        sale.reason = QStringLiteral("salah");
        sale.day = f.sale.day.addDays(-1);
        reg.recordSale(f.t1, sale);
        return;
    case Refusal::SaleCorrectionOfReplaced:
        sale.replaces = f.replacedSale.id;
        sale.reason = QStringLiteral("salah lagi");
        reg.recordSale(f.t1, sale);
        return;
    case Refusal::SaleCorrectionOfOtherTank:
        sale.replaces = f.sale.id;
        sale.reason = QStringLiteral("salah");
        reg.recordSale(f.t2, sale);
        return;
    case Refusal::DeliveryCorrectionOfOtherTank: {
        DeliveryEntry drop = sampleDrop();
        drop.replaces = f.delivery.id;
        // The delivery named belongs to T1 while the call is made on T2; its litres and its reason
        // would otherwise do.
        drop.reason = QStringLiteral("salah");
        reg.recordDelivery(f.t2, drop);
        return;
    }
    case Refusal::DeliveryAfterBelowBefore: {
        DeliveryEntry drop;
        drop.by = by;
        drop.noteLitres = 100;
        // 3120 L before and 3000 L after would be a delivery that took fuel out of the tank.
        drop.before = {entry.input, sampleResult(3120)};
        drop.after = {entry.input, sampleResult(3000)};
        reg.recordDelivery(f.t1, drop);
        return;
    }
    case Refusal::OfficialTableFalling:
        // The litres drop from 100 to 90 while the stick rises from 10 to 20, so one volume would
        // belong to two sticks.
        reg.importOfficialTable(f.t1, {}, {{0, 0}, {10, 100}, {20, 90}}, by);
        return;
    case Refusal::UnknownTimeZone: {
        SiteSettings settings;
        // The name has the shape of a time zone but is none, so a check of its form alone would
        // let it through.
        settings.timeZone = QStringLiteral("Asia/Atlantis");
        reg.recordSite(QStringLiteral("cabang"), settings, by);
        return;
    }
    case Refusal::NoName:
        // Spaces alone count as no name.
        entry.by = QStringLiteral("  ");
        reg.recordReading(f.t1, entry);
        return;
    }
}

// Counts the records of the whole register, as its check does, so that a stray row shows up
// whichever table it lands in.
qint64 rowCount(const Register &reg)
{
    return reg.check().rows;
}

// Lists hidden files too, so that a temporary or side file left behind by a copy does not go
// unnoticed.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

// The tests share no members: each builds its register in a temporary folder of its own and can
// run alone. Inner scopes in the bodies are deliberate, because they close a register or a raw
// connection before the file is opened again, hashed or overwritten.
class TestRegister : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void splitsSchemaSteps_data();
    void splitsSchemaSteps();
    void contentIsCanonical();

    void newRegisterHasDefaultSite();
    void everyRecordedTableRefusesChange_data();
    void everyRecordedTableRefusesChange();
    void pathResolvesInOrder_data();
    void pathResolvesInOrder();
    void tankKeepsEverySetting();
    void tankChangesAreVersions();
    void refusedRecordsWriteNothing_data();
    void refusedRecordsWriteNothing();
    void correctionStandsAtReplacedTime();
    void readingsBetweenInstants();
    void hostileTextIsStoredAsText();
    void officialTableInForce();
    void siteDaysFromClosingHour();
    void stockBookRecords();
    void recordTogetherIsAllOrNothing();

    void soundFilePassesCheck();
    void tamperingIsNamed_data();
    void tamperingIsNamed();
    void upgradesVersion1File();
    void failedUpgradeLeavesVersion1();
    void refusedFilesStayUnchanged_data();
    void refusedFilesStayUnchanged();
    void missingAndEmptyFiles();
    void readOnlyChangesNoByte();
    void damageStopsAndWritesNothing_data();
    void damageStopsAndWritesNothing();
    void backupOpensAsRegister();
    void dataVersionSeesOtherConnection();
    void busyPastTimeoutRecordsNothing();

    void csvTextCells_data();
    void csvTextCells();
    void tankListCsvColumns();
    void officialTableMarks_data();
    void officialTableMarks();
    void readingsCsvColumns_data();
    void readingsCsvColumns();
};

// The standard data folder is derived from these two names, so they must be set before
// pathResolvesInOrder asks for it.
void TestRegister::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("vorla"));
    QCoreApplication::setApplicationName(QStringLiteral("vorla"));
}

void TestRegister::splitsSchemaSteps_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("statements");
    QTest::newRow("plain statements") << "CREATE TABLE a (x);\nCREATE TABLE b (y);\n"
                                      << QStringList{"CREATE TABLE a (x)", "CREATE TABLE b (y)"};
    // Only the last semicolon ends the trigger. The ones between BEGIN and END belong to its body,
    // and the END that closes the CASE must not be taken for the end of the trigger.
    QTest::newRow("trigger keeps its body")
        << "CREATE TRIGGER t BEFORE UPDATE ON a\nBEGIN SELECT RAISE(ABORT, 'no'); SELECT CASE WHEN 1 THEN 2 END; END;\n"
           "PRAGMA user_version = 1;"
        << QStringList{"CREATE TRIGGER t BEFORE UPDATE ON a\nBEGIN SELECT RAISE(ABORT, 'no'); SELECT CASE WHEN 1 "
                       "THEN 2 END; END",
                       "PRAGMA user_version = 1"};
    // A semicolon inside a line comment, a block comment or either kind of quotes splits nothing.
    // Comments between statements are dropped, so none of them comes back as a statement.
    QTest::newRow("quotes and comments")
        << "-- a comment; with a semicolon\nINSERT INTO a VALUES ('x;y', \"c;d\"); /* b; */ SELECT 1;"
        << QStringList{"INSERT INTO a VALUES ('x;y', \"c;d\")", "SELECT 1"};
}

void TestRegister::splitsSchemaSteps()
{
    QFETCH(QString, script);
    QFETCH(QStringList, statements);
    QCOMPARE(splitSqlStatements(script), statements);
}

void TestRegister::contentIsCanonical()
{
    // Sorted keys, NULLs and the hash left out, whole numbers as integers, the fewest
    // digits for others, control characters and quotes escaped.
    const RecordFields fields = {
        {QStringLiteral("b"), 2.5},
        {QStringLiteral("a"), QStringLiteral("x\"y\n\\")},
        {QStringLiteral("c"), QVariant()},
        {QStringLiteral("d"), qlonglong(7)},
        {QStringLiteral("e"), 3.0},
        {QStringLiteral("hash"), QStringLiteral("zz")},
        {QStringLiteral("f"), 0.1},
        {QStringLiteral("g"), -0.0},
        {QStringLiteral("h"), QString()},
        {QStringLiteral("i"), QStringLiteral("Ölé")},
        {QStringLiteral("j"), 1e-7},
    };
    const QByteArray expected = QByteArrayLiteral("readings\n{\"a\":\"x\\\"y\\u000a\\\\\",\"b\":2.5,\"d\":7,\"e\":3,"
                                                  "\"f\":0.1,\"g\":0,\"i\":\"\xc3\x96l\xc3\xa9\",\"j\":1e-07}");
    QCOMPARE(recordContent(QStringLiteral("readings"), fields), expected);
    QCOMPARE(recordHash(QStringLiteral("readings"), fields),
             QString::fromLatin1(QCryptographicHash::hash(expected, QCryptographicHash::Sha256).toHex()));
    // A column that a later step adds, NULL in the older rows, leaves their hash as it was.
    RecordFields widened = fields;
    widened.append({QStringLiteral("role"), QVariant()});
    QCOMPARE(recordHash(QStringLiteral("readings"), widened), recordHash(QStringLiteral("readings"), fields));
    // The table's name is part of the content, so a row cannot pass for a row of another table
    // with the same fields.
    QVERIFY(recordHash(QStringLiteral("sales"), fields) != recordHash(QStringLiteral("readings"), fields));
}

// Opening a path where there is no file makes a complete register: the current schema and one site
// with default settings. The second half reads the file through another connection, to see what
// was really written to it.
void TestRegister::newRegisterHasDefaultSite()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("register.db"));
    {
        Register reg(path);
        QCOMPARE(reg.schemaVersion(), Register::SchemaVersion);
        const QList<Site> sites = reg.sites();
        QCOMPARE(sites.size(), 1);
        QCOMPARE(sites.first().code, QStringLiteral("utama"));
        QCOMPARE(sites.first().settings.correction, 1980);
        QVERIFY(sites.first().zone().isValid());
        QCOMPARE(sites.first().settings.dayStart, 0);
        QCOMPARE(sites.first().settings.deliveryTolerance, 0.5);
    }
    RawConnection raw(path);
    QCOMPARE(raw.exec(QStringLiteral("PRAGMA application_id")).toLongLong(), qlonglong(Register::ApplicationId));
    QCOMPARE(raw.exec(QStringLiteral("PRAGMA user_version")).toInt(), Register::SchemaVersion);
    // SQLite keeps the WAL mode in the file itself, which is why a connection that did not ask for
    // it reports it too.
    QCOMPARE(raw.exec(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
}

// Each name here needs at least one row from the Fixture. A new recorded table should be added to
// both, or its triggers go untested.
void TestRegister::everyRecordedTableRefusesChange_data()
{
    QTest::addColumn<QString>("table");
    for (const char *table : {"sites", "site_versions", "tanks", "tank_versions", "official_tables", "readings",
                              "sales", "deliveries", "day_closes"})
        QTest::newRow(table) << QString::fromLatin1(table);
}

void TestRegister::everyRecordedTableRefusesChange()
{
    QFETCH(QString, table);
    Fixture f;
    f.reg.reset();
    RawConnection raw(f.path);
    // A table name cannot be bound as a parameter, so it is put into the statement's text. The
    // names come from the fixed list above.
    const qlonglong rows = raw.exec(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toLongLong();
    QVERIFY(rows > 0);
    QString error;
    // Setting a column to itself would alter nothing, but the trigger fires for each row the
    // statement touches. That is also why the table must not be empty: without a row no trigger
    // would fire and the statement would succeed. A failed statement shows as an invalid value
    // with the error filled in.
    QVERIFY(!raw.exec(QStringLiteral("UPDATE %1 SET site_id = site_id").arg(table), {}, &error).isValid());
    QVERIFY2(error.contains(QLatin1String("never changed")), qPrintable(error));
    QVERIFY(!raw.exec(QStringLiteral("DELETE FROM %1").arg(table), {}, &error).isValid());
    QVERIFY2(error.contains(QLatin1String("never deleted")), qPrintable(error));
    QCOMPARE(raw.exec(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toLongLong(), rows);
}

void TestRegister::pathResolvesInOrder_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("expected"); // "given", "setting" or "default"
    QTest::newRow("the command line's file wins") << "mine.db" << "/srv/vorla/site.db" << "given";
    QTest::newRow("the system-wide setting without one") << "" << "/srv/vorla/site.db" << "setting";
    QTest::newRow("the user's data folder without either") << "" << "" << "default";
}

void TestRegister::pathResolvesInOrder()
{
    QFETCH(QString, given);
    QFETCH(QString, setting);
    QFETCH(QString, expected);
    QTemporaryDir system;
    // Points the system-wide settings at an empty temporary folder. It affects only QSettings
    // objects made afterwards, so it has to come before the one below.
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, system.path());
    // Moves the standard folders to separate test locations. This must happen before defaultPath
    // is worked out, because that path's folder is removed recursively further down and would
    // otherwise be the user's own data folder.
    QStandardPaths::setTestModeEnabled(true);
    {
        // The scope ends this object before the path is resolved, so that its values have been
        // written out by then.
        QSettings settings(QSettings::SystemScope, QStringLiteral("vorla"), QStringLiteral("vorla"));
        settings.clear();
        if (!setting.isEmpty())
            settings.setValue(QLatin1String(registerPathSetting), setting);
    }
    const QString defaultPath =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/register.db");
    const QString resolved = resolveRegisterPath(given);
    // A relative path from the command line is taken from the current folder and made absolute.
    if (expected == QLatin1String("given"))
        QCOMPARE(resolved, QDir::current().absoluteFilePath(given));
    else if (expected == QLatin1String("setting"))
        QCOMPARE(resolved, QFileInfo(setting).absoluteFilePath()); // on Windows with its drive
    else
        QCOMPARE(resolved, defaultPath);

    if (expected == QLatin1String("default")) {
        // The program's own data folder is made on first use.
        QDir(QFileInfo(defaultPath).absolutePath()).removeRecursively();
        {
            // The folder was removed just before, so the register can only open if it makes the
            // folder itself. A missing folder on some other path is an error, as
            // missingAndEmptyFiles shows.
            Register reg(resolved);
            QCOMPARE(reg.sites().size(), 1);
        }
        QVERIFY(QFileInfo::exists(defaultPath));
        QDir(QFileInfo(defaultPath).absolutePath()).removeRecursively();
    }
    // The test mode holds for the whole process, so it is switched off again for the tests that
    // follow.
    QStandardPaths::setTestModeEnabled(false);
}

// Gives the settings values that differ from one another, most of them with decimals, so that two
// columns swapped or a number cut to an integer would show. The register is closed and opened
// again in between, so the values compared come from the file.
void TestRegister::tankKeepsEverySetting()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("register.db"));
    TankSettings settings;
    settings.inputs.length = 412.5;
    settings.inputs.radius = 91.3;
    settings.inputs.ends = EndStyle::Torispherical;
    settings.inputs.crownRadius = 150;
    settings.inputs.knuckleRadius = 15.5;
    settings.inputs.tiltKind = TankInputs::Tilt::Angle;
    settings.inputs.tilt = 0.7;
    settings.inputs.dipAt = 33.3;
    settings.inputs.wall = 0.6;
    settings.inputs.name = QStringLiteral("Genset \"B\"");
    settings.inputs.safeFill = 92.5;
    settings.product = QString(); // none typed: stored as empty text
    settings.dipPlate = 1.0;
    settings.referenceHeight = 215.0;
    settings.sensorZero = 190.25;
    settings.deadZone = 12.0;
    // No density was given, and it must come back as none, not as zero.
    settings.density15 = std::nullopt;
    {
        Register reg(path);
        reg.addTank(Register::defaultSiteCode(), QStringLiteral("G1"), settings, QStringLiteral("admin"));
    }
    Register reg(path, Access::ReadOnly);
    const Tank tank = reg.tank(QStringLiteral("utama"), QStringLiteral("G1"));
    const TankSettings &stored = tank.settings;
    QCOMPARE(stored.inputs.length, 412.5);
    QCOMPARE(stored.inputs.radius, 91.3);
    QCOMPARE(stored.inputs.ends, EndStyle::Torispherical);
    QCOMPARE(stored.inputs.crownRadius, 150.0);
    QCOMPARE(stored.inputs.knuckleRadius, 15.5);
    QCOMPARE(stored.inputs.tiltKind, TankInputs::Tilt::Angle);
    QCOMPARE(stored.inputs.tilt, 0.7);
    QCOMPARE(stored.inputs.dipAt, std::optional<double>(33.3));
    QCOMPARE(stored.inputs.wall, 0.6);
    QCOMPARE(stored.inputs.name, settings.inputs.name);
    QCOMPARE(stored.inputs.safeFill, 92.5);
    QCOMPARE(stored.product, QString());
    QCOMPARE(stored.dipPlate, 1.0);
    QCOMPARE(stored.referenceHeight, std::optional<double>(215.0));
    QCOMPARE(stored.sensorZero, std::optional<double>(190.25));
    QCOMPARE(stored.deadZone, 12.0);
    QVERIFY(!stored.density15);
    QVERIFY(!tank.retired);
    QCOMPARE(tank.version, 1);
    QVERIFY(reg.check().sound());
}

// A change adds a row and leaves the earlier ones alone. The tank keeps its id while its version
// runs 1, 2, 3, with retirement as a version of its own. Each step passes on the Tank the previous
// one returned, because a call made with an older version can be refused as outdated.
void TestRegister::tankChangesAreVersions()
{
    QTemporaryDir dir;
    Register reg(dir.filePath(QStringLiteral("register.db")));
    const Tank first = reg.addTank(QStringLiteral("utama"), QStringLiteral("T1"), sampleTank(), QStringLiteral("a"));
    TankSettings wider = sampleTank();
    wider.inputs.radius = 120;
    const Tank second = reg.changeTank(first, wider, QStringLiteral("b"));
    const Tank retired = reg.retireTank(second, QStringLiteral("c"));
    QCOMPARE(retired.version, 3);
    QCOMPARE(retired.id, first.id);

    const QList<Tank> history = reg.tankHistory(QStringLiteral("utama"), QStringLiteral("T1"));
    QCOMPARE(history.size(), 3);
    QCOMPARE(history[0].settings.inputs.radius, 100.0);
    QCOMPARE(history[1].settings.inputs.radius, 120.0);
    QCOMPARE(history[1].recordedBy, QStringLiteral("b"));
    QVERIFY(!history[1].retired);
    QVERIFY(history[2].retired);
    // A retired tank keeps its code and stays in the list, marked.
    const QList<TankListRow> list = reg.tankList();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().tank.code, QStringLiteral("T1"));
    QVERIFY(list.first().tank.retired);
    // Retiring a tank does not free its code; otherwise two different tanks would share one
    // history under T1.
    try {
        reg.addTank(QStringLiteral("utama"), QStringLiteral("T1"), sampleTank(), QStringLiteral("a"));
        QFAIL("a retired tank's code was taken again");
    } catch (const RecordRefused &refused) {
        QCOMPARE(refused.reason(), RecordRefused::Reason::CodeTaken);
    }
}

// Pairs each forbidden step with the reason a caller should receive. A new value of Refusal needs
// a case in attempt and a row here.
void TestRegister::refusedRecordsWriteNothing_data()
{
    using R = RecordRefused::Reason;
    QTest::addColumn<Refusal>("refusal");
    QTest::addColumn<R>("reason");
    QTest::newRow("a code that is taken") << Refusal::CodeTaken << R::CodeTaken;
    QTest::newRow("an unknown site") << Refusal::UnknownSite << R::UnknownSite;
    QTest::newRow("an unknown tank") << Refusal::UnknownTank << R::UnknownTank;
    QTest::newRow("a reading of a retired tank") << Refusal::ReadingOnRetiredTank << R::TankRetired;
    QTest::newRow("sales of a retired tank") << Refusal::SaleOnRetiredTank << R::TankRetired;
    QTest::newRow("a reading computed with an old tank version") << Refusal::StaleTankVersion << R::TankChanged;
    QTest::newRow("a reading computed without the official table in force")
        << Refusal::StaleOfficialTable << R::OfficialTableChanged;
    QTest::newRow("a reading in the future") << Refusal::ReadingInFuture << R::InFuture;
    QTest::newRow("sales in the future") << Refusal::SaleInFuture << R::InFuture;
    QTest::newRow("closing a day in the future") << Refusal::CloseInFuture << R::InFuture;
    QTest::newRow("a reading in a closed day") << Refusal::ReadingInClosedDay << R::DayClosed;
    QTest::newRow("sales in a closed day") << Refusal::SaleInClosedDay << R::DayClosed;
    QTest::newRow("a delivery in a closed day") << Refusal::DeliveryInClosedDay << R::DayClosed;
    QTest::newRow("a day closed twice") << Refusal::DayClosedTwice << R::DayAlreadyClosed;
    QTest::newRow("a correction of an unknown id") << Refusal::CorrectionOfUnknownId << R::UnknownEntry;
    QTest::newRow("a correction of a replaced reading") << Refusal::CorrectionOfReplaced << R::AlreadyReplaced;
    QTest::newRow("a correction on another day") << Refusal::CorrectionOnOtherDay << R::CorrectionDateDiffers;
    QTest::newRow("a correction of another tank's reading")
        << Refusal::CorrectionOfOtherTank << R::CorrectionOfOtherTank;
    QTest::newRow("a correction without a reason") << Refusal::CorrectionWithoutReason << R::ReasonMissing;
    QTest::newRow("a delivery's reading corrected alone")
        << Refusal::CorrectionOfDeliveryReading << R::DeliveryReading;
    QTest::newRow("a sales correction on another day")
        << Refusal::SaleCorrectionOnOtherDay << R::CorrectionDateDiffers;
    QTest::newRow("a correction of a replaced sale") << Refusal::SaleCorrectionOfReplaced << R::AlreadyReplaced;
    QTest::newRow("a correction of another tank's sale")
        << Refusal::SaleCorrectionOfOtherTank << R::CorrectionOfOtherTank;
    QTest::newRow("a correction of another tank's delivery")
        << Refusal::DeliveryCorrectionOfOtherTank << R::CorrectionOfOtherTank;
    QTest::newRow("a delivery whose after-reading is below its before-reading")
        << Refusal::DeliveryAfterBelowBefore << R::AfterBelowBefore;
    QTest::newRow("an official table whose litres fall")
        << Refusal::OfficialTableFalling << R::OfficialTableNotRising;
    QTest::newRow("an unknown time zone") << Refusal::UnknownTimeZone << R::InvalidValue;
    QTest::newRow("no name of who recorded") << Refusal::NoName << R::NameMissing;
}

// Builds a new Fixture for each row, counts the records, tries the forbidden step and counts
// again. Both the reason and the unchanged count matter: a record written before the refusal would
// be caught by the second.
void TestRegister::refusedRecordsWriteNothing()
{
    QFETCH(Refusal, refusal);
    QFETCH(RecordRefused::Reason, reason);
    Fixture fixture;
    const bool writesFirst = refusal == Refusal::StaleTankVersion || refusal == Refusal::StaleOfficialTable;
    const qint64 before = rowCount(*fixture.reg);
    try {
        attempt(refusal, fixture);
        // QFAIL returns from the test and does not throw, so the handler below cannot swallow it.
        QFAIL("not refused");
    } catch (const RecordRefused &refused) {
        QCOMPARE(refused.reason(), reason);
        // The message is meant to be shown to a user on one line, so it must be neither empty nor
        // broken.
        QVERIFY(!refused.message().isEmpty());
        QVERIFY(!refused.message().contains(QLatin1Char('\n')));
    }
    // The two stale cases record a change first, and then nothing more.
    QCOMPARE(rowCount(*fixture.reg), before + (writesFirst ? 1 : 0));
    QVERIFY(fixture.reg->check().sound());
}

void TestRegister::correctionStandsAtReplacedTime()
{
    Fixture f;
    // The end of a range is left out of it, so a second is added to cover what was recorded just
    // now.
    const QList<ReadingRecord> all = f.reg->readings(f.t1, QDateTime(QDate(2000, 1, 1), QTime(0, 0), QTimeZone::utc()),
                                               QDateTime::currentDateTimeUtc().addSecs(1));
    // The id must be in the list, because the result of the search is used without comparing it
    // with the end.
    const auto byId = [&all](const QString &id) {
        return *std::find_if(all.begin(), all.end(), [&id](const ReadingRecord &r) { return r.id == id; });
    };
    const ReadingRecord original = byId(f.original.id);
    const ReadingRecord correction = byId(f.correction.id);
    QCOMPARE(original.replacedBy, f.correction.id);
    QCOMPARE(correction.replaces, f.original.id);
    QCOMPARE(correction.reason, QStringLiteral("salah baca"));
    QCOMPARE(correction.at, original.at);
    QVERIFY(correction.enteredAt >= original.enteredAt);
    // The reading stands one hour into the day three days back, so at least 2 days and 23 hours
    // lie between it and now. That tells the time of entry apart from the time the reading is for.
    QVERIFY(correction.enteredAt > correction.at.addDays(2)); // its own entry time, kept beside
    QCOMPARE(correction.result.net, 2010.0);
    QCOMPARE(original.result.net, 2000.0); // the original stays as it was
    // The last reading that counts is the correction: the delivery's readings stand earlier.
    const std::optional<ReadingRecord> last = f.reg->lastReadingBefore(f.t1, QDateTime::currentDateTimeUtc());
    QVERIFY(last);
    QCOMPARE(last->id, f.correction.id);
    QCOMPARE(f.reg->tankList().first().last->id, f.correction.id);
}

void TestRegister::readingsBetweenInstants()
{
    QTemporaryDir dir;
    Register reg(dir.filePath(QStringLiteral("register.db")));
    const Tank tank = reg.addTank(QStringLiteral("utama"), QStringLiteral("T1"), sampleTank(), QStringLiteral("a"));
    const QDateTime start(QDate(2025, 3, 1), QTime(0, 0), QTimeZone::utc());
    QStringList ids;
    // The third id belongs to hour 24 and the last, ids[4], to hour 0, which is the first to come
    // back once the readings are sorted by time.
    for (int hour : {30, 6, 24, 18, 0}) // recorded out of order
        ids.append(reg.recordReading(tank, sampleReading(1000 + hour, start.addSecs(hour * 3600))).id);
    const QList<ReadingRecord> day = reg.readings(tank, start, start.addDays(1));
    QCOMPARE(day.size(), 3); // 00:00 and 06:00 and 18:00; 24:00 belongs to the next
    QCOMPARE(day[0].result.net, 1000.0);
    QCOMPARE(day[1].result.net, 1006.0);
    QCOMPARE(day[2].result.net, 1018.0);
    QCOMPARE(day[0].id, ids[4]);
    QCOMPARE(day[0].at, start);
    QCOMPARE(day[0].tankCode, QStringLiteral("T1"));
    QCOMPARE(day[0].input.densityAt, std::optional<double>(30.0));
    QCOMPARE(day[0].result.vcf, std::optional<double>(0.9912));
    QCOMPARE(reg.readings(tank, QDateTime(), QDateTime()).size(), 5); // both ends open
    // From 07:00 on, without an end: the readings at 18, 24 and 30 hours.
    QCOMPARE(reg.readings(tank, start.addSecs(7 * 3600), QDateTime()).size(), 3);
    // Asks for readings strictly before 24:00, so the one at exactly 24:00 is passed over and the
    // one at 18:00 is found. By the same rule nothing lies before the start, although a reading
    // stands exactly on it.
    const std::optional<ReadingRecord> before = reg.lastReadingBefore(tank, start.addSecs(24 * 3600));
    QVERIFY(before);
    QCOMPARE(before->result.net, 1018.0);
    QVERIFY(!reg.lastReadingBefore(tank, start));
}

// The text would end a quoted value and start a statement of its own if it were pasted into SQL.
// It goes in as code, name and recorder, and must come back letter for letter with the readings
// still there and the chain sound.
void TestRegister::hostileTextIsStoredAsText()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("register.db"));
    const QString hostile = QStringLiteral("x'); DROP TABLE readings; --");
    {
        Register reg(path);
        const Tank tank = reg.addTank(QStringLiteral("utama"), hostile, sampleTank(hostile), hostile);
        ReadingEntry entry = sampleReading(1000);
        entry.by = hostile;
        reg.recordReading(tank, entry);
    }
    Register reg(path, Access::ReadOnly);
    const Tank tank = reg.tank(QStringLiteral("utama"), hostile);
    QCOMPARE(tank.code, hostile);
    QCOMPARE(tank.settings.inputs.name, hostile);
    QCOMPARE(tank.recordedBy, hostile);
    const QList<TankListRow> list = reg.tankList();
    QCOMPARE(list.size(), 1);
    QVERIFY(list.first().last);
    QCOMPARE(list.first().last->by, hostile);
    QVERIFY(reg.check().sound());
}

void TestRegister::officialTableInForce()
{
    QTemporaryDir dir;
    Register reg(dir.filePath(QStringLiteral("register.db")));
    const Tank tank = reg.addTank(QStringLiteral("utama"), QStringLiteral("T1"), sampleTank(), QStringLiteral("a"));
    QVERIFY(!reg.officialTable(tank));
    // Values with decimals, so that a loss in storing the rows would show.
    const QList<OfficialRow> rows = {{0, 0}, {1.5, 12.25}, {100, 4200.1}, {200, 9424.78}};
    const OfficialTableRecord oldest = reg.importOfficialTable(
        tank, {QStringLiteral("T-1"), QStringLiteral("UPTD Metrologi"), QDate(2020, 1, 1), QDate(2024, 1, 1)},
        {{0, 0}, {200, 9000}}, QStringLiteral("a"));
    const OfficialTableRecord newest = reg.importOfficialTable(
        tank, {QStringLiteral("T-2"), QStringLiteral("UPTD Metrologi"), QDate(2024, 1, 2), QDate()}, rows,
        QStringLiteral("a"));
    // The table imported last is the one in force. Its lack of an expiry date is an invalid QDate,
    // and such a table does not expire.
    const std::optional<OfficialTableRecord> inForce = reg.officialTable(tank);
    QVERIFY(inForce);
    QCOMPARE(inForce->id, newest.id);
    QCOMPARE(inForce->info.certificate, QStringLiteral("T-2"));
    QCOMPARE(inForce->info.issued, QDate(2024, 1, 2));
    QVERIFY(!inForce->info.validUntil.isValid());
    QVERIFY(!inForce->expired(QDate(2030, 1, 1)));
    QCOMPARE(inForce->rows.size(), rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QCOMPARE(inForce->rows[i].stick, rows[i].stick);
        QCOMPARE(inForce->rows[i].litres, rows[i].litres);
    }
    // Every one imported stays, oldest first, for the readings that name an older one.
    const QList<OfficialTableRecord> all = reg.officialTables(tank);
    QCOMPARE(all.size(), 2);
    QCOMPARE(all[0].id, oldest.id);
    QCOMPARE(all[0].info.validUntil, QDate(2024, 1, 1));
    QCOMPARE(all[0].rows.size(), 2);
    QCOMPARE(all[1].id, newest.id);
    ReadingEntry entry = sampleReading(3000);
    // The reading has to name the table in force, otherwise it would be refused as worked out
    // without it.
    entry.officialTableId = newest.id;
    QCOMPARE(reg.recordReading(tank, entry).officialTableId, newest.id);
    const TankListRow row = reg.tankList().first();
    QVERIFY(row.hasOfficialTable);
    // With an official table the capacity listed is that table's last row and not the one worked
    // out from the tank's dimensions.
    QCOMPARE(row.capacity, 9424.78); // the official table's last row
    QVERIFY(reg.check().sound());
}

void TestRegister::siteDaysFromClosingHour()
{
    QTemporaryDir dir;
    Register reg(dir.filePath(QStringLiteral("register.db")));
    SiteSettings settings;
    settings.correction = 2004;
    settings.timeZone = QStringLiteral("Asia/Jakarta");
    // Minutes after midnight, here 1320. The site's day D then runs from 22:00 on the calendar day
    // before to 22:00 on D itself.
    settings.dayStart = 22 * 60;
    settings.monthLimitPercent = 1;
    settings.monthLimitLitres = 492.1;
    settings.deliveryTolerance = 0.3;
    const Site created = reg.recordSite(QStringLiteral("depo"), settings, QStringLiteral("a"));
    QCOMPARE(created.version, 1);
    // Recording the same settings again adds no version, so saving an unchanged form leaves no
    // trace.
    QCOMPARE(reg.recordSite(QStringLiteral("depo"), settings, QStringLiteral("a")).version, 1); // nothing changed
    const Site site = reg.site(QStringLiteral("depo"));
    QCOMPARE(site.settings, settings);
    QCOMPARE(reg.sites().size(), 2);

    const Tank tank = reg.addTank(QStringLiteral("depo"), QStringLiteral("T1"), sampleTank(), QStringLiteral("a"));
    // Three days back, so that the closed day and both evenings before it are safely in the past
    // and the only rule at work is the closing.
    const QDate day = site.siteDay().dayOf(QDateTime::currentDateTimeUtc()).addDays(-3);
    reg.closeDay(tank, day, LitresBasis::Observed, QStringLiteral("a"));
    // 22:30 local on the day before belongs to the closed day; 21:30 to the day before it.
    const QDateTime lateEvening(day.addDays(-1), QTime(22, 30), site.zone());
    const QDateTime earlierEvening(day.addDays(-1), QTime(21, 30), site.zone());
    try {
        reg.recordReading(tank, sampleReading(100, lateEvening));
        QFAIL("a reading inside the closed day was taken");
    } catch (const RecordRefused &refused) {
        QCOMPARE(refused.reason(), RecordRefused::Reason::DayClosed);
        QVERIFY2(refused.message().contains(siteDayText(day)), qPrintable(refused.message()));
    }
    // Must go through. At 21:30 the day before has not ended yet, and that day is open.
    reg.recordReading(tank, sampleReading(100, earlierEvening));

    SiteSettings later = settings;
    later.dayStart = 6 * 60;
    QCOMPARE(reg.recordSite(QStringLiteral("depo"), later, QStringLiteral("b")).version, 2);
    QCOMPARE(reg.site(QStringLiteral("depo")).settings.dayStart, 6 * 60);
}

// Follows sales, closings and deliveries through their corrections. Corrected entries stay in the
// lists with the id of what replaced them, so a reader of these lists has to skip them when adding
// up. The later steps build on the earlier ones, so their order matters.
void TestRegister::stockBookRecords()
{
    Fixture f;
    Register &reg = *f.reg;
    // Several sales in one day add up; a correction replaces one and stands in its day.
    SaleEntry second;
    second.day = f.sale.day;
    second.metered = 80;
    second.pumpTest = 20;
    second.by = QStringLiteral("sari");
    const SaleRecord shift2 = reg.recordSale(f.t1, second);
    // The day is left out, and the correction is given the day of the sale it replaces.
    SaleEntry fix;
    fix.metered = 160;
    fix.by = QStringLiteral("sari");
    fix.replaces = f.sale.id;
    fix.reason = QStringLiteral("meter salah dicatat");
    const SaleRecord corrected = reg.recordSale(f.t1, fix);
    QCOMPARE(corrected.day, f.sale.day);
    const QList<SaleRecord> sales = reg.sales(f.t1, f.sale.day, f.sale.day);
    // The first sale, the second shift's and the correction, in the order they were recorded. What
    // counts for the day is 80 and 160, not the replaced 150.
    QCOMPARE(sales.size(), 3);
    QCOMPARE(sales[0].replacedBy, corrected.id);
    QCOMPARE(sales[1].id, shift2.id);
    QCOMPARE(sales[1].pumpTest, 20.0);
    QCOMPARE(sales[2].reason, QStringLiteral("meter salah dicatat"));

    // A correction is taken inside a closed day.
    SaleEntry closedSale;
    // The day after the fixture's closed day, still open at this point. The sale has to be
    // recorded before the closing, because a new one would be refused afterwards while a
    // correction is not.
    closedSale.day = f.closedDay.addDays(1);
    closedSale.metered = 50;
    closedSale.by = QStringLiteral("sari");
    const SaleRecord inClosedLater = reg.recordSale(f.t1, closedSale);
    reg.closeDay(f.t1, f.closedDay.addDays(1), LitresBasis::Observed, QStringLiteral("sari"));
    closedSale.replaces = inClosedLater.id;
    closedSale.reason = QStringLiteral("salah");
    closedSale.metered = 55;
    QCOMPARE(reg.recordSale(f.t1, closedSale).day, f.closedDay.addDays(1));

    const QList<DayCloseRecord> closes = reg.dayCloses(f.t1, f.closedDay.addDays(-10), f.today);
    QCOMPARE(closes.size(), 2);
    QCOMPARE(closes[0].day, f.closedDay);
    QCOMPARE(closes[0].basis, LitresBasis::Litres15);
    QCOMPARE(closes[1].basis, LitresBasis::Observed);

    QCOMPARE(reg.siteOf(f.t1).settings.timeZone, QStringLiteral("Asia/Jakarta"));

    // A delivery keeps its readings by role: after counts as the day's reading, before does not.
    const QList<DeliveryRecord> drops = reg.deliveries(f.t1, f.today.addDays(-4), f.today.addDays(-4));
    QCOMPARE(drops.size(), 1);
    const DeliveryRecord &drop = drops.first();
    QCOMPARE(drop.noteLitres, std::optional<double>(500));
    QVERIFY(!drop.noteLitres15);
    QCOMPARE(drop.before.role, ReadingRole::DeliveryBefore);
    QCOMPARE(drop.after.role, ReadingRole::DeliveryAfter);
    QCOMPARE(drop.before.result.net, 1500.0);
    QCOMPARE(drop.after.result.net, 1990.0);
    QCOMPARE(drop.check.received, 490.0);
    QCOMPARE(drop.check.note, 500.0);
    QCOMPARE(drop.check.difference, -10.0);
    QCOMPARE(drop.check.differencePercent, -2.0);
    QCOMPARE(drop.check.tolerancePercent, 0.5);
    QCOMPARE(drop.check.toleranceLitres, 2.5);
    QVERIFY(!drop.check.within);
    QVERIFY(!countsAsDayReading(drop.before));
    QVERIFY(countsAsDayReading(drop.after));
    // The readings before and after belong to the same delivery. A minute past it, the one that
    // counts is the later, with the delivered litres in the tank.
    const std::optional<ReadingRecord> afterDrop = reg.lastReadingBefore(f.t1, drop.at.addSecs(60));
    QVERIFY(afterDrop);
    QCOMPARE(afterDrop->id, drop.after.id);

    // A delivery's correction replaces it and both its readings, in its day.
    DeliveryEntry redo;
    redo.by = QStringLiteral("sari");
    redo.noteLitres = 500;
    redo.noteLitres15 = 495;
    // The delivery's day was closed further up, so this also shows that a delivery can be
    // corrected inside a closed day. No time is given, and the correction takes that of the
    // delivery it replaces.
    redo.before = {drop.before.input, sampleResult(1500)};
    redo.after = {drop.after.input, sampleResult(1995)};
    // 1995 - 1500 = 495 L, this time compared with the note's litres at 15 °C, which are 495 as
    // well.
    redo.check.received = 495;
    redo.check.compared = LitresBasis::Litres15;
    redo.check.within = true;
    redo.replaces = drop.id;
    redo.reason = QStringLiteral("bacaan sesudah salah");
    const DeliveryRecord fixed = reg.recordDelivery(f.t1, redo);
    QCOMPARE(fixed.at, drop.at);
    const QList<DeliveryRecord> again = reg.deliveries(f.t1, f.today.addDays(-4), f.today.addDays(-4));
    QCOMPARE(again.size(), 2);
    QCOMPARE(again[0].replacedBy, fixed.id);
    QCOMPARE(again[0].after.replacedBy, fixed.after.id);
    // A reading after a delivery counts for the day until it is replaced; from then on the
    // correction's reading takes its place.
    QVERIFY(!countsAsDayReading(again[0].after));
    QCOMPARE(again[1].check.compared, LitresBasis::Litres15);
    QCOMPARE(reg.lastReadingBefore(f.t1, drop.at.addSecs(60))->id, fixed.after.id);
    QVERIFY(reg.check().sound());
}

// Records made inside recordTogether stand or fall as one. An exception that leaves the block
// undoes those already made and reaches the caller; one caught inside the block undoes only the
// record that was refused.
void TestRegister::recordTogetherIsAllOrNothing()
{
    QTemporaryDir dir;
    Register reg(dir.filePath(QStringLiteral("register.db")));
    const Tank tank = reg.addTank(QStringLiteral("utama"), QStringLiteral("T1"), sampleTank(), QStringLiteral("a"));
    const qint64 before = reg.check().rows;
    // A day ahead, so the register refuses it. It comes third, after two good readings that then
    // have to be taken back.
    ReadingEntry future = sampleReading(300, QDateTime::currentDateTimeUtc().addDays(1));
    try {
        reg.recordTogether([&] {
            reg.recordReading(tank, sampleReading(100));
            reg.recordReading(tank, sampleReading(200));
            reg.recordReading(tank, future);
        });
        QFAIL("a reading in the future was taken");
    } catch (const RecordRefused &refused) {
        QCOMPARE(refused.reason(), RecordRefused::Reason::InFuture);
    }
    QCOMPARE(reg.check().rows, before);

    // A refusal caught inside leaves the others, and no part of itself.
    reg.recordTogether([&] {
        reg.recordReading(tank, sampleReading(100));
        try {
            reg.recordReading(tank, future);
        } catch (const RecordRefused &) {
        }
        reg.recordReading(tank, sampleReading(200));
    });
    QCOMPARE(reg.check().rows, before + 2);
    QVERIFY(reg.check().sound());
}

void TestRegister::soundFilePassesCheck()
{
    Fixture f;
    f.reg->recordSite(QStringLiteral("cabang"), SiteSettings(), QStringLiteral("a"));
    f.reg->addTank(QStringLiteral("cabang"), QStringLiteral("T1"), sampleTank(), QStringLiteral("a"));
    const CheckReport report = f.reg->check();
    QVERIFY2(report.sound(), qPrintable(report.lines().join(QLatin1Char('\n'))));
    QVERIFY(report.lines().isEmpty());
    // T1 exists at both sites here, which is allowed because a code is unique only within its
    // site.
    QCOMPARE(report.heads.size(), 2); // each site has a chain of its own
    qint64 seqs = 0;
    for (const ChainHead &head : report.heads) {
        QCOMPARE(head.hash.size(), 64);
        seqs += head.seq;
    }
    // A chain numbers its rows from 1 without gaps, so its last number is its length, and the
    // lengths of both chains add up to the number of rows.
    QCOMPARE(seqs, report.rows);
}

// A row whose content no longer fits its own hash is named itself. If the row was removed, or
// given a new hash to match, the fault shows one row further on, where the link to the row before
// it no longer fits.
void TestRegister::tamperingIsNamed_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("namedRow"); // which reading's id the fault names: 0 the first, 1 the next
    QTest::addColumn<ChainFault::Kind>("kind");
    QTest::newRow("a reading's litres changed")
        << "UPDATE readings SET net = net + 100 WHERE id = ?" << "readings" << 0 << ChainFault::Kind::Changed;
    QTest::newRow("a reading removed: the row after the gap")
        << "DELETE FROM readings WHERE id = ?" << "readings" << 1 << ChainFault::Kind::Broken;
    // The suffix asks the test to work out the changed row's hash again. The test strips it before
    // comparing table names.
    QTest::newRow("a reading changed with its hash made anew: the next row")
        << "UPDATE readings SET net = net + 100 WHERE id = ?" << "readings+rehash" << 1 << ChainFault::Kind::Broken;
}

void TestRegister::tamperingIsNamed()
{
    QFETCH(QString, change);
    QFETCH(QString, table);
    QFETCH(int, namedRow);
    QFETCH(ChainFault::Kind, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("register.db"));
    QStringList ids;
    {
        Register reg(path);
        const Tank tank = reg.addTank(QStringLiteral("utama"), QStringLiteral("T1"), sampleTank(), QStringLiteral("a"));
        // Four readings, so that the second, which is tampered with, has a neighbour on either
        // side in the chain.
        for (int i = 0; i < 4; ++i)
            ids.append(reg.recordReading(tank, sampleReading(1000 + i)).id);
        QVERIFY(reg.check().sound());
    }
    {
        // Another tool: it drops the triggers and changes the file as it likes.
        RawConnection raw(path);
        QVERIFY(raw.isOpen());
        // The triggers would refuse the changes below. Dropping them stands for someone who writes
        // to the file without going through the register, which is what the chain is there to
        // reveal.
        raw.exec(QStringLiteral("DROP TRIGGER readings_never_updated"));
        raw.exec(QStringLiteral("DROP TRIGGER readings_never_deleted"));
        QString error;
        QVERIFY2(raw.exec(change, {ids[1]}, &error).isValid(), qPrintable(error));
        if (table.endsWith(QLatin1String("+rehash"))) {
            // Knowing how the hash is made, it makes the changed row's anew.
            const QString rehashed = recordHash(QStringLiteral("readings"), raw.row(QStringLiteral("readings"), ids[1]));
            QVERIFY(raw.exec(QStringLiteral("UPDATE readings SET hash = ? WHERE id = ?"), {rehashed, ids[1]}).isValid());
            table = QStringLiteral("readings");
        }
    }
    Register reg(path, Access::ReadOnly);
    const CheckReport report = reg.check();
    QVERIFY(!report.sound());
    // A broken chain is reported apart from a damaged file: SQLite can read this one without
    // trouble.
    QVERIFY(report.damage.isEmpty());
    // One act of tampering gives one fault. The rows after it are not all reported as broken as
    // well.
    QCOMPARE(report.faults.size(), 1);
    const ChainFault &fault = report.faults.first();
    QCOMPARE(fault.kind, kind);
    QCOMPARE(fault.table, table);
    // The second reading was tampered with, so 0 names ids[1] and 1 names ids[2].
    QCOMPARE(fault.rowId, ids[1 + namedRow]);
    QVERIFY2(fault.message().contains(ids[1 + namedRow]), qPrintable(fault.message()));
    QVERIFY(fault.message().contains(QLatin1String("readings")));
}

// Makes a file with the first schema, fills it, and opens it with default options, which upgrades
// it in place. The upgrade must keep a copy of the old file, leave the hash chain valid, and give
// old rows the defaults of the newer columns.
void TestRegister::upgradesVersion1File()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("register.db"));
    RegisterOptions version1;
    version1.schemaVersion = 1;
    QStringList ids;
    {
        Register old(path, Access::ReadWrite, version1);
        QCOMPARE(old.schemaVersion(), 1);
        const Tank tank = old.addTank(QStringLiteral("utama"), QStringLiteral("T1"), sampleTank(), QStringLiteral("a"));
        const OfficialTableRecord table = old.importOfficialTable(tank, {}, {{0, 0}, {200, 9000}}, QStringLiteral("a"));
        ReadingEntry entry = sampleReading(1200, QDateTime::currentDateTimeUtc().addDays(-2));
        // The table is in force when the reading is recorded, so the reading has to name it.
        entry.officialTableId = table.id;
        ids.append(old.recordReading(tank, entry).id);
        entry.replaces = ids.first();
        entry.reason = QStringLiteral("salah");
        // The entry is used again for the correction. With its time cleared, it takes the time of
        // the reading it replaces.
        entry.at.reset();
        ids.append(old.recordReading(tank, entry).id);
        QVERIFY(old.check().sound());
    }
    qint64 rowsBefore = 0;
    {
        RawConnection raw(path);
        QCOMPARE(raw.exec(QStringLiteral("PRAGMA user_version")).toInt(), 1);
        QCOMPARE(raw.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'sales'")).toInt(), 0);
        rowsBefore = raw.exec(QStringLiteral("SELECT count(*) FROM readings")).toLongLong();
    }
    Register reg(path);
    QCOMPARE(reg.schemaVersion(), 2);
    QCOMPARE(reg.upgradeCopy(), path + QStringLiteral(".v1.bak"));
    // The copy is the file as it was, at version 1.
    {
        RawConnection copy(reg.upgradeCopy());
        QCOMPARE(copy.exec(QStringLiteral("PRAGMA user_version")).toInt(), 1);
        QCOMPARE(copy.exec(QStringLiteral("SELECT count(*) FROM readings")).toLongLong(), rowsBefore);
    }
    {
        RawConnection upgraded(path);
        QCOMPARE(upgraded.exec(QStringLiteral("PRAGMA user_version")).toInt(), 2);
    }
    // The upgrade adds columns without writing the recorded rows anew. Their hashes still fit
    // because a column without a value is left out of the hashed content, as contentIsCanonical
    // shows.
    const CheckReport report = reg.check();
    QVERIFY2(report.sound(), qPrintable(report.lines().join(QLatin1Char('\n'))));
    const Tank tank = reg.tank(QStringLiteral("utama"), QStringLiteral("T1"));
    const QList<ReadingRecord> readings =
        reg.readings(tank, QDateTime::currentDateTimeUtc().addDays(-3), QDateTime::currentDateTimeUtc());
    QCOMPARE(readings.size(), 2);
    QCOMPARE(readings[0].replacedBy, ids[1]);
    QCOMPARE(readings[0].role, ReadingRole::Standalone);
    // The book's settings take their defaults in rows from before they existed.
    QCOMPARE(reg.site(QStringLiteral("utama")).settings.deliveryTolerance, 0.5);
    SaleEntry sale;
    sale.metered = 100;
    sale.by = QStringLiteral("a");
    // The sales table did not exist in the old file; recording into it shows that the upgraded
    // register can be used for the new kinds of record.
    reg.recordSale(tank, sale);
    QVERIFY(reg.check().sound());
}

void TestRegister::failedUpgradeLeavesVersion1()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("register.db"));
    RegisterOptions version1;
    version1.schemaVersion = 1;
    {
        Register old(path, Access::ReadWrite, version1);
        old.addTank(QStringLiteral("utama"), QStringLiteral("T1"), sampleTank(), QStringLiteral("a"));
    }
    {
        // A table in the way of the second step's, after the step's first statements.
        RawConnection raw(path);
        // The second step also makes a table with this name, so it fails there, after some of its
        // statements have already run.
        raw.exec(QStringLiteral("CREATE TABLE day_closes (x)"));
    }
    try {
        Register reg(path);
        QFAIL("the upgrade went through a table in its way");
    } catch (const RegisterError &error) {
        QCOMPARE(error.kind(), RegisterError::Kind::Failed);
    }
    RawConnection raw(path);
    // The step is undone as a whole: the version, the column added to site_versions and the sales
    // table are all as they were. A half-made step would leave a file that fits neither version.
    QCOMPARE(raw.exec(QStringLiteral("PRAGMA user_version")).toInt(), 1);
    QCOMPARE(raw.exec(QStringLiteral("SELECT count(*) FROM pragma_table_info('site_versions') "
                                     "WHERE name = 'day_start'"))
                 .toInt(),
             0);
    QCOMPARE(raw.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'sales'")).toInt(), 0);
}

// Tries each kind of file both ways, to write and to read, because opening to write is where a
// foreign file could be turned into a register by mistake.
void TestRegister::refusedFilesStayUnchanged_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Access>("access");
    QTest::addColumn<RegisterError::Kind>("kind");
    for (const Access access : {Access::ReadWrite, Access::ReadOnly}) {
        const char *how = access == Access::ReadWrite ? ", to write" : ", to read";
        QTest::addRow("not SQLite%s", how) << "text" << access << RegisterError::Kind::NotARegister;
        QTest::addRow("another program's database%s", how) << "other" << access << RegisterError::Kind::NotARegister;
        QTest::addRow("from a newer Vorla%s", how) << "newer" << access << RegisterError::Kind::NewerVersion;
    }
}

void TestRegister::refusedFilesStayUnchanged()
{
    QFETCH(QString, file);
    QFETCH(Access, access);
    QFETCH(RegisterError::Kind, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("register.db"));
    if (file == QLatin1String("text")) {
        QFile text(path);
        QVERIFY(text.open(QIODevice::WriteOnly));
        // 200 rounds of 22 bytes make 4400 bytes, well over the 100 bytes of an SQLite header, so
        // the file is judged by its content and not for being too short.
        for (int i = 0; i < 200; ++i)
            text.write("tank;litres\nT1;1200.5\n");
    } else if (file == QLatin1String("other")) {
        RawConnection raw(path);
        raw.exec(QStringLiteral("CREATE TABLE orders (id INTEGER PRIMARY KEY, item TEXT)"));
        raw.exec(QStringLiteral("INSERT INTO orders (item) VALUES ('solar')"));
    } else {
        { Register reg(path); }
        RawConnection raw(path);
        // One above the current schema. The number has to stay higher than Register::SchemaVersion
        // for this row to mean a newer file.
        raw.exec(QStringLiteral("PRAGMA user_version = 3"));
    }
    // Hashed after the helpers that made the file have been closed, so that nothing but the
    // attempt to open it can change the result.
    const QByteArray before = fileHash(path);
    QVERIFY(!before.isEmpty());
    try {
        Register reg(path, access);
        QFAIL("the file was opened");
    } catch (const RegisterError &error) {
        QCOMPARE(error.kind(), kind);
        QVERIFY(error.message().contains(QDir::toNativeSeparators(path)));
        QVERIFY(!error.message().contains(QLatin1Char('\n')));
    }
    QCOMPARE(fileHash(path), before);
}

void TestRegister::missingAndEmptyFiles()
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.db"));
    try {
        Register reg(missing, Access::ReadOnly);
        QFAIL("a missing register was opened to read");
    } catch (const RegisterError &error) {
        QCOMPARE(error.kind(), RegisterError::Kind::Missing);
    }
    // SQLite can create a file simply by opening it, so this makes sure that asking to read does
    // not leave an empty one behind.
    QVERIFY(!QFileInfo::exists(missing));

    // SQLite takes a file of no bytes for an empty database, so it is filled like a new register
    // and not refused as foreign.
    const QString empty = dir.filePath(QStringLiteral("empty.db"));
    QFile file(empty);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    Register reg(empty);
    QCOMPARE(reg.sites().size(), 1);

    try {
        Register elsewhere(dir.filePath(QStringLiteral("no/such/folder/register.db")));
        QFAIL("a register was made in a folder that does not exist");
    } catch (const RegisterError &error) {
        QCOMPARE(error.kind(), RegisterError::Kind::CannotOpen);
    }
}

void TestRegister::readOnlyChangesNoByte()
{
    Fixture f;
    f.reg.reset();
    // The last connection to close moves the WAL's content into the database and removes the WAL.
    // Without that, the hash of the main file would miss part of the data.
    QVERIFY(!QFileInfo::exists(f.path + QStringLiteral("-wal")));
    const QByteArray before = fileHash(f.path);
    QTemporaryDir elsewhere;
    const QString copy = elsewhere.filePath(QStringLiteral("copy.db"));
    {
        Register reg(f.path, Access::ReadOnly);
        const Tank tank = reg.tank(QStringLiteral("utama"), QStringLiteral("T1"));
        // The retired tank is listed too, which makes three.
        QCOMPARE(reg.tankList().size(), 3);
        QVERIFY(!reg.readings(tank, QDateTime::currentDateTimeUtc().addDays(-30), QDateTime::currentDateTimeUtc())
                     .isEmpty());
        QVERIFY(!reg.sales(tank, f.today.addDays(-30), f.today).isEmpty());
        QVERIFY(reg.check().sound());
        // Copying is allowed on a register opened to read, as it writes only to the other file.
        reg.backup(copy);
        try {
            reg.recordReading(tank, sampleReading(100));
            QFAIL("a register opened to read recorded a reading");
        } catch (const RegisterError &error) {
            // This is a RegisterError and not a RecordRefused: nothing is wrong with the reading,
            // the register was just not opened for writing.
            QCOMPARE(error.kind(), RegisterError::Kind::NoRightToWrite);
        }
    }
    QCOMPARE(fileHash(f.path), before);
}

void TestRegister::damageStopsAndWritesNothing_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("the middle third of the file") << "middle";
    QTest::newRow("the tank versions' page") << "tank_versions";
}

// Fills a register, overwrites some of its pages, and checks two things: that the damage is
// reported as damage, and that the file is not written to afterwards. The position of the damage
// decides which call runs into it.
void TestRegister::damageStopsAndWritesNothing()
{
    QFETCH(QString, where);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("register.db"));
    Tank t1;
    {
        Register reg(path);
        t1 = reg.addTank(QStringLiteral("utama"), QStringLiteral("T1"), sampleTank(), QStringLiteral("a"));
        const Tank t2 = reg.addTank(QStringLiteral("utama"), QStringLiteral("T2"), sampleTank(), QStringLiteral("a"));
        const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-100);
        // 400 readings make the file large enough for its middle third to hold whole pages of
        // them. They cover about eight days from 100 days ago, so none lies in the future.
        for (int i = 0; i < 200; ++i) {
            reg.recordReading(t1, sampleReading(1000 + i, start.addSecs(i * 3600)));
            reg.recordReading(t2, sampleReading(2000 + i, start.addSecs(i * 3600)));
        }
    }
    QVERIFY(!QFileInfo::exists(path + QStringLiteral("-wal")));
    qint64 offset = 0;
    qint64 length = 0;
    {
        RawConnection raw(path);
        const qint64 pageSize = raw.exec(QStringLiteral("PRAGMA page_size")).toLongLong();
        const qint64 pages = raw.exec(QStringLiteral("PRAGMA page_count")).toLongLong();
        if (where == QLatin1String("middle")) {
            // The division comes first, so the start and the length are whole pages. With 100
            // pages of 4096 bytes, 33 pages are overwritten from byte 135168 on.
            offset = pages / 3 * pageSize;
            length = pages / 3 * pageSize;
        } else {
            const qint64 root = raw.exec(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"),
                                         {QStringLiteral("tank_versions")})
                                    .toLongLong();
            // SQLite counts pages from 1, so page 5 with 4096 bytes a page begins at byte 16384.
            offset = (root - 1) * pageSize;
            length = pageSize;
        }
    }
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(offset));
        // The filler leaves no valid page structure, so SQLite can tell that the page is damaged.
        QCOMPARE(file.write(QByteArray(int(length), '\x5a')), length);
    }
    const QByteArray damaged = fileHash(path);

    {
        Register reg(path, Access::ReadOnly);
        const CheckReport report = reg.check();
        QVERIFY(!report.sound());
        // A damaged file gets one line saying so, and no list of chain faults that would only
        // follow from it.
        QCOMPARE(report.lines().size(), 1);
        QVERIFY2(report.damage.contains(QLatin1String("rusak")), qPrintable(report.damage));
    }
    Register reg(path);
    try {
        // The register opens even though part of it is damaged, so each row needs a call that
        // touches its damaged pages: reading the whole history for the middle, and recording for
        // the tank versions, which are needed to check the tank.
        if (where == QLatin1String("middle"))
            reg.readings(t1, QDateTime(QDate(2000, 1, 1), QTime(0, 0), QTimeZone::utc()),
                         QDateTime::currentDateTimeUtc());
        else
            reg.recordReading(t1, sampleReading(100));
        QFAIL("the damage went unseen");
    } catch (const RegisterError &error) {
        QCOMPARE(error.kind(), RegisterError::Kind::Damaged);
        QVERIFY(!error.message().contains(QLatin1Char('\n')));
    }
    QCOMPARE(fileHash(path), damaged);
}

// A backup replaces an older file of the same name and leaves nothing else in the folder. Refused
// and failed backups must leave the folder as it was, which the last comparison checks.
void TestRegister::backupOpensAsRegister()
{
    Fixture f;
    QTemporaryDir elsewhere;
    const QString copy = elsewhere.filePath(QStringLiteral("copy.db"));
    {
        QFile old(copy);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an old copy");
    }
    f.reg->backup(copy);
    QCOMPARE(filesIn(elsewhere.path()), QStringList{QStringLiteral("copy.db")});
    {
        Register restored(copy, Access::ReadOnly);
        QVERIFY(restored.check().sound());
        QCOMPARE(restored.check().rows, f.reg->check().rows);
        QCOMPARE(restored.tankList().size(), 3);
    }
    try {
        // The path is the register's own file, and replacing that with its copy could destroy the
        // original. It is refused as an invalid value before any copying problem can arise.
        f.reg->backup(f.path);
        QFAIL("the copy replaced the register itself");
    } catch (const RecordRefused &refused) {
        QCOMPARE(refused.reason(), RecordRefused::Reason::InvalidValue);
    }
    try {
        f.reg->backup(elsewhere.filePath(QStringLiteral("no/such/copy.db")));
        QFAIL("a copy was written into a folder that does not exist");
    } catch (const RegisterError &error) {
        QVERIFY(error.message().contains(QLatin1String("copy.db")));
    }
    QCOMPARE(filesIn(elsewhere.path()), QStringList{QStringLiteral("copy.db")});
}

// Two registers on one file stand for a script writing while a window is open. The window notices
// that dataVersion has changed and reads the new state without reopening; the test asks only that
// the number differs, not that it grows.
void TestRegister::dataVersionSeesOtherConnection()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("register.db"));
    Register script(path);
    Register window(path);
    const Tank tank = script.addTank(QStringLiteral("utama"), QStringLiteral("T1"), sampleTank(), QStringLiteral("a"));
    const qint64 seen = window.dataVersion();
    QCOMPARE(window.dataVersion(), seen);
    script.recordReading(tank, sampleReading(100));
    QVERIFY(window.dataVersion() != seen);
    QCOMPARE(window.tankList().first().last->result.net, 100.0);
}

void TestRegister::busyPastTimeoutRecordsNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("register.db"));
    RegisterOptions impatient;
    // Keeps the wait for the lock to a fifth of a second, so that the test does not sit through
    // the default one.
    impatient.busyTimeoutMs = 200;
    Register reg(path, Access::ReadWrite, impatient);
    const Tank tank = reg.addTank(QStringLiteral("utama"), QStringLiteral("T1"), sampleTank(), QStringLiteral("a"));
    const qint64 before = reg.check().rows;
    RawConnection other(path);
    // Takes SQLite's write lock at once without writing anything, like another process in the
    // middle of a record.
    QVERIFY(other.exec(QStringLiteral("BEGIN IMMEDIATE")).isValid());
    try {
        reg.recordReading(tank, sampleReading(100));
        QFAIL("a reading was recorded past another process's write lock");
    } catch (const RegisterError &error) {
        QCOMPARE(error.kind(), RegisterError::Kind::Busy);
    }
    other.exec(QStringLiteral("ROLLBACK"));
    QCOMPARE(reg.check().rows, before);
    // The same register records again once the lock is gone, so the failed attempt has left no
    // open transaction behind.
    reg.recordReading(tank, sampleReading(100));
    QCOMPARE(reg.check().rows, before + 1);
}

// Spreadsheets run a cell that begins with =, +, -, @ or a tab as a formula, even when it is
// quoted in the CSV, hence the apostrophe in front. The text is then quoted with its own quotes
// doubled. Only the first character decides, so a sign further on is left alone.
void TestRegister::csvTextCells_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cell");
    QTest::newRow("plain text is quoted") << "Solar utama" << "\"Solar utama\"";
    QTest::newRow("a quote is doubled") << "Genset \"B\"" << "\"Genset \"\"B\"\"\"";
    QTest::newRow("a separator stays inside") << "a;b,c\r\nd" << "\"a;b,c\r\nd\"";
    QTest::newRow("a formula is led by an apostrophe") << "=HYPERLINK(\"x\")" << "\"'=HYPERLINK(\"\"x\"\")\"";
    QTest::newRow("a plus sign") << "+1+2" << "\"'+1+2\"";
    QTest::newRow("a minus sign") << "-5" << "\"'-5\"";
    QTest::newRow("an at sign") << "@SUM(A1)" << "\"'@SUM(A1)\"";
    QTest::newRow("a tab") << "\t=1" << "\"'\t=1\"";
    QTest::newRow("a sign later is kept") << "T1-=2" << "\"T1-=2\"";
    QTest::newRow("empty") << "" << "\"\"";
}

void TestRegister::csvTextCells()
{
    QFETCH(QString, text);
    QFETCH(QString, cell);
    QCOMPARE(csvTextCell(text), cell);
}

void TestRegister::tankListCsvColumns()
{
    QTemporaryDir dir;
    Register reg(dir.filePath(QStringLiteral("register.db")));
    SiteSettings settings;
    settings.timeZone = QStringLiteral("Asia/Jakarta");
    reg.recordSite(QStringLiteral("utama"), settings, QStringLiteral("a"));
    const Tank tank = reg.addTank(QStringLiteral("utama"), QStringLiteral("T1"), sampleTank(QStringLiteral("=1+1")),
                                  QStringLiteral("a"));
    reg.addTank(QStringLiteral("utama"), QStringLiteral("T2"), sampleTank(), QStringLiteral("a"));
    // 01:15 UTC is 08:15 in Jakarta, and the list shows the site's time.
    reg.recordReading(tank, sampleReading(1234.56, QDateTime(QDate(2026, 6, 10), QTime(1, 15), QTimeZone::utc())));
    const QByteArray csv = tankListCsv(reg.tankList(), LocaleNumbers(QLocale::c()));
    // Saved whole, or not at all.
    const QString saved = dir.filePath(QStringLiteral("tanks.csv"));
    // An empty result means the file was saved; otherwise the text is the error message. A failed
    // save must not make the missing folder either.
    QCOMPARE(saveRecordsCsv(saved, csv), QString());
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), csv);
    QVERIFY(!saveRecordsCsv(dir.filePath(QStringLiteral("no/such/tanks.csv")), csv).isEmpty());
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("no"))));
    const QStringList lines = QString::fromUtf8(csv).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 4); // header, two tanks, and the end of the last line
    QCOMPARE(lines[0].split(QLatin1Char(',')).mid(0, 10),
             (QStringList{"Lokasi", "Kode", "Nama", "Produk", "Kapasitas (L)", "Isi aman (%)", "Pensiun",
                          "Bacaan terakhir", "Bersih (L)", "Bersih 15 °C (L)"}));
    const double capacity = reg.tankList().first().capacity;
    // No official table was imported, so the capacity is worked out from the tank's dimensions.
    // The lower bound guards against comparing the cell below with a zero.
    QVERIFY(capacity > 9000);
    // The name gets its apostrophe, the litres are rounded to one decimal from 1234.56, and
    // 1234.56 x 0.9912 = 1223.696 gives the 1223.7 at 15 °C. The 95 is the safe fill and the 0
    // says that the tank is not retired.
    QVERIFY2(lines[1].startsWith(QStringLiteral("\"utama\",\"T1\",\"'=1+1\",\"Solar\",%1,95,0,2026-06-10 08:15,"
                                                "1234.6,1223.7,")
                                     .arg(QString::number(capacity, 'f', 1))),
             qPrintable(lines[1]));
    QVERIFY2(lines[2].startsWith(QStringLiteral("\"utama\",\"T2\",\"Solar utama\",\"Solar\",")), qPrintable(lines[2]));
    // A tank without a reading keeps its columns with empty cells, so the columns after them do
    // not shift.
    QVERIFY2(lines[2].contains(QLatin1String(",95,0,,,,")), qPrintable(lines[2]));
    QCOMPARE(lines[3], QString());
}

// Tries the borders of the warning: it starts with 30 days left, still holds on the last day of
// validity, and turns into expired the day after. The date must be the one that officialTableMarks
// passes in.
void TestRegister::officialTableMarks_data()
{
    QTest::addColumn<bool>("hasTable");
    QTest::addColumn<QDate>("validUntil");
    QTest::addColumn<QString>("mark");
    const QDate today(2026, 6, 10);
    QTest::newRow("no official table") << false << QDate() << "";
    QTest::newRow("a table without an expiry") << true << QDate() << "";
    QTest::newRow("31 days left") << true << today.addDays(31) << "";
    QTest::newRow("30 days left") << true << today.addDays(30) << "segera kedaluwarsa";
    QTest::newRow("its last day") << true << today << "segera kedaluwarsa";
    QTest::newRow("expired yesterday") << true << today.addDays(-1) << "kedaluwarsa";
}

void TestRegister::officialTableMarks()
{
    QFETCH(bool, hasTable);
    QFETCH(QDate, validUntil);
    QFETCH(QString, mark);
    TankListRow row;
    row.siteCode = QStringLiteral("utama");
    row.zone = QTimeZone("Asia/Jakarta");
    row.tank.code = QStringLiteral("T1");
    row.hasOfficialTable = hasTable;
    row.officialValidUntil = validUntil;
    QCOMPARE(officialTableMark(row, QDate(2026, 6, 10)), mark);
    // The CSV's last column, on the site's day: 9 June 20:00 UTC is 10 June in Jakarta.
    const QStringList lines = QString::fromUtf8(tankListCsv({row}, LocaleNumbers(QLocale::c()),
                                                            QDateTime(QDate(2026, 6, 9), QTime(20, 0), QTimeZone::utc())))
                                  .split(QStringLiteral("\r\n"));
    QCOMPARE(lines[0].split(QLatin1Char(',')).last(), QStringLiteral("Peringatan tabel tera"));
    // Without a mark the line ends in the separator, since the last cell is there but empty.
    QVERIFY2(lines[1].endsWith(QLatin1Char(',') + mark), qPrintable(lines[1]));
}

// Where the decimal sign is a comma, the cells are separated by semicolons, so that 1234,6 stays
// one cell.
void TestRegister::readingsCsvColumns_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("net");
    QTest::newRow("a point and commas") << "C" << "," << "1234.6";
    QTest::newRow("a comma and semicolons in id_ID") << "id_ID" << ";" << "1234,6";
}

void TestRegister::readingsCsvColumns()
{
    QFETCH(QString, locale);
    QFETCH(QString, separator);
    QFETCH(QString, net);
    QTemporaryDir dir;
    Register reg(dir.filePath(QStringLiteral("register.db")));
    const Tank tank = reg.addTank(QStringLiteral("utama"), QStringLiteral("T1"), sampleTank(), QStringLiteral("a"));
    const QDateTime at(QDate(2026, 6, 10), QTime(1, 15), QTimeZone::utc());
    ReadingEntry entry = sampleReading(1234.56, at);
    // The leading minus makes this text look like a formula, so the cell must come out with an
    // apostrophe.
    entry.by = QStringLiteral("-budi");
    const ReadingRecord first = reg.recordReading(tank, entry);
    entry.replaces = first.id;
    // The reason holds a semicolon and quotes, so in id_ID it contains the separator itself and
    // has to survive inside its quotes.
    entry.reason = QStringLiteral("salah; baca \"ulang\"");
    const ReadingRecord second = reg.recordReading(tank, entry);
    // The correction stands at the same time as the original, so a range of a minute returns both,
    // the original first.
    const QList<ReadingRecord> readings = reg.readings(tank, at, at.addSecs(60));
    const LocaleNumbers numbers{QLocale(locale)};
    const QTimeZone jakarta("Asia/Jakarta");

    const QStringList withReplaced =
        QString::fromUtf8(readingsCsv(readings, jakarta, numbers, true)).split(QStringLiteral("\r\n"));
    QCOMPARE(withReplaced.size(), 4);
    QCOMPARE(withReplaced[0].split(separator),
             (QStringList{"ID", "Waktu", "Tangki", "Jenis", "Bacaan (cm)", "Tinggi (cm)", "Kotor (L)", "Air (L)",
                          "Bersih (L)", "Suhu (°C)", "Densitas 15 °C (kg/m³)", "VCF", "Bersih 15 °C (L)",
                          "Massa di udara (kg)", "Edisi koreksi", "Oleh", "Alasan koreksi", "Diganti oleh"}));
    const RecordedResults &result = readings[0].result;
    // The cells expected for the original, in the order of the header. The dip is 99.5 cm and the
    // height 100.5 cm, a plate of 1 cm apart. The reason is empty because this reading corrects
    // nothing, and the last cell is the id of the reading that replaced it.
    const QStringList cells = {first.id,
                               QStringLiteral("2026-06-10 08:15"),
                               QStringLiteral("\"T1\""),
                               QStringLiteral("celup"),
                               numbers.write(99.5),
                               numbers.write(100.5),
                               numbers.writeFixed(result.gross, 1),
                               numbers.writeFixed(12.5, 1),
                               net,
                               numbers.write(31.5),
                               numbers.writeFixed(835, 1),
                               numbers.writeFixed(0.9912, 4),
                               numbers.writeFixed(*result.net15, 1),
                               numbers.writeFixed(*result.massAir, 1),
                               QStringLiteral("ASTM D1250-80"),
                               QStringLiteral("\"'-budi\""),
                               QString(),
                               second.id};
    QCOMPARE(withReplaced[1], cells.join(separator));
    // The correction has a reason but nothing has replaced it, so its line ends with a separator
    // and an empty cell. Only the end is compared, because splitting at the separator would cut
    // the reason in two.
    QVERIFY2(withReplaced[2].endsWith(separator + QStringLiteral("\"salah; baca \"\"ulang\"\"\"") + separator),
             qPrintable(withReplaced[2]));

    // `vorla read --csv` has no last column.
    const QStringList one = QString::fromUtf8(readingsCsv({readings[0]}, jakarta, numbers, false))
                                .split(QStringLiteral("\r\n"));
    // The 18 columns less the one for the reading that replaced it.
    QCOMPARE(one[0].split(separator).size(), 17);
    QCOMPARE(one[1], cells.mid(0, 17).join(separator));
}

QTEST_GUILESS_MAIN(TestRegister)
#include "tst_register.moc"
