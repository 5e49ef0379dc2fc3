// The official table: the files it reads and refuses, its litres between rows, its
// expiry, and its difference against the geometry.
#include "officialtable.h"
#include "rounding.h"
#include "tankend.h"
#include "tankmodel.h"

#include <QTest>

#include <cmath>

using namespace vorla;

// An OfficialTable is built from CSV text or from rows, and either way the rows must rise in
// height and not fall in litres, or an OfficialTableError names the problem and the line. The
// tests then read litres from the table by stick height, ask about its certificate on a given day,
// and compare it with a TankModel. That comparison needs the height of the dip plate, since the
// table counts from the plate and the geometry from the tank's bottom.
Q_DECLARE_METATYPE(vorla::OfficialTableError::Problem)
Q_DECLARE_METATYPE(vorla::OfficialTable::Validity)

class TestOfficialTable : public QObject
{
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void refused_data();
    void refused();
    void refusalNamesTheLine();
    void litresBetweenRows_data();
    void litresBetweenRows();
    void litresOfAHugeTable();
    void validity_data();
    void validity();
    void differenceAgainstGeometry();
    void largestDifferenceOnlyWithinTheTank();
};

void TestOfficialTable::read_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<int>("rows");
    QTest::addColumn<double>("lastStick");
    QTest::addColumn<double>("lastLitres");

    // The first line is passed over as a header because neither of its cells is a number. The
    // separator is not given: it has to be found from the text itself.
    QTest::newRow("commas, decimal points, a header")
        << QByteArray("tinggi (cm),liter\n0,0\n10.5,120.25\n20,300.5\n") << 3 << 20.0 << 300.5;
    QTest::newRow("semicolons, decimal commas")
        << QByteArray("Tinggi;Liter\n0;0\n10,5;120,25\n20;300,5") << 3 << 20.0 << 300.5;
    // Between semicolons either decimal sign is read. Between commas only the point can be, as a
    // decimal comma would split the number into two cells.
    QTest::newRow("semicolons, decimal points") << QByteArray("0;0\n10.5;120.25\n20;300.5\n") << 3 << 20.0 << 300.5;
    QTest::newRow("no header") << QByteArray("0,1.5\n1,2.5\n") << 2 << 1.0 << 2.5;
    // Neither the byte order mark nor the blank lines count as rows, and blanks around a number
    // are trimmed, which leaves two rows.
    QTest::newRow("blank lines, CRLF, a BOM, blanks around")
        << QByteArray("\xEF\xBB\xBF\r\nstick;litres\r\n\r\n 0 ; 0 \r\n\r\n5;50\r\n  \r\n") << 2 << 5.0 << 50.0;
    QTest::newRow("empty columns after, quoted cells")
        << QByteArray("\"cm\";\"L\";;\n\"0\";\"0\";;\n\"10,5\";\"99,9\";\n") << 2 << 10.5 << 99.9;
    // Equal litres at a greater height are allowed; only falling litres are refused. Heights are
    // held to more, since two equal ones would leave nothing to divide by between the rows.
    QTest::newRow("litres that stay the same") << QByteArray("0,0\n1,10\n2,10\n") << 3 << 2.0 << 10.0;
}

void TestOfficialTable::read()
{
    QFETCH(QByteArray, csv);
    QFETCH(int, rows);
    QFETCH(double, lastStick);
    QFETCH(double, lastLitres);
    const OfficialTable table = OfficialTable::fromCsv(csv);
    QCOMPARE(table.rows().size(), rows);
    QCOMPARE(table.lowestStick(), 0.0);
    QCOMPARE(table.highestStick(), lastStick);
    QCOMPARE(table.rows().constLast().litres, lastLitres);
}

void TestOfficialTable::refused_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<OfficialTableError::Problem>("problem");
    QTest::addColumn<int>("line");

    using P = OfficialTableError::Problem;
    QTest::newRow("a word among the rows") << QByteArray("h,l\n0,0\n1,abc\n2,20\n") << P::NotTwoNumbers << 3;
    QTest::newRow("one column") << QByteArray("0,0\n1\n") << P::NotTwoNumbers << 2;
    QTest::newRow("three numbers") << QByteArray("0;0\n1;10;5\n") << P::NotTwoNumbers << 2;
    // Meant as 1.5 cm and 10 L, the line splits into three cells and is refused rather than
    // guessed at.
    QTest::newRow("a decimal comma between commas") << QByteArray("0,0\n1,5,10\n") << P::NotTwoNumbers << 2;
    QTest::newRow("grouped thousands") << QByteArray("0;0\n1;1.234,5\n") << P::NotTwoNumbers << 2;
    // An exponent and the word nan would pass many number parsers, so both are listed to keep the
    // reading to plain decimals.
    QTest::newRow("an exponent") << QByteArray("0,0\n1,1e3\n") << P::NotTwoNumbers << 2;
    QTest::newRow("not a number") << QByteArray("0,0\n1,nan\n") << P::NotTwoNumbers << 2;
    QTest::newRow("a header after the rows") << QByteArray("0,0\ncm,L\n1,10\n") << P::NotTwoNumbers << 2;
    // A header must have no number at all. With one number in it the line counts as a broken row,
    // so a damaged first row is not dropped unnoticed.
    QTest::newRow("a half header") << QByteArray("cm,0\n1,10\n2,20\n") << P::NotTwoNumbers << 1;
    QTest::newRow("negative litres") << QByteArray("0,0\n1,-10\n") << P::Negative << 2;
    QTest::newRow("a negative stick reading") << QByteArray("-1,0\n1,10\n") << P::Negative << 1;
    QTest::newRow("the same height twice, counted past blanks and the header")
        << QByteArray("h;l\n\n0;0\n10;5\n\n10;6\n") << P::HeightNotRising << 6;
    QTest::newRow("a falling height") << QByteArray("0,0\n10,5\n9,6\n") << P::HeightNotRising << 3;
    QTest::newRow("falling litres") << QByteArray("0,0\n10,50\n20,49.9\n") << P::LitresFalling << 3;
    QTest::newRow("one row") << QByteArray("h,l\n0,0\n") << P::TooFewRows << 0;
    QTest::newRow("an empty file") << QByteArray() << P::TooFewRows << 0;
}

void TestOfficialTable::refused()
{
    QFETCH(QByteArray, csv);
    QFETCH(OfficialTableError::Problem, problem);
    QFETCH(int, line);
    try {
        OfficialTable::fromCsv(csv);
        // QFAIL returns from the test, so a file that is wrongly accepted cannot end as a pass.
        QFAIL("the file was read");
    } catch (const OfficialTableError &error) {
        QCOMPARE(error.problem(), problem);
        QCOMPARE(error.line(), line);
    }
}

void TestOfficialTable::refusalNamesTheLine()
{
    try {
        OfficialTable::fromRows({{0, 0}, {10, 50}, {10, 60}});
        QFAIL("the rows were taken");
    } catch (const OfficialTableError &error) {
        QCOMPARE(error.problem(), OfficialTableError::Problem::HeightNotRising);
        // Rows given directly have no file behind them, so the line is the row's place in the
        // list, counted from 1.
        QCOMPARE(error.line(), 3);
        QVERIFY(officialTableErrorText(error).contains(QStringLiteral("baris 3 ")));
    }
}

void TestOfficialTable::litresBetweenRows_data()
{
    QTest::addColumn<double>("stick");
    QTest::addColumn<double>("litres"); // < 0: outside the table

    QTest::newRow("the first row") << 2.0 << 20.0;
    QTest::newRow("a row") << 10.0 << 100.0;
    QTest::newRow("halfway") << 11.0 << 110.0;
    // 12.5 lies a quarter of the way from 12 to 14, so the litres are 120 + 0.25 × (155 - 120) =
    // 128.75.
    QTest::newRow("a quarter of the way") << 12.5 << 128.75;
    QTest::newRow("between uneven rows") << 13.0 << 137.5;
    QTest::newRow("the last row") << 20.0 << 300.0;
    // Outside its rows the table gives no litres at all, neither extended nor held at the end row.
    // A negative figure can mark this case because a table refuses negative litres.
    QTest::newRow("below the first row") << 1.9 << -1.0;
    QTest::newRow("above the last row") << 20.1 << -1.0;
}

void TestOfficialTable::litresBetweenRows()
{
    QFETCH(double, stick);
    QFETCH(double, litres);
    const OfficialTable table = OfficialTable::fromRows({{2, 20}, {10, 100}, {12, 120}, {14, 155}, {20, 300}});
    const std::optional<double> read = table.litresAt(stick);
    if (litres < 0) {
        QVERIFY(!read);
    } else {
        QVERIFY(read);
        QVERIFY(std::fabs(*read - litres) < 1e-12);
    }
}

void TestOfficialTable::litresOfAHugeTable()
{
    // Litres times centimetres would pass a double's range; the litres themselves do not.
    const OfficialTable table = OfficialTable::fromRows({{0, 0}, {1e200, 1e300}});
    // Halfway up, the fraction 5e199 / 1e200 = 0.5 has to be formed before the litres come in.
    // Multiplying 5e199 by 1e300 first would overflow to infinity.
    QCOMPARE(*table.litresAt(5e199), 5e299);
}

void TestOfficialTable::validity_data()
{
    QTest::addColumn<QDate>("validUntil");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<OfficialTable::Validity>("validity");

    using V = OfficialTable::Validity;
    const QDate until(2025, 6, 30);
    // An invalid QDate means that the certificate names no last day, and such a table does not
    // expire.
    QTest::newRow("no expiry") << QDate() << QDate(2025, 6, 1) << V::NoExpiry;
    QTest::newRow("31 days ahead") << until << QDate(2025, 5, 30) << V::Valid;
    // The warning begins at exactly 30 days: from the 31st of May to the 30th of June. The last
    // day itself still counts as soon, and only the day after it is expired.
    QTest::newRow("30 days ahead") << until << QDate(2025, 5, 31) << V::ExpiresSoon;
    QTest::newRow("its last day") << until << until << V::ExpiresSoon;
    QTest::newRow("the day after") << until << QDate(2025, 7, 1) << V::Expired;
}

void TestOfficialTable::validity()
{
    QFETCH(QDate, validUntil);
    QFETCH(QDate, day);
    QFETCH(OfficialTable::Validity, validity);
    OfficialTable table = OfficialTable::fromRows({{0, 0}, {10, 100}});
    table.setCertificate({QStringLiteral("123/UML/2024"), QStringLiteral("UPTD Metrologi"), QDate(2024, 7, 1), validUntil});
    QCOMPARE(table.validityOn(day), validity);
    QCOMPARE(table.isExpired(day), validity == OfficialTable::Validity::Expired);
    // An expired table does not count as expiring soon, so the two questions are never both
    // answered with yes.
    QCOMPARE(table.expiresWithin(day), validity == OfficialTable::Validity::ExpiresSoon);
    // The table is read whatever its dates.
    QCOMPARE(table.litresAt(5), 50.0);
}

void TestOfficialTable::differenceAgainstGeometry()
{
    // A certificate that copies the geometry at every 10 cm of stick, but for one row
    // 12.0 L above it; the tank's dip plate stands 2 cm high.
    const TankModel tank(300, TankEnd::ellipsoidal(60, 60));
    const double plate = 2;
    QList<OfficialTable::Row> rows;
    // Steps of 10 are exact in a double, so the comparison with 70 hits its row. The geometry is
    // asked at stick + plate, since the stick stands on the plate 2 cm above the bottom.
    for (double stick = 0; stick <= 110; stick += 10)
        rows.append({stick, roundToTenths(tank.volume(stick + plate)) + (stick == 70 ? 12.0 : 0.0)});
    const OfficialTable table = OfficialTable::fromRows(rows);

    // A height of 32 cm is the stick's 30, a row.
    QCOMPARE(*table.differenceAt(tank, plate, 32), 0.0);
    // The height of 72 cm is the stick's 70, the raised row. The difference is the geometry less
    // the table, so a table that shows 12 L too much gives -12.
    QCOMPARE(*table.differenceAt(tank, plate, 72), -12.0);
    QVERIFY(!table.differenceAt(tank, plate, 1)); // below the plate: no row
    // The stick would read 111 cm, past the last row at 110, although the tank itself is 120 cm
    // high.
    QVERIFY(!table.differenceAt(tank, plate, 113));

    const auto largest = table.largestDifference(tank, plate);
    QVERIFY(largest);
    QCOMPARE(largest->stick, 70.0);
    QCOMPARE(largest->litres, -12.0);
    // The percentage keeps the sign of the litres and is taken of the tank's whole capacity, not
    // of the litres at that height.
    QVERIFY(std::fabs(largest->percentOfCapacity - (-12.0 / tank.capacity() * 100)) < 1e-12);
}

void TestOfficialTable::largestDifferenceOnlyWithinTheTank()
{
    // Rows above the top of a 100 cm tank compare nothing: the geometry stops at 2R.
    const TankModel tank(200, TankEnd::flat(50));
    // The row at 120 cm is 500 L off and would win if it were compared. The row at 100 cm, the
    // very top, is still within the tank.
    QList<OfficialTable::Row> rows{{0, 0}, {50, roundToTenths(tank.volume(50))}, {100, roundToTenths(tank.capacity())},
                                   {120, tank.capacity() + 500}};
    const auto largest = OfficialTable::fromRows(rows).largestDifference(tank, 0);
    QVERIFY(largest);
    QCOMPARE(largest->litres, 0.0);
    // With every row above the tank nothing can be compared, and the result is empty rather than a
    // difference of zero.
    QVERIFY(!OfficialTable::fromRows({{150, 0}, {160, 10}}).largestDifference(tank, 0));
}

QTEST_GUILESS_MAIN(TestOfficialTable)
#include "tst_officialtable.moc"
