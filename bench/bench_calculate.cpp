// How long one press of "Hitung" costs in the calculation, and the arithmetic alone.
#include "calculate.h"
#include "tankvolume.h"

#include <QTest>

using namespace vorla;

// Times one tank at two depths: calculate() goes from the typed strings to the finished text,
// while liquidVolume() fills the record with numbers directly and so leaves the text handling out.
class BenchCalculate : public QObject
{
    Q_OBJECT

private slots:
    void calculate();
    void liquidVolume();
};

void BenchCalculate::calculate()
{
    CalculationRecord record;
    const QString length = QStringLiteral("200"), radius = QStringLiteral("50"),
                  height = QStringLiteral("75"), endRadius = QStringLiteral("5");
    // Does nothing when called, so a notice adds no work of its own.
    const SpillNotice notice = [] {};
    QString text;
    QBENCHMARK {
        text = Calculate(length, radius, height, endRadius, record, notice);
    }
    QCOMPARE(text, QString("1264.2"));
}

void BenchCalculate::liquidVolume()
{
    CalculationRecord record;
    record.L = 200;
    record.R = 50;
    record.h = 75;
    record.R2 = 5;
    record.pi = 3.14159265358979;
    QBENCHMARK {
        LiquidVolume(record);
    }
    // Tighter than the text check, where 1264.2275009183 shows only as 1264.2.
    QVERIFY(qAbs(record.V - 1264.2275009183) < 1e-8);
}

QTEST_GUILESS_MAIN(BenchCalculate)
#include "bench_calculate.moc"
