// Stored readings worked out again from what they stored, against a real register: the
// tank version, the official table and the edition that each names, not the ones in
// force now; a stored result that the inputs do not give is named by its reading.
#include "dieselfixture.h"
#include "readingrecheck.h"
#include "readingrecorder.h"
#include "register.h"
#include "tankgauge.h"

#include <QTemporaryDir>
#include <QTest>

using namespace vorla;
using dieseltest::dieselTank;

namespace {

ReadingRequest dip(double value, double temperature)
{
    return {dieseltest::dip(value, temperature), std::nullopt, QStringLiteral("budi"), {}, {}};
}

} // namespace

class TestReadingRecheck : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void readingsAgreeWithWhatTheyName();
    void storedResultThatInputsDoNotGiveIsNamed_data();
    void storedResultThatInputsDoNotGiveIsNamed();
    void otherMethodIsNotWorkedOutAgain();

private:
    QTemporaryDir m_dir;
    QString m_path;
    int m_files = 0;
};

void TestReadingRecheck::init()
{
    QVERIFY(m_dir.isValid());
    m_path = m_dir.filePath(QStringLiteral("register-%1.db").arg(++m_files));
}

void TestReadingRecheck::readingsAgreeWithWhatTheyName()
{
    Register reg(m_path);
    const QString site = Register::defaultSiteCode();
    Tank tank = reg.addTank(site, QStringLiteral("T1"), dieselTank(), QStringLiteral("budi"));
    reg.importOfficialTable(tank, {}, {{0, 0}, {150.0, 8000.0}, {199.0, 9400.0}}, QStringLiteral("budi"));
    recordReading(reg, TankGauge(reg, tank), dip(143.0, 30.0));
    // Then everything changes: another official table, another tank version and the
    // 2004 edition. The readings before keep what they were worked out with.
    reg.importOfficialTable(tank, {}, {{0, 0}, {199.0, 9000.0}}, QStringLiteral("budi"));
    TankSettings changed = dieselTank();
    changed.dipPlate = 2.0;
    changed.inputs.safeFill = 90;
    tank = reg.changeTank(tank, changed, QStringLiteral("budi"));
    recordReading(reg, TankGauge(reg, tank), dip(120.0, 25.0));
    SiteSettings settings = reg.site(site).settings;
    settings.correction = 2004;
    reg.recordSite(site, settings, QStringLiteral("budi"));
    recordReading(reg, TankGauge(reg, tank), dip(100.0, 35.0));
    const Tank second = reg.addTank(site, QStringLiteral("T2"), dieselTank(), QStringLiteral("budi"));
    recordReading(reg, TankGauge(reg, second), dip(50.0, 28.0));

    const RecheckReport report = recheckReadings(reg);
    QVERIFY2(!report.first, qPrintable(report.first ? report.first->line : QString()));
    QCOMPARE(report.recomputed, 4);
    QCOMPARE(report.otherMethod, 0);
}

void TestReadingRecheck::storedResultThatInputsDoNotGiveIsNamed_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("named");
    QTest::newRow("net litres") << "net" << "bersih (L)";
    QTest::newRow("the VCF") << "vcf" << "VCF";
    QTest::newRow("no litres at 15 °C where the inputs give them") << "net15" << "bersih 15 °C (L)";
    QTest::newRow("an edition whose factor it does not hold") << "edition" << "VCF";
}

void TestReadingRecheck::storedResultThatInputsDoNotGiveIsNamed()
{
    QFETCH(QString, field);
    QFETCH(QString, named);
    Register reg(m_path);
    const Tank tank = reg.addTank(Register::defaultSiteCode(), QStringLiteral("T1"), dieselTank(), QStringLiteral("budi"));
    const TankGauge gauge(reg, tank);
    const QString sound = recordReading(reg, gauge, dip(141.0, 30.0)).record.id;
    // Results that the gauging did not give, recorded as if by this method.
    ReadingEntry entry = readingEntry(gauge, dip(141.0, 30.0));
    if (field == QLatin1String("net"))
        entry.result.net += 0.1;
    else if (field == QLatin1String("vcf"))
        *entry.result.vcf += 0.0001;
    else if (field == QLatin1String("net15"))
        entry.result.net15.reset();
    else
        entry.result.edition = 2004;
    const QString forged = reg.recordReading(tank, entry).id;
    recordReading(reg, gauge, dip(100.0, 30.0));

    const RecheckReport report = recheckReadings(reg);
    QVERIFY(report.first);
    QCOMPARE(report.first->readingId, forged);
    QVERIFY2(report.first->line.contains(forged) && report.first->line.contains(QLatin1String("T1"))
                 && report.first->line.contains(named),
             qPrintable(report.first->line));
    QVERIFY(!report.first->line.contains(QLatin1Char('\n')));
    QCOMPARE(report.recomputed, 2); // it stops at the first
    QVERIFY(!recheckReading(*reg.reading(sound), tank, reg.site(Register::defaultSiteCode()), std::nullopt));
}

void TestReadingRecheck::otherMethodIsNotWorkedOutAgain()
{
    Register reg(m_path);
    const Tank tank = reg.addTank(Register::defaultSiteCode(), QStringLiteral("T1"), dieselTank(), QStringLiteral("budi"));
    const TankGauge gauge(reg, tank);
    ReadingEntry entry = readingEntry(gauge, dip(141.0, 30.0));
    entry.result.method = QString::number(ReadingMethodVersion + 1);
    entry.result.net += 50; // its own method's result, which this one cannot judge
    reg.recordReading(tank, entry);
    recordReading(reg, gauge, dip(100.0, 30.0));
    const RecheckReport report = recheckReadings(reg);
    QVERIFY(!report.first);
    QCOMPARE(report.recomputed, 1);
    QCOMPARE(report.otherMethod, 1);
}

QTEST_GUILESS_MAIN(TestReadingRecheck)
#include "tst_readingrecheck.moc"
