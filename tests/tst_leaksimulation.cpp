// The leak-rate estimate on 1,000 simulated months of a station's tank, from a fixed
// seed: a leak of 18.2 L a day is found, and a tight tank seldom fails.
#include "monthsimulation.h"

#include <QTest>

using namespace vorla;

class TestLeakSimulation : public QObject
{
    Q_OBJECT

private slots:
    void simulatedMonthIsAStation();
    void detection_data();
    void detection();
};

void TestLeakSimulation::simulatedMonthIsAStation()
{
    // What the rates rest on: deliveries of 6,000 L below 5,000 L, a weekly pump test, a fast meter.
    SimulationRandom random(1);
    const BookInput month = simulateMonth(MonthSimulation(), random);
    QCOMPARE(month.days.size(), 30);
    int deliveries = 0;
    int pumpTests = 0;
    for (const BookDayInput &day : month.days) {
        deliveries += day.deliveries > 0;
        pumpTests += day.pumpTest > 0;
        QVERIFY(day.metered - day.pumpTest >= 200 * 1.002 - 1e-9);
    }
    QVERIFY(deliveries >= 3);
    QCOMPARE(pumpTests, 4);
    const LeakRateEstimate estimate = estimateLeakRate(leakDays(makeStockBook(month)));
    QVERIFY(estimate.fit);
    QCOMPARE(estimate.fit->terms, 4);
    // The fast meter books 0.2 % too much sold: the fit's m finds it, within its scatter.
    QVERIFY2(std::fabs(estimate.fit->salesFactor - 0.002) < 0.002, qPrintable(QString::number(estimate.fit->salesFactor)));
}

void TestLeakSimulation::detection_data()
{
    QTest::addColumn<double>("leak");
    QTest::addColumn<double>("least");
    QTest::addColumn<double>("most");

    QTest::newRow("a leak of 18.2 L a day fails in 95 % or more") << 18.2 << 0.95 << 1.0;
    QTest::newRow("a tight tank fails in 7 % or fewer") << 0.0 << 0.0 << 0.07;
}

void TestLeakSimulation::detection()
{
    QFETCH(double, leak);
    QFETCH(double, least);
    QFETCH(double, most);
    MonthSimulation month;
    month.leakPerDay = leak;
    const double rate = failRate(month, 20260610, 1000);
    QVERIFY2(rate >= least && rate <= most, qPrintable(QString::number(rate)));
}

QTEST_GUILESS_MAIN(TestLeakSimulation)
#include "tst_leaksimulation.moc"
