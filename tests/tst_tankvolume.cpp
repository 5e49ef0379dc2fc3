/*
 * Pins down the arc cosine ACos and the liquid volume that LiquidVolume writes into a
 * CalculationRecord, both by value and by the kind of CalculationError thrown. Qt Test runs a slot
 * once for each row filled by the slot of the same name plus _data, and QFETCH reads that row's
 * columns by name and type. A record is built afresh for each row, so rows share no state. Fields
 * that must survive a call are preset to marker values and compared afterwards.
 */
#include "calculationerror.h"
#include "tankvolume.h"

#include <QTest>

#include <cstring>

using namespace vorla;
using Kind = CalculationError::Kind;
Q_DECLARE_METATYPE(vorla::CalculationError::Kind)

class TestTankVolume : public QObject
{
    Q_OBJECT

private slots:
    void aCos_data();
    void aCos();
    void aCosOutsideDomain_data();
    void aCosOutsideDomain();
    void liquidVolume_data();
    void liquidVolume();
    void failureLeavesVolumeUntouched_data();
    void failureLeavesVolumeUntouched();
};

void TestTankVolume::aCos_data()
{
    QTest::addColumn<double>("number");
    QTest::addColumn<double>("expected");
    QTest::addColumn<double>("tolerance"); // 0: the very same double

    // Pi/2 cut to 13 decimals is a different double from the 1.5707963267948966 of std::acos(0.0),
    // so the plain library result would fail this row.
    QTest::newRow("zero is the short quarter turn") << 0.0 << 1.5707963267949 << 0.0;
    // 5e-14 is half a unit of the thirteenth decimal, the last one written in the expected value.
    QTest::newRow("one half") << 0.5 << 1.0471975511966 << 5e-14;
    QTest::newRow("minus one half") << -0.5 << 2.0943951023932 << 5e-14;
    QTest::newRow("one is zero") << 1.0 << 0.0 << 0.0;
    QTest::newRow("minus one is the short pi") << -1.0 << 3.14159265358979 << 0.0;
}

void TestTankVolume::aCos()
{
    QFETCH(double, number);
    QFETCH(double, expected);
    QFETCH(double, tolerance);
    const double angle = ACos(number);
    // QCOMPARE would let doubles differ by about one part in 10^12, and == takes 0.0 and -0.0 as
    // equal; comparing the bytes allows neither.
    const bool matches = tolerance == 0 ? std::memcmp(&angle, &expected, sizeof angle) == 0
                                        : qAbs(angle - expected) <= tolerance;
    QVERIFY2(matches, qPrintable(QString::number(angle, 'g', 17)));
}

void TestTankVolume::aCosOutsideDomain_data()
{
    QTest::addColumn<double>("number");
    QTest::newRow("above one") << 1.5;
    QTest::newRow("below minus one") << -1.5;
    // This is 1 + 2^-52, the next double after 1.0: the domain ends at 1 with no slack for
    // rounding.
    QTest::newRow("just above one") << std::nextafter(1.0, 2.0);
}

void TestTankVolume::aCosOutsideDomain()
{
    QFETCH(double, number);
    try {
        ACos(number);
        QFAIL("no error");
    } catch (const CalculationError &error) {
        QCOMPARE(error.kind(), Kind::DomainError);
    }
}

void TestTankVolume::liquidVolume_data()
{
    QTest::addColumn<double>("L");
    QTest::addColumn<double>("R");
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("R2");
    QTest::addColumn<double>("expected");

    // (50 - 75) / 50 = -0.5 has the angle 2.0944, so the segment is 2500 * 2.0944 + 25 *
    // sqrt(1875) = 6318.5. Times 200 / 1000 that is 1263.704, and the end sphere adds 4/3 pi * 5³
    // / 1000 = 0.5236.
    QTest::newRow("two thirds full") << 200.0 << 50.0 << 75.0 << 5.0 << 1264.2275009183;
    QTest::newRow("full tank") << 200.0 << 50.0 << 100.0 << 5.0 << 1571.3199255705;
    QTest::newRow("empty tank keeps the end sphere") << 200.0 << 50.0 << 0.0 << 5.0 << 0.52359877559830;
    QTest::newRow("half full") << 200.0 << 50.0 << 50.0 << 5.0 << 785.92176217305;
    QTest::newRow("no end sphere") << 200.0 << 50.0 << 75.0 << 0.0 << 1263.7039021427;
}

void TestTankVolume::liquidVolume()
{
    QFETCH(double, L);
    QFETCH(double, R);
    QFETCH(double, h);
    QFETCH(double, R2);
    QFETCH(double, expected);

    CalculationRecord record;
    record.L = L;
    record.R = R;
    record.h = h;
    record.R2 = R2;
    record.pi = 3.14159265358979;
    record.D = -1; // not read
    LiquidVolume(record);
    QVERIFY2(qAbs(record.V - expected) < 1e-8, qPrintable(QString::number(record.V, 'g', 17)));
    QCOMPARE(record.D, -1.0);
}

void TestTankVolume::failureLeavesVolumeUntouched_data()
{
    QTest::addColumn<double>("L");
    QTest::addColumn<double>("R");
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("R2");
    QTest::addColumn<Kind>("kind");

    // (50 - 150) / 50 = -2 lies outside the arc cosine's domain, as does the 51 / 50 = 1.02 of the
    // negative height.
    QTest::newRow("height above the diameter") << 200.0 << 50.0 << 150.0 << 5.0 << Kind::DomainError;
    QTest::newRow("negative height") << 200.0 << 50.0 << -1.0 << 5.0 << Kind::DomainError;
    QTest::newRow("radius zero") << 200.0 << 0.0 << 10.0 << 5.0 << Kind::DivisionByZero;
    // Plain floating point would make 0 / 0 a NaN; it has to be reported as a division by zero all
    // the same.
    QTest::newRow("radius and height zero") << 200.0 << 0.0 << 0.0 << 5.0 << Kind::DivisionByZero;
    QTest::newRow("radius squared overflows") << 200.0 << 1e200 << 75.0 << 5.0 << Kind::Overflow;
    QTest::newRow("end sphere overflows") << 200.0 << 50.0 << 75.0 << 1e105 << Kind::Overflow;
    // The length multiplies before the division by 1000 (6318.5 * 1e305), and
    // 4/3 pi multiplies before it too (6.4e307 * 4.19).
    QTest::newRow("segment times length overflows before litres") << 1e305 << 50.0 << 75.0 << 5.0 << Kind::Overflow;
    QTest::newRow("sphere overflows before litres") << 200.0 << 50.0 << 75.0 << 4e102 << Kind::Overflow;
}

void TestTankVolume::failureLeavesVolumeUntouched()
{
    QFETCH(double, L);
    QFETCH(double, R);
    QFETCH(double, h);
    QFETCH(double, R2);
    QFETCH(Kind, kind);

    CalculationRecord record;
    record.L = L;
    record.R = R;
    record.h = h;
    record.R2 = R2;
    record.pi = 3.14159265358979;
    // A marker: a result stored before the error is raised would overwrite it.
    record.V = 42;
    try {
        LiquidVolume(record);
        QFAIL("no error");
    } catch (const CalculationError &error) {
        QCOMPARE(error.kind(), kind);
    }
    QCOMPARE(record.V, 42.0);
}

QTEST_GUILESS_MAIN(TestTankVolume)
#include "tst_tankvolume.moc"
