// What the stock book's arithmetic costs: a month's book of 31 days, the leak-rate
// estimate over 30 days, and Student's t quantile alone.
#include "leakrate.h"
#include "monthsimulation.h"
#include "stockbook.h"
#include "studentt.h"

#include <QTest>

using namespace vorla;

// Prepares each input before its timed loop, drawing simulated months from the fixed seed 1, so
// only the arithmetic is measured and repeated runs see the same data. Every loop adds its results
// to a sum that is tested afterwards, so the work has a visible use.
class BenchBook : public QObject
{
    Q_OBJECT

private slots:
    void monthBook();
    void leakRate();
    void tQuantile();
};

void BenchBook::monthBook()
{
    MonthSimulation month;
    month.firstDay = QDate(2026, 7, 1);
    month.days = 31;
    SimulationRandom random(1);
    const BookInput input = simulateMonth(month, random);
    double sum = 0;
    QBENCHMARK {
        const StockBook book = makeStockBook(input);
        sum += *book.summary.cumulativeVariance;
    }
    QVERIFY(std::isfinite(sum));
}

void BenchBook::leakRate()
{
    SimulationRandom random(1);
    // The default month must give exactly 30 leak days, which the next check holds, or the time
    // would belong to another length.
    const QList<LeakDay> days = leakDays(makeStockBook(simulateMonth(MonthSimulation(), random)));
    QCOMPARE(days.size(), 30);
    double sum = 0;
    QBENCHMARK {
        sum += estimateLeakRate(days).fit->rate;
    }
    QVERIFY(std::isfinite(sum));
}

void BenchBook::tQuantile()
{
    double sum = 0;
    QBENCHMARK {
        sum += studentTQuantile(0.95, 26);
    }
    QVERIFY(sum > 0);
}

QTEST_GUILESS_MAIN(BenchBook)
#include "bench_book.moc"
