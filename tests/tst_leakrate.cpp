// The leak-rate estimate: Student's t, the fit against exact figures, the verdicts
// and their reasons, the cases it cannot estimate, and the days a month uses.
#include "bookerror.h"
#include "bookreport.h"
#include "leakrate.h"
#include "localenumbers.h"
#include "monthsimulation.h"
#include "studentt.h"

#include <QTest>

#include <cmath>

using namespace vorla;
using Reason = InconclusiveReason::Kind;

// Qt Test carries a data column's value inside a QVariant, so the types used in addColumn and
// QFETCH below are registered as metatypes. The macro has to stand at global scope, outside any
// namespace, hence the fully qualified names.
Q_DECLARE_METATYPE(vorla::LeakVerdict)
Q_DECLARE_METATYPE(vorla::CannotEstimateReason)
Q_DECLARE_METATYPE(vorla::InconclusiveReason::Kind)
Q_DECLARE_METATYPE(vorla::MonthSimulation)

namespace {

// Closed days of June 2026 from day numbers and each day's figures.
QList<LeakDay> series(const QList<int> &dates, const QList<double> &variances, const QList<double> &sales,
                      const QList<double> &deliveries)
{
    // The four lists run in parallel and the loop counts by dates alone, so the other three must
    // be at least as long. The braces fill LeakDay in the order date, variance, sales, deliveries.
    QList<LeakDay> days;
    for (qsizetype i = 0; i < dates.size(); ++i)
        days.append({QDate(2026, 6, dates[i]), variances[i], sales[i], deliveries[i]});
    return days;
}

// `count` closed days from 1 June with the same figures every day.
QList<LeakDay> steadyDays(int count, double variance, double sales, double deliveries)
{
    // The dates come from addDays, so a count above 30 would run on into July rather than give
    // invalid dates.
    QList<LeakDay> days;
    for (int i = 0; i < count; ++i)
        days.append({QDate(2026, 6, 1).addDays(i), variance, sales, deliveries});
    return days;
}

// The 23 days of the exact case: 12 June has no reading, so its sales fall on 13 June.
struct ExactCase
{
    // Parallel lists: index i is the same closed day in all four. Tests overwrite single lists
    // before handing them to series().
    QList<int> dates;
    QList<double> sales;
    QList<double> deliveries;
    QList<double> variances;
};

ExactCase exactCase()
{
    ExactCase data;
    // Index and date part company at the gap: i = 10 is 11 June, i = 11 would be 12 June and is
    // moved to the 13th, and i = 22 ends on 24 June. That makes 23 readings over 24 calendar days,
    // so a fit that used the index as its time would give other figures.
    for (int i = 0, date = 1; i < 23; ++i, ++date) {
        if (date == 12)
            ++date;
        data.dates.append(date);
        // Sales wander between 900 and 1099 without any randomness: i = 5 gives 900 + 185 = 1085,
        // i = 6 gives 900 + 222 % 200 = 922. The unevenness is what lets the fit tell cumulative
        // sales from elapsed time.
        data.sales.append(900 + (i * 37) % 200);
        // The three deliveries fall on 6, 13 and 20 June, so one of them lands on the day right
        // after the gap.
        data.deliveries.append(i == 5 || i == 11 || i == 18 ? 6000 : 0);
        // Steps through -7 to 3, each value once in every eleven days: -7, 0, -4, 3 and so on,
        // with a mean of -2.
        data.variances.append((i * 7) % 11 - 7);
    }
    return data;
}

bool near(double value, double expected, double relative)
{
    // The tolerance is relative for figures above 1 in size and absolute below. An expected 747.7
    // at 1e-9 allows about 7.5e-7, while a factor of 0.00019 still allows 1e-9, which is only some
    // five significant digits of it. A NaN fails, since its comparison is false.
    return std::fabs(value - expected) <= relative * std::max(1.0, std::fabs(expected));
}

} // namespace

// Each private slot is a test of its own, and one with a matching _data slot runs once for every
// row that slot adds. The class holds no members, so the tests share no state and can run singly.
class TestLeakRate : public QObject
{
    Q_OBJECT

private slots:
    void tQuantile_data();
    void tQuantile();
    void incompleteBeta();
    void fitAgainstExactArithmetic();
    void fitRecoversNoiselessModel();
    void withoutDeliveries();
    void verdicts_data();
    void verdicts();
    void cannotEstimate_data();
    void cannotEstimate();
    void daysOutOfOrderAreRefused();
    void daysFromBook();
    void daysForMonth();
    void words();
};

void TestLeakRate::tQuantile_data()
{
    QTest::addColumn<double>("p");
    QTest::addColumn<double>("df");
    QTest::addColumn<double>("expected");

    QTest::newRow("95 %, df 1") << 0.95 << 1.0 << 6.313752;
    QTest::newRow("95 %, df 10") << 0.95 << 10.0 << 1.812461;
    QTest::newRow("95 %, df 26: 30 days with deliveries") << 0.95 << 26.0 << 1.705618;
    QTest::newRow("95 %, df 120") << 0.95 << 120.0 << 1.657651;
    QTest::newRow("97.5 %, df 5") << 0.975 << 5.0 << 2.570582;
    QTest::newRow("99 %, df 2") << 0.99 << 2.0 << 6.964557;
    QTest::newRow("5 %, df 10 is the mirror") << 0.05 << 10.0 << -1.812461;
    QTest::newRow("the median") << 0.5 << 7.0 << 0.0;
}

void TestLeakRate::tQuantile()
{
    QFETCH(double, p);
    QFETCH(double, df);
    QFETCH(double, expected);
    const double t = studentTQuantile(p, df);
    // The table figures have six decimals, so this check can be no finer than 1e-6. The round trip
    // through the distribution on the next line needs no table and holds the quantile to 1e-12 in
    // probability.
    QVERIFY2(std::fabs(t - expected) <= 1e-6, qPrintable(QString::number(t, 'f', 9)));
    QVERIFY(std::fabs(studentTDistribution(t, df) - p) < 1e-12);
}

void TestLeakRate::incompleteBeta()
{
    // I_½(2, 3) = P(at least 2 heads in 4 tosses) = 11/16.
    QVERIFY(std::fabs(regularizedIncompleteBeta(0.5, 2, 3) - 0.6875) < 1e-14);
    // The same binomial reading with 0.9 for the chance of heads: fewer than 2 heads in 4 tosses
    // has the probability 0.1^4 + 4 · 0.9 · 0.1^3 = 0.0001 + 0.0036 = 0.0037.
    QVERIFY(std::fabs(regularizedIncompleteBeta(0.9, 2, 3) - (1 - 0.0037)) < 1e-14);
    // QCOMPARE on doubles is a relative comparison, so against 0.0 it accepts nothing but an exact
    // zero. The two ends of the range must come out without rounding.
    QCOMPARE(regularizedIncompleteBeta(0, 2, 3), 0.0);
    QCOMPARE(regularizedIncompleteBeta(1, 2, 3), 1.0);
    QVERIFY_THROWS_EXCEPTION(std::domain_error, regularizedIncompleteBeta(1.5, 2, 3));
    // The quantile at p = 1 is infinite, so the end of the range is refused with an exception
    // instead of being returned as a number.
    QVERIFY_THROWS_EXCEPTION(std::domain_error, studentTQuantile(1, 5));
}

void TestLeakRate::fitAgainstExactArithmetic()
{
    // The expected figures come from the normal equations solved in exact rational arithmetic.
    const ExactCase data = exactCase();
    const LeakRateEstimate estimate
        = estimateLeakRate(series(data.dates, data.variances, data.sales, data.deliveries));
    // QVERIFY leaves the test when it fails, so the dereference on the next line is only reached
    // with a fit present.
    QVERIFY(estimate.fit);
    const LeakFit &fit = *estimate.fit;
    QCOMPARE(estimate.days, 23);
    QCOMPARE(fit.terms, 4);
    // 23 days less the four coefficients: intercept, rate, sales factor and delivery factor.
    QCOMPARE(fit.degreesOfFreedom, 19);
    QVERIFY(near(fit.intercept, -6.501393516438753, 1e-9));
    QVERIFY(near(fit.rate, -3.543445106723258, 1e-9));
    QVERIFY(near(fit.salesFactor, 0.002015120458282648, 1e-9));
    QVERIFY(near(fit.deliveryFactor, -0.0001902579208020191, 1e-9));
    QVERIFY(near(fit.residualSigma, 2.4598433402747784, 1e-9));
    QVERIFY(near(fit.rateError, 1.9837287901541671, 1e-9));
    QVERIFY(near(fit.rateInflation, 747.7372336437365, 1e-9));
    // Cumulative sales climb almost in a straight line with the days, so the correlation sits just
    // under 1. Its distance from 1 is only about 0.0008, hence the tighter tolerance.
    QVERIFY(near(fit.timeSalesCorrelation, 0.9992201808502269, 1e-12));
    QVERIFY(near(fit.tQuantile, studentTQuantile(0.95, 19), 1e-15));
    // With 19 degrees of freedom the quantile is about 1.729, so the threshold is 1.729 · 1.984 =
    // 3.43 and the smallest detectable leak twice that, 6.86.
    QCOMPARE(fit.threshold, fit.tQuantile * fit.rateError);
    QCOMPARE(fit.minimumDetectable, 2 * fit.threshold);
}

void TestLeakRate::fitRecoversNoiselessModel()
{
    // C = 7 − 3t + 0.004·S + 0.002·D exactly: the fit gives it back, and no residual is no leak alarm.
    ExactCase data = exactCase();
    double s = 0, d = 0, previous = 0;
    // The model describes cumulative figures while the input wants daily ones, so each variance is
    // the step from the previous cumulative value. Day one: s = 900, c = 7 + 3.6 = 10.6, variance
    // 10.6. Day two: s = 1837, c = 7 - 3 + 7.348 = 11.348, variance 0.748. Time is the date less
    // one, so the gap before 13 June counts as two days.
    for (qsizetype i = 0; i < data.dates.size(); ++i) {
        s += data.sales[i];
        d += data.deliveries[i];
        const double c = 7 - 3.0 * (data.dates[i] - 1) + 0.004 * s + 0.002 * d;
        data.variances[i] = c - previous;
        previous = c;
    }
    const LeakRateEstimate leak = estimateLeakRate(series(data.dates, data.variances, data.sales, data.deliveries));
    QVERIFY(leak.fit);
    QVERIFY(near(leak.fit->intercept, 7, 1e-9));
    QVERIFY(near(leak.fit->rate, -3, 1e-9));
    QVERIFY(near(leak.fit->salesFactor, 0.004, 1e-9));
    QVERIFY(near(leak.fit->deliveryFactor, 0.002, 1e-9));
    QVERIFY(leak.fit->residualSigma < 1e-9);
    // A loss of 3 a day is enough to fail here because almost no scatter is left, which brings the
    // threshold close to zero.
    QCOMPARE(leak.verdict, LeakVerdict::Fail);

    // The same without the leak's term: rounding of the order of 1e-13 L/day must not read as one.
    previous = 0;
    // All three running sums must start again from zero, or the first variance would carry over
    // the end of the leaking series.
    s = d = 0;
    for (qsizetype i = 0; i < data.dates.size(); ++i) {
        s += data.sales[i];
        d += data.deliveries[i];
        const double c = 7 + 0.004 * s + 0.002 * d;
        data.variances[i] = c - previous;
        previous = c;
    }
    const LeakRateEstimate tight = estimateLeakRate(series(data.dates, data.variances, data.sales, data.deliveries));
    QCOMPARE(tight.verdict, LeakVerdict::Pass);
    // The gain side needs its own check: rounding can push the rate to either side of zero, and a
    // positive one would not show in the verdict.
    QVERIFY(!tight.gainWarning);
}

void TestLeakRate::withoutDeliveries()
{
    // A delivery on the first day only shifts the intercept: D leaves the fit.
    ExactCase data = exactCase();
    for (double &delivery : data.deliveries)
        delivery = 0;
    // Cumulative deliveries now stand at 6000 on every day, a constant column that the intercept
    // already covers. Keeping both would leave the equations without a unique solution.
    data.deliveries[0] = 6000;
    const LeakRateEstimate estimate
        = estimateLeakRate(series(data.dates, data.variances, data.sales, data.deliveries));
    QVERIFY(estimate.fit);
    QVERIFY(!estimate.fit->withDeliveries);
    QCOMPARE(estimate.fit->terms, 3);
    // One term fewer gives a degree of freedom back: 23 - 3 = 20.
    QCOMPARE(estimate.fit->degreesOfFreedom, 20);
    QCOMPARE(estimate.fit->deliveryFactor, 0.0);
    QVERIFY(near(estimate.fit->tQuantile, 1.724718, 1e-6));
}

void TestLeakRate::verdicts_data()
{
    QTest::addColumn<MonthSimulation>("month");
    QTest::addColumn<LeakVerdict>("verdict");
    QTest::addColumn<QList<Reason>>("reasons");
    QTest::addColumn<bool>("gain");

    // The default month is the tight tank. Each variant copies it and changes one field, so a
    // different verdict comes from that field alone.
    const MonthSimulation base;
    MonthSimulation leak = base;
    leak.leakPerDay = 40;
    MonthSimulation gain = base;
    gain.leakPerDay = -40;
    MonthSimulation roughDips = base;
    roughDips.dipSigma = 20;
    MonthSimulation wildDips = base;
    wildDips.dipSigma = 400;
    MonthSimulation steady = base;
    steady.salesSigma = 3;

    QTest::newRow("a leak of 40 L a day fails") << leak << LeakVerdict::Fail << QList<Reason>{} << false;
    QTest::newRow("a tight tank passes") << base << LeakVerdict::Pass << QList<Reason>{} << false;
    QTest::newRow("a gain of 40 L a day warns") << gain << LeakVerdict::Pass << QList<Reason>{} << true;
    // The test compares the reasons as lists, so their order counts: the dip scatter comes before
    // the steady sales.
    QTest::newRow("rough dips: either would mend it")
        << roughDips << LeakVerdict::Inconclusive << QList<Reason>{Reason::DipScatter, Reason::SteadySales} << false;
    QTest::newRow("wild dips: the scatter alone")
        << wildDips << LeakVerdict::Inconclusive << QList<Reason>{Reason::DipScatter} << false;
    QTest::newRow("steady sales: their steadiness alone")
        << steady << LeakVerdict::Inconclusive << QList<Reason>{Reason::SteadySales} << false;
}

void TestLeakRate::verdicts()
{
    QFETCH(MonthSimulation, month);
    QFETCH(LeakVerdict, verdict);
    QFETCH(QList<Reason>, reasons);
    QFETCH(bool, gain);
    // Every row builds its own generator from the same seed, so runs repeat exactly and no row
    // depends on those before it. The expected verdicts hold for this sequence; another seed may
    // move the cases that lie near a limit.
    SimulationRandom random(20260610);
    const LeakRateEstimate estimate = estimateLeakRate(leakDays(makeStockBook(simulateMonth(month, random))));
    QVERIFY(estimate.fit);
    const LeakFit &fit = *estimate.fit;
    // Printed when a check fails, because the bare verdict would not show how far the rate was
    // from its limits.
    const QString figures = QStringLiteral("L %1, T %2, MDL %3, sigma %4, inflation %5")
                                .arg(fit.rate)
                                .arg(fit.threshold)
                                .arg(fit.minimumDetectable)
                                .arg(fit.residualSigma)
                                .arg(fit.rateInflation);
    QVERIFY2(estimate.verdict == verdict, qPrintable(figures));
    QCOMPARE(estimate.gainWarning, gain);
    QList<Reason> kinds;
    for (const InconclusiveReason &reason : estimate.reasons) {
        kinds.append(reason.kind);
        // Each reason carries the figure that led to it: the residual sigma for scattered dips,
        // the rate's inflation for steady sales.
        QCOMPARE(reason.figure, reason.kind == Reason::DipScatter ? fit.residualSigma : fit.rateInflation);
    }
    QVERIFY2(kinds == reasons, qPrintable(figures));
    // 30 days with deliveries: 26 degrees of freedom.
    QCOMPARE(fit.degreesOfFreedom, 26);
    QVERIFY(std::fabs(fit.tQuantile - 1.705618) < 1e-6);
    QCOMPARE(fit.threshold, fit.tQuantile * fit.rateError);
    QCOMPARE(fit.minimumDetectable, 2 * fit.threshold);
}

void TestLeakRate::cannotEstimate_data()
{
    QTest::addColumn<QList<LeakDay>>("days");
    QTest::addColumn<CannotEstimateReason>("reason");

    const ExactCase data = exactCase();
    QList<LeakDay> full = series(data.dates, data.variances, data.sales, data.deliveries);
    // Dropping 1 June from the 23 days leaves one fewer than the minimum.
    QTest::newRow("22 days are too few") << full.mid(1) << CannotEstimateReason::TooFewDays;
    QTest::newRow("no day at all") << QList<LeakDay>{} << CannotEstimateReason::TooFewDays;
    QList<LeakDay> unsold = steadyDays(25, -1, 0, 0);
    // The first day's sale lifts cumulative sales to 800, where they stay. Like a delivery on the
    // first day, that is a constant and cannot be told from the intercept.
    unsold[0].sales = 800;
    QTest::newRow("nothing sold after the first day") << unsold << CannotEstimateReason::NoSalesVariation;
    // Cumulative sales are exactly 1000 times the day's number, so a leak per day and an error per
    // litre sold cannot be separated.
    QTest::newRow("the same sales every day") << steadyDays(25, -1, 1000, 0)
                                              << CannotEstimateReason::SalesInStepWithTime;
    QList<LeakDay> lockstep = steadyDays(25, -1, 1000, 500);
    // Sales are made uneven again so that they pass their own check, and only the deliveries, 500
    // more each day, remain in step with time.
    for (qsizetype i = 0; i < lockstep.size(); ++i)
        lockstep[i].sales = 900 + (i * 37) % 200;
    QTest::newRow("a delivery of the same size every day") << lockstep << CannotEstimateReason::DeliveriesInStep;
}

void TestLeakRate::cannotEstimate()
{
    QFETCH(QList<LeakDay>, days);
    QFETCH(CannotEstimateReason, reason);
    const LeakRateEstimate estimate = estimateLeakRate(days);
    QCOMPARE(estimate.verdict, LeakVerdict::CannotEstimate);
    QCOMPARE(estimate.cannotEstimate, reason);
    QVERIFY(!estimate.fit);
    // The number of days is reported even when there is no fit.
    QCOMPARE(estimate.days, int(days.size()));
}

void TestLeakRate::daysOutOfOrderAreRefused()
{
    QList<LeakDay> days = steadyDays(25, -1, 1000, 0);
    // The dates now run 1, 2, 3, 5, 4 June. The error names 4 June, the first date that is not
    // later than the one before it.
    std::swap(days[3], days[4]);
    try {
        estimateLeakRate(days);
        QFAIL("no error");
    } catch (const BookError &error) {
        QCOMPARE(error.problem(), BookError::Problem::DatesNotInOrder);
        QCOMPARE(error.date(), QDate(2026, 6, 4));
    }
}

void TestLeakRate::daysFromBook()
{
    // A day without a reading lends its sales and deliveries to the next closed day; a
    // first reading without an opening has no variance and starts the count afresh.
    BookInput input;
    input.year = 2026;
    input.month = 6;
    // An empty closing stands for a day on which the tank was not read.
    const auto add = [&](int date, double deliveries, double metered, std::optional<double> closing) {
        BookDayInput day;
        day.date = QDate(2026, 6, date);
        day.deliveries = deliveries;
        day.metered = metered;
        if (closing)
            day.closing = BookClosing{*closing, std::nullopt};
        input.days.append(day);
    };
    add(1, 0, 100, std::nullopt);
    add(2, 0, 100, 5000);
    add(3, 0, 1000, std::nullopt);
    add(4, 3000, 900, 6095);
    add(5, 0, 1000, 5098);
    const QList<LeakDay> days = leakDays(makeStockBook(input));
    QCOMPARE(days.size(), 2);
    QCOMPARE(days[0].date, QDate(2026, 6, 4));
    // The book expects 5000 + 3000 - 1900 = 6100 on 4 June, where the 1900 is the sales of the 3rd
    // and 4th together, and the reading is 6095.
    QCOMPARE(days[0].variance, -5.0);
    QCOMPARE(days[0].sales, 1900.0);
    QCOMPARE(days[0].deliveries, 3000.0);
    QCOMPARE(days[1].date, QDate(2026, 6, 5));
    // Counted from the last reading, not from the book's 6100: 6095 - 1000 = 5095 against a
    // reading of 5098.
    QCOMPARE(days[1].variance, 3.0);
    QCOMPARE(days[1].sales, 1000.0);
    QCOMPARE(days[1].deliveries, 0.0);
}

void TestLeakRate::daysForMonth()
{
    // Every day of April to July 2026 closed.
    QList<LeakDay> year;
    for (QDate date(2026, 4, 1); date < QDate(2026, 8, 1); date = date.addDays(1))
        year.append({date, -1, 1000, 0});
    // Reduces a selection to its first and last date, with null dates for an empty list so that
    // first() and last() are never called on one.
    const auto dates = [](const QList<LeakDay> &days) {
        return std::make_pair(days.isEmpty() ? QDate() : days.first().date, days.isEmpty() ? QDate() : days.last().date);
    };

    // A whole month is enough alone, and the days after it are not taken.
    QCOMPARE(dates(leakDaysForMonth(year, 2026, 6)), std::make_pair(QDate(2026, 6, 1), QDate(2026, 6, 30)));

    // Ten days of June take 13 from the end of May.
    QList<LeakDay> early = year;
    early.erase(std::remove_if(early.begin(), early.end(),
                               [](const LeakDay &d) { return d.date >= QDate(2026, 6, 11); }),
                early.end());
    const QList<LeakDay> picked = leakDaysForMonth(early, 2026, 6);
    QCOMPARE(picked.size(), MinimumLeakDays);
    // 19 to 31 May is 13 days, which with the ten of June makes the minimum of 23. The days taken
    // are the latest of May.
    QCOMPARE(dates(picked), std::make_pair(QDate(2026, 5, 19), QDate(2026, 6, 10)));

    // Only the month before lends days: with May short, the estimate cannot be made yet.
    QList<LeakDay> gap = early;
    gap.erase(std::remove_if(gap.begin(), gap.end(),
                             [](const LeakDay &d) { return d.date >= QDate(2026, 5, 1) && d.date < QDate(2026, 5, 25); }),
              gap.end());
    const QList<LeakDay> short_ = leakDaysForMonth(gap, 2026, 6);
    // Seven days of May and ten of June make 17. All of April is closed and on offer, yet none of
    // it is taken to fill the gap.
    QCOMPARE(dates(short_), std::make_pair(QDate(2026, 5, 25), QDate(2026, 6, 10)));
    QCOMPARE(estimateLeakRate(short_).cannotEstimate, CannotEstimateReason::TooFewDays);
}

void TestLeakRate::words()
{
    QCOMPARE(leakVerdictText(LeakVerdict::Fail), QStringLiteral("gagal"));
    QCOMPARE(leakVerdictText(LeakVerdict::Pass), QStringLiteral("lulus"));
    QCOMPARE(leakVerdictText(LeakVerdict::Inconclusive), QStringLiteral("tidak dapat disimpulkan"));
    // The locale is fixed so that the decimal comma expected below does not depend on the
    // machine's settings.
    const LocaleNumbers numbers{QLocale(QLocale::Indonesian, QLocale::Indonesia)};
    // The reason's line carries its figure.
    QVERIFY(inconclusiveReasonText({Reason::DipScatter, 12.34}, numbers).contains(QStringLiteral("12,3 L")));
    // An inflation of 625 widens the rate's error 25 times.
    QVERIFY(inconclusiveReasonText({Reason::SteadySales, 625.0}, numbers).contains(QStringLiteral("25,0 kali")));
    QVERIFY(cannotEstimateText(CannotEstimateReason::TooFewDays, 17).contains(QStringLiteral("17")));
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TestLeakRate)
#include "tst_leakrate.moc"
