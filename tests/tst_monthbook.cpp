// The month's stock book worked out from a real register file: the reference day, the
// basis and how a closed day keeps it, sales at 15 °C, entries that add up and their
// corrections, the opening carried over days without a reading, the empty month, the
// month's limit from the site, a split note, the leak-rate estimate reaching back into
// the month before, and the CSV.
#include "bookcsv.h"
#include "bookfixture.h"
#include "localenumbers.h"
#include "monthbook.h"
#include "volumecorrection.h"

#include <QTest>

#include <cmath>

using namespace vorla;
using booktest::BookRegister;

// Each test fills a register of its own through BookRegister with readings, sales, deliveries,
// corrections or closed days, then has monthBook() work out one tank's month and checks the
// result. The order of recording counts: a correction needs the id of an entry made before it, and
// a day closed early settles the basis for the days after it. Expected figures are plain sums in
// litres, so a wrong opening, sale or closing shows as a wrong variance. The two kinds are
// declared as metatypes so that they can stand in data columns.
Q_DECLARE_METATYPE(vorla::BookBasis::Kind)
Q_DECLARE_METATYPE(vorla::MonthLimit::Kind)

namespace {

const QDate June1(2026, 6, 1);

QDate june(int day)
{
    return QDate(2026, 6, day);
}

// The reference days: the 31st of May closes at 1,800 L; the 1st sells 38 L and closes
// at 1,710 L, 52 L short; the 2nd takes a 500 L note, sells 182 L with 20 L of pump test,
// and closes at 2,054 L.
void recordReferenceDays(BookRegister &book, const QString &code, std::optional<double> temperature = std::nullopt)
{
    // This reading lies before June because the 1st needs an opening. 1,800 - 38 leaves 1,762 L of
    // book stock, and the 1,710 L read that evening make the variance of -52 L.
    book.read(code, 1800, book.at(QDate(2026, 5, 31), 20), temperature);
    book.sell(code, june(1), 38);
    book.read(code, 1710, book.at(june(1), 20), temperature);
    // The dips around the drop differ by 2,195 - 1,700 = 495 L while the note says 500 L, so the
    // figure in the book tells which of the two was booked.
    DeliveryRequest drop = book.drop(1700, 2195, 500, book.at(june(2), 10));
    // The delivery's two readings take the same temperature as the closings. With none given,
    // which is the default, the month is booked in observed litres.
    drop.before.temperature = temperature;
    drop.after.temperature = temperature;
    book.deliver(code, drop);
    // The 182 L are the meter's total with the 20 L of pump test in them. That fuel goes back into
    // the tank, so the book takes off only 162 L.
    book.sell(code, june(2), 182, 20);
    book.read(code, 2054, book.at(june(2), 20), temperature);
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data first fills the rows for the
// slot whose name it extends. The two names must match, or QFETCH finds no data.
class TestMonthBook : public QObject
{
    Q_OBJECT

private slots:
    void referenceDay();
    void basis_data();
    void basis();
    void salesCorrectedWithTheClosingReading();
    void entriesAddUpAndCorrectionsShow();
    void openingCarriesDaysWithoutReading();
    void emptyMonth_data();
    void emptyMonth();
    void monthLimitFromTheSite_data();
    void monthLimitFromTheSite();
    void splitNoteIsCheckedWhole();
    void leakEstimateReachesIntoTheMonthBefore();
    void csvRows_data();
    void csvRows();
};

// Follows the 2nd through the whole sum: 1,710 opening + 500 delivered - 162 sold = 2,048 L of
// book stock. The 2,054 L read are 6 L more, and with the -52 L of the 1st the running total is
// -46 L.
void TestMonthBook::referenceDay()
{
    BookRegister book;
    QVERIFY(book.isValid());
    book.addTank(QStringLiteral("T1"));
    recordReferenceDays(book, QStringLiteral("T1"));

    const MonthBook month = monthBook(book.reg(), book.tank(QStringLiteral("T1")), 2026, 6);
    QCOMPARE(month.basis.kind, BookBasis::Kind::Observed);
    // Both lists hold a row for each day of the calendar, also for the 28 days on which nothing is
    // recorded, so a day is found at its number less one.
    QCOMPARE(month.days.size(), 30);
    QCOMPARE(month.book.days.size(), 30);
    QCOMPARE(month.days[0].row.variance, std::optional<double>(-52));

    const MonthBookDay &day = month.days[1];
    QCOMPARE(day.row.opening, std::optional<double>(1710));
    QCOMPARE(day.row.deliveries, 500.0);
    QCOMPARE(day.row.sales, 162.0);
    QCOMPARE(day.row.pumpTest, 20.0);
    QCOMPARE(day.row.book, std::optional<double>(2048));
    QCOMPARE(day.row.closing, std::optional<double>(2054));
    QCOMPARE(day.row.variance, std::optional<double>(6));
    QCOMPARE(day.row.cumulativeVariance, std::optional<double>(-46));
    // The delivery's after-reading counts as a reading of the day, its before-reading not;
    // the day's last reading closes it.
    QCOMPARE(day.readings.size(), 3);
    QCOMPARE(day.closingReadingId, day.readings.last().id);
    QCOMPARE(day.deliveries.size(), 1);
    QCOMPARE(day.deliveries[0].booked, 500.0);
    // The note's litres are booked, not the 495 L found by the dips. Booking 495 L would give a
    // book stock of 2,043 L and a variance of 11 L instead of 6 L.
    QCOMPARE(day.deliveries[0].bookedFrom, BookDelivery::Booked::Note);
    QCOMPARE(day.deliveries[0].record.check.received, 495.0);
    // Being 5 L short, 1 % of the note, fails the delivery's check, yet the delivery is booked all
    // the same: the check does not decide what enters the book.
    QVERIFY(!day.deliveries[0].record.check.within);

    // A day after the last reading carries its book stock, with no closing.
    QCOMPARE(month.days[2].row.opening, std::optional<double>(2054));
    QVERIFY(!month.days[2].row.closing);
    // The total stays where the last day with a closing left it; the days after it have no
    // variance to add.
    QCOMPARE(month.book.summary.cumulativeVariance, std::optional<double>(-46));
    QCOMPARE(month.openingReading->result.net, 1800.0);
}

// One basis holds for the whole month. It follows from the tank's density, the temperatures of the
// closing readings and whether a day is already closed, so the rows vary one of these at a time.
void TestMonthBook::basis_data()
{
    QTest::addColumn<bool>("withDensity");
    QTest::addColumn<bool>("temperatureFirst");
    QTest::addColumn<bool>("temperatureSecond");
    QTest::addColumn<bool>("closeFirst");
    QTest::addColumn<BookBasis::Kind>("kind");
    QTest::addColumn<bool>("secondCloses");

    QTest::newRow("every closing with temperature and density") << true << true << true << false
                                                                << BookBasis::Kind::At15C << true;
    // A single closing without a temperature moves the whole month to observed litres, the 1st
    // included, and both days keep their closing.
    QTest::newRow("one closing without a temperature") << true << true << false << false
                                                       << BookBasis::Kind::Observed << true;
    QTest::newRow("a tank without a density") << false << true << true << false << BookBasis::Kind::Observed << true;
    // The readings are those of the row "one closing without a temperature", but the 1st is closed
    // before the 2nd is read. The closed day holds the month at 15 °C, and the 2nd, whose reading
    // cannot be converted, is left without a closing.
    QTest::newRow("a closed day keeps litres at 15 °C") << true << true << false << true << BookBasis::Kind::At15C
                                                        << false;
}

void TestMonthBook::basis()
{
    QFETCH(bool, withDensity);
    QFETCH(bool, temperatureFirst);
    QFETCH(bool, temperatureSecond);
    QFETCH(bool, closeFirst);
    QFETCH(BookBasis::Kind, kind);
    QFETCH(bool, secondCloses);

    BookRegister book;
    QVERIFY(book.isValid());
    const QString code = QStringLiteral("T1");
    book.addTank(code, withDensity ? std::optional<double>(835.0) : std::nullopt);
    book.read(code, 5000, book.at(june(1), 20), temperatureFirst ? std::optional<double>(30) : std::nullopt);
    // The day is closed between the two readings, while the only closing is one with a
    // temperature. Closing it after the second reading would test a different case.
    if (closeFirst)
        book.close(code, june(1));
    book.read(code, 4800, book.at(june(2), 20), temperatureSecond ? std::optional<double>(31) : std::nullopt);

    const MonthBook month = monthBook(book.reg(), book.tank(code), 2026, 6);
    QCOMPARE(month.basis.kind, kind);
    QCOMPARE(month.basisKept, closeFirst);
    // Observed litres are not corrected by any table, so the edition is compared only for a month
    // at 15 °C.
    if (kind == BookBasis::Kind::At15C)
        QCOMPARE(month.basis.edition, editionName(Edition::Astm1980));
    QCOMPARE(month.days[1].row.closing.has_value(), secondCloses);
    // A closing reading that the basis cannot take says what it lacks.
    QCOMPARE(month.days[1].closingLacks.has_value(), !secondCloses);
    if (!secondCloses)
        QCOMPARE(basisLackText(*month.days[1].closingLacks), QStringLiteral("tanpa suhu"));
}

// In a month at 15 °C the meter's litres are corrected as well as the dips. Setting observed sales
// against corrected stocks would show a variance that comes from temperature alone.
void TestMonthBook::salesCorrectedWithTheClosingReading()
{
    BookRegister book;
    QVERIFY(book.isValid());
    const QString code = QStringLiteral("T1");
    book.addTank(code);
    // The opening is read at 28 °C and the closing at 32 °C, so a factor taken from the wrong one
    // of the two would not match.
    book.read(code, 9000, book.at(QDate(2026, 5, 31), 20), 28.0);
    book.sell(code, june(1), 1000, 20);
    const ReadingRecord closing = book.read(code, 8000, book.at(june(1), 20), 32.0);
    book.sell(code, june(2), 500); // no reading on the 2nd: corrected as the 1st

    const MonthBook month = monthBook(book.reg(), book.tank(code), 2026, 6);
    QCOMPARE(month.basis.kind, BookBasis::Kind::At15C);
    const double factor = VolumeCorrection(Edition::Astm1980).factor(835.0, 32.0);
    QVERIFY(factor < 1);
    QCOMPARE(*month.days[0].salesFactor, factor);
    QCOMPARE(month.days[0].row.pumpTest, std::round(20 * factor * 10) / 10);
    // The meter's total and the pump test are each rounded to a tenth before the subtraction, so
    // the two figures shown for the day add up to the rounded total. Rounding 980 L times the
    // factor in one step could come out a tenth apart.
    QCOMPARE(month.days[0].row.sales, std::round(1000 * factor * 10) / 10 - std::round(20 * factor * 10) / 10);
    QCOMPARE(month.days[0].row.closing, closing.result.net15);
    QCOMPARE(*month.days[1].salesFactor, factor);
    QCOMPARE(month.days[1].row.sales, std::round(500 * factor * 10) / 10);
}

// With both corrections the day sells 300 + 600 = 900 L, its book stock is 4,100 L, and the 4,110
// L read again leave +10 L. If the replaced sale still counted, its 690 L would raise the sales to
// 1,590 L.
void TestMonthBook::entriesAddUpAndCorrectionsShow()
{
    BookRegister book;
    QVERIFY(book.isValid());
    const QString code = QStringLiteral("T1");
    book.addTank(code);
    book.read(code, 5000, book.at(QDate(2026, 5, 31), 20));
    book.sell(code, june(1), 300);
    const SaleRecord wrong = book.sell(code, june(1), 700, 10);
    const ReadingRecord misread = book.read(code, 4100, book.at(june(1), 20));
    // A correction is a new entry that names the id of the one it replaces, so the wrong sale and
    // the misread dip must be recorded first and their records kept.
    const SaleRecord right = book.correctSale(code, wrong.id, 610, 10, QStringLiteral("angka meter salah ketik"));
    const ReadingRecord reread = book.correctReading(code, misread.id, 4110, std::nullopt, QStringLiteral("celup ulang"));

    const MonthBook month = monthBook(book.reg(), book.tank(code), 2026, 6);
    const MonthBookDay &day = month.days[0];
    // Both shifts add up; the replaced entry is out of the sums but still listed.
    QCOMPARE(day.row.sales, 300.0 + 610 - 10);
    QCOMPARE(day.row.pumpTest, 10.0);
    QCOMPARE(day.sales.size(), 3);
    QCOMPARE(day.row.closing, std::optional<double>(4110));
    QCOMPARE(day.closingReadingId, reread.id);
    QCOMPARE(day.row.variance, std::optional<double>(4110 - (5000 - 900)));

    QCOMPARE(month.corrections.size(), 2);
    // The test does not rely on the order of the list: it looks which of the two corrections is
    // the sale and takes the other as the reading.
    const bool saleFirst = month.corrections[0].kind == BookCorrection::Kind::Sale;
    const BookCorrection &sale = month.corrections[saleFirst ? 0 : 1];
    QCOMPARE(sale.kind, BookCorrection::Kind::Sale);
    QCOMPARE(sale.id, right.id);
    QCOMPARE(sale.replaces, wrong.id);
    // The figures before and after are the meter totals as entered, with the 10 L of pump test
    // still in them: 700 and 610, not 690 and 600.
    QCOMPARE(sale.was, 700.0);
    QCOMPARE(sale.now, 610.0);
    QCOMPARE(sale.reason, QStringLiteral("angka meter salah ketik"));
    QCOMPARE(sale.by, QStringLiteral("sari"));
    QCOMPARE(sale.day, june(1));
    const BookCorrection &reading = month.corrections[saleFirst ? 1 : 0];
    QCOMPARE(reading.kind, BookCorrection::Kind::Reading);
    QCOMPARE(reading.was, 4100.0);
    QCOMPARE(reading.now, 4110.0);
    QCOMPARE(reading.reason, QStringLiteral("celup ulang"));
}

void TestMonthBook::openingCarriesDaysWithoutReading()
{
    // The 29th of May is read; the 30th and 31st sell without a reading. June opens with
    // the book stock they leave, not with the 29th's dip.
    BookRegister book;
    QVERIFY(book.isValid());
    const QString code = QStringLiteral("T1");
    book.addTank(code);
    book.read(code, 5000, book.at(QDate(2026, 5, 29), 20));
    book.sell(code, QDate(2026, 5, 30), 300);
    book.sell(code, QDate(2026, 5, 31), 200);
    book.sell(code, june(1), 100);
    book.read(code, 4400, book.at(june(1), 20));

    const MonthBook month = monthBook(book.reg(), book.tank(code), 2026, 6);
    // 5,000 - 300 - 200 = 4,500 L, and the 100 L sold on the 1st lead to the 4,400 L read. Opening
    // with the dip of 5,000 L would show a false loss of 500 L.
    QCOMPARE(month.days[0].row.opening, std::optional<double>(4500));
    QCOMPARE(month.days[0].row.variance, std::optional<double>(0));
    // The opening reading is the dip itself, so it keeps its 5,000 L even though the opening stock
    // carried forward from it is 4,500 L.
    QCOMPARE(month.openingReading->result.net, 5000.0);

    // The same a month further on: July's book opens with June's.
    const MonthBook july = monthBook(book.reg(), book.tank(code), 2026, 7);
    // July has no reading of its own, so its book has no rows, whatever stock June leaves behind.
    QVERIFY(july.isEmpty());
}

void TestMonthBook::emptyMonth_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<bool>("readInMay");

    QTest::newRow("a tank never read") << 6 << false;
    QTest::newRow("a month after the last reading") << 6 << true;
    QTest::newRow("a month still to come") << 12 + 1 << true;
}

void TestMonthBook::emptyMonth()
{
    QFETCH(int, month);
    QFETCH(bool, readInMay);

    BookRegister book;
    QVERIFY(book.isValid());
    const QString code = QStringLiteral("T1");
    book.addTank(code);
    if (readInMay)
        book.read(code, 5000, book.at(QDate(2026, 5, 20), 20));
    // The sale is recorded in every row, so that June has an entry but no reading: sales alone do
    // not give a month its rows.
    book.sell(code, june(3), 100);

    // Month 13 stands for the first month of the next year: (13 - 1) % 12 + 1 = 1, in 2027. June
    // passes through unchanged as (6 - 1) % 12 + 1 = 6.
    const int year = month > 12 ? 2027 : 2026;
    const MonthBook empty = monthBook(book.reg(), book.tank(code), year, (month - 1) % 12 + 1);
    // No rows at all: its book stocks would be figures nobody measured.
    QVERIFY(empty.isEmpty());
    QVERIFY(empty.days.isEmpty());
    QVERIFY(!empty.limitVerdict);
    const QByteArray csv = monthBookCsv(empty, LocaleNumbers(QLocale::c()));
    // The one line break is the header's, which is written even when no day follows it.
    QCOMPARE(csv.count('\n'), 1);
    QVERIFY(csv.startsWith("Tanggal,"));
}

// The site stores only a percentage and a number of litres; the kind of limit is recognised from
// that pair. Half a percent is the default kind only together with 0 L, as the last row shows.
void TestMonthBook::monthLimitFromTheSite_data()
{
    QTest::addColumn<double>("percent");
    QTest::addColumn<double>("litres");
    QTest::addColumn<MonthLimit::Kind>("kind");
    QTest::addColumn<double>("allowance");
    QTest::addColumn<bool>("within");

    // 1,000 L sold and 6 L short.
    QTest::newRow("0.5 % of the sales, the default") << 0.5 << 0.0 << MonthLimit::Kind::HalfPercentOfSales << 5.0
                                                     << false;
    // The setting holds the rule's litres rounded to a tenth and is still recognised as the US
    // rule. The allowance then uses the unrounded constant; 10 + 492.1 would miss it by about
    // 0.0035 L, far more than the 1e-9 allowed below.
    QTest::newRow("the US rule") << 1.0 << 492.1 << MonthLimit::Kind::UsRule << 10 + MonthLimit::UsRuleLitres << true;
    QTest::newRow("the site's own, 1 %") << 1.0 << 0.0 << MonthLimit::Kind::Own << 10.0 << true;
    // 0.5 % of 1,000 L is 5 L, and 1 L more makes 6 L, just what the month is short: a variance on
    // the limit is within it.
    QTest::newRow("the site's own, 0.5 % and 1 L") << 0.5 << 1.0 << MonthLimit::Kind::Own << 6.0 << true;
}

void TestMonthBook::monthLimitFromTheSite()
{
    QFETCH(double, percent);
    QFETCH(double, litres);
    QFETCH(MonthLimit::Kind, kind);
    QFETCH(double, allowance);
    QFETCH(bool, within);

    BookRegister book;
    QVERIFY(book.isValid());
    book.setSite([&](SiteSettings &settings) {
        settings.monthLimitPercent = percent;
        settings.monthLimitLitres = litres;
    });
    const QString code = QStringLiteral("T1");
    book.addTank(code);
    book.read(code, 10000, book.at(QDate(2026, 5, 31), 20));
    book.sell(code, june(1), 1000);
    book.read(code, 8994, book.at(june(1), 20));

    const MonthBook month = monthBook(book.reg(), book.tank(code), 2026, 6);
    QCOMPARE(month.limit.kind, kind);
    QVERIFY(month.limitVerdict);
    QVERIFY(std::fabs(month.limitVerdict->allowance - allowance) < 1e-9);
    QCOMPARE(month.limitVerdict->cumulativeVariance, -6.0);
    QCOMPARE(month.limitVerdict->within, within);
}

// The two drops share a note number, so they are checked as one note although they went into
// different tanks. The book of T1 lists only its own delivery, but the check adds both: 4,990 +
// 2,980 = 7,970 L against 5,000 + 3,000 L on the note, 30 L short.
void TestMonthBook::splitNoteIsCheckedWhole()
{
    BookRegister book;
    QVERIFY(book.isValid());
    book.addTank(QStringLiteral("T1"));
    book.addTank(QStringLiteral("T2"));
    DeliveryRequest first = book.drop(1000, 5990, 5000, book.at(june(4), 9));
    first.noteNumber = QStringLiteral("SJ-9");
    DeliveryRequest second = book.drop(2000, 4980, 3000, book.at(june(4), 10));
    second.noteNumber = QStringLiteral("SJ-9");
    book.deliver(QStringLiteral("T1"), first);
    book.deliver(QStringLiteral("T2"), second);

    const MonthBook month = monthBook(book.reg(), book.tank(QStringLiteral("T1")), 2026, 6);
    const QList<const BookDelivery *> deliveries = month.standingDeliveries();
    QCOMPARE(deliveries.size(), 1);
    QVERIFY(deliveries[0]->wholeNote);
    const NoteCheck &note = *deliveries[0]->wholeNote;
    QCOMPARE(note.parts.size(), 2);
    QCOMPARE(note.parts[1].tankCode, QStringLiteral("T2"));
    QCOMPARE(note.check.received, 4990.0 + 2980);
    QCOMPARE(note.check.note, 8000.0);
    QCOMPARE(note.check.difference, -30.0);
    QVERIFY(note.check.within);
}

void TestMonthBook::leakEstimateReachesIntoTheMonthBefore()
{
    // Closed days from the 12th of May to the 5th of June, each selling 300 to 700 L
    // and dipped a litre or two off the book.
    BookRegister book;
    QVERIFY(book.isValid());
    const QString code = QStringLiteral("T1");
    book.addTank(code);
    const QDate first(2026, 5, 12);
    double stock = 15000;
    book.read(code, stock, book.at(first.addDays(-1), 20));
    // The noise is added to the dip and never to the stock, so it does not pile up. A day's
    // variance is the difference of two neighbours: 1.5 L on the first day, then -2 - 1.5 = -3.5 L
    // on the second.
    const double noise[] = {1.5, -2, 0.5, 2, -1, 0, 1, -1.5, 2.5, -0.5};
    for (QDate day = first; day <= june(5); day = day.addDays(1)) {
        const int index = int(first.daysTo(day));
        // The remainder spreads the sales between 300 and 699 L without random numbers. They must
        // vary, since with equal sales a fault in proportion to them would look the same as a
        // steady daily loss. The 25 days take 11,800 L, so 3,200 L of the stock remain.
        const double sold = 300 + (index * 137) % 400;
        book.sell(code, day, sold);
        stock -= sold;
        book.read(code, stock + noise[index % 10], book.at(day, 20));
        book.close(code, day);
    }

    const MonthBook june5 = monthBook(book.reg(), book.tank(code), 2026, 6);
    const LeakRateEstimate &estimate = june5.leakRate;
    QCOMPARE(estimate.days, MinimumLeakDays);
    // Of the 25 closed days the estimate takes the latest ones, 18 in May and 5 in June, and
    // leaves out the two oldest.
    QCOMPARE(estimate.first, QDate(2026, 5, 14));
    QCOMPARE(estimate.last, june(5));
    QVERIFY(estimate.fit);
    QVERIFY2(estimate.verdict == LeakVerdict::Pass,
             qPrintable(QStringLiteral("MDL %1 L/day, %2 reasons").arg(estimate.fit->minimumDetectable).arg(estimate.reasons.size())));

    // With fewer closed days in all it says that it cannot estimate yet.
    const MonthBook may = monthBook(book.reg(), book.tank(code), 2026, 5);
    QCOMPARE(may.leakRate.verdict, LeakVerdict::CannotEstimate);
    QCOMPARE(may.leakRate.cannotEstimate, CannotEstimateReason::TooFewDays);
    // May's own book has the closed days from the 12th to the 31st, which is too few. It does not
    // borrow the days of June, although they are already recorded.
    QCOMPARE(may.leakRate.days, 20);
}

// The separator follows the locale: where the comma is the decimal sign, cells are parted by
// semicolons. The percentage is the running -46 L over the 38 + 162 = 200 L sold so far, hence
// -23.00, and the water cell stays empty.
void TestMonthBook::csvRows_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("secondDay");

    QTest::newRow("decimal point") << QStringLiteral("en_US")
                                   << QStringLiteral("Tanggal,Stok awal (L),Penerimaan (L),Penjualan (L),Tera pompa "
                                                     "(L),Stok buku (L),Stok akhir (L),Selisih (L),Selisih kumulatif "
                                                     "(L),Selisih kumulatif (% penjualan),Air (L),Basis")
                                   << QStringLiteral("2026-06-02,1710.0,500.0,162.0,20.0,2048.0,2054.0,6.0,-46.0,"
                                                     "-23.00,,\"liter teramati\"");
    QTest::newRow("decimal comma") << QStringLiteral("id_ID")
                                   << QStringLiteral("Tanggal;Stok awal (L);Penerimaan (L);Penjualan (L);Tera pompa "
                                                     "(L);Stok buku (L);Stok akhir (L);Selisih (L);Selisih kumulatif "
                                                     "(L);Selisih kumulatif (% penjualan);Air (L);Basis")
                                   << QStringLiteral("2026-06-02;1710,0;500,0;162,0;20,0;2048,0;2054,0;6,0;-46,0;"
                                                     "-23,00;;\"liter teramati\"");
}

void TestMonthBook::csvRows()
{
    QFETCH(QString, locale);
    QFETCH(QString, header);
    QFETCH(QString, secondDay);

    BookRegister book;
    QVERIFY(book.isValid());
    book.addTank(QStringLiteral("T1"));
    recordReferenceDays(book, QStringLiteral("T1"));
    const MonthBook month = monthBook(book.reg(), book.tank(QStringLiteral("T1")), 2026, 6);
    const QStringList lines
        = QString::fromUtf8(monthBookCsv(month, LocaleNumbers(QLocale(locale)))).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 1 + 30 + 1); // the header, a row a day, and the last line's end
    QCOMPARE(lines[0], header);
    QCOMPARE(lines[2], secondDay);
    // A day without a reading: its book, and no closing, variance or cumulative.
    QVERIFY(lines[3].startsWith(QStringLiteral("2026-06-03")));
    // Five cells are empty, from the closing stock to the water, so six separators stand in a row.
    // QString::count() also counts overlapping matches, so a seventh separator would give 2 and
    // fail.
    QCOMPARE(lines[3].count(locale == QLatin1String("id_ID") ? QLatin1String(";;;;;;") : QLatin1String(",,,,,,")), 1);
}

QTEST_GUILESS_MAIN(TestMonthBook)
#include "tst_monthbook.moc"
