// A reading's results: the height from each kind of reading, the litres from the
// geometry or the official table, the water, the correction to 15 °C and the mass,
// the safe fill, the refusals and their Indonesian lines.
#include "localenumbers.h"
#include "reading.h"
#include "rounding.h"
#include "tankend.h"

#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <limits>

using namespace vorla;

// addColumn and QFETCH carry these types through Qt's metatype system. The macro specialises a
// template of Qt's own, so it stands at global scope, ahead of the unnamed namespace and the first
// use, and spells the types with their namespace.
Q_DECLARE_METATYPE(vorla::Reading)
Q_DECLARE_METATYPE(vorla::ReferencePoints)
Q_DECLARE_METATYPE(vorla::ReadingKind)
Q_DECLARE_METATYPE(vorla::Edition)
Q_DECLARE_METATYPE(vorla::ReadingError::Field)
Q_DECLARE_METATYPE(vorla::ReadingError::Problem)

namespace {

// A column holding exactly -1 therefore reads as "not given". A row that needs a negative water
// cut, density or temperature has to use another number, as the -2 of "negative water" does.
constexpr double None = -1; // an optional column left out

std::optional<double> given(double value)
{
    return value == None ? std::nullopt : std::optional<double>(value);
}

// A tank of 2 m diameter, 3 m between its seams, with half-sphere ends.
TankModel tankModel(double tiltSine = 0)
{
    // The radius is 100 cm, so in the level tank heights run from 0 to 200 cm and a height of 100
    // is half full. The geometry gives about 9,424.8 L between the seams and 4,188.8 L in the two
    // ends, some 13,613.6 L in all.
    return TankModel(300, TankEnd::ellipsoidal(100, 100), tiltSine, 150);
}

// The tank of the refusals: a 1.0 cm plate, a hatch at 215.0 cm, a sensor at 202.0
// with a 30 cm dead zone, and an official table from 5 to 150 cm of stick.
GaugedTank fullyPointedTank(bool official)
{
    GaugedTank tank(tankModel());
    // In order: dip plate, reference height, sensor zero and dead zone, all in cm.
    tank.points = {1.0, 215.0, 202.0, 30.0};
    if (official)
        tank.officialTable = OfficialTable::fromRows({{5, 50}, {150, 15000}});
    // Without the official table the litres come from the geometry, so the same reading can be
    // refused by either source's own limits.
    return tank;
}

// The two optional arguments pass through given(), so a call that leaves them out gives a reading
// with no water cut and no temperature. The value itself is passed on as it stands, and may be
// negative or NaN for the refusals.
Reading reading(ReadingKind kind, double value, double waterCut = None, double temperature = None)
{
    Reading r;
    r.kind = kind;
    r.value = value;
    r.waterCut = given(waterCut);
    r.temperature = given(temperature);
    return r;
}

// Takes the reading by value and returns the changed copy, so one base reading such as at31 can
// serve several rows. Without a second number the density has no temperature of its own and is
// used as the density at 15 °C.
Reading withDensity(Reading r, double value, double at = None)
{
    r.density = ObservedDensity{value, given(at)};
    return r;
}

} // namespace

// Qt Test pairs each slot with the slot of the same name ending in _data, and runs it once per row
// with fresh fetches. A renamed test needs its _data slot renamed with it. safeFill and
// noReferencePoint have no rows and run once.
class TestReading : public QObject
{
    Q_OBJECT

private slots:
    void heightOfEachKind_data();
    void heightOfEachKind();
    void waterCut_data();
    void waterCut();
    void officialTableAtTheStick_data();
    void officialTableAtTheStick();
    void litresAt15AndMass_data();
    void litresAt15AndMass();
    void densityUsed_data();
    void densityUsed();
    void safeFill();
    void refused_data();
    void refused();
    void noReferencePoint();
    void badReferencePoints_data();
    void badReferencePoints();
    void errorLines_data();
    void errorLines();
};

void TestReading::heightOfEachKind_data()
{
    QTest::addColumn<double>("tilt");
    QTest::addColumn<double>("plate");
    QTest::addColumn<ReadingKind>("kind");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("stick");

    QTest::newRow("wet dip of 141.0 over a 1.0 cm plate") << 0.0 << 1.0 << ReadingKind::Dip << 141.0 << 142.0 << 141.0;
    QTest::newRow("ullage of 73.0 below 215.0") << 0.0 << 0.0 << ReadingKind::Ullage << 73.0 << 142.0 << 142.0;
    QTest::newRow("ullage over a 1.0 cm plate") << 0.0 << 1.0 << ReadingKind::Ullage << 73.0 << 142.0 << 141.0;
    QTest::newRow("ullage to the bottom") << 0.0 << 0.0 << ReadingKind::Ullage << 215.0 << 0.0 << 0.0;
    QTest::newRow("sensor 60.0 below its zero at 202.0") << 0.0 << 0.0 << ReadingKind::Distance << 60.0 << 142.0 << 142.0;
    // Exactly 30.0 is accepted: the dead zone excludes its own edge. The row with 29.9 among the
    // refusals holds the other side of this limit.
    QTest::newRow("sensor at the edge of its dead zone") << 0.0 << 0.0 << ReadingKind::Distance << 30.0 << 172.0 << 172.0;
    QTest::newRow("dip of 0 on a plate") << 0.0 << 1.0 << ReadingKind::Dip << 0.0 << 1.0 << 0.0;
    QTest::newRow("tilted tank, wet dip") << 0.02 << 1.0 << ReadingKind::Dip << 141.0 << 142.0 << 141.0;
    // The tilt changes the litres for a height, not the height itself: 215.0 - 200.0 = 15.0 as in
    // a level tank.
    QTest::newRow("tilted tank, ullage") << 0.02 << 1.0 << ReadingKind::Ullage << 200.0 << 15.0 << 14.0;
}

void TestReading::heightOfEachKind()
{
    QFETCH(double, tilt);
    QFETCH(double, plate);
    QFETCH(ReadingKind, kind);
    QFETCH(double, value);
    QFETCH(double, height);
    QFETCH(double, stick);
    GaugedTank tank(tankModel(tilt));
    tank.points = {plate, 215.0, 202.0, 30.0};
    const ReadingResults results = computeReading(tank, reading(kind, value));
    QCOMPARE(results.height, height);
    QCOMPARE(results.stick, stick);
    QCOMPARE(results.source, ReadingResults::Source::Geometry);
    // The geometry is read at the height, plate included, not at the stick. The expected litres
    // come from the same model, so this checks which height is used and the rounding, not the
    // volume formula.
    QCOMPARE(results.gross, roundToTenths(tank.model.volume(height)));
    QCOMPARE(results.water, 0.0);
    QCOMPARE(results.net, results.gross);
    QCOMPARE(results.method, ReadingMethodVersion);
    QVERIFY(!results.correction); // the tank has no density
}

void TestReading::waterCut_data()
{
    QTest::addColumn<double>("plate");
    QTest::addColumn<double>("cut");
    QTest::addColumn<double>("waterHeight"); // < 0: no water

    QTest::newRow("3.5 cm without a plate") << 0.0 << 3.5 << 3.5;
    QTest::newRow("3.5 cm over a 1.0 cm plate") << 1.0 << 3.5 << 4.5;
    // A cut of 0 means no water at all. Adding the plate to it would book the 1.0 cm layer beneath
    // the plate as water in every reading that found none.
    QTest::newRow("none on the stick over a plate") << 1.0 << 0.0 << None;
    // Water may reach the surface exactly: both heights are 121.0, so gross and water are equal
    // and the net is 0.
    QTest::newRow("water up to the surface") << 1.0 << 120.0 << 121.0;
}

void TestReading::waterCut()
{
    QFETCH(double, plate);
    QFETCH(double, cut);
    QFETCH(double, waterHeight);
    GaugedTank tank(tankModel());
    tank.points.dipPlate = plate;
    const ReadingResults results = computeReading(tank, reading(ReadingKind::Dip, 120, cut));
    const double water = waterHeight < 0 ? 0 : roundToTenths(tank.model.volume(waterHeight));
    QCOMPARE(results.water, water);
    QCOMPARE(results.gross, roundToTenths(tank.model.volume(120 + plate)));
    // The net is the difference of the two rounded figures, so the three printed numbers add up.
    // It is rounded again because subtracting tenths in binary leaves a small residue.
    QCOMPARE(results.net, roundToTenths(results.gross - water));
}

void TestReading::officialTableAtTheStick_data()
{
    QTest::addColumn<ReadingKind>("kind");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("gross");
    QTest::addColumn<double>("water");

    // With a 1.0 cm plate a dip of 143.0 is a height of 144.0, and reads the row for 143.0.
    QTest::newRow("wet dip of 143.0") << ReadingKind::Dip << 143.0 << 9300.0 << 35.0;
    // 215.0 - 71.0 is a height of 144.0, and less the 1.0 cm plate a stick of 143.0. The sensor's
    // row gets there by 202.0 - 58.0.
    QTest::newRow("ullage to the same surface") << ReadingKind::Ullage << 71.0 << 9300.0 << 35.0;
    QTest::newRow("sensor to the same surface") << ReadingKind::Distance << 58.0 << 9300.0 << 35.0;
    // Litres between rows are interpolated linearly: 142.5 lies midway between 9200 and 9300.
    QTest::newRow("halfway between rows") << ReadingKind::Dip << 142.5 << 9250.0 << 35.0;
}

void TestReading::officialTableAtTheStick()
{
    QFETCH(ReadingKind, kind);
    QFETCH(double, value);
    QFETCH(double, gross);
    QFETCH(double, water);
    GaugedTank tank(tankModel());
    tank.points = {1.0, 215.0, 202.0, 30.0};
    // The rows are steep enough to show a lookup by height instead of stick: the surface would
    // read 9400 instead of 9300, and the water, at 4.5 instead of 3.5, would read 45 instead of
    // 35.
    tank.officialTable = OfficialTable::fromRows(
        {{0, 0}, {10, 100}, {141, 9100}, {142, 9200}, {143, 9300}, {144, 9400}, {145, 9500}});
    // The water's 3.5 cm on the stick reads the table at 3.5, between 0 and 10 cm.
    const ReadingResults results = computeReading(tank, reading(kind, value, 3.5));
    QCOMPARE(results.source, ReadingResults::Source::OfficialTable);
    QCOMPARE(results.gross, gross);
    QCOMPARE(results.water, water);
    QCOMPARE(results.net, gross - water);
}

void TestReading::litresAt15AndMass_data()
{
    QTest::addColumn<Edition>("edition");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("net15");
    QTest::addColumn<double>("vacuum");
    QTest::addColumn<double>("air");

    // 10,000 L at 31 °C of a product of 845.0 kg/m³ at 15 °C.
    QTest::newRow("1980") << Edition::Astm1980 << 0.9866 << 9866.0 << 8336.8 << 8325.9;
    // The factor has five decimals here and four in the 1980 row, which moves the litres by 0.5.
    // Mass follows from the rounded litres: 9865.5 × 0.845 = 8336.35, written 8336.3, and in air
    // each m³ counts 1.1 kg less: 9865.5 × 0.8439 = 8325.5.
    QTest::newRow("2004") << Edition::Api2004 << 0.98655 << 9865.5 << 8336.3 << 8325.5;
}

void TestReading::litresAt15AndMass()
{
    QFETCH(Edition, edition);
    QFETCH(double, factor);
    QFETCH(double, net15);
    QFETCH(double, vacuum);
    QFETCH(double, air);
    GaugedTank tank(tankModel());
    tank.density15 = 845.0;
    // A straight line of 200 L per cm, so that a dip of 50 gives exactly 10,000 L and the factor
    // can be read off the corrected litres.
    tank.officialTable = OfficialTable::fromRows({{0, 0}, {100, 20000}});
    const ReadingResults results = computeReading(tank, reading(ReadingKind::Dip, 50, None, 31), edition);
    QCOMPARE(results.net, 10000.0);
    QVERIFY(results.correction);
    const ReadingResults::Correction &c = *results.correction;
    QCOMPARE(c.edition, edition);
    QCOMPARE(c.density15, 845.0);
    QCOMPARE(c.temperature, 31.0);
    QCOMPARE(c.factor, factor);
    QCOMPARE(c.net15, net15);
    QCOMPARE(c.massInVacuum, vacuum);
    QCOMPARE(c.massInAir, air);
}

void TestReading::densityUsed_data()
{
    QTest::addColumn<double>("tankDensity");
    QTest::addColumn<Reading>("reading");
    QTest::addColumn<double>("density15"); // None: not corrected

    // The rows that expect a correction all start from this reading, because the test works out
    // its expected factor at a fixed 31 °C. A row with another temperature would need a column for
    // it.
    const Reading at31 = reading(ReadingKind::Dip, 100, None, 31);
    QTest::newRow("the tank's") << 845.0 << at31 << 845.0;
    QTest::newRow("the reading's over the tank's") << 845.0 << withDensity(at31, 850.0) << 850.0;
    QTest::newRow("the reading's on a tank without one") << None << withDensity(at31, 850.0) << 850.0;
    // A density observed at another temperature is first brought to 15 °C. The product is denser
    // when cooler, so 827.0 at 35.0 becomes 841.2.
    QTest::newRow("a hydrometer's at 35.0") << 845.0 << withDensity(at31, 827.0, 35.0) << 841.2;
    // The density is rounded before it is used, so the factor belongs to the 845.0 that the result
    // shows and can be worked out again from it.
    QTest::newRow("written to 0.1") << 845.04 << at31 << 845.0;
    QTest::newRow("none anywhere: not corrected") << None << at31 << None;
    QTest::newRow("no temperature: not corrected") << 845.0 << reading(ReadingKind::Dip, 100) << None;
}

void TestReading::densityUsed()
{
    QFETCH(double, tankDensity);
    // This local hides the helper function reading() for the rest of the slot, so a new reading
    // cannot be built here; it has to come from the rows.
    QFETCH(Reading, reading);
    QFETCH(double, density15);
    GaugedTank tank(tankModel());
    tank.density15 = given(tankDensity);
    const ReadingResults results = computeReading(tank, reading);
    // A missing density or temperature is no error: the reading stands with its net litres and
    // simply has no correction.
    if (density15 == None) {
        QVERIFY(!results.correction);
        return;
    }
    QVERIFY(results.correction);
    QCOMPARE(results.correction->density15, density15);
    QCOMPARE(results.correction->factor, VolumeCorrection().factor(density15, 31));
    // The corrected litres start from the net already rounded to tenths, not from the unrounded
    // volume.
    QCOMPARE(results.correction->net15, roundToTenths(results.net * results.correction->factor));
}

void TestReading::safeFill()
{
    GaugedTank tank(tankModel());
    tank.safeFill = 95;
    const double capacity = tank.model.capacity();
    // The safe fill is a percentage of the capacity, rounded to tenths like the litres it is
    // compared with: 95 % of about 13,613.6 L is about 12,932.9 L.
    const double safe = roundToTenths(capacity * 0.95);

    const ReadingResults half = computeReading(tank, reading(ReadingKind::Dip, 100));
    QCOMPARE(half.capacity, capacity);
    QCOMPARE(half.safeFillLitres, safe);
    // Compared with a tolerance because the volume and the capacity are rounded or approximated
    // figures, whose ratio need not be exactly one half.
    QVERIFY(std::fabs(half.percentFull - 50) < 1e-3);
    QCOMPARE(half.spaceLeft, roundToTenths(safe - half.gross));
    QVERIFY(!half.aboveSafeFill);

    // Above the safe fill the reading is still worked out, with the warning.
    const ReadingResults high = computeReading(tank, reading(ReadingKind::Dip, 195));
    // The top 5 cm hold only about 70 L, so a dip of 195 is over 99 % full and well past the 95 %
    // limit.
    QVERIFY(high.gross > safe);
    QVERIFY(high.aboveSafeFill);
    // The space left stops at 0 and does not go negative; aboveSafeFill is what tells of the
    // excess.
    QCOMPARE(high.spaceLeft, 0.0);
    QVERIFY(high.percentFull > 95);

    // A safe fill that the tank's form should have refused is not read.
    for (double wrong : {100.5, 0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        // The allowed range is above 0 and up to 100. The dip of 100 is sound in itself, so the
        // exception comes from the tank's setting, and its type differs from the ReadingError of a
        // bad reading.
        tank.safeFill = wrong;
        QVERIFY_THROWS_EXCEPTION(TankInputError, computeReading(tank, reading(ReadingKind::Dip, 100)));
    }
    // 100 is the upper limit and still accepted. A dip of 200 fills the tank to 2R, where the
    // gross equals the safe fill and nothing is left.
    tank.safeFill = 100;
    QCOMPARE(computeReading(tank, reading(ReadingKind::Dip, 200)).spaceLeft, 0.0);
}

void TestReading::refused_data()
{
    QTest::addColumn<bool>("official");
    QTest::addColumn<Reading>("reading");
    QTest::addColumn<ReadingError::Field>("field");
    QTest::addColumn<ReadingError::Problem>("problem");
    // What the error reports is often the derived figure and not the number typed: a height for
    // HeightOutside and WaterAboveLiquid, a stick for OutsideOfficialTable. The low and high
    // columns are the limits for that same figure, and stay 0 for Negative and NotANumber.
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");

    using F = ReadingError::Field;
    using P = ReadingError::Problem;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto dip = [](double value, double water = None) { return reading(ReadingKind::Dip, value, water); };
    const Reading at20 = reading(ReadingKind::Dip, 100, None, 20);
    // The dip alone would just fit; the 1.0 cm plate lifts the surface to 201.0, above the 200.0
    // of the diameter.
    QTest::newRow("a dip above 2R") << false << dip(200) << F::Dip << P::HeightOutside << 201.0 << 0.0 << 200.0;
    QTest::newRow("an ullage longer than the reference height")
        << false << reading(ReadingKind::Ullage, 216) << F::Ullage << P::HeightOutside << -1.0 << 0.0 << 200.0;
    QTest::newRow("a distance just inside the dead zone")
        << false << reading(ReadingKind::Distance, 29.9) << F::Distance << P::InDeadZone << 29.9 << 0.0 << 30.0;
    QTest::newRow("a distance below the bottom")
        << false << reading(ReadingKind::Distance, 205) << F::Distance << P::HeightOutside << -3.0 << 0.0 << 200.0;
    QTest::newRow("a negative dip") << false << dip(-1) << F::Dip << P::Negative << -1.0 << 0.0 << 0.0;
    QTest::newRow("a negative ullage")
        << false << reading(ReadingKind::Ullage, -0.5) << F::Ullage << P::Negative << -0.5 << 0.0 << 0.0;
    // Both are compared as heights, each with the plate added: 51 + 1 = 52 against 50 + 1 = 51,
    // which is also the upper limit reported.
    QTest::newRow("water above the liquid") << false << dip(50, 51) << F::WaterCut << P::WaterAboveLiquid << 52.0 << 0.0 << 51.0;
    // Not -1, which would mean that no water cut was given and the reading would go through.
    QTest::newRow("negative water") << false << dip(50, -2) << F::WaterCut << P::Negative << -2.0 << 0.0 << 0.0;
    QTest::newRow("a dip outside the official table")
        << true << dip(160) << F::Dip << P::OutsideOfficialTable << 160.0 << 5.0 << 150.0;
    // The height is 215 - 212 = 3 and the stick 2.0, below the table's first row at 5. The tank's
    // geometry could give litres for it, but they do not stand in for the official table.
    QTest::newRow("an ullage below the official table")
        << true << reading(ReadingKind::Ullage, 212) << F::Ullage << P::OutsideOfficialTable << 2.0 << 5.0 << 150.0;
    // The surface at 100 lies inside the table, so the refusal names the water cut and not the
    // dip.
    QTest::newRow("water below the official table")
        << true << dip(100, 3) << F::WaterCut << P::OutsideOfficialTable << 3.0 << 5.0 << 150.0;
    QTest::newRow("a temperature below the 1980 range")
        << false << withDensity(reading(ReadingKind::Dip, 100, None, -20), 845) << F::Temperature << P::OutsideRange
        << -20.0 << -18.0 << 150.0;
    QTest::newRow("a density at 15 °C below the 1980 range")
        << false << withDensity(at20, 600) << F::Density15 << P::OutsideRange << 600.0 << 653.0 << 1075.0;
    // At 15 °C the observed density needs no conversion and stays 640.0. The field still differs
    // from the row above, so the message points to the hydrometer's figure that was typed.
    QTest::newRow("a hydrometer that gives a density too light")
        << false << withDensity(at20, 640, 15) << F::ObservedDensity << P::OutsideRange << 640.0 << 653.0 << 1075.0;
    QTest::newRow("a hydrometer above 150 °C")
        << false << withDensity(at20, 800, 151) << F::DensityTemperature << P::OutsideRange << 151.0 << -18.0 << 150.0;
    QTest::newRow("a dip that is not a number") << false << dip(nan) << F::Dip << P::NotANumber << nan << 0.0 << 0.0;
    QTest::newRow("a temperature that is not a number")
        << false << withDensity(reading(ReadingKind::Dip, 100, None, nan), 845) << F::Temperature << P::NotANumber
        << nan << 0.0 << 0.0;
}

void TestReading::refused()
{
    // Declaring the reading as a local below hides the helper reading(), as in densityUsed.
    QFETCH(bool, official);
    QFETCH(Reading, reading);
    QFETCH(ReadingError::Field, field);
    QFETCH(ReadingError::Problem, problem);
    QFETCH(double, value);
    QFETCH(double, low);
    QFETCH(double, high);
    try {
        computeReading(fullyPointedTank(official), reading);
        // Reached only if nothing was thrown; QFAIL then ends the slot. An exception other than
        // ReadingError is not caught here and fails the test as well.
        QFAIL("the reading was worked out");
    } catch (const ReadingError &error) {
        QCOMPARE(error.field(), field);
        QCOMPARE(error.problem(), problem);
        // NaN does not equal itself and its difference to anything is NaN, so the tolerance below
        // would fail even for the right result.
        if (std::isnan(value))
            QVERIFY(std::isnan(error.value()));
        else
            QVERIFY2(std::fabs(error.value() - value) < 1e-9, qPrintable(QString::number(error.value())));
        QCOMPARE(error.low(), low);
        QCOMPARE(error.high(), high);
        // The edition goes with an error only where its limits were the reason, so that the
        // message can name whose range was left.
        QCOMPARE(error.edition().has_value(), problem == ReadingError::Problem::OutsideRange);
    }
}

void TestReading::noReferencePoint()
{
    const GaugedTank tank(tankModel()); // neither a reference height nor a sensor zero
    // 50 would be a sound value of either kind, so the missing reference point is the only cause.
    // The error names the reading's own field, not the point that is absent.
    for (ReadingKind kind : {ReadingKind::Ullage, ReadingKind::Distance}) {
        try {
            computeReading(tank, reading(kind, 50));
            QFAIL("the reading was worked out");
        } catch (const ReadingError &error) {
            QCOMPARE(error.problem(), ReadingError::Problem::NoReference);
            QCOMPARE(error.field(), kind == ReadingKind::Ullage ? ReadingError::Field::Ullage
                                                                : ReadingError::Field::Distance);
        }
    }
}

void TestReading::badReferencePoints_data()
{
    QTest::addColumn<ReferencePoints>("points");
    QTest::addColumn<ReadingKind>("kind");
    QTest::addColumn<ReadingError::Field>("field");
    QTest::addColumn<ReadingError::Problem>("problem");

    using F = ReadingError::Field;
    using P = ReadingError::Problem;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("a plate that is not a number") << ReferencePoints{nan, 215.0, 202.0, 30.0} << ReadingKind::Dip
                                                   << F::DipPlate << P::NotANumber;
    // Read by ullage on purpose: the plate does not enter the height then, only the stick, and a
    // bad one is refused all the same.
    QTest::newRow("a plate below the bottom") << ReferencePoints{-1.0, 215.0, 202.0, 30.0} << ReadingKind::Ullage
                                               << F::DipPlate << P::Negative;
    // Infinity is refused as NotANumber, as NaN is, before it can turn into an endless height.
    QTest::newRow("an endless reference height") << ReferencePoints{0.0, inf, 202.0, 30.0} << ReadingKind::Ullage
                                                  << F::ReferenceHeight << P::NotANumber;
    QTest::newRow("a sensor zero that is not a number") << ReferencePoints{0.0, 215.0, nan, 30.0}
                                                         << ReadingKind::Distance << F::SensorZero << P::NotANumber;
    QTest::newRow("a dead zone that is not a number") << ReferencePoints{0.0, 215.0, 202.0, nan}
                                                       << ReadingKind::Distance << F::DeadZone << P::NotANumber;
}

void TestReading::badReferencePoints()
{
    QFETCH(ReferencePoints, points);
    QFETCH(ReadingKind, kind);
    QFETCH(ReadingError::Field, field);
    QFETCH(ReadingError::Problem, problem);
    GaugedTank tank(tankModel());
    tank.points = points;
    try {
        // The reading and its water of 2.0 cm are sound in each row, so the refusal can only come
        // from the reference points.
        computeReading(tank, reading(kind, 50, 2.0));
        QFAIL("the reading was worked out");
    } catch (const ReadingError &error) {
        QCOMPARE(error.field(), field);
        QCOMPARE(error.problem(), problem);
    }
}

void TestReading::errorLines_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("decimal"); // the locale's separator, as the line must write 201.5

    QTest::newRow("id_ID") << QStringLiteral("id_ID") << QStringLiteral(",");
    QTest::newRow("en_US") << QStringLiteral("en_US") << QStringLiteral(".");
}

void TestReading::errorLines()
{
    QFETCH(QString, locale);
    QFETCH(QString, decimal);
    const LocaleNumbers numbers{QLocale(locale)};
    using F = ReadingError::Field;
    using P = ReadingError::Problem;
    // Both lists are written out by hand, as nothing here walks the enums. A new field or problem
    // has to be added, or its line goes untested.
    const QList<F> fields = {F::Dip, F::Ullage, F::Distance, F::WaterCut, F::Temperature,
                             F::Density15, F::ObservedDensity, F::DensityTemperature,
                             F::DipPlate, F::ReferenceHeight, F::SensorZero, F::DeadZone};
    const QList<P> problems = {P::NotANumber, P::Negative, P::NoReference, P::InDeadZone, P::HeightOutside,
                               P::WaterAboveLiquid, P::OutsideOfficialTable, P::OutsideRange, P::NoConvergence};
    // A %1 or %2 still in the line means that the text has more places than values were filled in.
    const QRegularExpression placeholder(QStringLiteral("%\\d"));
    for (F field : fields) {
        for (P problem : problems) {
            // Built directly instead of through computeReading, so that all pairs are covered,
            // even those that no reading produces. The value is 201.5 and the limits -18 and 150.
            const ReadingError error(field, problem, 201.5, -18, 150, Edition::Api2004);
            const QString line = readingErrorText(error, numbers);
            QVERIFY(!line.isEmpty());
            QVERIFY2(!line.contains(placeholder) && !line.contains(u'\n'), qPrintable(line));
            // These two problems have no meaningful figure to show; the other lines must give the
            // value with the separator of the locale.
            if (problem != P::NotANumber && problem != P::NoReference)
                QVERIFY2(line.contains(QStringLiteral("201") + decimal + QStringLiteral("5")), qPrintable(line));
            if (problem == P::OutsideRange || problem == P::NoConvergence)
                QVERIFY2(line.contains(QStringLiteral("API MPMS 11.1-2004")), qPrintable(line));
            // Limits are written with one decimal like the value, so 150 must appear as 150,0 or
            // 150.0.
            if (problem == P::OutsideRange || problem == P::HeightOutside || problem == P::OutsideOfficialTable)
                QVERIFY2(line.contains(QStringLiteral("150") + decimal + QStringLiteral("0")), qPrintable(line));
        }
    }
    // The unit that goes with the field.
    const auto line = [&](F field) { return readingErrorText(ReadingError(field, P::OutsideRange, 1, 0, 2,
                                                                          Edition::Astm1980), numbers); };
    // The same problem and numbers with different fields, so the unit can only follow from the
    // field.
    QVERIFY(line(F::Temperature).contains(QStringLiteral("°C")));
    QVERIFY(line(F::Density15).contains(QStringLiteral("kg/m³")));
    QVERIFY(line(F::Density15).contains(QStringLiteral("ASTM D1250-80 Tabel 54B")));
}

// Runs on a core application without a display, as nothing here opens a window. The moc file is
// included below because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_GUILESS_MAIN(TestReading)
#include "tst_reading.moc"
