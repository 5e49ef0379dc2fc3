// What the stock book records, through the services on a real register file: a
// delivery checked against its note (the reference drop, like with like, the blend,
// an after-reading below the before-reading, a note split across tanks), sales and
// their refusals, and a day's close with its refusals and what it locks.
#include "bookerror.h"
#include "bookfixture.h"
#include "bookreport.h"
#include "localenumbers.h"
#include "monthbook.h"

#include <QTest>

#include <cmath>

using namespace vorla;
using booktest::BookRegister;
using Reason = RecordRefused::Reason;

// These types are columns of the data tables below. The optional ones let a row say that nothing
// is refused, or that no temperature was read.
Q_DECLARE_METATYPE(vorla::RecordRefused::Reason)
Q_DECLARE_METATYPE(vorla::LitresBasis)
Q_DECLARE_METATYPE(std::optional<vorla::RecordRefused::Reason>)
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

QDate june(int day)
{
    return QDate(2026, 6, day);
}

// Runs the work and gives the reason it was refused for, or nullopt if it went through. The
// message is written only on a refusal. Only RecordRefused is caught: an unrelated exception
// passes on to the test, so a failure of another kind is not taken for a refusal.
template<typename Work>
std::optional<Reason> refusal(Work work, QString *message = nullptr)
{
    try {
        work();
    } catch (const RecordRefused &refused) {
        if (message)
            *message = refused.message();
        return refused.reason();
    }
    return std::nullopt;
}

} // namespace

// Each test makes its own BookRegister, and so does each row of a data table, so no entry carries
// over from one to the next. A slot ending in _data fills the table for the slot of the same name.
class TestBookEntries : public QObject
{
    Q_OBJECT

private slots:
    void referenceDelivery();
    void deliveryComparesLikeWithLike_data();
    void deliveryComparesLikeWithLike();
    void afterBelowBeforeIsRefusedWithTheTwoLitres();
    void splitNote();
    void salesRefused_data();
    void salesRefused();
    void closeRefused_data();
    void closeRefused();
    void closeRecordsTheBasis_data();
    void closeRecordsTheBasis();
    void closedDayChangesOnlyByCorrection();
    void entryInTheFutureRefused_data();
    void entryInTheFutureRefused();
};

void TestBookEntries::referenceDelivery()
{
    BookRegister book;
    QVERIFY(book.isValid());
    book.addTank(QStringLiteral("T2"));
    const RecordedDelivery recorded
        = book.deliver(QStringLiteral("T2"), book.drop(3120, 11060, 8000, book.at(june(5), 9), 45));

    // Read back by its id, so the checks below hold for what the register stored and not just for
    // what deliver returned.
    const std::optional<DeliveryRecord> stored = book.reg().delivery(recorded.record.id);
    QVERIFY(stored);
    const DeliveryCheckRecord &check = stored->check;
    QCOMPARE(check.compared, LitresBasis::Observed);
    QCOMPARE(stored->before.result.net, 3120.0);
    QCOMPARE(stored->after.result.net, 11060.0);
    QCOMPARE(check.received, 7985.0);
    QCOMPARE(check.note, 8000.0);
    QCOMPARE(check.difference, -15.0);
    QCOMPARE(check.differencePercent, -0.1875);
    QCOMPARE(check.toleranceLitres, 40.0);
    QVERIFY(check.within);
    // The note has a single part here, so there is no whole to check beside it.
    QVERIFY(!recorded.wholeNote);
    // The before-reading does not count as a reading of its day; the after-reading does.
    QCOMPARE(stored->before.role, ReadingRole::DeliveryBefore);
    QVERIFY(!countsAsDayReading(stored->before));
    QVERIFY(countsAsDayReading(stored->after));
}

// Litres at 15 °C are compared only when the note gives them and the readings have temperatures;
// they then win even if the note gives observed litres too. Temperatures alone do not help: a note
// with observed litres only is compared as observed.
void TestBookEntries::deliveryComparesLikeWithLike_data()
{
    QTest::addColumn<bool>("temperatures");
    QTest::addColumn<bool>("noteObserved");
    QTest::addColumn<bool>("note15");
    QTest::addColumn<LitresBasis>("compared");

    QTest::newRow("an observed note and no temperatures") << false << true << false << LitresBasis::Observed;
    QTest::newRow("an observed note, read with temperatures") << true << true << false << LitresBasis::Observed;
    QTest::newRow("a note at 15 °C, read with temperatures") << true << true << true << LitresBasis::Litres15;
    QTest::newRow("a note at 15 °C only, read with temperatures") << true << false << true << LitresBasis::Litres15;
}

void TestBookEntries::deliveryComparesLikeWithLike()
{
    QFETCH(bool, temperatures);
    QFETCH(bool, noteObserved);
    QFETCH(bool, note15);
    QFETCH(LitresBasis, compared);

    BookRegister book;
    QVERIFY(book.isValid());
    book.addTank(QStringLiteral("T1"));
    DeliveryRequest drop = book.drop(3000, 9000, 6000, book.at(june(5), 9));
    // drop fills in the observed litres, so they are taken out again for a note that states litres
    // at 15 °C only.
    if (!noteObserved)
        drop.noteLitres.reset();
    if (note15)
        drop.noteLitres15 = 5950;
    drop.noteDensity = 820.0;
    if (temperatures) {
        drop.before.temperature = 30.0;
        drop.after.temperature = 28.0;
    }
    const RecordedDelivery recorded = book.deliver(QStringLiteral("T1"), drop);
    const DeliveryRecord &delivery = recorded.record;
    QCOMPARE(delivery.check.compared, compared);
    if (compared == LitresBasis::Litres15) {
        // Both net15 values are present in this branch, since its rows give both readings a
        // temperature; without one they could not be dereferenced.
        QCOMPARE(delivery.check.received, *delivery.after.result.net15 - *delivery.before.result.net15);
        QCOMPARE(delivery.check.note, 5950.0);
    } else {
        // 9000 - 3000 L, with nothing added for the time of the drop.
        QCOMPARE(delivery.check.received, 6000.0);
    }
    // After the drop the density is the blend, by volume at 15 °C, of the stock's and the note's.
    const double stock = delivery.before.result.net15.value_or(3000);
    // The stock's 835 and the note's 820 are weighted by their litres and rounded to one decimal.
    // Without temperatures the observed litres stand in: (3000 * 835 + 6000 * 820) / 9000 = 825.0.
    // A note that gives 5950 L at 15 °C is weighted with those.
    const double blend = std::round((stock * 835 + (note15 ? 5950 : 6000) * 820) / (stock + (note15 ? 5950 : 6000)) * 10) / 10;
    QCOMPARE(*delivery.check.densityAfter, blend);
    // The blend becomes the density that the after-reading is reckoned with, while the
    // before-reading keeps the stock's own.
    QCOMPARE(*delivery.after.input.density, blend);
    QCOMPARE(*delivery.before.input.density, 835.0);
}

// This refusal is a BookError with a problem and two figures, so it is caught here and not through
// refusal(), which looks for RecordRefused.
void TestBookEntries::afterBelowBeforeIsRefusedWithTheTwoLitres()
{
    BookRegister book;
    QVERIFY(book.isValid());
    book.addTank(QStringLiteral("T1"));
    try {
        book.deliver(QStringLiteral("T1"), book.drop(11060, 3120, 8000, book.at(june(5), 9)));
        QFAIL("a delivery whose after-reading is below its before-reading was recorded");
    } catch (const BookError &error) {
        QCOMPARE(error.problem(), BookError::Problem::AfterBelowBefore);
        // The figures come in the order of the readings: first the before-reading's litres, then
        // the after-reading's.
        QCOMPARE(error.first(), 11060.0);
        QCOMPARE(error.second(), 3120.0);
        // The report is written with the user's numbers: in the Indonesian locale the decimal sign
        // is a comma.
        const QString line = bookErrorReport(error, LocaleNumbers(QLocale(QStringLiteral("id_ID"))));
        QVERIFY2(line.contains(QStringLiteral("3120,0 L")) && line.contains(QStringLiteral("11060,0 L")), qPrintable(line));
    }
    // The refusal must leave nothing behind, neither the delivery nor one of its two readings.
    QVERIFY(book.reg().deliveries(book.tank(QStringLiteral("T1")), june(1), june(30)).isEmpty());
    QVERIFY(book.reg().readings(book.tank(QStringLiteral("T1")), {}, {}).isEmpty());
}

// Two tanks filled from one note are checked each alone and then together, once the second part is
// recorded. Parts belong together by their note number, but only when they are close in time.
void TestBookEntries::splitNote()
{
    BookRegister book;
    QVERIFY(book.isValid());
    book.addTank(QStringLiteral("T1"));
    book.addTank(QStringLiteral("T2"));
    book.addTank(QStringLiteral("T3"));
    // Delivers one part under the shared note number, without temperatures or litres at 15 °C, so
    // that it can only be compared as observed.
    const auto part = [&](const QString &code, double before, double after, double note, const QDateTime &at) {
        DeliveryRequest drop = book.drop(before, after, note, at);
        drop.noteNumber = QStringLiteral("SJ-9");
        return book.deliver(code, drop);
    };
    // The first part is read with temperatures and its note gives litres at 15 °C too;
    // the second's readings have none, so the whole compares observed litres.
    DeliveryRequest drop = book.drop(1000, 5980, 5000, book.at(june(4), 9));
    drop.noteNumber = QStringLiteral("SJ-9");
    drop.noteLitres15 = 4960;
    drop.before.temperature = 30.0;
    drop.after.temperature = 29.0;
    const RecordedDelivery first = book.deliver(QStringLiteral("T1"), drop);
    QCOMPARE(first.record.check.compared, LitresBasis::Litres15);
    QVERIFY(!first.wholeNote); // one part alone is no split note yet
    const RecordedDelivery second = part(QStringLiteral("T2"), 2000, 4990, 3000, book.at(june(4), 10));
    QVERIFY(second.wholeNote);
    QCOMPARE(second.wholeNote->parts.size(), 2);
    // 5980 - 1000 = 4980 L and 4990 - 2000 = 2990 L make 7970 L against notes of 5000 + 3000 L.
    // The difference of -30 L lies within 40 L, the tolerance on the whole 8000 L.
    QCOMPARE(second.wholeNote->check.received, 4980.0 + 2990);
    QCOMPARE(second.wholeNote->check.note, 8000.0);
    QCOMPARE(second.wholeNote->check.difference, -30.0);
    QCOMPARE(second.wholeNote->check.toleranceLitres, 40.0);
    QVERIFY(second.wholeNote->check.within);
    QCOMPARE(second.wholeNote->check.compared, BookBasis::Kind::Observed);
    // Each part in the whole's litres, so that they add up to it.
    double received = 0;
    for (const NotePart &each : second.wholeNote->parts) {
        QCOMPARE(each.check.compared, BookBasis::Kind::Observed);
        received += each.check.received;
    }
    QCOMPARE(received, second.wholeNote->check.received);
    // The first part was compared at 15 °C when it was recorded alone; in the whole it is restated
    // as 4980 observed litres. Adding its own check's figure instead would mix two kinds of
    // litres.
    QCOMPARE(second.wholeNote->parts[0].check.received, 4980.0);
    // The same number a week later is another note.
    const RecordedDelivery later = part(QStringLiteral("T3"), 1000, 2000, 1000, book.at(june(11), 9));
    // Seven days lie between this delivery and the first part, so it stands alone in spite of its
    // number.
    QVERIFY(!later.wholeNote);
}

void TestBookEntries::salesRefused_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<double>("metered");
    QTest::addColumn<double>("pumpTest");
    QTest::addColumn<bool>("withDelivery");
    QTest::addColumn<bool>("dayClosed");
    // An empty value means that the sale must be recorded.
    QTest::addColumn<std::optional<Reason>>("refused");

    // The tank's official table ends at 20,000 L; 1,000 L are already sold on the 3rd.
    QTest::newRow("within the capacity") << 3 << 19000.0 << 0.0 << false << false << std::optional<Reason>();
    // 1000 + 19000.1 = 20000.1 L is over the limit by a tenth; the row before reaches exactly
    // 20000 L, which is still allowed.
    QTest::newRow("the day's sales above the capacity") << 3 << 19000.1 << 0.0 << false << false
                                                        << std::optional<Reason>(Reason::AboveCapacity);
    // The delivery brings 5000 L, so the day may sell up to 25000 L; 1000 + 23000 = 24000 L stays
    // below that.
    QTest::newRow("above the capacity, within it and the day's delivery") << 3 << 23000.0 << 0.0 << true << false
                                                                          << std::optional<Reason>();
    QTest::newRow("a pump test above the metered litres") << 3 << 10.0 << 20.0 << false << false
                                                          << std::optional<Reason>(Reason::PumpTestAboveMetered);
    QTest::newRow("negative") << 3 << -1.0 << 0.0 << false << false << std::optional<Reason>(Reason::InvalidValue);
    // Every ordering comparison with NaN is false, so a test for negative litres alone would let
    // this value through.
    QTest::newRow("not a number") << 3 << qQNaN() << 0.0 << false << false << std::optional<Reason>(Reason::InvalidValue);
    QTest::newRow("in a closed day") << 3 << 10.0 << 0.0 << false << true << std::optional<Reason>(Reason::DayClosed);
    // Day 0 is no date but a mark: the test replaces it with a day reckoned from today.
    QTest::newRow("in the future") << 0 << 10.0 << 0.0 << false << false << std::optional<Reason>(Reason::InFuture);
}

void TestBookEntries::salesRefused()
{
    QFETCH(int, day);
    QFETCH(double, metered);
    QFETCH(double, pumpTest);
    QFETCH(bool, withDelivery);
    QFETCH(bool, dayClosed);
    QFETCH(std::optional<Reason>, refused);

    BookRegister book;
    QVERIFY(book.isValid());
    const QString code = QStringLiteral("T1");
    book.addTank(code);
    book.sell(code, june(3), 1000);
    // The delivery comes before the close, because a closed day takes no more deliveries.
    if (withDelivery)
        book.deliver(code, book.drop(2000, 7000, 5000, book.at(june(3), 9)));
    if (dayClosed)
        book.close(code, june(3));
    // Today is taken in the register's own time zone, where the date can differ from the one in
    // UTC.
    const QDate date = day == 0 ? QDateTime::currentDateTimeUtc().toTimeZone(book.zone()).date().addDays(2) : june(day);
    // On the 3rd this already counts the 1000 L sale, so the check below compares with this count
    // and not with a fixed number.
    const int before = int(book.reg().sales(book.tank(code), date, date).size());
    QString message;
    QCOMPARE(refusal([&] { book.sell(code, date, metered, pumpTest); }, &message), refused);
    QCOMPARE(book.reg().sales(book.tank(code), date, date).size(), before + (refused ? 0 : 1));
    // The message must name the limit and the day's total with the refused sale in it, not the
    // 19000.1 L that were entered. An empty optional is unequal to any reason, so accepted rows
    // skip this.
    if (refused == Reason::AboveCapacity)
        QVERIFY2(message.contains(QStringLiteral("20000.0 L")) && message.contains(QStringLiteral("20000.1 L")),
                 qPrintable(message));
}

void TestBookEntries::closeRefused_data()
{
    // A keyword that closeRefused compares literally to set up the register and pick the day; a
    // new row needs a branch there unless it closes the 2nd as it stands.
    QTest::addColumn<QString>("situation");
    QTest::addColumn<Reason>("reason");
    QTest::addColumn<QString>("says");

    QTest::newRow("a day closed already") << QStringLiteral("closed") << Reason::DayAlreadyClosed << QStringLiteral("sudah ditutup");
    QTest::newRow("a day in the future") << QStringLiteral("future") << Reason::InFuture << QStringLiteral("masa depan");
    QTest::newRow("the day before still open") << QStringLiteral("gap") << Reason::DayBeforeOpen
                                               << QStringLiteral("2026-06-02 tangki T1 belum ditutup");
    QTest::newRow("a closing reading without a temperature in a month at 15 °C")
        << QStringLiteral("no temperature") << Reason::BasisLacking << QStringLiteral("tanpa suhu");
}

void TestBookEntries::closeRefused()
{
    QFETCH(QString, situation);
    QFETCH(Reason, reason);
    QFETCH(QString, says);

    BookRegister book;
    QVERIFY(book.isValid());
    const QString code = QStringLiteral("T1");
    book.addTank(code);
    book.read(code, 5000, book.at(june(1), 20), 30.0);
    // Closing the 1st on a reading with a temperature puts the month on litres at 15 °C, which is
    // what the 2nd's reading lacks in the row without a temperature.
    book.close(code, june(1));
    book.read(code, 4900, book.at(june(2), 20), situation == QLatin1String("no temperature") ? std::nullopt
                                                                                              : std::optional<double>(30));
    // The 2nd is read but left open. Closing the 3rd therefore leaves a gap, and closing the 1st
    // repeats a close. Tomorrow has an open day before it as well, yet the reason expected is
    // InFuture, so that check must come ahead of the one for the day before.
    QDate day = june(2);
    if (situation == QLatin1String("closed"))
        day = june(1);
    else if (situation == QLatin1String("future"))
        day = QDateTime::currentDateTimeUtc().toTimeZone(book.zone()).date().addDays(1);
    else if (situation == QLatin1String("gap"))
        day = june(3);
    const int closes = int(book.reg().dayCloses(book.tank(code), june(1), june(30)).size());
    QString message;
    QCOMPARE(refusal([&] { book.close(code, day); }, &message), std::optional<Reason>(reason));
    QVERIFY2(message.contains(says), qPrintable(message));
    // Only the close of the 1st may be there, as before the attempt.
    QCOMPARE(book.reg().dayCloses(book.tank(code), june(1), june(30)).size(), closes);
}

// The closing reading alone decides the basis of a first close: litres at 15 °C if it has a
// temperature, observed litres if not.
void TestBookEntries::closeRecordsTheBasis_data()
{
    QTest::addColumn<std::optional<double>>("temperature");
    QTest::addColumn<LitresBasis>("basis");

    QTest::newRow("a closing reading with a temperature") << std::optional<double>(30) << LitresBasis::Litres15;
    QTest::newRow("a closing reading without one") << std::optional<double>() << LitresBasis::Observed;
}

void TestBookEntries::closeRecordsTheBasis()
{
    QFETCH(std::optional<double>, temperature);
    QFETCH(LitresBasis, basis);

    BookRegister book;
    QVERIFY(book.isValid());
    const QString code = QStringLiteral("T1");
    book.addTank(code);
    book.read(code, 5000, book.at(june(1), 20), temperature);
    const ClosedDay closed = book.close(code, june(1));
    QCOMPARE(closed.record.basis, basis);
    QCOMPARE(book.reg().dayCloses(book.tank(code), june(1), june(1)).first().basis, basis);
    // The basis is told in two types, one in the record and one for the book; both sides here are
    // true or false together, so the two must agree.
    QCOMPARE(closed.basis.kind == BookBasis::Kind::At15C, basis == LitresBasis::Litres15);
}

void TestBookEntries::closedDayChangesOnlyByCorrection()
{
    BookRegister book;
    QVERIFY(book.isValid());
    const QString code = QStringLiteral("T1");
    book.addTank(code);
    // The reading on the last evening of May gives June its opening stock.
    book.read(code, 5000, book.at(QDate(2026, 5, 31), 20));
    const SaleRecord sale = book.sell(code, june(1), 500);
    // 5000 - 500 = 4500 L are expected, so this reading leaves the day 10 L short when it is
    // closed.
    const ReadingRecord reading = book.read(code, 4490, book.at(june(1), 20));
    book.close(code, june(1));

    QCOMPARE(refusal([&] { book.sell(code, june(1), 10); }), std::optional<Reason>(Reason::DayClosed));
    QCOMPARE(refusal([&] { book.read(code, 4400, book.at(june(1), 21)); }), std::optional<Reason>(Reason::DayClosed));
    QCOMPARE(refusal([&] { book.deliver(code, book.drop(4490, 6000, 1500, book.at(june(1), 21))); }),
             std::optional<Reason>(Reason::DayClosed));
    // Closing again has a reason of its own, apart from the DayClosed that entries into a closed
    // day get.
    QCOMPARE(refusal([&] { book.close(code, june(1)); }), std::optional<Reason>(Reason::DayAlreadyClosed));

    // The correction raises the sale to 510 L, so 5000 - 510 = 4490 L are expected, just what was
    // read, and the variance becomes 0. It is accepted although the day is closed, and the day
    // keeps its close and its closing reading.
    book.correctSale(code, sale.id, 510, 0, QStringLiteral("angka meter salah baca"));
    const MonthBook month = monthBook(book.reg(), book.tank(code), 2026, 6);
    QCOMPARE(month.days[0].row.sales, 510.0);
    QCOMPARE(month.days[0].row.variance, std::optional<double>(0));
    QCOMPARE(month.days[0].closingReadingId, reading.id);
    QVERIFY(month.days[0].isClosed());
    QCOMPARE(month.corrections.size(), 1);
    QCOMPARE(month.corrections[0].reason, QStringLiteral("angka meter salah baca"));
}

void TestBookEntries::entryInTheFutureRefused_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("a reading") << QStringLiteral("reading");
    QTest::newRow("sales") << QStringLiteral("sales");
    QTest::newRow("a delivery") << QStringLiteral("delivery");
}

void TestBookEntries::entryInTheFutureRefused()
{
    QFETCH(QString, entry);
    BookRegister book;
    QVERIFY(book.isValid());
    const QString code = QStringLiteral("T1");
    book.addTank(code);
    // Readings and deliveries are refused by their moment, so two hours ahead is enough for them.
    const QDateTime later = QDateTime::currentDateTimeUtc().addSecs(2 * 3600);
    QString message;
    const std::optional<Reason> refused = refusal(
        [&] {
            // Sales have only a date, and two hours from now is often still today; the added day
            // makes sure that the date lies ahead.
            if (entry == QLatin1String("reading"))
                book.read(code, 5000, later);
            else if (entry == QLatin1String("sales"))
                book.sell(code, later.toTimeZone(book.zone()).date().addDays(1), 100);
            else
                book.deliver(code, book.drop(1000, 2000, 1000, later));
        },
        &message);
    QCOMPARE(refused, std::optional<Reason>(Reason::InFuture));
    QVERIFY2(message.contains(QStringLiteral("masa depan")), qPrintable(message));
    const Tank tank = book.tank(code);
    // A delivery brings two readings with it, so this covers the refused delivery as well as the
    // refused reading.
    QVERIFY(book.reg().readings(tank, {}, {}).isEmpty());
    QVERIFY(book.reg().sales(tank, QDate(2000, 1, 1), QDate(2100, 1, 1)).isEmpty());
}

// Needs no display: these tests use the services and the register without any window.
QTEST_GUILESS_MAIN(TestBookEntries)
#include "tst_bookentries.moc"
