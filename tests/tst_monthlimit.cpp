// The month's limit: each preset's allowance, the verdict at and beyond it, and the
// figures it refuses.
#include "bookerror.h"
#include "monthlimit.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace vorla;

// A MonthLimit, from a preset or from a site's own percentage and litres, turns a month's sales
// into an allowance, and judgeMonth() sets the cumulative variance against it. The tests check the
// allowance alone first, then the verdict built on it, and last the figures that both turn away
// with a BookError.
Q_DECLARE_METATYPE(vorla::MonthLimit)

namespace {

constexpr double Gallon = 3.785411784;

} // namespace

class TestMonthLimit : public QObject
{
    Q_OBJECT

private slots:
    void allowance_data();
    void allowance();
    void verdict_data();
    void verdict();
    void presets();
    void refused();
};

void TestMonthLimit::allowance_data()
{
    QTest::addColumn<MonthLimit>("limit");
    QTest::addColumn<double>("sales");
    QTest::addColumn<double>("expected");

    QTest::newRow("half a percent of 207,000 L") << MonthLimit::halfPercentOfSales() << 207000.0 << 1035.0;
    // 1 % of 18,750 gal is 187.5 gal, and the fixed 130 gal make 317.5 gal. Sales go in as litres,
    // so both sides are converted with the same factor.
    QTest::newRow("US rule on 18,750 gal is 317.5 gal")
        << MonthLimit::usRule() << 18750 * Gallon << 317.5 * Gallon;
    QTest::newRow("US rule without sales is 130 gal") << MonthLimit::usRule() << 0.0 << 492.10353192;
    QTest::newRow("a site's 1 % and 100 L") << MonthLimit::own(1, 100) << 10000.0 << 200.0;
}

void TestMonthLimit::allowance()
{
    QFETCH(MonthLimit, limit);
    QFETCH(double, sales);
    QFETCH(double, expected);
    QVERIFY2(std::fabs(limit.allowance(sales) - expected) < 1e-6, qPrintable(QString::number(limit.allowance(sales), 'f', 9)));
}

void TestMonthLimit::verdict_data()
{
    QTest::addColumn<MonthLimit>("limit");
    QTest::addColumn<double>("cumulative");
    QTest::addColumn<double>("sales");
    QTest::addColumn<bool>("within");

    const MonthLimit half = MonthLimit::halfPercentOfSales();
    // The limit itself still passes: 0.5 % of 207,000 L is 1,035 L, and only the next tenth fails.
    QTest::newRow("a loss on the limit is within") << half << -1035.0 << 207000.0 << true;
    QTest::newRow("a loss just beyond is outside") << half << -1035.1 << 207000.0 << false;
    // The size of the variance is judged, not its sign, so 1,040 L too much fails just as a loss
    // would.
    QTest::newRow("a gain beyond counts too") << half << 1040.0 << 207000.0 << false;
    QTest::newRow("US rule: -320 gal fails") << MonthLimit::usRule() << -320 * Gallon << 18750 * Gallon << false;
    QTest::newRow("US rule: -317 gal passes") << MonthLimit::usRule() << -317 * Gallon << 18750 * Gallon << true;
    // With an allowance of zero only a variance of zero is within, whatever was sold.
    QTest::newRow("no allowance, no variance") << MonthLimit::own(0, 0) << 0.0 << 5000.0 << true;
}

void TestMonthLimit::verdict()
{
    QFETCH(MonthLimit, limit);
    QFETCH(double, cumulative);
    QFETCH(double, sales);
    QFETCH(bool, within);
    const LimitVerdict verdict = judgeMonth(limit, cumulative, sales);
    QCOMPARE(verdict.within, within);
    QCOMPARE(verdict.allowance, limit.allowance(sales));
    QCOMPARE(verdict.cumulativeVariance, cumulative);
}

void TestMonthLimit::presets()
{
    const MonthLimit byDefault;
    QCOMPARE(byDefault.kind, MonthLimit::Kind::HalfPercentOfSales);
    QCOMPARE(byDefault.percent, 0.5);
    QCOMPARE(byDefault.litres, 0.0);
    // The name is a text for display, with a decimal comma. A site's own limit has none and
    // returns an empty string.
    QCOMPARE(byDefault.presetName(), QStringLiteral("0,5 % dari penjualan"));
    // Shown to a tenth, the US rule's limit on 18,750 gal is 1,201.9 L.
    QCOMPARE(std::round(MonthLimit::usRule().allowance(18750 * Gallon) * 10) / 10, 1201.9);
    QVERIFY(MonthLimit::own(2, 0).presetName().isEmpty());
}

void TestMonthLimit::refused()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QVERIFY_THROWS_EXCEPTION(BookError, MonthLimit::own(-1, 0));
    // NaN needs a case of its own, because every ordering comparison with it is false and a plain
    // test for values below zero would let it pass.
    QVERIFY_THROWS_EXCEPTION(BookError, MonthLimit::own(nan, 0));
    QVERIFY_THROWS_EXCEPTION(BookError, MonthLimit::own(1, -5));
    QVERIFY_THROWS_EXCEPTION(BookError, judgeMonth(MonthLimit(), nan, 1000));
    // The variance of -3 L is an ordinary figure here; it is the negative sales that are refused.
    QVERIFY_THROWS_EXCEPTION(BookError, judgeMonth(MonthLimit(), -3, -1000));
}

QTEST_GUILESS_MAIN(TestMonthLimit)
#include "tst_monthlimit.moc"
