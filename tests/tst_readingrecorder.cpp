/*
 * Runs readings through a register file on disk and compares three things: what the gauge works
 * out, what recordReading returns, and what the register gives back for the stored id. Each test
 * adds a tank, builds a TankGauge from the register and that tank, and hands both to
 * recordReading. Site settings and an official table are recorded before the gauge is built,
 * because the gauge is expected to reflect them. The tests share a temporary folder but not a
 * database, since init picks a new path before each run.
 */
#include "readingrecorder.h"

#include "dieselfixture.h"
#include "register.h"
#include "tankgauge.h"

#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using namespace vorla;
using dieseltest::dieselTank;
using dieseltest::dip;

// Lets a Reading travel through a QTest data column. The macro has to stand outside any namespace,
// hence the fully qualified name.
Q_DECLARE_METATYPE(vorla::Reading)

// Recording goes through the register for real: what is stored is what the gauging
// worked out on the tank in force, and it can be worked out again from what is stored.
class TestReadingRecorder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void storesWhatTheGaugingWorksOut_data();
    void storesWhatTheGaugingWorksOut();
    void usesTheSitesEditionAndTheOfficialTableInForce();
    void refusedReadingRecordsNothing();

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// QTest calls this before each test function and again before each data row. The fresh UUID gives
// each run an empty register, so that adding T1 again does not meet a code already taken.
void TestReadingRecorder::init()
{
    QVERIFY(m_dir.isValid());
    m_path = m_dir.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".db"));
}

// The heights are worked out by hand. A plate of 1 cm lifts a dip of 141.0 to 142.0 and one of
// 120.0 to 121.0. The ullage of 73.0 runs down from the hatch, so it and the height add up to 215
// cm.
void TestReadingRecorder::storesWhatTheGaugingWorksOut_data()
{
    QTest::addColumn<Reading>("reading");
    QTest::addColumn<double>("height");

    QTest::newRow("wet dip from the plate") << dip(141.0, 31.0) << 142.0;
    Reading ullage = dip(73.0);
    ullage.kind = ReadingKind::Ullage;
    QTest::newRow("ullage from the hatch") << ullage << 142.0;
    Reading hydrometer = dip(120.0, 30.0);
    hydrometer.waterCut = 3.5;
    hydrometer.density = ObservedDensity{827.0, 35.0};
    QTest::newRow("water and a hydrometer") << hydrometer << 121.0;
}

void TestReadingRecorder::storesWhatTheGaugingWorksOut()
{
    QFETCH(Reading, reading);
    QFETCH(double, height);

    Register reg(m_path);
    const Tank tank = reg.addTank(Register::defaultSiteCode(), QStringLiteral("T1"), dieselTank(), QStringLiteral("budi"));
    const TankGauge gauge(reg, tank);
    // Worked out apart from recordReading, to have something to hold the stored litres against.
    // Only the height is also checked against a number from outside the gauge.
    const ReadingResults expected = gauge.workOut(reading);
    const RecordedReading recorded = recordReading(reg, gauge, {reading, std::nullopt, QStringLiteral("budi"), {}, {}});
    QCOMPARE(recorded.results.height, height);

    const std::optional<ReadingRecord> stored = reg.reading(recorded.record.id);
    QVERIFY(stored);
    QCOMPARE(stored->tankVersionId, tank.versionId);
    QCOMPARE(stored->result.height, expected.height);
    QCOMPARE(stored->result.gross, expected.gross);
    QCOMPARE(stored->result.water, expected.water);
    QCOMPARE(stored->result.net, expected.net);
    // A reading without a correction must come back without litres at 15 °C, not with a zero.
    QCOMPARE(stored->result.net15.has_value(), expected.correction.has_value());
    if (expected.correction) {
        QCOMPARE(*stored->result.vcf, expected.correction->factor);
        QCOMPARE(*stored->result.net15, expected.correction->net15);
        QCOMPARE(*stored->result.massAir, expected.correction->massInAir);
        QCOMPARE(*stored->result.edition, 1980);
    }
    QCOMPARE(stored->result.method, QString::number(ReadingMethodVersion));

    // What is stored is enough to work the reading out again.
    const std::optional<Reading> again = gaugingReading(stored->input);
    QVERIFY(again);
    // Builds a second gauge from the tank read back by its code, so that the recomputation rests
    // on the register's content and not on the objects still in memory.
    const ReadingResults recomputed = TankGauge(reg, reg.tank(Register::defaultSiteCode(), QStringLiteral("T1")))
                                          .workOut(*again);
    QCOMPARE(recomputed.net, stored->result.net);
    QCOMPARE(recomputed.correction.has_value(), stored->result.net15.has_value());
    if (recomputed.correction)
        QCOMPARE(recomputed.correction->net15, *stored->result.net15);
}

void TestReadingRecorder::usesTheSitesEditionAndTheOfficialTableInForce()
{
    Register reg(m_path);
    SiteSettings settings = reg.site(Register::defaultSiteCode()).settings;
    settings.correction = 2004;
    reg.recordSite(Register::defaultSiteCode(), settings, QStringLiteral("budi"));
    const Tank tank = reg.addTank(Register::defaultSiteCode(), QStringLiteral("T1"), dieselTank(), QStringLiteral("budi"));
    // The certificate's litres, read at the stick: 143.0 cm from the plate is 144.0 cm high.
    const OfficialTableRecord official = reg.importOfficialTable(
        tank, {QStringLiteral("123/TERA/2026"), QStringLiteral("UPT Metrologi"), QDate(2026, 1, 5), QDate(2027, 1, 4)},
        {{0, 0}, {143.0, 7000.0}, {199.0, 9400.0}}, QStringLiteral("budi"));

    const TankGauge gauge(reg, tank);
    QCOMPARE(gauge.edition(), Edition::Api2004);
    QVERIFY(gauge.official());
    const RecordedReading recorded = recordReading(reg, gauge, {dip(143.0, 30.0), std::nullopt, QStringLiteral("budi"), {}, {}});
    QCOMPARE(recorded.results.source, ReadingResults::Source::OfficialTable);
    // A stick of 143.0 is a row of the imported table itself, so the litres are that row's 7000
    // with nothing interpolated.
    QCOMPARE(recorded.results.gross, 7000.0);
    QCOMPARE(recorded.record.officialTableId, official.id);
    QCOMPARE(*recorded.record.result.edition, 2004);
    // The 2004 edition's factor, to its five decimals, not the 1980 one's four.
    QCOMPARE(*recorded.record.result.vcf, VolumeCorrection(Edition::Api2004).factor(845.0, 30.0));
    // Shows that the two editions differ at this density and temperature; if they agreed, the
    // comparison above could not tell which one was used.
    QVERIFY(*recorded.record.result.vcf != VolumeCorrection(Edition::Astm1980).factor(845.0, 30.0));
}

void TestReadingRecorder::refusedReadingRecordsNothing()
{
    Register reg(m_path);
    const Tank tank = reg.addTank(Register::defaultSiteCode(), QStringLiteral("T1"), dieselTank(), QStringLiteral("budi"));
    const TankGauge gauge(reg, tank);
    // 250 cm from the plate is above the tank's 200 cm.
    QVERIFY_THROWS_EXCEPTION(ReadingError,
                             recordReading(reg, gauge, {dip(250.0), std::nullopt, QStringLiteral("budi"), {}, {}}));
    // Two null instants leave both ends of the range open, so this looks at the tank's whole
    // history.
    QVERIFY(reg.readings(tank, QDateTime(), QDateTime()).isEmpty());
}

QTEST_GUILESS_MAIN(TestReadingRecorder)
#include "tst_readingrecorder.moc"
