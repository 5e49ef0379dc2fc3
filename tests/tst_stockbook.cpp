// The book of a tank's month: the stock from day to day, a day without a reading,
// the cumulative variance and its %, the empty month, and the figures it refuses.
#include "bookerror.h"
#include "stockbook.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace vorla;
using Problem = BookError::Problem;
using Figure = BookError::Figure;

// The data tables below keep these types in QVariant columns, which needs them known to Qt's
// meta-type system. The macro specialises a Qt template, so it stands outside any namespace and
// takes fully qualified names. QList<BookDayInput> needs no line of its own, since Qt derives a
// list's registration from its element type.
Q_DECLARE_METATYPE(vorla::BookDayInput)
Q_DECLARE_METATYPE(vorla::BookError::Problem)
Q_DECLARE_METATYPE(vorla::BookError::Figure)

namespace {

// Builds one day of June 2026. Metered comes before the pump test and both are doubles, so swapped
// arguments still compile.
BookDayInput day(int date, double deliveries, double metered, double pumpTest, std::optional<double> closing,
                 std::optional<double> water = std::nullopt)
{
    BookDayInput input;
    input.date = QDate(2026, 6, date);
    input.deliveries = deliveries;
    input.metered = metered;
    input.pumpTest = pumpTest;
    // Water belongs to the closing, so a water figure passed without a closing is dropped.
    if (closing)
        input.closing = BookClosing{*closing, water};
    return input;
}

// An empty opening stands for a tank with no reading before the month. The basis is fixed here,
// and referenceDay() expects that same basis back in the book.
BookInput june(std::optional<double> opening, QList<BookDayInput> days)
{
    BookInput input;
    input.year = 2026;
    input.month = 6;
    input.basis = BookBasis::at15C(QStringLiteral("Edisi 2026"));
    input.opening = opening;
    input.days = std::move(days);
    return input;
}

} // namespace

class TestStockBook : public QObject
{
    Q_OBJECT

private slots:
    void referenceDay();
    void dayWithoutReading();
    void monthInProgress();
    void newTankWithoutOpening();
    void noSalesGivesNoPercent();
    void emptyMonth_data();
    void emptyMonth();
    void refused_data();
    void refused();
    void basisLabel();
};

void TestStockBook::referenceDay()
{
    // The day before loses 52 L; then 1,710 L + 500 L − 162 L sold (182 metered, 20 pump test).
    const StockBook book = makeStockBook(june(1800, {day(1, 0, 38, 0, 1710), day(2, 500, 182, 20, 2054, 12.5)}));
    QCOMPARE(book.days.size(), 2);
    // 1 June books 1,800 - 38 = 1,762 L and closes at 1,710 L, hence -52 L. As the first variance
    // it is also the cumulative.
    QCOMPARE(book.days[0].variance, std::optional<double>(-52));
    QCOMPARE(book.days[0].cumulativeVariance, std::optional<double>(-52));

    const BookDay &row = book.days[1];
    QCOMPARE(row.opening, std::optional<double>(1710));
    QCOMPARE(row.deliveries, 500.0);
    QCOMPARE(row.sales, 162.0);
    QCOMPARE(row.pumpTest, 20.0);
    // 1,710 + 500 - 162 = 2,048 L; the closing of 2,054 L lies 6 L above it, and a gain is
    // positive. The cumulative is then -52 + 6 = -46 L.
    QCOMPARE(row.book, std::optional<double>(2048));
    QCOMPARE(row.closing, std::optional<double>(2054));
    QCOMPARE(row.variance, std::optional<double>(6));
    QCOMPARE(row.cumulativeVariance, std::optional<double>(-46));
    QCOMPARE(row.cumulativeSales, std::optional<double>(200));
    QVERIFY(row.cumulativePercent);
    // The base is the net sales of both days, 38 + 162 = 200 L, so -46 / 200 x 100 = -23.
    // Dereferencing gives QCOMPARE two plain doubles, which it compares with a tolerance; the
    // optionals around it are compared exactly.
    QCOMPARE(*row.cumulativePercent, -23.0);
    QCOMPARE(row.water, std::optional<double>(12.5));
    QCOMPARE(book.basis, BookBasis::at15C(QStringLiteral("Edisi 2026")));
}

void TestStockBook::dayWithoutReading()
{
    // 1 June books 4,000 L and closes at 4,010 L, a gain of 10 L. 2 June has no closing, so its
    // book stock of 4,010 - 900 = 3,110 L is as far as it gets.
    const StockBook book = makeStockBook(
        june(5000, {day(1, 0, 1000, 0, 4010), day(2, 0, 900, 0, std::nullopt), day(3, 6000, 1100, 0, 7990)}));
    const BookDay &unread = book.days[1];
    QCOMPARE(unread.opening, std::optional<double>(4010));
    QCOMPARE(unread.sales, 900.0);
    QCOMPARE(unread.book, std::optional<double>(3110));
    QVERIFY(!unread.closing);
    QVERIFY(!unread.variance);
    // The cumulative figures are left unset on an unread day instead of repeating the day
    // before's.
    QVERIFY(!unread.cumulativeVariance);
    QVERIFY(!unread.cumulativePercent);
    QVERIFY(!unread.cumulativeSales);
    QVERIFY(!unread.water);

    // The next day opens with that book stock, so its variance covers both days.
    const BookDay &next = book.days[2];
    QCOMPARE(next.opening, std::optional<double>(3110));
    QCOMPARE(next.book, std::optional<double>(8010));
    QCOMPARE(next.variance, std::optional<double>(-20));
    // 10 - 20 = -10 L. The unread day adds no variance of its own, but its 900 L do enter the
    // base: 1,000 + 900 + 1,100 = 3,000 L.
    QCOMPARE(next.cumulativeVariance, std::optional<double>(-10));
    QCOMPARE(next.cumulativeSales, std::optional<double>(3000));
}

void TestStockBook::monthInProgress()
{
    // The last day has sales but no close yet: the summary stops at the last closed day.
    const StockBook book = makeStockBook(
        june(2000, {day(1, 1000, 500, 0, 2490), day(2, 0, 400, 0, 2080), day(3, 0, 300, 0, std::nullopt)}));
    const BookSummary &summary = book.summary;
    QCOMPARE(summary.lastClosed, QDate(2026, 6, 2));
    // 1 June closes 10 L under its book of 2,500 L and 2 June 10 L under 2,090 L, so -20 L in all.
    QCOMPARE(summary.cumulativeVariance, std::optional<double>(-20));
    // Covered sales end with the last closed day, 500 + 400 L, while the month's sales also take
    // the 300 L of 3 June. The percentage uses the covered 900 L; dividing by 1,200 L would
    // understate the loss.
    QCOMPARE(summary.coveredSales, 900.0);
    QCOMPARE(summary.sales, 1200.0);
    QCOMPARE(summary.deliveries, 1000.0);
    QVERIFY(summary.cumulativePercent);
    QCOMPARE(*summary.cumulativePercent, -20.0 / 900 * 100);
}

void TestStockBook::newTankWithoutOpening()
{
    // Before its first reading a tank has no stock to book against.
    const StockBook book = makeStockBook(june(std::nullopt, {day(1, 3000, 200, 0, std::nullopt),
                                                              day(2, 0, 100, 0, 2700), day(3, 0, 300, 0, 2395)}));
    QVERIFY(!book.days[0].opening);
    QVERIFY(!book.days[0].book);
    // The day of the first reading still has no opening, so it gets neither a book stock nor a
    // variance. Its closing only becomes the next day's opening: 2,700 - 300 = 2,400 L against
    // 2,395 L gives -5 L.
    QVERIFY(!book.days[1].book);
    QVERIFY(!book.days[1].variance);
    QCOMPARE(book.days[1].closing, std::optional<double>(2700));
    QCOMPARE(book.days[2].opening, std::optional<double>(2700));
    QCOMPARE(book.days[2].variance, std::optional<double>(-5));
    // Only the sales after the first reading are in the cumulative's base.
    QCOMPARE(book.days[2].cumulativeSales, std::optional<double>(300));
    // The month's own total leaves nothing out: 200 + 100 + 300 = 600 L, including the days before
    // the first reading.
    QCOMPARE(book.summary.sales, 600.0);
}

void TestStockBook::noSalesGivesNoPercent()
{
    const StockBook book = makeStockBook(june(2000, {day(1, 0, 0, 0, 1998)}));
    QCOMPARE(book.days[0].cumulativeVariance, std::optional<double>(-2));
    // With cumulative sales of zero there is nothing to divide by, so the percentage is unset
    // although the variance of -2 L is known.
    QVERIFY(!book.days[0].cumulativePercent);
}

// Both rows must give the same empty book: it is a reading that makes a month, and neither sales
// nor a delivery stands in for one.
void TestStockBook::emptyMonth_data()
{
    QTest::addColumn<QList<BookDayInput>>("days");
    QTest::newRow("no day at all") << QList<BookDayInput>{};
    QTest::newRow("sales but no reading") << QList<BookDayInput>{day(1, 0, 400, 0, std::nullopt),
                                                                 day(2, 500, 300, 0, std::nullopt)};
}

void TestStockBook::emptyMonth()
{
    QFETCH(QList<BookDayInput>, days);
    // The opening of 1,500 L is given on purpose: a stock carried in from before does not make the
    // month non-empty either.
    const StockBook book = makeStockBook(june(1500, days));
    QVERIFY(book.isEmpty());
    QVERIFY(book.days.isEmpty());
    QVERIFY(!book.summary.lastClosed.isValid());
    QVERIFY(!book.summary.cumulativeVariance);
    QVERIFY(!StockBook::emptyText().isEmpty());
    QCOMPARE(book.month, 6);
}

// Each row is the second day of a month whose first day is valid, with the problem and the figure
// that the error must name. Apart from its fault a row is kept valid, so that the expected problem
// is the one met.
void TestStockBook::refused_data()
{
    QTest::addColumn<BookDayInput>("second");
    QTest::addColumn<Problem>("problem");
    QTest::addColumn<Figure>("figure");
    const double nan = std::numeric_limits<double>::quiet_NaN();

    QTest::newRow("pump test above metered") << day(2, 0, 10, 20, 900) << Problem::PumpTestAboveMetered
                                             << Figure::PumpTest;
    QTest::newRow("negative deliveries") << day(2, -5, 10, 0, 900) << Problem::Negative << Figure::Deliveries;
    QTest::newRow("negative metered") << day(2, 0, -10, 0, 900) << Problem::Negative << Figure::Metered;
    QTest::newRow("closing not a number") << day(2, 0, 10, 0, nan) << Problem::NotANumber << Figure::Closing;
    QTest::newRow("infinite sales") << day(2, 0, std::numeric_limits<double>::infinity(), 0, 900)
                                    << Problem::NotANumber << Figure::Metered;
    QTest::newRow("negative water") << day(2, 0, 10, 0, 900, -1.0) << Problem::Negative << Figure::Water;
    BookDayInput july = day(2, 0, 10, 0, 900);
    // 1 July comes after 1 June, so the dates are in order and the month alone is wrong.
    july.date = QDate(2026, 7, 1);
    QTest::newRow("day of another month") << july << Problem::DateOutsideMonth << Figure::Date;
    // Dates must strictly increase: a repeated 1 June is refused as out of order.
    QTest::newRow("same day twice") << day(1, 0, 10, 0, 900) << Problem::DatesNotInOrder << Figure::Date;
    BookDayInput undated = day(2, 0, 10, 0, 900);
    // A null QDate is reported as a figure that is missing its value, not as a date outside the
    // month.
    undated.date = QDate();
    QTest::newRow("no date") << undated << Problem::NotANumber << Figure::Date;
}

void TestStockBook::refused()
{
    QFETCH(BookDayInput, second);
    QFETCH(Problem, problem);
    QFETCH(Figure, figure);
    try {
        makeStockBook(june(1000, {day(1, 0, 50, 0, 950), second}));
        // Reached only when makeStockBook() accepts the day; without it a missing refusal would
        // pass unnoticed.
        QFAIL("no error");
    } catch (const BookError &error) {
        QCOMPARE(error.problem(), problem);
        QCOMPARE(error.figure(), figure);
    }
}

void TestStockBook::basisLabel()
{
    QCOMPARE(BookBasis::observed().label(), QStringLiteral("liter teramati"));
    QCOMPARE(BookBasis::at15C(QStringLiteral("Edisi 2026")).label(), QStringLiteral("liter pada 15 °C (Edisi 2026)"));
    // The edition is part of the basis's identity, so two books at 15 °C from different editions
    // do not compare equal.
    QVERIFY(BookBasis::at15C(QStringLiteral("A")) != BookBasis::at15C(QStringLiteral("B")));
}

// No widget is used here, so the test runs on a QCoreApplication and needs no display. The moc
// file is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestStockBook)
#include "tst_stockbook.moc"
