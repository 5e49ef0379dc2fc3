/*
 * Checks the tank volume calculation, its rounding to tenths, and the reading and writing of
 * numbers in a locale. Most calculation tests go through run(), which turns the two ways Calculate
 * can end, a returned text or a thrown CalculationError, into one Outcome and counts the notices
 * given on the way. Two tests call Calculate directly, because they need the order of events or
 * the default locale. The rounding and number tests use roundToTenths and LocaleNumbers alone.
 * Tests build their own records, so the one state they share is the process's default locale,
 * which defaultLocaleIsUsed changes and puts back.
 */
#include "calculate.h"
#include "calculationerror.h"
#include "localenumbers.h"
#include "rounding.h"

#include <QTest>

#include <cmath>

using namespace vorla;
using Kind = CalculationError::Kind;
using Input = CalculationError::Input;
// QTest keeps the cells of a data table as metatype values, so these enums have to be declared
// before failures_data() can make columns of them. The macro specialises a Qt template and must
// stand at global scope, hence the full names outside the unnamed namespace.
Q_DECLARE_METATYPE(vorla::CalculationError::Kind)
Q_DECLARE_METATYPE(vorla::CalculationError::Input)

namespace {

// What one call of Calculate came to. The kind and input mean something only when failed is true;
// on success they still hold the defaults below, so a test has to look at failed first.
struct Outcome
{
    QString text;
    bool failed = false;
    Kind kind = Kind::ConversionFailed;
    Input input = Input::None;
    // Counts calls of the notice callback, including one made before an exception, so a failed
    // calculation can still have 1 here.
    int notices = 0;
};

// Catches CalculationError alone; an exception of another type leaves run() and fails the test
// that called it. The record belongs to the caller, so what was written to it before a failure can
// still be examined.
Outcome run(const QString &length, const QString &radius, const QString &height,
            const QString &endRadius, CalculationRecord &record, const QLocale &locale)
{
    Outcome outcome;
    try {
        // When Calculate throws, this assignment does not happen and text stays a null QString,
        // which failures() relies on. The callback holds a reference to outcome, which is declared
        // outside the try block so that the count outlives the exception.
        outcome.text = Calculate(length, radius, height, endRadius, record,
                                 [&outcome] { ++outcome.notices; }, locale);
    } catch (const CalculationError &error) {
        outcome.failed = true;
        outcome.kind = error.kind();
        outcome.input = error.input();
    }
    return outcome;
}

} // namespace

// Qt Test runs the private slots as tests, apart from those ending in _data, which fill the table
// for the slot of the same name. That slot then runs once for each row. The column names and types
// given to addColumn have to match the QFETCH lines, or the fetch fails when the test runs.
class TestCalculate : public QObject
{
    Q_OBJECT

private slots:
    void runs_data();
    void runs();
    void failures_data();
    void failures();
    void failureKeepsLaterFields_data();
    void failureKeepsLaterFields();
    void spillNoticeComesBeforeTheFailure();
    void locales_data();
    void locales();
    void defaultLocaleIsUsed();
    void roundsHalfToEven_data();
    void roundsHalfToEven();
    void writesNumbers_data();
    void writesNumbers();
    void readsWhatItWrites_data();
    void readsWhatItWrites();
};

// The first row by hand: with radius 50 and height 75 the wetted part of the circle is about
// 6318.52 square cm, times 200 cm and divided by 1000 is 1263.70 litres. The end sphere adds 4/3 *
// pi * 5^3 / 1000 = 0.52, which makes 1264.23 and is written as 1264.2. Rows with end radius 0
// show the cylinder alone.
void TestCalculate::runs_data()
{
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("radius");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("endRadius");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("notices");

    QTest::newRow("default texts") << "200" << "50" << "75" << "5" << "1264.2" << 0;
    // The notice depends on the height being greater than the diameter, not equal to it: 100
    // against 2 * 50 gives none.
    QTest::newRow("height equal to the diameter is no spill") << "200" << "50" << "100" << "5" << "1571.3" << 0;
    QTest::newRow("half full") << "200" << "50" << "50" << "5" << "785.9" << 0;
    QTest::newRow("empty tank is the end sphere alone") << "200" << "50" << "0" << "5" << "0.5" << 0;
    QTest::newRow("no end sphere") << "200" << "50" << "75" << "0" << "1263.7" << 0;
    // The diameter is -100 here and -50 is greater than that, so the notice comes. The height
    // still equals the radius, which is the half-full case, and the result is the same 785.9.
    QTest::newRow("negative radius runs on after the notice") << "200" << "-50" << "-50" << "5" << "785.9" << 1;
    QTest::newRow("blanks around the length") << "  200  " << "50" << "75" << "5" << "1264.2" << 0;
    QTest::newRow("tabs around the radius") << "200" << "\t50\t" << "75" << "5" << "1264.2" << 0;
    QTest::newRow("exponent form") << "2E+2" << "5e1" << "+75" << "5.0" << "1264.2" << 0;
    QTest::newRow("whole result has no separator") << "0" << "50" << "75" << "0" << "0" << 0;
    // 1e-400 is below the smallest double. It has to read as 0 and give a result, while 1e400 in
    // failures_data() is an overflow.
    QTest::newRow("tiny exponent reads as zero") << "1e-400" << "50" << "75" << "0" << "0" << 0;
    QTest::newRow("tiny fraction reads as zero") << "0.0000000001e-399" << "50" << "75" << "0" << "0" << 0;
    QTest::newRow("point without a fraction") << "200." << ".5e2" << "75" << "5" << "1264.2" << 0;
    // The volume is about -0.0006 litres, which rounds to minus zero; the text must not show the
    // sign.
    QTest::newRow("negative volume rounding to zero is not minus zero") << "-0.0001" << "50" << "75" << "0" << "0" << 0;
    QTest::newRow("huge volume in exponent form") << "1e15" << "50" << "75" << "0" << "6.31851951071355e+15" << 0;
    // 100 * 3.14159265358979 * 1.3e11 / 1000 = 40840704496.66727
    QTest::newRow("forty billion litres still round to tenths") << "130000000000" << "10" << "20" << "0"
                                                                << "40840704496.7" << 0;
    // The value is 1e-401 * 1e50 = 1e-351, still below the smallest double although the exponent
    // as written is positive. Its counterpart in failures_data() has an exponent large enough to
    // overflow.
    QTest::newRow("hundreds of zeros before an exponent underflow")
        << "0." + QString(400, QLatin1Char('0')) + "1e50" << "50" << "75" << "0" << "0" << 0;
    // The exponent's digits do not fit a signed 64-bit integer, whose largest value is
    // 9223372036854775807, so a reader that parses the exponent as one has to cope with that too.
    QTest::newRow("nineteen-digit negative exponent underflows") << "1e-9999999999999999999" << "50" << "75" << "0"
                                                                 << "0" << 0;
}

void TestCalculate::runs()
{
    QFETCH(QString, length);
    QFETCH(QString, radius);
    QFETCH(QString, height);
    QFETCH(QString, endRadius);
    QFETCH(QString, expected);
    QFETCH(int, notices);

    CalculationRecord record;
    const Outcome outcome = run(length, radius, height, endRadius, record, QLocale::c());
    QVERIFY2(!outcome.failed, outcome.failed ? "failed" : "");
    QCOMPARE(outcome.text, expected);
    QCOMPARE(outcome.notices, notices);
    QVERIFY(record.D == record.R + record.R);
    // Compared with == because QCOMPARE on doubles allows a relative difference of about 1e-12.
    // The full value 3.141592653589793 would pass there, yet it is not the constant expected here.
    QVERIFY(record.pi == 3.14159265358979);
}

// A failure to read a field, or an overflow while reading it, names that field. Errors of the
// arithmetic carry Input::None, except the overflowing diameter, which is put down to the radius.
void TestCalculate::failures_data()
{
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("radius");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("endRadius");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<Input>("input");
    QTest::addColumn<int>("notices");

    // 150 is above the diameter 100, so the notice comes first. Then (50 - 150) / 50 = -2 lies
    // outside the -1 to 1 that an arc cosine accepts. In the next row (50 + 1) / 50 = 1.02 is
    // outside it on the other side, without a spill.
    QTest::newRow("spill then domain error") << "200" << "50" << "150" << "5" << Kind::DomainError << Input::None << 1;
    QTest::newRow("negative height without spill") << "200" << "50" << "-1" << "5" << Kind::DomainError << Input::None << 0;
    // With radius 0 the diameter is 0 as well, so height 10 counts as a spill and height 0 in the
    // next row does not. Both end in the division by the radius.
    QTest::newRow("radius zero with spill") << "200" << "0" << "10" << "5" << Kind::DivisionByZero << Input::None << 1;
    QTest::newRow("radius zero without spill") << "200" << "0" << "0" << "5" << Kind::DivisionByZero << Input::None << 0;
    // 1E+308 is a valid double but twice it is not, the largest being about 1.8E+308. In the next
    // row the diameter 2E+200 still fits and the square 1E+400 does not.
    QTest::newRow("diameter overflows") << "200" << "1E+308" << "75" << "5" << Kind::Overflow << Input::Radius << 0;
    QTest::newRow("radius squared overflows") << "200" << "1E+200" << "75" << "5" << Kind::Overflow << Input::None << 0;
    QTest::newRow("empty length") << "" << "50" << "75" << "5" << Kind::ConversionFailed << Input::Length << 0;
    QTest::newRow("blank radius") << "200" << "   " << "75" << "5" << Kind::ConversionFailed << Input::Radius << 0;
    QTest::newRow("letters in the height") << "200" << "50" << "7x5" << "5" << Kind::ConversionFailed << Input::LiquidHeight << 0;
    QTest::newRow("letters in the end radius") << "200" << "50" << "75" << "abc" << Kind::ConversionFailed << Input::EndRadius << 0;
    QTest::newRow("letters in the length with a spill height") << "abc" << "50" << "150" << "5" << Kind::ConversionFailed << Input::Length << 0;
    // The height would spill, yet no notice is expected: all four texts have to be read before the
    // height is compared with the diameter.
    QTest::newRow("letters in the end radius with a spill height") << "200" << "50" << "150" << "x" << Kind::ConversionFailed << Input::EndRadius << 0;
    QTest::newRow("inf is not a number") << "inf" << "50" << "75" << "5" << Kind::ConversionFailed << Input::Length << 0;
    QTest::newRow("nan is not a number") << "200" << "nan" << "75" << "5" << Kind::ConversionFailed << Input::Radius << 0;
    QTest::newRow("minus infinity is not a number") << "200" << "50" << "-inf" << "5" << Kind::ConversionFailed << Input::LiquidHeight << 0;
    QTest::newRow("number beyond a double") << "1e400" << "50" << "75" << "5" << Kind::Overflow << Input::Length << 0;
    QTest::newRow("negative number beyond a double") << "200" << "50" << "75" << "-1e400" << Kind::Overflow << Input::EndRadius << 0;
    QTest::newRow("group separator is refused") << "1,000" << "50" << "75" << "5" << Kind::ConversionFailed << Input::Length << 0;
    QTest::newRow("comma decimal in a full-stop locale") << "200" << "50,5" << "75" << "5" << Kind::ConversionFailed << Input::Radius << 0;
    QTest::newRow("bare exponent") << "1e" << "50" << "75" << "5" << Kind::ConversionFailed << Input::Length << 0;
    QTest::newRow("two signs") << "+-5" << "50" << "75" << "5" << Kind::ConversionFailed << Input::Length << 0;
    QTest::newRow("sign after the digits") << "200-" << "50" << "75" << "5" << Kind::ConversionFailed << Input::Length << 0;
    QTest::newRow("two decimal points") << "200" << "5.0.1" << "75" << "5" << Kind::ConversionFailed << Input::Radius << 0;
    QTest::newRow("point alone") << "200" << "50" << "." << "5" << Kind::ConversionFailed << Input::LiquidHeight << 0;
    QTest::newRow("blank inside the number") << "2 00" << "50" << "75" << "5" << Kind::ConversionFailed << Input::Length << 0;
    QTest::newRow("hexadecimal") << "0x10" << "50" << "75" << "5" << Kind::ConversionFailed << Input::Length << 0;
    QTest::newRow("huge exponent") << "1e5000000000" << "50" << "75" << "5" << Kind::Overflow << Input::Length << 0;
    QTest::newRow("many digits beyond a double") << QString(400, QLatin1Char('9')) << "50" << "75" << "5" << Kind::Overflow << Input::Length << 0;
    // 1e-301 * 1e650 = 1e349, above the largest double, so the zeros must not hide the overflow.
    QTest::newRow("hundreds of zeros before a larger exponent") << "0." + QString(300, QLatin1Char('0')) + "1e650" << "50" << "75" << "5" << Kind::Overflow << Input::Length << 0;
    QTest::newRow("nineteen-digit exponent") << "1e9999999999999999999" << "50" << "75" << "5" << Kind::Overflow << Input::Length << 0;
    // Junk after a number wins over the underflow: this must be refused and not read as 0.
    QTest::newRow("underflow with junk") << "1e-400x" << "50" << "75" << "5" << Kind::ConversionFailed << Input::Length << 0;
}

void TestCalculate::failures()
{
    QFETCH(QString, length);
    QFETCH(QString, radius);
    QFETCH(QString, height);
    QFETCH(QString, endRadius);
    QFETCH(Kind, kind);
    QFETCH(Input, input);
    QFETCH(int, notices);

    CalculationRecord record;
    // A marker value. A failure must leave the volume of an earlier calculation in place, which
    // the last check of this test confirms.
    record.V = 42;
    const Outcome outcome = run(length, radius, height, endRadius, record, QLocale::c());
    QVERIFY(outcome.failed);
    QCOMPARE(outcome.text, QString());
    QCOMPARE(outcome.kind, kind);
    QCOMPARE(outcome.input, input);
    QCOMPARE(outcome.notices, notices);
    QCOMPARE(record.V, 42.0);
}

// Taken together the rows fix the order in which Calculate fills the record: pi, L, R, h, R2, D
// and last V. The diameter follows the end radius because it is worked out after the four texts
// have been read.
void TestCalculate::failureKeepsLaterFields_data()
{
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("radius");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("endRadius");
    QTest::addColumn<QString>("kept"); // the fields that keep their old values, besides V

    QTest::newRow("empty length writes only pi") << "" << "50" << "75" << "5" << "L R D h R2";
    QTest::newRow("height not a number") << "300" << "40" << "x" << "5" << "D h R2";
    QTest::newRow("end radius not a number") << "300" << "40" << "75" << "x" << "D R2";
    QTest::newRow("diameter overflow keeps the old diameter") << "300" << "1E+308" << "75" << "5" << "D";
    // Splitting the empty text gives a list with one empty string, which matches no field name, so
    // the five fields are all expected to be new.
    QTest::newRow("domain error writes all but the volume") << "300" << "40" << "150" << "5" << "";
}

void TestCalculate::failureKeepsLaterFields()
{
    QFETCH(QString, length);
    QFETCH(QString, radius);
    QFETCH(QString, height);
    QFETCH(QString, endRadius);
    QFETCH(QString, kept);

    // Distinct values that differ from what the rows write, so an untouched field can be told from
    // a written one.
    const CalculationRecord before{1, 2, 3, 4, 5, 6, 7};
    CalculationRecord record = before;
    const Outcome outcome = run(length, radius, height, endRadius, record, QLocale::c());
    QVERIFY(outcome.failed);
    QVERIFY(record.pi == 3.14159265358979);
    QVERIFY(record.V == before.V);
    const QStringList keptFields = kept.split(' ');
    // QVERIFY2 returns from this lambda only, so a wrong field is recorded and the remaining
    // fields are still checked.
    const auto check = [&](const char *name, double field, double old, double written) {
        const bool keeps = keptFields.contains(QLatin1String(name));
        QVERIFY2(field == (keeps ? old : written),
                 qPrintable(QStringLiteral("%1 = %2").arg(name).arg(field, 0, 'g', 17)));
    };
    check("L", record.L, before.L, length.toDouble());
    check("R", record.R, before.R, radius.toDouble());
    check("h", record.h, before.h, height.toDouble());
    check("R2", record.R2, before.R2, endRadius.toDouble());
    // The expected new value uses the record's own R. In the overflow row that sum is infinite,
    // but D is listed as kept there, so the sum is not used.
    check("D", record.D, before.D, record.R + record.R);
}

// Looks at the record from inside the callback: by then the diameter is already 100 while V still
// holds the old 42. The list also proves that there is one notice and that the error follows it.
void TestCalculate::spillNoticeComesBeforeTheFailure()
{
    CalculationRecord record;
    record.V = 42;
    QStringList events;
    try {
        Calculate(u"200", u"50", u"150", u"5", record, [&] {
            events << QStringLiteral("notice V=%1 D=%2").arg(record.V).arg(record.D);
        }, QLocale::c());
    } catch (const CalculationError &error) {
        events << QStringLiteral("error %1").arg(int(error.kind()));
    }
    QCOMPARE(events, QStringList({"notice V=42 D=100", QStringLiteral("error %1").arg(int(Kind::DomainError))}));
}

void TestCalculate::locales_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("endRadius");
    QTest::addColumn<QString>("expected");

    QTest::newRow("en_US default texts") << "en_US" << "200" << "75" << "5" << "1264.2";
    QTest::newRow("de_DE default texts") << "de_DE" << "200" << "75" << "5" << "1264,2";
    QTest::newRow("id_ID default texts") << "id_ID" << "200" << "75" << "5" << "1264,2";
    QTest::newRow("id_ID comma decimal") << "id_ID" << "200" << "75,0" << "5" << "1264,2";
    QTest::newRow("de_DE full tank") << "de_DE" << "200" << "100" << "5" << "1571,3";
    QTest::newRow("en_US empty tank") << "en_US" << "200" << "0" << "5" << "0.5";
    QTest::newRow("id_ID empty tank") << "id_ID" << "200" << "0" << "5" << "0,5";
    QTest::newRow("de_DE exponent") << "de_DE" << "200" << "7,5E1" << "5" << "1264,2";
    QTest::newRow("ar_EG native digits") << "ar_EG" << QString::fromUtf8("٢٠٠") << QString::fromUtf8("٧٥")
                                         << QString::fromUtf8("٥") << QString::fromUtf8("١٢٦٤٫٢");
    // A negative length gives a negative volume; sv_SE's minus is U+2212, fa_IR's
    // has a left-to-right mark before it.
    QTest::newRow("sv_SE minus sign") << "sv_SE" << QString::fromUtf8("\u2212200") << "75" << "5"
                                      << QString::fromUtf8("\u22121263,2");
    QTest::newRow("fa_IR marked minus sign") << "fa_IR" << QString::fromUtf8("\u200E\u2212۲۰۰")
                                             << QString::fromUtf8("۷۵") << QString::fromUtf8("۵")
                                             << QString::fromUtf8("\u200E\u2212۱۲۶۳٫۲");
}

void TestCalculate::locales()
{
    QFETCH(QString, locale);
    QFETCH(QString, length);
    QFETCH(QString, height);
    QFETCH(QString, endRadius);
    QFETCH(QString, expected);

    CalculationRecord record;
    const QLocale theLocale(locale);
    // The table has no radius column; the locale writes the 50 itself, so the radius comes in
    // native digits where the locale has them.
    const Outcome outcome = run(length, theLocale.toString(50), height, endRadius, record, theLocale);
    QVERIFY(!outcome.failed);
    QCOMPARE(outcome.text, expected);
}

void TestCalculate::defaultLocaleIsUsed()
{
    // A default-constructed QLocale is a copy of the current default, kept here so that it can be
    // restored.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    CalculationRecord record;
    QString text;
    QString refused;
    try {
        text = Calculate(u"200", u"50", u"75", u"5", record, {});
        Calculate(u"200", u"50,5", u"75", u"5", record, {});
        Calculate(u"200", u"50.5", u"75", u"5", record, {});
    } catch (const CalculationError &error) {
        refused = error.input() == Input::Radius ? "radius" : "other";
    }
    // Restored before the comparisons because a failing QCOMPARE returns at once, and later tests
    // would then run with the Indonesian default.
    QLocale::setDefault(before);
    QCOMPARE(text, QString("1264,2"));
    QCOMPARE(refused, QString("radius")); // 50.5 is no number in id_ID
}

// Only a value exactly between two tenths goes to the even digit: 1264.25 is 12642.5 tenths and
// becomes 12642, while 1264.75 is 12647.5 tenths and becomes 12648. Both are exact in binary, as
// 0.25 and 0.75 are.
void TestCalculate::roundsHalfToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");

    QTest::newRow("quarter goes down to even") << 0.25 << 0.2;
    QTest::newRow("three quarters goes up to even") << 0.75 << 0.8;
    QTest::newRow("negative quarter") << -0.25 << -0.2;
    QTest::newRow("1264.25 is a tie") << 1264.25 << 1264.2;
    QTest::newRow("1264.75 is a tie") << 1264.75 << 1264.8;
    // The double nearest 0.35 is about 0.34999999999999998, so 0.3 is right. Multiplying by 10
    // first gives exactly 3.5 in doubles, a false tie that would end at 0.4. In the next row 0.45
    // is stored slightly above the tie, and the same shortcut would give 0.4 instead of 0.5.
    QTest::newRow("0.35 lies below the tie") << 0.35 << 0.3;
    QTest::newRow("0.45 lies above the tie") << 0.45 << 0.5;
    QTest::newRow("ordinary value") << 1264.2275009183 << 1264.2;
    QTest::newRow("forty billion with a fraction") << 40840704496.66727 << 40840704496.7;
    // Doubles of this size are 1/16 apart. The tenth nearest to .0625 is .1, and the double
    // closest to that is .125.
    QTest::newRow("sixteenths round to the nearest eighth") << 0x1p48 + 0.0625 << 0x1p48 + 0.125;
    // Ten times this value is an odd number far above two to the 53, which a double cannot hold,
    // so scaling by 10 and back could change a value that is already right.
    QTest::newRow("a half is already a tenth below two to the 52") << 4503599627370495.5 << 4503599627370495.5;
    QTest::newRow("huge value is left as it is") << 1e300 << 1e300;
    // Scaling this by 10 would give infinity; it has to come back unchanged.
    QTest::newRow("largest double does not overflow") << 1.7976931348623157e308 << 1.7976931348623157e308;
}

void TestCalculate::roundsHalfToEven()
{
    QFETCH(double, value);
    QFETCH(double, expected);
    // Exactly: the point of several rows is the last digit.
    const double rounded = roundToTenths(value);
    QVERIFY2(rounded == expected, qPrintable(QString::number(rounded, 'g', 17)));
}

void TestCalculate::writesNumbers_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no group separator in en_US") << "en_US" << 1264.2 << "1264.2";
    QTest::newRow("no group separator in de_DE") << "de_DE" << 123456.7 << "123456,7";
    QTest::newRow("whole number has no separator") << "en_US" << 13.0 << "13";
    QTest::newRow("fifteen significant digits") << "C" << 12345678901234.5 << "12345678901234.5";
    // Sixteen digits are needed here, one more than are written, so the text is rounded: ...23456
    // becomes ...2346 with an exponent.
    QTest::newRow("beyond fifteen digits uses an exponent") << "C" << 1234567890123456.0 << "1.23456789012346e+15";
    QTest::newRow("minus zero is zero") << "C" << -0.0 << "0";
    QTest::newRow("sv_SE minus and exponent") << "sv_SE" << -1.5e20 << QString::fromUtf8("\u22121,5×10^+20");
    QTest::newRow("fa_IR marks both signs") << "fa_IR" << -1.5e20
                                            << QString::fromUtf8("\u200E\u2212۱٫۵×۱۰^\u200E+۲۰");
}

void TestCalculate::writesNumbers()
{
    QFETCH(QString, locale);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(LocaleNumbers(QLocale(locale)).write(value), expected);
}

void TestCalculate::readsWhatItWrites_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");

    // Gives two rows for each locale, both negative so that the minus sign is read back too, and
    // one large enough to need the locale's exponent form.
    for (const char *name : {"C", "en_US", "de_DE", "id_ID", "fr_FR", "ar_EG", "sv_SE", "fa_IR"}) {
        QTest::addRow("%s ordinary", name) << name << -1264.2;
        QTest::addRow("%s exponent", name) << name << -1.5e20;
    }
}

void TestCalculate::readsWhatItWrites()
{
    QFETCH(QString, locale);
    QFETCH(double, value);
    // The braces matter: with parentheses this line would declare a function that takes a QLocale.
    const LocaleNumbers numbers{QLocale(locale)};
    double read = 0;
    QVERIFY_THROWS_NO_EXCEPTION(read = numbers.read(numbers.write(value)));
    // Exact equality is fair because both values have far fewer than the fifteen digits that are
    // written.
    QVERIFY(read == value);
}

// Makes a QCoreApplication only, so the test needs no display. The moc include that follows is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestCalculate)
#include "tst_calculate.moc"
