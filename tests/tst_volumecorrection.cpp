// The volume correction of both editions against the values that their tables print
// and their worked examples give, the hydrometer's density at 15 °C, and the ranges.
#include "volumecorrection.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace vorla;

// Lets addColumn and QFETCH carry the edition, and below it the problem, as typed columns of a
// data table.
Q_DECLARE_METATYPE(vorla::Edition)
Q_DECLARE_METATYPE(vorla::VolumeCorrectionError::Problem)

class TestVolumeCorrection : public QObject
{
    Q_OBJECT

private slots:
    // Slots pair up by name: renaming one without its _data partner leaves the test without rows
    // to fetch. A slot without a partner runs once.
    void table54B_data();
    void table54B();
    void printed2004_data();
    void printed2004();
    void workedExamples2004_data();
    void workedExamples2004();
    void temperatureRoundedTo005In2004();
    void editionsAgreeInEveryGroup_data();
    void editionsAgreeInEveryGroup();
    void hydrometer_data();
    void hydrometer();
    void hydrometerBetweenTwoGroups();
    void refused_data();
    void refused();
    void rangeEdgesAccepted_data();
    void rangeEdgesAccepted();
    void editionKeys();
};

// Densities are in kg/m³ at 15 °C and temperatures in °C. Each row holds the factor twice, to the
// four decimals of the 1980 edition and to eight, so that an error too small to move the fourth
// decimal still shows.
void TestVolumeCorrection::table54B_data()
{
    QTest::addColumn<double>("density15");
    QTest::addColumn<double>("temperature");
    QTest::addColumn<double>("rounded");
    QTest::addColumn<double>("unrounded");

    QTest::newRow("fuel oil 850.0 at 30") << 850.0 << 30.0 << 0.9875 << 0.98749291;
    QTest::newRow("gasoline 740.0 at 30") << 740.0 << 30.0 << 0.9815 << 0.98151864;
    QTest::newRow("jet fuel 820.0 at 31") << 820.0 << 31.0 << 0.9858 << 0.98579441;
    QTest::newRow("fuel oil 845.0 at 31") << 845.0 << 31.0 << 0.9866 << 0.98655188;
    QTest::newRow("gasoline 720.0 at 35") << 720.0 << 35.0 << 0.9743 << 0.97426068;
    QTest::newRow("transition 780.0 at 25") << 780.0 << 25.0 << 0.9895 << 0.98954408;
    // Below 15 °C the liquid takes less room than at 15 °C, so the factor passes 1.
    QTest::newRow("fuel oil 990.0 at 10, below 15") << 990.0 << 10.0 << 1.0034 << 1.00340587;
}

void TestVolumeCorrection::table54B()
{
    QFETCH(double, density15);
    QFETCH(double, temperature);
    QFETCH(double, rounded);
    QFETCH(double, unrounded);
    const VolumeCorrection correction(Edition::Astm1980);
    // QCOMPARE allows doubles only about one part in 10^12, so factor() itself must round: an
    // unrounded 0.98749291 would not pass as 0.9875.
    QCOMPARE(correction.factor(density15, temperature), rounded);
    // 5e-9 is half a unit of the eighth decimal, the last one given in the table.
    QVERIFY2(std::fabs(correction.exactFactor(density15, temperature) - unrounded) < 5e-9,
             qPrintable(QString::number(correction.exactFactor(density15, temperature), 'f', 10)));
}

void TestVolumeCorrection::printed2004_data()
{
    QTest::addColumn<double>("density15");
    QTest::addColumn<double>("temperature");
    QTest::addColumn<double>("factor");

    QTest::newRow("925.0 at 40.0") << 925.0 << 40.0 << 0.98129;
    // 41.25 and 42.5 are whole multiples of 0.05 °C, so rounding the temperature leaves these rows
    // as they are.
    QTest::newRow("925.0 at 41.25") << 925.0 << 41.25 << 0.98035;
    QTest::newRow("925.0 at 42.5") << 925.0 << 42.5 << 0.97941;
    QTest::newRow("850.0 at 30") << 850.0 << 30.0 << 0.98749;
    // This row tells the editions apart: the 1980 constants give 0.98151864, which would be
    // 0.98152 to five decimals.
    QTest::newRow("740.0 at 30") << 740.0 << 30.0 << 0.98151;
    QTest::newRow("820.0 at 31") << 820.0 << 31.0 << 0.98579;
    // The density is rounded to 0.1 kg/m³ before anything else.
    QTest::newRow("849.96 as 850.0") << 849.96 << 30.0 << 0.98749;
}

void TestVolumeCorrection::printed2004()
{
    QFETCH(double, density15);
    QFETCH(double, temperature);
    QFETCH(double, factor);
    QCOMPARE(VolumeCorrection(Edition::Api2004).factor(density15, temperature), factor);
}

// These rows go through exactFactor(), which must round neither the inputs nor the result. The two
// jet fuel rows show it: 27.37 and 27.35 °C differ by 0.000019 in the factor, though the rounded
// path takes both as 27.35.
void TestVolumeCorrection::workedExamples2004_data()
{
    QTest::addColumn<double>("density15");
    QTest::addColumn<double>("temperature");
    QTest::addColumn<double>("factor");

    QTest::newRow("jet fuel 793.5 at 27.37") << 793.5 << 27.37 << 0.98827400056;
    QTest::newRow("gasoline 657.3 at 27.35") << 657.3 << 27.35 << 0.98175251646;
    QTest::newRow("fuel oil 865.6 at 87.32") << 865.6 << 87.32 << 0.940416747194;
    QTest::newRow("jet fuel 793.5 at 27.35, as the rounded path takes it") << 793.5 << 27.35 << 0.98829302257;
}

void TestVolumeCorrection::workedExamples2004()
{
    QFETCH(double, density15);
    QFETCH(double, temperature);
    QFETCH(double, factor);
    const double exact = VolumeCorrection(Edition::Api2004).exactFactor(density15, temperature);
    QVERIFY2(std::fabs(exact - factor) < 1e-10, qPrintable(QString::number(exact, 'f', 13)));
}

void TestVolumeCorrection::temperatureRoundedTo005In2004()
{
    const VolumeCorrection correction(Edition::Api2004);
    // 27.37 °C is taken as 27.35: 0.98829302257 to 5 decimals, not the 0.98827 of 27.37.
    QCOMPARE(correction.factor(793.5, 27.37), 0.98829);
    // 27.37 / 0.05 = 547.4 goes down to 547 steps, which is 27.35.
    QCOMPARE(correction.factor(793.5, 27.37), correction.factor(793.5, 27.35));
    // The other direction: 27.38 / 0.05 = 547.6 goes up to 548 steps, which is 27.40. Without the
    // rounding the two sides would differ, at about 0.98826 and 0.98825.
    QCOMPARE(correction.factor(793.5, 27.38), correction.factor(793.5, 27.40));
}

// The densities are picked to fall inside the groups, with one near either end of the transition,
// so that a wrong constant in one group shows up under that group's name.
void TestVolumeCorrection::editionsAgreeInEveryGroup_data()
{
    QTest::addColumn<double>("density15");
    // Each product group of either edition, the transitions among them.
    QTest::newRow("light gasoline") << 660.0;
    QTest::newRow("gasoline") << 740.0;
    QTest::newRow("transition, low") << 772.0;
    QTest::newRow("transition, high") << 786.0;
    QTest::newRow("jet fuel") << 810.0;
    QTest::newRow("fuel oil") << 860.0;
    QTest::newRow("heavy fuel oil") << 1050.0;
}

void TestVolumeCorrection::editionsAgreeInEveryGroup()
{
    QFETCH(double, density15);
    // The 2004 revision moved the factors by a few units of the fourth decimal at most
    // between -10 and 60 °C; a wrong constant moves them by far more.
    for (double t : {-10.0, 0.0, 15.0, 30.0, 45.0, 60.0}) {
        // The unrounded factors are compared because factor() rounds to four decimals in one
        // edition and five in the other, which alone could add about 0.00005 to the difference.
        const double old = VolumeCorrection(Edition::Astm1980).exactFactor(density15, t);
        const double revised = VolumeCorrection(Edition::Api2004).exactFactor(density15, t);
        QVERIFY2(std::fabs(old - revised) < 3e-4, qPrintable(QStringLiteral("at %1 °C: %2 against %3")
                                                                   .arg(t).arg(old, 0, 'f', 6).arg(revised, 0, 'f', 6)));
    }
}

// Here the reading is known and the density at 15 °C is sought. Above 15 °C the result is heavier
// than the reading: 827.0 at 35 °C becomes 841.2, a factor of about 0.983.
void TestVolumeCorrection::hydrometer_data()
{
    QTest::addColumn<Edition>("edition");
    QTest::addColumn<double>("observed");
    QTest::addColumn<double>("temperature");
    QTest::addColumn<double>("density15");

    QTest::newRow("53B, 827.0 at 35.0") << Edition::Astm1980 << 827.0 << 35.0 << 841.2;
    QTest::newRow("53B, 827.0 at 37.5") << Edition::Astm1980 << 827.0 << 37.5 << 843.0;
    QTest::newRow("53B, 750.0 at 30.0") << Edition::Astm1980 << 750.0 << 30.0 << 763.5;
    QTest::newRow("2004, 827.0 at 35.0") << Edition::Api2004 << 827.0 << 35.0 << 841.2;
    QTest::newRow("2004, 827.0 at 37.5") << Edition::Api2004 << 827.0 << 37.5 << 843.0;
    QTest::newRow("2004, 750.0 at 30.0") << Edition::Api2004 << 750.0 << 30.0 << 763.5;
    // At 15 °C the factor is 1, so the reading is already the density sought.
    QTest::newRow("53B, at 15 °C the same") << Edition::Astm1980 << 835.0 << 15.0 << 835.0;
}

void TestVolumeCorrection::hydrometer()
{
    QFETCH(Edition, edition);
    QFETCH(double, observed);
    QFETCH(double, temperature);
    QFETCH(double, density15);
    const VolumeCorrection correction(edition);
    QCOMPARE(correction.density15(observed, temperature), density15);
    // The unrounded density gives back what the hydrometer read.
    const double exact = correction.exactDensity15(observed, temperature);
    // Rounding to 0.1 kg/m³ moves a value by 0.05 at most, so a larger gap means that the rounded
    // and the exact method disagree.
    QVERIFY(std::fabs(exact - density15) <= 0.05);
    // The factor is taken at the density found, not at the reading, because it depends on the
    // density at 15 °C. That makes this a test of the solution itself, independent of the table.
    // It needs the unrounded methods: rounding to 0.1 kg/m³ alone would exceed 1e-9.
    QVERIFY(std::fabs(exact * correction.exactFactor(exact, temperature) - observed) < 1e-9);
}

void TestVolumeCorrection::hydrometerBetweenTwoGroups()
{
    // At 40 °C a gasoline of 770.5 kg/m³ would read 748.109 and the transition's
    // 748.135: a reading between them has no exact solution, and the iteration swings
    // across the boundary. The density found is the boundary.
    const VolumeCorrection correction(Edition::Astm1980);
    // 748.122 lies 0.013 from either limit. With the gasoline constants the density comes out just
    // above 770.5, which belongs to the transition; with the transition's it comes out just below,
    // which belongs to gasoline. Multiplying back as in hydrometer() therefore cannot return this
    // reading.
    QCOMPARE(correction.exactDensity15(748.122, 40), 770.5);
    QCOMPARE(correction.density15(748.122, 40), 770.5);
}

// Each row names the problem expected and the limits that the error must carry, in °C for a
// temperature and in kg/m³ for a density. The hydrometer column selects the direction: true takes
// density as a reading, false as the density at 15 °C.
void TestVolumeCorrection::refused_data()
{
    QTest::addColumn<Edition>("edition");
    QTest::addColumn<bool>("hydrometer");
    QTest::addColumn<double>("density");
    QTest::addColumn<double>("temperature");
    QTest::addColumn<VolumeCorrectionError::Problem>("problem");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");

    // NaN compares false with both limits, so a test for "below low or above high" would let it
    // through; it has to be refused like a value outside.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    using P = VolumeCorrectionError::Problem;
    const Edition old = Edition::Astm1980;
    const Edition revised = Edition::Api2004;
    QTest::newRow("1980, below -18 °C") << old << false << 850.0 << -18.1 << P::TemperatureOutside << -18.0 << 150.0;
    QTest::newRow("1980, above 150 °C") << old << false << 850.0 << 150.1 << P::TemperatureOutside << -18.0 << 150.0;
    QTest::newRow("1980, temperature NaN") << old << false << 850.0 << nan << P::TemperatureOutside << -18.0 << 150.0;
    QTest::newRow("1980, density below 653") << old << false << 652.9 << 20.0 << P::DensityOutside << 653.0 << 1075.0;
    QTest::newRow("1980, density above 1075") << old << false << 1075.1 << 20.0 << P::DensityOutside << 653.0 << 1075.0;
    QTest::newRow("1980, density NaN") << old << false << nan << 20.0 << P::DensityOutside << 653.0 << 1075.0;
    // The range applies to the density at 15 °C. The reading is taken at 15 °C, so the result is
    // 640.0 too, below 653.
    QTest::newRow("53B, gives a density below 653") << old << true << 640.0 << 15.0 << P::DensityOutside << 653.0 << 1075.0;
    QTest::newRow("53B, hydrometer above 150 °C") << old << true << 800.0 << 151.0 << P::TemperatureOutside << -18.0 << 150.0;
    // An absurd reading must end in the ordinary range error, not in an overflow or an endless
    // iteration.
    QTest::newRow("53B, a density of 1e300") << old << true << 1e300 << 20.0 << P::DensityOutside << 653.0 << 1075.0;
    QTest::newRow("2004, below -50 °C") << revised << false << 850.0 << -50.1 << P::TemperatureOutside << -50.0 << 150.0;
    QTest::newRow("2004, above 150 °C") << revised << false << 850.0 << 150.1 << P::TemperatureOutside << -50.0 << 150.0;
    // 610.6 and 1163.5 kg/m³ at 60 °F are 611.2 and 1163.8 at 15 °C, to the 0.1 inside.
    QTest::newRow("2004, density below 610.6 at 60 °F") << revised << false << 611.0 << 20.0 << P::DensityOutside << 611.2 << 1163.8;
    QTest::newRow("2004, density above 1163.5 at 60 °F") << revised << false << 1164.0 << 20.0 << P::DensityOutside << 611.2 << 1163.8;
    // 1160.0 is itself within the limits; only the density at 15 °C, heavier than the reading at
    // 40 °C, passes 1163.8.
    QTest::newRow("2004, hydrometer gives too heavy") << revised << true << 1160.0 << 40.0 << P::DensityOutside << 611.2 << 1163.8;
    QTest::newRow("2004, hydrometer density of -1") << revised << true << -1.0 << 20.0 << P::DensityOutside << 611.2 << 1163.8;
}

void TestVolumeCorrection::refused()
{
    QFETCH(Edition, edition);
    QFETCH(bool, hydrometer);
    QFETCH(double, density);
    QFETCH(double, temperature);
    QFETCH(VolumeCorrectionError::Problem, problem);
    QFETCH(double, low);
    QFETCH(double, high);
    const VolumeCorrection correction(edition);
    // Turns a throw into a value, so that both methods can be called before anything is compared.
    // An empty optional means that nothing was refused; an exception of another type passes
    // through and fails the test.
    const auto refusal = [&](const auto &call) {
        try {
            call();
        } catch (const VolumeCorrectionError &error) {
            // The error is copied into the optional because the caught object ends with the
            // handler.
            return std::optional<VolumeCorrectionError>(error);
        }
        return std::optional<VolumeCorrectionError>();
    };
    const auto rounded = refusal([&] {
        hydrometer ? correction.density15(density, temperature) : correction.factor(density, temperature);
    });
    const auto exact = refusal([&] {
        hydrometer ? correction.exactDensity15(density, temperature) : correction.exactFactor(density, temperature);
    });
    // This has to come before the loop: QVERIFY leaves the function on failure, and dereferencing
    // an empty optional below would be undefined.
    QVERIFY(rounded && exact);
    // The rounded and the exact method must refuse alike, down to the limits reported.
    for (const VolumeCorrectionError &error : {*rounded, *exact}) {
        QCOMPARE(error.problem(), problem);
        QCOMPARE(error.edition(), edition);
        QCOMPARE(error.low(), low);
        QCOMPARE(error.high(), high);
    }
}

// The counterpart of refused_data(): the limits themselves belong to the range. Each edition has
// its lowest density at its lowest temperature and its highest at its highest.
void TestVolumeCorrection::rangeEdgesAccepted_data()
{
    QTest::addColumn<Edition>("edition");
    QTest::addColumn<double>("density15");
    QTest::addColumn<double>("temperature");

    QTest::newRow("1980, 653.0 at -18") << Edition::Astm1980 << 653.0 << -18.0;
    QTest::newRow("1980, 1075.0 at 150") << Edition::Astm1980 << 1075.0 << 150.0;
    QTest::newRow("2004, 611.2 at -50") << Edition::Api2004 << 611.2 << -50.0;
    QTest::newRow("2004, 1163.8 at 150") << Edition::Api2004 << 1163.8 << 150.0;
}

void TestVolumeCorrection::rangeEdgesAccepted()
{
    QFETCH(Edition, edition);
    QFETCH(double, density15);
    QFETCH(double, temperature);
    const double factor = VolumeCorrection(edition).factor(density15, temperature);
    // The band is wide on purpose, since the point is that no error is thrown; it still catches a
    // NaN, a zero or a wildly wrong factor.
    QVERIFY(factor > 0.7 && factor < 1.2);
}

void TestVolumeCorrection::editionKeys()
{
    // Every edition's key must lead back to the same edition, so a key changed in only one of the
    // two functions fails here.
    for (Edition edition : {Edition::Astm1980, Edition::Api2004})
        QCOMPARE(editionFromKey(QString::fromLatin1(editionKey(edition))), edition);
    // An unknown key yields an empty optional, not a fallback edition, which leaves the choice to
    // the caller.
    QCOMPARE(editionFromKey(u"1981"), std::nullopt);
    // Code that names no edition gets the 1980 one; another default would change its factors from
    // four decimals to five.
    QCOMPARE(VolumeCorrection().edition(), Edition::Astm1980);
}

// The test class is defined in a .cpp file, so the moc output has to be included below for its
// slots to be found and the program to link.
QTEST_GUILESS_MAIN(TestVolumeCorrection)
#include "tst_volumecorrection.moc"
