// The tank's geometry: the reference volumes, the closed forms against the
// integral, the tilted tank against the level one and against a count of points.
#include "tankend.h"
#include "tankmodel.h"
#include "tankinputs.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <functional>

using namespace vorla;

Q_DECLARE_METATYPE(vorla::TankEnd)
Q_DECLARE_METATYPE(vorla::EndStyle)

namespace {

constexpr double Pi = 3.141592653589793;

// f and k are fractions of the diameter: preset(60, 1.0, 0.10) has a crown radius of 120 and a
// knuckle radius of 12.
TankEnd preset(double R, double f, double k)
{
    return TankEnd::torispherical(R, f * 2 * R, k * 2 * R);
}

// A tank of random size with each kind of end, for the checks that must hold for all.
QList<TankEnd> endsOfEveryKind(QRandomGenerator &random, double R)
{
    const auto between = [&](double lo, double hi) { return lo + random.generateDouble() * (hi - lo); };
    // The ranges keep each shape possible: the crown radius is at least R, so it spans the shell,
    // the knuckle radius stays below R, and a dish is no deeper than half a ball.
    return {TankEnd::ellipsoidal(R, between(0, 1.5 * R)),
            TankEnd::torispherical(R, between(1, 2) * R, between(0.05, 0.9) * R),
            TankEnd::dished(R, between(0.05, 1) * R),
            TankEnd::conical(R, between(0.1, 2) * R),
            TankEnd::flat(R)};
}

// The volume of a torispherical end in closed form, from its crown and knuckle radii
// as fractions of the diameter: the knuckle, a torus from the seam to where it meets
// the crown, and the crown, a sphere's cap beyond it.
double torisphericalVolume(double R, double crownFraction, double knuckleFraction)
{
    const double Rc = crownFraction * 2 * R, rk = knuckleFraction * 2 * R;
    // The knuckle's centre lies in the plane of the seam, R - rk from the axis, and Rc - rk from
    // the crown's centre because the arcs touch from inside. For R = 60, Rc = 120 and rk = 12 this
    // is sqrt(108² - 48²) = 96.7471, and the depth is 120 - 96.7471 = 23.2529.
    const double behind = std::sqrt((Rc - rk) * (Rc - rk) - (R - rk) * (R - rk)); // the crown's centre behind the seam
    const double depth = Rc - behind;
    // The arcs meet on the line through both centres, rk beyond the knuckle's centre, so similar
    // triangles give the distance from the seam: 96.7471 · 12 / 108 = 10.7497.
    const double meet = behind * rk / (Rc - rk); // where the knuckle meets the crown
    const double ring = R - rk;
    // The integral of (ring + sqrt(rk² - u²))² from the seam, u = 0, to meet. Pi is left out here
    // and in the crown, and multiplied in once at the return.
    const double knuckle = ring * ring * meet
        + 2 * ring * (meet / 2 * std::sqrt(rk * rk - meet * meet) + rk * rk / 2 * std::asin(meet / rk))
        + rk * rk * meet - meet * meet * meet / 3;
    // The integral of Rc² - (u + behind)² from meet to depth; depth + behind is Rc again.
    const double crown = Rc * Rc * (depth - meet) - (std::pow(depth + behind, 3) - std::pow(meet + behind, 3)) / 3;
    return Pi * (knuckle + crown);
}

// The tolerance is relative, but below an expected value of 1 it becomes absolute. An expected 0,
// as for a flat end, still allows a difference as large as relative itself.
bool near(double value, double expected, double relative)
{
    return std::fabs(value - expected) <= relative * std::max(1.0, std::fabs(expected));
}

} // namespace

// Lengths are in centimetres and the volume of an end in cubic centimetres, while TankModel gives
// litres, hence the divisions by 1000 below. The random tests start from fixed seeds, so a failure
// comes back on the next run.
class TestTankModel : public QObject
{
    Q_OBJECT

private slots:
    void levelReference_data();
    void levelReference();
    void heightForEightyPercent();
    void halfAndFull();
    void closedFormsAgainstIntegral_data();
    void closedFormsAgainstIntegral();
    void fullEnds_data();
    void fullEnds();
    void presetsAreTheirStandards_data();
    void presetsAreTheirStandards();
    void halfSphereLimits_data();
    void halfSphereLimits();
    void volumeRisesWithHeight();
    void heightForInvertsVolume();
    void ellipsoidAgainstHorizontalSlices();
    void levelTiltAgainstLevelFormula();
    void tiltedFullAndEmpty();
    void tiltMirror();
    void tiltedAgainstPointCount_data();
    void tiltedAgainstPointCount();
    void tiltedReadingsBeyondTheDip();
};

// The full tank with half spheres shows how the values add up: a cylinder of 1570.7963 L and a
// ball of 523.5988 L make 2094.3951 L.
void TestTankModel::levelReference_data()
{
    QTest::addColumn<double>("length");
    QTest::addColumn<TankEnd>("end");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("litres");
    QTest::addColumn<double>("percent"); // < 0: not given

    const TankEnd half = TankEnd::ellipsoidal(50, 50);
    QTest::newRow("half spheres, empty") << 200.0 << half << 0.0 << 0.0 << 0.0;
    QTest::newRow("half spheres, 10 cm") << 200.0 << half << 10.0 << 96.4113 << 4.603;
    QTest::newRow("half spheres, half") << 200.0 << half << 50.0 << 1047.1976 << 50.0;
    QTest::newRow("half spheres, 75 cm") << 200.0 << half << 75.0 << 1705.4904 << 81.431;
    QTest::newRow("half spheres, full") << 200.0 << half << 100.0 << 2094.3951 << 100.0;
    QTest::newRow("2:1 ends, 75 cm") << 200.0 << TankEnd::ellipsoidal(50, 25) << 75.0 << 1484.5971 << 81.011;
    QTest::newRow("flat ends, 75 cm") << 200.0 << TankEnd::ellipsoidal(50, 0) << 75.0 << 1263.7039 << 80.45;

    // The three volumes belong to the heights 12, 60 and 120 below: a tenth, a half and the whole
    // of the diameter.
    const struct { const char *name; TankEnd end; double volumes[3]; } ends[] = {
        {"DIN 28011", preset(60, 1.0, 0.10), {186.7334, 1867.4733, 3734.9465}},
        {"ASME F&D", preset(60, 1.0, 0.06), {184.0940, 1836.4263, 3672.8526}},
        {"dished 30", TankEnd::dished(60, 30), {182.9998, 1880.2432, 3760.4864}},
        {"conical 60", TankEnd::conical(60, 60), {182.1097, 1922.6547, 3845.3094}},
    };
    for (const auto &each : ends) {
        const double heights[3] = {12, 60, 120};
        for (int i = 0; i < 3; ++i)
            QTest::addRow("%s, %g cm", each.name, heights[i]) << 300.0 << each.end << heights[i]
                                                              << each.volumes[i] << -1.0;
    }
}

void TestTankModel::levelReference()
{
    QFETCH(double, length);
    QFETCH(TankEnd, end);
    QFETCH(double, height);
    QFETCH(double, litres);
    QFETCH(double, percent);
    const TankModel tank(length, end);
    const double volume = tank.volume(height);
    // Half a unit in the fourth decimal, the precision the litres are given in; the percentages
    // have three decimals and get 5e-4.
    QVERIFY2(std::fabs(volume - litres) < 5e-5, qPrintable(QString::number(volume, 'f', 6)));
    if (percent >= 0) {
        const double shown = volume / tank.capacity() * 100;
        QVERIFY2(std::fabs(shown - percent) < 5e-4, qPrintable(QString::number(shown, 'f', 6)));
    }
}

void TestTankModel::heightForEightyPercent()
{
    const TankModel tank(200, TankEnd::ellipsoidal(50, 50));
    QCOMPARE(std::round(tank.heightFor(0.8 * tank.capacity()) * 1e4) / 1e4, 73.7220);
    QVERIFY(std::fabs(TankModel(300, preset(60, 1.0, 0.10)).end().depth() - 23.2529) < 5e-5);
    QVERIFY(std::fabs(TankModel(300, preset(60, 1.0, 0.06)).end().depth() - 20.3205) < 5e-5);
}

void TestTankModel::halfAndFull()
{
    QRandomGenerator random(16);
    for (int i = 0; i < 50; ++i) {
        const double R = 1 + random.generateDouble() * 200;
        const double L = random.generateDouble() * 1000;
        for (const TankEnd &end : endsOfEveryKind(random, R)) {
            const TankModel tank(L, end);
            const double capacity = (Pi * R * R * L + 2 * end.fullVolume()) / 1000;
            QVERIFY(near(tank.capacity(), capacity, 1e-14));
            // At height R the surface passes through the axis, and the tank is symmetric about it,
            // so it must be half full whatever the ends.
            QVERIFY2(near(tank.volume(R), capacity / 2, 1e-12), qPrintable(QString::number(int(end.kind()))));
            QVERIFY(near(tank.volume(2 * R), capacity, 1e-12));
            // Against 0.0 QCOMPARE accepts nothing but zero itself, so an empty tank may not hold
            // even a rounding error.
            QCOMPARE(tank.volume(0), 0.0);
        }
        const TankModel cylinder(L, TankEnd::ellipsoidal(R, 0));
        QVERIFY(near(cylinder.capacity(), Pi * R * R * L / 1000, 1e-14));
        // Filled to 0.3 R the surface lies 0.7 R below the axis, and that distance is what
        // segmentArea takes.
        QVERIFY(near(cylinder.volume(0.3 * R), L * segmentArea(R, 0.7 * R) / 1000, 1e-14));
    }
}

void TestTankModel::closedFormsAgainstIntegral_data()
{
    QTest::addColumn<TankEnd>("end");
    QTest::newRow("half sphere") << TankEnd::ellipsoidal(60, 60);
    QTest::newRow("deep ellipsoid") << TankEnd::ellipsoidal(60, 150);
    QTest::newRow("2:1") << TankEnd::ellipsoidal(60, 30);
    QTest::newRow("cone") << TankEnd::conical(60, 60);
    QTest::newRow("flat cone") << TankEnd::conical(60, 2);
    QTest::newRow("dished, deep") << TankEnd::dished(60, 59);
    QTest::newRow("dished, shallow") << TankEnd::dished(60, 7);
    // A dish this shallow belongs to a sphere of radius (0.5² + 60²) / (2 · 0.5) = 3600.25.
    // Formulas with such a radius subtract large, nearly equal numbers and lose digits that the
    // small volume needs.
    QTest::newRow("dished, too shallow for its closed form") << TankEnd::dished(60, 0.5);
    QTest::newRow("DIN 28011") << preset(60, 1.0, 0.10);
    QTest::newRow("DIN 28013") << preset(60, 0.8, 0.154);
    QTest::newRow("torispherical, wide knuckle") << TankEnd::torispherical(60, 61, 55);
}

void TestTankModel::closedFormsAgainstIntegral()
{
    QFETCH(TankEnd, end);
    const double R = end.radius();
    for (int i = -100; i <= 100; ++i) {
        // c is how far the surface lies below the axis, so -R is full and R is empty. The factor
        // 1.02 goes past both: for R = 60, c runs from -61.2 to 61.2.
        const double c = R * i / 100.0 * 1.02;
        const double closed = end.levelVolume(c);
        const double integral = end.levelVolumeByIntegral(c);
        QVERIFY2(std::fabs(closed - integral) <= 1e-9 * end.fullVolume(),
                 qPrintable(QStringLiteral("c = %1: %2 against %3").arg(c).arg(closed, 0, 'g', 15).arg(integral, 0, 'g', 15)));
    }
}

void TestTankModel::fullEnds_data()
{
    QTest::addColumn<TankEnd>("end");
    QTest::addColumn<double>("expected");
    const double R = 40, a = 25;
    QTest::newRow("ellipsoid") << TankEnd::ellipsoidal(R, a) << 2 * Pi * R * R * a / 3;
    QTest::newRow("cone") << TankEnd::conical(R, a) << Pi * R * R * a / 3;
    // The sphere's radius is (a² + R²) / (2a) = 2225 / 50 = 44.5, put into the cap's Pi · a² · (3
    // · 44.5 - a) / 3.
    QTest::newRow("spherical cap") << TankEnd::dished(R, a) << Pi * a * a * (3 * (a * a + R * R) / (2 * a) - a) / 3;
    QTest::newRow("flat") << TankEnd::flat(R) << 0.0;
    // A torispherical end by its sections, independently of the end's own sums.
    const TankEnd din = preset(R, 1.0, 0.1);
    const double Rc = 2 * R, rk = 0.2 * R;
    // alpha is the angle between the axis and the line through the centres of crown and knuckle,
    // here with a sine of 32 / 72. From it follow uk, where the knuckle ends, and centre, the
    // crown's centre behind the seam.
    const double sinAlpha = (R - rk) / (Rc - rk), cosAlpha = std::sqrt(1 - sinAlpha * sinAlpha);
    const double uk = rk * cosAlpha, centre = (Rc - rk) * cosAlpha;
    double sections = 0;
    const int n = 200000;
    for (int i = 0; i < n; ++i) {
        const double u = (i + 0.5) * din.depth() / n;
        const double r = u < uk ? R - rk + std::sqrt(rk * rk - u * u) : std::sqrt(Rc * Rc - (u + centre) * (u + centre));
        sections += Pi * r * r * din.depth() / n;
    }
    QTest::newRow("DIN 28011") << din << sections;
}

void TestTankModel::fullEnds()
{
    QFETCH(TankEnd, end);
    QFETCH(double, expected);
    QVERIFY(near(end.fullVolume(), expected, 1e-9));
    // Just short of full, so a sliver of the end is still missing and the tolerance is wider than
    // in the other two checks.
    QVERIFY(near(end.levelVolume(-end.radius() * 0.999999), expected, 1e-5));
    QVERIFY(near(end.levelVolumeByIntegral(-end.radius()), expected, 1e-9));
}

void TestTankModel::presetsAreTheirStandards_data()
{
    QTest::addColumn<EndStyle>("style");
    QTest::addColumn<double>("crownFraction"); // of the diameter, as the standard gives it
    QTest::addColumn<double>("knuckleFraction");
    QTest::newRow("ASME F&D") << EndStyle::AsmeFD << 1.0 << 0.06;
    QTest::newRow("ASME 80/10") << EndStyle::Asme80_10 << 0.8 << 0.10;
    QTest::newRow("ASME 80/6") << EndStyle::Asme80_6 << 0.8 << 0.06;
    QTest::newRow("DIN 28011") << EndStyle::Din28011 << 1.0 << 0.10;
    QTest::newRow("DIN 28013") << EndStyle::Din28013 << 0.8 << 0.154;
}

// Each preset of the ends is the standard it is named after: its full end and the
// tank's capacity, against the closed form, so that no two presets stand in for
// each other.
void TestTankModel::presetsAreTheirStandards()
{
    QFETCH(EndStyle, style);
    QFETCH(double, crownFraction);
    QFETCH(double, knuckleFraction);
    TankInputs inputs;
    inputs.length = 300;
    inputs.radius = 60;
    inputs.ends = style;
    const TankModel tank = buildTank(inputs);
    const double end = torisphericalVolume(60, crownFraction, knuckleFraction);
    QVERIFY2(near(tank.end().fullVolume(), end, 1e-9),
             qPrintable(QString::number(tank.end().fullVolume()) + " cm3, not " + QString::number(end)));
    QVERIFY(near(tank.capacity(), (Pi * 60 * 60 * 300 + 2 * end) / 1000, 1e-9));
}

void TestTankModel::halfSphereLimits_data()
{
    QTest::addColumn<TankEnd>("end");
    // A crown as wide as the shell has its centre in the plane of the seam, as sqrt((60 - rk)² -
    // (60 - rk)²) is 0 for any knuckle. The knuckle shrinks to nothing and a half ball is left.
    QTest::newRow("crown as wide as the shell, small knuckle") << TankEnd::torispherical(60, 60, 3);
    QTest::newRow("crown as wide as the shell, wide knuckle") << TankEnd::torispherical(60, 60, 45);
    // Here the sphere's radius is (60² + 60²) / 120 = 60.
    QTest::newRow("dished as deep as the radius") << TankEnd::dished(60, 60);
}

void TestTankModel::halfSphereLimits()
{
    QFETCH(TankEnd, end);
    const TankEnd half = TankEnd::ellipsoidal(60, 60);
    QVERIFY(near(end.depth(), 60, 1e-12));
    for (double h = 0; h <= 120; h += 7.5)
        QVERIFY2(near(TankModel(300, end).volume(h), TankModel(300, half).volume(h), 1e-10), qPrintable(QString::number(h)));
}

void TestTankModel::volumeRisesWithHeight()
{
    QRandomGenerator random(17);
    for (int i = 0; i < 20; ++i) {
        const double R = 5 + random.generateDouble() * 100;
        const double L = random.generateDouble() * 500;
        const double tilt = (random.generateDouble() - 0.5) * 0.2;
        for (const TankEnd &end : endsOfEveryKind(random, R)) {
            for (const double s : {0.0, tilt}) {
                const TankModel tank(L, end, s, random.generateDouble() * L);
                double before = -1;
                // The heights run from -0.1 R to 2.1 R, past the shell at both ends, where a
                // tilted tank can still change its volume.
                for (int step = -20; step <= 420; ++step) {
                    const double volume = tank.volume(2 * R * step / 400.0);
                    QVERIFY2(volume >= before - 1e-12 * tank.capacity() && volume <= tank.capacity(),
                             qPrintable(QStringLiteral("kind %1, tilt %2, step %3").arg(int(end.kind())).arg(s).arg(step)));
                    before = volume;
                }
            }
        }
    }
}

void TestTankModel::heightForInvertsVolume()
{
    QRandomGenerator random(18);
    for (int i = 0; i < 20; ++i) {
        const double R = 5 + random.generateDouble() * 100;
        const double L = random.generateDouble() * 500;
        for (const TankEnd &end : endsOfEveryKind(random, R)) {
            for (const double s : {0.0, (random.generateDouble() - 0.5) * 0.2}) {
                const TankModel tank(L, end, s, random.generateDouble() * L);
                for (const double fraction : {1e-6, 0.01, 0.2, 0.5, 0.8, 0.95, 0.999999}) {
                    const double litres = fraction * tank.capacity();
                    const double h = tank.heightFor(litres);
                    QVERIFY(h >= tank.emptyReading() && h <= tank.fullReading());
                    // The litres are compared and not the heights: near empty and near full the
                    // volume hardly changes with the height, so a tiny error in litres would be a
                    // large one in height.
                    QVERIFY2(near(tank.volume(h), litres, 1e-9),
                             qPrintable(QStringLiteral("kind %1 tilt %2 fraction %3").arg(int(end.kind())).arg(s).arg(fraction)));
                }
            }
        }
    }
}

void TestTankModel::ellipsoidAgainstHorizontalSlices()
{
    // Sliced the other way: each horizontal slice of the tank at height y is a
    // rectangle of the cylinder plus the ellipse that both ends make together.
    QRandomGenerator random(19);
    for (int i = 0; i < 20; ++i) {
        const double R = 1 + random.generateDouble() * 100;
        const double L = random.generateDouble() * 500;
        const double a = random.generateDouble() * 2 * R;
        const double h = random.generateDouble() * 2 * R;
        const auto slice = [&](double y) {
            // Half the chord of the circle at height y. The max keeps rounding near the top of the
            // shell from giving the root a negative number.
            const double halfWidth = std::sqrt(std::max(0.0, y * (2 * R - y)));
            // The ellipse has the half axes halfWidth and a · halfWidth / R, as the end shrinks in
            // proportion with the slice.
            return 2 * halfWidth * L + Pi * a * halfWidth * halfWidth / R;
        };
        // Simpson's rule after y = h·(1 - cos t)/2 style smoothing is not needed:
        // the slices are smooth but for the square root at the bottom, so use t² spacing.
        const int n = 20000;
        double sum = 0;
        for (int k = 0; k < n; ++k) {
            const double t0 = double(k) / n, t1 = double(k + 1) / n, tm = (t0 + t1) / 2;
            // With y = h · t² the step dy becomes 2 · h · t · dt, and that factor t cancels the
            // steep root at the bottom, where Simpson's rule would otherwise converge slowly.
            const auto at = [&](double t) { return slice(h * t * t) * 2 * h * t; };
            sum += (at(t0) + 4 * at(tm) + at(t1)) / 6 / n;
        }
        QVERIFY2(near(TankModel(L, TankEnd::ellipsoidal(R, a)).volume(h), sum / 1000, 1e-8),
                 qPrintable(QStringLiteral("R %1 L %2 a %3 h %4").arg(R).arg(L).arg(a).arg(h)));
    }
}

void TestTankModel::levelTiltAgainstLevelFormula()
{
    QRandomGenerator random(20);
    for (int i = 0; i < 20; ++i) {
        const double R = 1 + random.generateDouble() * 100;
        const double L = random.generateDouble() * 500;
        for (const TankEnd &end : endsOfEveryKind(random, R)) {
            const TankModel tank(L, end, 0, random.generateDouble() * L);
            for (int k = 0; k <= 40; ++k) {
                const double h = 2 * R * k / 40;
                QVERIFY2(near(tank.volumeByIntegral(h), tank.volume(h), 1e-9),
                         qPrintable(QStringLiteral("kind %1 h %2").arg(int(end.kind())).arg(h)));
            }
        }
    }
}

void TestTankModel::tiltedFullAndEmpty()
{
    QRandomGenerator random(21);
    for (int i = 0; i < 20; ++i) {
        const double R = 1 + random.generateDouble() * 100;
        const double L = 1 + random.generateDouble() * 500;
        const double s = (random.generateDouble() - 0.5) * 0.2;
        for (const TankEnd &end : endsOfEveryKind(random, R)) {
            const TankModel tank(L, end, s, random.generateDouble() * L);
            QVERIFY(near(tank.volumeByIntegral(tank.fullReading()), tank.capacity(), 1e-9));
            QVERIFY(near(tank.volumeByIntegral(tank.fullReading() + R), tank.capacity(), 1e-9));
            QVERIFY(std::fabs(tank.volumeByIntegral(tank.emptyReading())) <= 1e-9 * tank.capacity());
            // A thousandth of R inside the two readings the tank must already hold something, or
            // already lack something. That pins them down as limits, not merely as bounds far
            // enough out.
            QVERIFY(tank.volumeByIntegral(tank.emptyReading() + 1e-3 * R) > 0);
            QVERIFY(tank.volumeByIntegral(tank.fullReading() - 1e-3 * R) < tank.capacity());
        }
    }
}

void TestTankModel::tiltMirror()
{
    QRandomGenerator random(22);
    for (int i = 0; i < 20; ++i) {
        const double R = 1 + random.generateDouble() * 100;
        const double L = 1 + random.generateDouble() * 500;
        const double s = random.generateDouble() * 0.1;
        const double dip = random.generateDouble() * L;
        for (const TankEnd &end : endsOfEveryKind(random, R)) {
            // The same tank seen from the other side: with L = 300, a sine of 0.02 and a dip point
            // at 100 become -0.02 and 200. It works because both sides share one end shape.
            const TankModel right(L, end, s, dip), left(L, end, -s, L - dip);
            for (int k = 0; k <= 20; ++k) {
                const double h = 2 * R * k / 20;
                QVERIFY(near(right.volume(h), left.volume(h), 1e-10));
            }
        }
    }
}

void TestTankModel::tiltedAgainstPointCount_data()
{
    QTest::addColumn<TankEnd>("end");
    QTest::addColumn<double>("tiltSine");
    QTest::addColumn<double>("dipAt");
    QTest::addColumn<double>("height");
    // The sine is the fall divided by the length, 2 / 300. A positive one makes x = 0 the high end
    // and x = L the low one; a negative one swaps them.
    QTest::newRow("half spheres, 2 cm over 3 m, dip in the middle") << TankEnd::ellipsoidal(50, 50) << 2.0 / 300 << 150.0 << 30.0;
    QTest::newRow("2:1, steep, dip at the high end") << TankEnd::ellipsoidal(50, 25) << 0.1 << 0.0 << 12.0;
    QTest::newRow("flat, steep the other way, nearly full") << TankEnd::flat(50) << -0.08 << 250.0 << 90.0;
    QTest::newRow("DIN 28011, dip at the low end") << preset(50, 1.0, 0.1) << 0.05 << 300.0 << 20.0;
    QTest::newRow("dished, half") << TankEnd::dished(50, 20) << 0.03 << 100.0 << 50.0;
    QTest::newRow("conical, low") << TankEnd::conical(50, 60) << 0.06 << 200.0 << 4.0;
    QTest::newRow("conical, level") << TankEnd::conical(50, 60) << 0.0 << 200.0 << 70.0;
}

void TestTankModel::tiltedAgainstPointCount()
{
    QFETCH(TankEnd, end);
    QFETCH(double, tiltSine);
    QFETCH(double, dipAt);
    QFETCH(double, height);
    const double L = 300, R = end.radius(), a = end.depth();
    const TankModel tank(L, end, tiltSine, dipAt);
    // Random points in the box around the tank, in the tank's own frame: inside
    // the tank by the end's own definition, and below the level surface.
    const double Rc = end.crownRadius(), rk = end.knuckleRadius();
    // u is the distance outward from the seam and rho the distance from the axis, so one function
    // serves both ends.
    const auto insideEnd = [&](double u, double rho) {
        switch (end.kind()) {
        case TankEnd::Kind::Ellipsoidal: return a > 0 && (u / a) * (u / a) + (rho / R) * (rho / R) <= 1;
        case TankEnd::Kind::Conical: return rho <= R * (1 - u / a);
        case TankEnd::Kind::Dished: return (u + Rc - a) * (u + Rc - a) + rho * rho <= Rc * Rc;
        case TankEnd::Kind::Torispherical: {
            // Inside the crown's ball, and within the knuckle's torus or its hole.
            const double sinAlpha = (R - rk) / (Rc - rk), centre = (Rc - rk) * std::sqrt(1 - sinAlpha * sinAlpha);
            const bool ball = (u + centre) * (u + centre) + rho * rho <= Rc * Rc;
            const bool knuckleZone = u <= rk * std::sqrt(1 - sinAlpha * sinAlpha);
            // Past the knuckle's zone the ball alone decides. Within it a point must also be in
            // the hole of the torus, rho <= R - rk, or in the round of the knuckle itself.
            return ball && (!knuckleZone || rho <= R - rk || (rho - (R - rk)) * (rho - (R - rk)) + u * u <= rk * rk);
        }
        // A flat end has depth 0, so the box stops at the seams and no point falls beyond them.
        case TankEnd::Kind::Flat: break;
        }
        return false;
    };
    // A point's height is its distance up from the shell's bottom line times the cosine, less the
    // sine times its distance along from the dip point. At x = dipAt and y = -R that gives 0,
    // where the dip starts.
    const double cosine = std::sqrt(1 - tiltSine * tiltSine);
    QRandomGenerator random(23);
    const int n = 2'000'000;
    int hits = 0;
    for (int i = 0; i < n; ++i) {
        const double x = -a + random.generateDouble() * (L + 2 * a);
        const double y = (random.generateDouble() * 2 - 1) * R; // up from the axis, in the tank's frame
        const double z = (random.generateDouble() * 2 - 1) * R;
        const double rho = std::hypot(y, z);
        const bool inside = x < 0 ? insideEnd(-x, rho) : x > L ? insideEnd(x - L, rho) : rho <= R;
        // Heights in the world, from the bottom of the shell at the dip point.
        const double world = (y + R) * cosine - (x - dipAt) * tiltSine;
        hits += inside && world <= height;
    }
    // The share of hits times the volume of the box is the estimate. For the half spheres the box
    // holds 400 · 100 · 100 / 1000 = 4000 L.
    const double box = (L + 2 * a) * 4 * R * R / 1000;
    const double p = double(hits) / n;
    // error is one standard deviation of the estimate, about 1.2 L for p = 0.25 in a box of 4000
    // L. The check allows four of them, which chance alone seldom exceeds.
    const double counted = p * box, error = box * std::sqrt(p * (1 - p) / n);
    const double volume = tank.volume(height);
    QVERIFY2(std::fabs(volume - counted) <= 4 * error,
             qPrintable(QStringLiteral("%1 L against %2 ± %3 L").arg(volume).arg(counted).arg(error)));
}

void TestTankModel::tiltedReadingsBeyondTheDip()
{
    // Dipped at its high end, a tilted tank holds liquid while the dip reads 0 and
    // is full before the dip reads 2R.
    const TankModel high(300, TankEnd::ellipsoidal(50, 50), 0.02, 0);
    // The bottom at the low end lies 300 · 0.02 = 6 below the dip point, so the first liquid there
    // corresponds to a reading of about -6.
    QVERIFY(high.emptyReading() < -5);
    QVERIFY(high.volume(0) > 1);
    QVERIFY(high.fullReading() < 100);
    // The highest point of the tank is at 50 + 50 · sqrt(1 - 0.02²) = 99.989999, so 99.99 is just
    // enough to be full.
    QCOMPARE(high.volume(99.99), high.capacity());
    // Dipped at its low end, it cannot be read full at all.
    const TankModel low(300, TankEnd::ellipsoidal(50, 50), 0.02, 300);
    // From this dip point the high end is 6 higher, which puts the full reading near 106, beyond
    // the diameter of 100.
    QVERIFY(low.fullReading() > 100);
    QVERIFY(low.volume(100) < low.capacity());
    // The same liquid in the same tank, dipped at both ends: the readings differ by the fall of 6
    // between them.
    QVERIFY(std::fabs(low.heightFor(low.capacity() / 2) - high.heightFor(high.capacity() / 2) - 6) < 1e-6);
}

// No widgets are used here, so a QCoreApplication is enough and the tests run without a display.
QTEST_GUILESS_MAIN(TestTankModel)
#include "tst_tankmodel.moc"
