// A delivery against its note: the received litres, like compared with like, the
// tolerance, a note split across tanks, the blend's density and the refusals.
#include "bookerror.h"
#include "bookreport.h"
#include "deliverycheck.h"
#include "localenumbers.h"

#include <QTest>

using namespace vorla;
using Kind = BookBasis::Kind;
using Problem = BookError::Problem;

// QTest stores the columns of a data table by meta type, so the types of our own that go through
// addColumn and QFETCH are declared here. The macro specialises a template of the global
// namespace, so it has to stand outside any namespace and use the full type name.
Q_DECLARE_METATYPE(vorla::DeliveryInput)
Q_DECLARE_METATYPE(vorla::BookBasis::Kind)

namespace {

DeliveryFigures figures(double before, double after, double sold, std::optional<double> note)
{
    return {before, after, sold, note};
}

// A delivery without figures at 15 °C, which leaves checkDelivery the observed litres alone.
DeliveryInput observedOnly(double before, double after, double sold, double note)
{
    return {figures(before, after, sold, note), std::nullopt};
}

} // namespace

// QTest runs these slots in the order of their declaration. A slot ending in _data fills the table
// for the slot of the same name, which then runs once per row, so the two names have to change
// together.
class TestDeliveryCheck : public QObject
{
    Q_OBJECT

private slots:
    void referenceDelivery();
    void likeWithLike_data();
    void likeWithLike();
    void tolerance_data();
    void tolerance();
    void afterBelowBeforeIsRefused_data();
    void afterBelowBeforeIsRefused();
    void otherRefusals();
    void splitNote();
    void splitNoteBasis();
    void blendedDensity();
};

void TestDeliveryCheck::referenceDelivery()
{
    // The litres sold between the readings are added back: 11,060 - 3,120 + 45 = 7,985 L, 15 L
    // under the note. That is 15 / 8,000 = 0.1875 % short, against 0.5 % x 8,000 = 40 L when the
    // call names no tolerance.
    const DeliveryCheck check = checkDelivery(observedOnly(3120, 11060, 45, 8000));
    QCOMPARE(check.compared, Kind::Observed);
    QCOMPARE(check.received, 7985.0);
    QCOMPARE(check.note, 8000.0);
    QCOMPARE(check.difference, -15.0);
    QCOMPARE(check.differencePercent, -0.1875);
    QCOMPARE(check.tolerancePercent, 0.5);
    QCOMPARE(check.toleranceLitres, 40.0);
    QVERIFY(check.within);
}

void TestDeliveryCheck::likeWithLike_data()
{
    QTest::addColumn<DeliveryInput>("delivery");
    QTest::addColumn<Kind>("compared");
    QTest::addColumn<double>("received");
    QTest::addColumn<double>("note");

    const DeliveryFigures observed = figures(3120, 11060, 45, 8000);
    // The sold litres are taken at 15 °C as well: 10,990 - 3,100 + 44.5 = 7,934.5 L. The observed
    // figures are complete too, but 15 °C goes first.
    QTest::newRow("both at 15 °C: compared at 15 °C")
        << DeliveryInput{observed, figures(3100, 10990, 44.5, 7950)} << Kind::At15C << 7934.5 << 7950.0;
    // Readings at 15 °C are no use without a note at 15 °C: 7,934.5 L against the observed 8,000 L
    // would mix two bases.
    QTest::newRow("note observed only: compared observed")
        << DeliveryInput{observed, figures(3100, 10990, 44.5, std::nullopt)} << Kind::Observed << 7985.0 << 8000.0;
    QTest::newRow("readings without temperature: compared observed")
        << DeliveryInput{observed, std::nullopt} << Kind::Observed << 7985.0 << 8000.0;
    QTest::newRow("note at 15 °C only, readings at 15 °C")
        << DeliveryInput{figures(3120, 11060, 45, std::nullopt), figures(3100, 10990, 44.5, 7950)} << Kind::At15C
        << 7934.5 << 7950.0;
}

void TestDeliveryCheck::likeWithLike()
{
    QFETCH(DeliveryInput, delivery);
    QFETCH(Kind, compared);
    QFETCH(double, received);
    QFETCH(double, note);
    const DeliveryCheck check = checkDelivery(delivery);
    QCOMPARE(check.compared, compared);
    QCOMPARE(check.received, received);
    QCOMPARE(check.note, note);
    QCOMPARE(check.difference, received - note);
}

void TestDeliveryCheck::tolerance_data()
{
    QTest::addColumn<double>("after");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<bool>("within");
    QTest::addColumn<double>("percent");

    // Before 3,000 L, nothing sold, a note of 8,000 L.
    QTest::newRow("short by 40 L is on the 0.5 %") << 10960.0 << 0.5 << true << -0.5;
    // -50 / 8,000 = -0.625 %. The limit itself, 40 L in the row above, still counts as within.
    QTest::newRow("short by 50 L is outside") << 10950.0 << 0.5 << false << -0.625;
    QTest::newRow("over by 50 L is outside too") << 11050.0 << 0.5 << false << 0.625;
    QTest::newRow("a site's 1 % takes 50 L") << 10950.0 << 1.0 << true << -0.625;
}

void TestDeliveryCheck::tolerance()
{
    QFETCH(double, after);
    QFETCH(double, tolerance);
    QFETCH(bool, within);
    QFETCH(double, percent);
    const DeliveryCheck check = checkDelivery(observedOnly(3000, after, 0, 8000), tolerance);
    QCOMPARE(check.within, within);
    QCOMPARE(check.differencePercent, percent);
    // The allowed litres are a share of the note, not of what came in: 1 % gives 80 L even when
    // 7,950 L were received.
    QCOMPARE(check.toleranceLitres, tolerance / 100 * 8000);
}

void TestDeliveryCheck::afterBelowBeforeIsRefused_data()
{
    QTest::addColumn<DeliveryInput>("delivery");
    QTest::addColumn<double>("before");
    QTest::addColumn<double>("after");

    // With 30 L sold the received litres would be 4,990 - 5,000 + 30 = 20, still positive, so the
    // refusal has to rest on the two readings and not on the result.
    QTest::newRow("observed") << observedOnly(5000, 4990, 30, 8000) << 5000.0 << 4990.0;
    // The observed readings rise from 5,000 to 5,010; those at 15 °C, on which this delivery is
    // compared, fall. The error has to carry the latter pair.
    QTest::newRow("at 15 °C only")
        << DeliveryInput{figures(5000, 5010, 0, 8000), figures(4980, 4975, 0, 7950)} << 4980.0 << 4975.0;
}

void TestDeliveryCheck::afterBelowBeforeIsRefused()
{
    QFETCH(DeliveryInput, delivery);
    QFETCH(double, before);
    QFETCH(double, after);
    try {
        checkDelivery(delivery);
        // Reached only if checkDelivery returned; without it a missing refusal would pass
        // unnoticed.
        QFAIL("no error");
    } catch (const BookError &error) {
        QCOMPARE(error.problem(), Problem::AfterBelowBefore);
        QCOMPARE(error.first(), before);
        QCOMPARE(error.second(), after);
        // The line that refuses it names both litres.
        const LocaleNumbers numbers{QLocale(QLocale::Indonesian, QLocale::Indonesia)};
        const QString line = bookErrorReport(error, numbers);
        QVERIFY2(line.contains(numbers.writeFixed(before, 1)) && line.contains(numbers.writeFixed(after, 1)),
                 qPrintable(line));
    }
}

void TestDeliveryCheck::otherRefusals()
{
    // Gives the problem a delivery is refused for, or nullopt if it is accepted, so a missing
    // refusal shows up as a failed comparison.
    const auto problemOf = [](const DeliveryInput &delivery) -> std::optional<Problem> {
        try {
            checkDelivery(delivery);
        } catch (const BookError &error) {
            return error.problem();
        }
        return std::nullopt;
    };
    QCOMPARE(problemOf(observedOnly(3000, 9000, 0, 0)), std::optional(Problem::NotPositive));
    QCOMPARE(problemOf(observedOnly(3000, 9000, -5, 6000)), std::optional(Problem::Negative));
    // A note in litres at 15 °C only, and readings without a temperature: nothing alike to compare.
    QCOMPARE(problemOf(DeliveryInput{figures(3000, 9000, 0, std::nullopt), std::nullopt}),
             std::optional(Problem::NoComparableNote));
    // The tolerance is an argument of its own, which problemOf does not pass on. Any BookError
    // satisfies this check.
    QVERIFY_THROWS_EXCEPTION(BookError, checkDelivery(observedOnly(3000, 9000, 0, 6000), -0.5));
}

void TestDeliveryCheck::splitNote()
{
    // A truck of 8,000 L in two compartments: each tank's part is outside, the whole is within.
    const QList<DeliveryInput> parts = {observedOnly(1000, 6030, 0, 5000), observedOnly(2000, 4960, 20, 3000)};
    // 5,030 L against 5,000 is 30 over with 25 allowed; 2,980 L against 3,000 is 20 short with 15
    // allowed.
    const DeliveryCheck first = checkDelivery(parts[0]);
    const DeliveryCheck second = checkDelivery(parts[1]);
    QCOMPARE(first.difference, 30.0);
    QVERIFY(!first.within);
    QCOMPARE(second.difference, -20.0);
    QVERIFY(!second.within);

    // The parts are summed before they are judged: +30 and -20 leave +10 L, against 40 L allowed
    // on the whole note.
    const DeliveryCheck whole = checkWholeNote(parts);
    QCOMPARE(whole.received, 8010.0);
    QCOMPARE(whole.note, 8000.0);
    QCOMPARE(whole.difference, 10.0);
    QCOMPARE(whole.differencePercent, 0.125);
    QVERIFY(whole.within);

    // No parts means no note to compare with, which is refused rather than reported as within.
    QVERIFY_THROWS_EXCEPTION(BookError, checkWholeNote({}));
}

void TestDeliveryCheck::splitNoteBasis()
{
    const DeliveryInput at15 = {figures(1000, 6030, 0, 5000), figures(990, 5970, 0, 4975)};
    const DeliveryInput alsoAt15 = {figures(2000, 4960, 20, 3000), figures(1980, 4920, 20, 2985)};
    const DeliveryInput observed = observedOnly(2000, 4960, 20, 3000);

    // (5,970 - 990) + (4,920 - 1,980 + 20) = 4,980 + 2,960 L, against 4,975 + 2,985 = 7,960 L on
    // the note.
    const DeliveryCheck both = checkWholeNote({at15, alsoAt15});
    QCOMPARE(both.compared, Kind::At15C);
    QCOMPARE(both.received, 4980.0 + 2960.0);
    QCOMPARE(both.note, 7960.0);

    // One part without litres at 15 °C: the whole is compared in observed litres.
    const DeliveryCheck mixed = checkWholeNote({at15, observed});
    QCOMPARE(mixed.compared, Kind::Observed);
    // The first part falls back to its observed figures: 5,030 + 2,980 = 8,010 L.
    QCOMPARE(mixed.received, 8010.0);
    QCOMPARE(mixed.note, 8000.0);

    // A part whose note gives litres at 15 °C only cannot join an observed whole.
    const DeliveryInput noteAt15Only = {figures(1000, 6030, 0, std::nullopt), figures(990, 5970, 0, 4975)};
    // Alone, the first part could be compared at 15 °C, but the second has no litres there, so the
    // two share no basis.
    try {
        checkWholeNote({noteAt15Only, observed});
        QFAIL("no error");
    } catch (const BookError &error) {
        QCOMPARE(error.problem(), Problem::NoComparableNote);
    }
}

void TestDeliveryCheck::blendedDensity()
{
    // This slot has the function's name and would hide it, hence the vorla:: in these calls. The
    // densities are weighted by litres: 9,160,000 / 11,000 is about 832.7, nearer to the 830 of
    // the larger volume.
    QCOMPARE(vorla::blendedDensity(3000, 840, 8000, 830), (3000.0 * 840 + 8000.0 * 830) / 11000);
    QCOMPARE(vorla::blendedDensity(0, 840, 8000, 830), 830.0);
    // Two volumes of 0 leave nothing to divide by.
    QVERIFY_THROWS_EXCEPTION(BookError, vorla::blendedDensity(0, 840, 0, 830));
    QVERIFY_THROWS_EXCEPTION(BookError, vorla::blendedDensity(3000, 0, 8000, 830));
    QVERIFY_THROWS_EXCEPTION(BookError, vorla::blendedDensity(3000, 840, -1, 830));
}

QTEST_GUILESS_MAIN(TestDeliveryCheck)
#include "tst_deliverycheck.moc"
