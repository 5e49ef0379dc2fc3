// The table's inputs, rows, CSV and reports, without a window.
#include "tankreport.h"
#include "localenumbers.h"
#include "tablecsv.h"
#include "tankinputs.h"
#include "volumetable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <grp.h>
#include <unistd.h>

#include <csignal>
#endif

using namespace vorla;
using Problem = TankInputError::Problem;

// These let the columns of test data carry the types. The macro belongs at global scope, hence the
// full names in spite of the using directive.
Q_DECLARE_METATYPE(vorla::TankInputs)
Q_DECLARE_METATYPE(vorla::TankField)
Q_DECLARE_METATYPE(vorla::TankInputError::Problem)

namespace {

// Fields not set here keep the defaults of TankInputs, so the tank is level, has no wall and is
// dipped in the middle unless a test says otherwise.
TankInputs tank(double length, double radius, EndStyle ends = EndStyle::HalfSphere)
{
    TankInputs inputs;
    inputs.length = length;
    inputs.radius = radius;
    inputs.ends = ends;
    return inputs;
}

// Takes the inputs by value, so a shared base such as `good` is never changed, and calls can be
// nested around tank().
TankInputs with(TankInputs inputs, const std::function<void(TankInputs &)> &change)
{
    change(inputs);
    return inputs;
}

#ifdef Q_OS_UNIX
// Saves the table in a child process after `setUp` has run there (a limit, another
// user), and returns the reason the child got, or "child failed: ..." when it could
// not set itself up.
QString saveInChild(const std::function<bool()> &setUp, const QString &path, const VolumeTable &table)
{
    // The reason travels back through a pipe because the child's memory is its own after the fork:
    // a string set there would never be seen by the parent.
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return QStringLiteral("child failed: no pipe");
    // A lowered limit or a given-up user cannot be taken back by an ordinary process, so it must
    // happen in a process that ends afterwards. The child sees path and table through its copy of
    // the parent's memory.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        const QByteArray reason = setUp() ? saveTableCsv(path, table, LocaleNumbers(QLocale::c())).toUtf8()
                                          : QByteArray("child failed: set-up");
        // An empty reason is a save that worked: writing 0 bytes returns 0, which equals the size
        // and counts as sent. The child leaves by _exit, so it neither runs on into the remaining
        // tests nor flushes output buffers copied from the parent.
        const bool sent = ::write(pipeEnds[1], reason.constData(), size_t(reason.size())) == reason.size();
        ::_exit(sent ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    QByteArray reason;
    char buffer[512];
    ssize_t got;
    // The read returns 0 once no writing end is left open. That is why the parent closes its own
    // copy first; otherwise this loop would wait for ever. Reading before waiting also keeps a
    // child with a long reason from blocking on a full pipe.
    while ((got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        reason.append(buffer, got);
    ::close(pipeEnds[0]);
    int status = 0;
    // The test for a failed fork comes first, as waitpid with -1 would wait for any child at all.
    // A child ended by a signal has not exited normally and is reported as failed too.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("child failed: ") + QString::number(status);
    return QString::fromUtf8(reason);
}

// The user nobody, as whom even the superuser meets a folder it may not write.
bool becomeNobody()
{
    const passwd *nobody = ::getpwnam("nobody");
    // The order matters: the groups and the group id go first, because after setuid the process no
    // longer has the right to change them. The chain stops at the first step that fails, and a
    // system without such a user gives false.
    return nobody && ::setgroups(0, nullptr) == 0 && ::setgid(nobody->pw_gid) == 0 && ::setuid(nobody->pw_uid) == 0;
}
#endif

QList<double> volumes(const VolumeTable &table)
{
    QList<double> all;
    for (int i = 0; i < table.rowCount(); ++i)
        all << table.row(i).volume;
    return all;
}

} // namespace

// Tests of one value run once; those with a _data slot run once per row of it, each row naming the
// input and what must come out. Refusals are checked by their field and problem, the wording of
// reports separately.
class TestTableRows : public QObject
{
    Q_OBJECT

private slots:
    void badTanks_data();
    void badTanks();
    void wallGivesInsideDimensions_data();
    void wallGivesInsideDimensions();
    void tiltAsAngleOrFall();
    void rowsEveryHeight();
    void tooManyRows_data();
    void tooManyRows();
    void dipstickMarks();
    void tiltedRowsSayWhatTheDipCannotShow();
    void readsTextsInTheLocale();
    void wantedVolume_data();
    void wantedVolume();
    void csvInTheLocale_data();
    void csvInTheLocale();
    void csvIsTheCellsInTheLocale_data();
    void csvIsTheCellsInTheLocale();
    void heightsTellTheLastRowsApart();
    void failedSaveKeepsTheOldFile();
    void unwritableFilesSayWhy_data();
    void unwritableFilesSayWhy();
    void reportsNameTheBoxAndWhatFits_data();
    void reportsNameTheBoxAndWhatFits();
    void tooManyRowsInTheirOwnUnit_data();
    void tooManyRowsInTheirOwnUnit();
    void optionReportsNameTheOptionNeverABox_data();
    void optionReportsNameTheOptionNeverABox();
    void decimalComma_data();
    void decimalComma();
};

void TestTableRows::badTanks_data()
{
    QTest::addColumn<TankInputs>("inputs");
    QTest::addColumn<TankField>("field");
    QTest::addColumn<Problem>("problem");
    // A valid tank that the rows below spoil in one respect, so the problem reported can have no
    // other cause.
    const TankInputs good = tank(300, 60);
    // The radius must be above 0, while a length is refused only below 0: a tank of length 0 gets
    // as far as the check of its tilt further down.
    QTest::newRow("radius zero") << tank(300, 0) << TankField::Radius << Problem::NotPositive;
    QTest::newRow("negative length") << tank(-1, 60) << TankField::Length << Problem::Negative;
    QTest::newRow("negative end depth") << with(tank(300, 60, EndStyle::Ellipsoidal), [](TankInputs &s) { s.endDepth = -1; })
                                        << TankField::EndDepth << Problem::Negative;
    // The knuckle equals the radius exactly, so the limit itself is refused. The crown of 120 is
    // acceptable, which leaves the knuckle as the one fault.
    QTest::newRow("knuckle as wide as the radius")
        << with(tank(300, 60, EndStyle::Torispherical), [](TankInputs &s) { s.crownRadius = 120; s.knuckleRadius = 60; })
        << TankField::KnuckleRadius << Problem::KnuckleTooWide;
    // One below the radius of 60 is enough to be refused; the knuckle of 6 is fine.
    QTest::newRow("crown smaller than the radius")
        << with(tank(300, 60, EndStyle::Torispherical), [](TankInputs &s) { s.crownRadius = 59; s.knuckleRadius = 6; })
        << TankField::CrownRadius << Problem::CrownTooSmall;
    QTest::newRow("dished deeper than the radius") << with(tank(300, 60, EndStyle::Dished), [](TankInputs &s) { s.endDepth = 61; })
                                                   << TankField::EndDepth << Problem::DishTooDeep;
    QTest::newRow("cone without depth") << tank(300, 60, EndStyle::Conical) << TankField::EndDepth << Problem::NotPositive;
    // A tenth of the length of 300 is 30, so 30.5 is just beyond it.
    QTest::newRow("fall beyond a tenth") << with(good, [](TankInputs &s) { s.tilt = 30.5; }) << TankField::Tilt
                                         << Problem::FallTooSteep;
    // The angle whose sine is a tenth is 5.739 degrees. The negative value shows that the limit
    // holds for a tilt the other way as well.
    QTest::newRow("angle beyond a tenth") << with(good, [](TankInputs &s) { s.tiltKind = TankInputs::Tilt::Angle; s.tilt = -5.8; })
                                          << TankField::Tilt << Problem::AngleTooSteep;
    QTest::newRow("fall without a cylinder") << with(tank(0, 60), [](TankInputs &s) { s.tilt = 1; }) << TankField::Tilt
                                             << Problem::TiltWithoutLength;
    // The dip point is measured from the left seam, so it may lie from 0 to the length of 300.
    // This row and the next step over either end.
    QTest::newRow("dip point beyond the right seam") << with(good, [](TankInputs &s) { s.dipAt = 300.5; })
                                                     << TankField::DipPoint << Problem::DipOutside;
    QTest::newRow("dip point before the left seam") << with(good, [](TankInputs &s) { s.dipAt = -1; })
                                                    << TankField::DipPoint << Problem::DipOutside;
    QTest::newRow("negative wall") << with(good, [](TankInputs &s) { s.wall = -0.1; }) << TankField::Wall << Problem::Negative;
    // A wall of 60 would leave an inside radius of 0.
    QTest::newRow("wall as thick as the radius") << with(good, [](TankInputs &s) { s.wall = 60; }) << TankField::Wall
                                                 << Problem::WallTooThick;
    // On an outside diameter of 120 the knuckle is 12, so a wall of 12 leaves nothing of it
    // inside, although the radius would still be 48.
    QTest::newRow("wall through a DIN knuckle") << with(tank(300, 60, EndStyle::Din28011), [](TankInputs &s) { s.wall = 12; })
                                                << TankField::Wall << Problem::WallTooThick;
    // Both numbers are finite, but the radius squared is 1e400, beyond the largest double of about
    // 1.8e308. The error is put on the length.
    QTest::newRow("a capacity beyond a double") << tank(1e300, 1e200) << TankField::Length << Problem::TooLarge;
}

void TestTableRows::badTanks()
{
    QFETCH(TankInputs, inputs);
    QFETCH(TankField, field);
    QFETCH(Problem, problem);
    try {
        buildTank(inputs);
        // QFAIL returns from the function and does not throw, so the handler below cannot swallow
        // it.
        QFAIL("built");
    } catch (const TankInputError &error) {
        QCOMPARE(error.field(), field);
        QCOMPARE(error.problem(), problem);
    }
}

void TestTableRows::wallGivesInsideDimensions_data()
{
    QTest::addColumn<TankInputs>("outside");
    QTest::addColumn<TankInputs>("inside");
    // Each row pairs a tank given by its outside and a wall with the same tank given directly by
    // its inside. The expected inside is worked out by hand from t.
    const double t = 0.8;
    const auto wall = [t](TankInputs inputs) { inputs.wall = t; return inputs; };
    // Only the radius shrinks, to 59.2. The length runs from seam to seam and stays 300.
    QTest::newRow("half spheres") << wall(tank(300, 60)) << tank(300, 60 - t);
    // The outside depth is half of 60, so inside it is 30 - 0.8 = 29.2. Half of the inside radius
    // would be 29.6, which is why the expected tank is an ellipsoid with its depth given.
    QTest::newRow("2:1, whose inside depth is the outside one less the wall")
        << wall(tank(300, 60, EndStyle::Elliptical21))
        << with(tank(300, 60 - t, EndStyle::Ellipsoidal), [t](TankInputs &s) { s.endDepth = 30 - t; });
    // Crown and knuckle come from the outside diameter of 120 as 120 and 12, and each then loses
    // the wall: 119.2 and 11.2. Taking them from the inside diameter of 118.4 would give 118.4 and
    // 11.84.
    QTest::newRow("DIN 28011 on the outside diameter")
        << wall(tank(300, 60, EndStyle::Din28011))
        << with(tank(300, 60 - t, EndStyle::Torispherical), [t](TankInputs &s) { s.crownRadius = 120 - t; s.knuckleRadius = 12 - t; });
    // The cone's depth is taken as an outside measure too: 40 less the wall is 39.2.
    QTest::newRow("conical") << wall(with(tank(300, 60, EndStyle::Conical), [](TankInputs &s) { s.endDepth = 40; }))
                             << with(tank(300, 60 - t, EndStyle::Conical), [t](TankInputs &s) { s.endDepth = 40 - t; });
    QTest::newRow("a wall of 0 is the inside") << with(tank(300, 60, EndStyle::Din28013), [](TankInputs &s) { s.wall = 0; })
                                               << tank(300, 60, EndStyle::Din28013);
}

void TestTableRows::wallGivesInsideDimensions()
{
    QFETCH(TankInputs, outside);
    QFETCH(TankInputs, inside);
    // The step does not divide the inside diameter of 118.4: the rows run to 117.5 and then to the
    // top, 49 in all.
    const VolumeTable fromOutside = VolumeTable::everyHeight(buildTank(outside), 2.5);
    const VolumeTable fromInside = VolumeTable::everyHeight(buildTank(inside), 2.5);
    // Checked first, since the loop below indexes both lists with one counter.
    QCOMPARE(fromOutside.rowCount(), fromInside.rowCount());
    const QList<double> a = volumes(fromOutside), b = volumes(fromInside);
    // The margin is a share of the capacity and not of each row, because the lowest row holds 0
    // and would allow no error at all.
    for (int i = 0; i < a.size(); ++i)
        QVERIFY2(std::fabs(a[i] - b[i]) <= 1e-9 * fromInside.tank().capacity(), qPrintable(QString::number(i)));
}

void TestTableRows::tiltAsAngleOrFall()
{
    const TankInputs fall = with(tank(300, 60), [](TankInputs &s) { s.tilt = 3; s.dipAt = 20; });
    // A fall of 3 over a length of 300 is a sine of 0.01, not a tangent, so the matching angle is
    // asin(0.01), about 0.573 degrees.
    const TankInputs angle = with(fall, [](TankInputs &s) { s.tiltKind = TankInputs::Tilt::Angle; s.tilt = std::asin(0.01) * 180 / M_PI; });
    const TankModel a = buildTank(fall), b = buildTank(angle);
    QVERIFY(std::fabs(a.tiltSine() - 0.01) < 1e-15);
    // The dip point of 20 is shared by both tanks, so equal volumes at one height show that the
    // two ways of giving the tilt lead to the same model.
    QVERIFY(std::fabs(a.volume(33) - b.volume(33)) < 1e-9);
    QCOMPARE(buildTank(tank(300, 60)).dipAt(), 150.0); // the middle when not given
}

void TestTableRows::rowsEveryHeight()
{
    const VolumeTable table = VolumeTable::everyHeight(buildTank(tank(200, 50)), 1);
    // From 0 to 100 in steps of 1, both ends included, makes 101 rows, and the row index equals
    // the height.
    QCOMPARE(table.rowCount(), 101);
    // The end rows are compared exactly: empty is 0, and full is 100 per cent with no space left,
    // free of rounding remains.
    QCOMPARE(table.row(0).volume, 0.0);
    QCOMPARE(table.row(100).height, 100.0);
    QCOMPARE(table.row(100).percent, 100.0);
    QCOMPARE(table.row(100).spaceLeft, 0.0);
    const VolumeTable::Row row = table.row(75);
    // At 75 the cylinder holds 1263.70 L and the two half spheres together 441.79 L, which gives
    // 1705.49 L.
    QVERIFY(std::fabs(row.volume - 1705.4904) < 1e-4);
    QVERIFY(std::fabs(row.volume + row.spaceLeft - table.tank().capacity()) < 1e-9);
    // A step that does not divide the diameter still ends at 2R.
    const VolumeTable uneven = VolumeTable::everyHeight(buildTank(tank(200, 50)), 3);
    // 0, 3, ... 99 are 34 rows, and the top at 100 is the 35th, only 1 cm above the one before.
    QCOMPARE(uneven.rowCount(), 35);
    QCOMPARE(uneven.row(33).height, 99.0);
    QCOMPARE(uneven.row(34).height, 100.0);
}

void TestTableRows::tooManyRows_data()
{
    QTest::addColumn<double>("radius");
    QTest::newRow("R 50") << 50.0;
    QTest::newRow("R 2500") << 2500.0;
    QTest::newRow("R 0.7") << 0.7;
}

void TestTableRows::tooManyRows()
{
    QFETCH(double, radius);
    const TankModel model = buildTank(tank(200, radius));
    // The smallest step that still fits: MaxRows rows have MaxRows - 1 gaps between them, spread
    // over the diameter. The three radii try how the offered step is rounded at different sizes.
    const double exact = 2 * radius / (VolumeTable::MaxRows - 1);
    try {
        // One per cent finer than the limit, which asks for about one per cent more rows than are
        // allowed.
        VolumeTable::everyHeight(model, exact * 0.99);
        QFAIL("too many rows were taken");
    } catch (const TankInputError &error) {
        QCOMPARE(error.problem(), Problem::TooManyRows);
        // The step offered fits, and is close to the smallest that does.
        QVERIFY(VolumeTable::everyHeight(model, error.limit()).rowCount() <= VolumeTable::MaxRows);
        // Rounding the offer up to a readable number may cost at most one per cent; a far coarser
        // step would fit as well but serve the user badly.
        QVERIFY(error.limit() < exact * 1.01);
    }
    // A hair above the exact step, so that a rounding error in the division cannot add a row.
    QVERIFY(VolumeTable::everyHeight(model, exact * 1.0001).rowCount() <= VolumeTable::MaxRows);
    // Such a step would never reach the top, so it must be refused as not positive and not counted
    // into rows.
    for (const double step : {0.0, -1.0}) {
        try {
            VolumeTable::everyHeight(model, step);
            QFAIL("a step that is not positive was taken");
        } catch (const TankInputError &error) {
            QCOMPARE(error.problem(), Problem::NotPositive);
        }
    }
}

void TestTableRows::dipstickMarks()
{
    const TankModel model = buildTank(tank(200, 50));
    const VolumeTable marks = VolumeTable::dipstickMarks(model, 100);
    // The marks stand at 100, 200, ... 2000 L. There is none at 0, and the last 94.4 L get no mark
    // of their own.
    QCOMPARE(marks.rowCount(), 20); // 2094.4 L in all
    QCOMPARE(marks.heightDecimals(), 2);
    for (int i = 0; i < marks.rowCount(); ++i) {
        const VolumeTable::Row row = marks.row(i);
        QCOMPARE(row.volume, 100.0 * (i + 1));
        // Feeds the height found for a mark back into the model. It must return the mark's volume,
        // which checks the search for heights against the volume formula.
        QVERIFY(std::fabs(model.volume(row.height) - row.volume) < 1e-9);
    }
    try {
        // A mark at each 0.01 L of 2094.4 L would be over 209000 marks.
        VolumeTable::dipstickMarks(model, 0.01);
        QFAIL("too many marks were taken");
    } catch (const TankInputError &error) {
        // The error names the spacing of the marks and not the step, so that a report can point at
        // what was really asked for. Its limit must work when used as the new spacing.
        QCOMPARE(error.field(), TankField::EveryLitres);
        QVERIFY(VolumeTable::dipstickMarks(model, error.limit()).rowCount() <= VolumeTable::MaxRows);
    }
}

void TestTableRows::tiltedRowsSayWhatTheDipCannotShow()
{
    using Note = VolumeTable::Row::Note;
    // Dipped at its high end, 6 cm above the low one.
    const TankModel model = buildTank(with(tank(300, 50), [](TankInputs &s) { s.tilt = 6; s.dipAt = 0; }));
    const VolumeTable table = VolumeTable::everyHeight(model, 1);
    // The dip reads 0 while the low end still holds liquid, more than 10 L of it, so the table may
    // not present this row as an empty tank.
    QCOMPARE(table.row(0).note, Note::LiquidBelowDip);
    QVERIFY(table.row(0).volume > 10);
    QCOMPARE(table.row(1).note, Note::None);
    // With the dip at the high end, a reading of 2R means liquid up to the highest point, so the
    // row has the whole capacity, compared without a margin.
    QCOMPARE(table.row(100).note, Note::Full);
    QCOMPARE(table.row(100).volume, model.capacity());
    QVERIFY(!rowNoteText(Note::Full).isEmpty());
    // Its first dipstick marks lie below what the dip reaches.
    const VolumeTable marks = VolumeTable::dipstickMarks(model, 5);
    // More than 10 L lie below a reading of 0, so the first mark, 5 L, has no height on the
    // dipstick. It stays in the table with a negative height and a note.
    QCOMPARE(marks.row(0).note, Note::BelowDip);
    QVERIFY(marks.row(0).height < 0);
    // A level tank has no notes.
    const VolumeTable level = VolumeTable::everyHeight(buildTank(tank(300, 50)), 1);
    // The bottom and top rows of the level tank are the ones that carry notes in the tilted tank.
    for (const int i : {0, 50, 100})
        QCOMPARE(level.row(i).note, Note::None);
}

void TestTableRows::readsTextsInTheLocale()
{
    // In this locale the comma is the decimal separator and the full stop groups thousands.
    const LocaleNumbers indonesian{QLocale(QLocale::Indonesian, QLocale::Indonesia)};
    TankTexts texts;
    texts.length = QStringLiteral("300");
    // The blanks around the number must be ignored.
    texts.radius = QStringLiteral(" 60,5 ");
    texts.endDepth = QStringLiteral("30,25");
    texts.tilt = QString();
    texts.dipAt = QString();
    texts.wall = QStringLiteral("0,5");
    const TankInputs inputs = readTankInputs(texts, EndStyle::Dished, TankInputs::Tilt::Fall, true, indonesian);
    QCOMPARE(inputs.radius, 60.5);
    QCOMPARE(inputs.endDepth, 30.25);
    QCOMPARE(inputs.wall, 0.5);
    // An empty tilt means a level tank, while an empty dip point stays unset. It may not become 0,
    // which would be the left seam; buildTank takes an unset one as the middle.
    QCOMPARE(inputs.tilt, 0.0);
    QVERIFY(!inputs.dipAt);
    texts.radius = QStringLiteral("60.5"); // a full stop is no decimal separator there... nor a number
    try {
        readTankInputs(texts, EndStyle::Dished, TankInputs::Tilt::Fall, true, indonesian);
        QFAIL("read");
    } catch (const TankInputError &error) {
        QCOMPARE(error.field(), TankField::Radius);
        QCOMPARE(error.problem(), Problem::NotANumber);
    }
    // The radius is put right again first, so that the end depth is the only text at fault.
    texts.radius = QStringLiteral("60");
    // Blanks alone count as an empty box and not as text that is no number, so the user is told to
    // fill it in.
    texts.endDepth = QStringLiteral("  ");
    try {
        readTankInputs(texts, EndStyle::Dished, TankInputs::Tilt::Fall, true, indonesian);
        QFAIL("read");
    } catch (const TankInputError &error) {
        QCOMPARE(error.field(), TankField::EndDepth);
        QCOMPARE(error.problem(), Problem::Empty);
    }
}

void TestTableRows::wantedVolume_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("litres"); // < 0: refused with this problem
    QTest::addColumn<int>("problem");
    // The capacity of the tank built in the test: 1570.8 L in the cylinder and 523.6 L in the two
    // half spheres.
    const double capacity = 2094.3951023931954;
    QTest::newRow("litres") << "1500,5" << 1500.5 << 0;
    // 0.8 of 2094.395 L is 1675.516 L; the blank before the sign is optional, as the next row
    // shows.
    QTest::newRow("a per cent") << "80 %" << 0.8 * capacity << 0;
    // The upper limit belongs to what is allowed: exactly the capacity is taken, while 100,01 %,
    // or 2094.6 L, is refused.
    QTest::newRow("a per cent without a blank") << "100%" << capacity << 0;
    QTest::newRow("the whole tank") << "2094,3" << 2094.3 << 0;
    QTest::newRow("more than the tank holds") << "2095" << -1.0 << int(Problem::AboveCapacity);
    QTest::newRow("more than 100 %") << "100,01 %" << -1.0 << int(Problem::AboveCapacity);
    QTest::newRow("below 0") << "-1" << -1.0 << int(Problem::Negative);
    // Without its sign nothing is left of the text, which makes it empty and not a wrong number.
    QTest::newRow("a per cent sign alone") << "%" << -1.0 << int(Problem::Empty);
    QTest::newRow("letters") << "penuh" << -1.0 << int(Problem::NotANumber);
}

void TestTableRows::wantedVolume()
{
    QFETCH(QString, text);
    QFETCH(double, litres);
    QFETCH(int, problem);
    const TankModel model = buildTank(tank(200, 50));
    const LocaleNumbers indonesian{QLocale(QLocale::Indonesian, QLocale::Indonesia)};
    try {
        const double wanted = readWantedVolume(text, model, indonesian);
        // A row that expects a refusal has litres of -1 and fails here if the text was read after
        // all. The handler holds the opposite check.
        QVERIFY2(litres >= 0, "taken");
        QVERIFY(std::fabs(wanted - litres) < 1e-9);
    } catch (const TankInputError &error) {
        QVERIFY2(litres < 0, "refused");
        QCOMPARE(error.field(), TankField::Reverse);
        // The column holds a plain int because rows that are read have no problem to name and put
        // 0 there.
        QCOMPARE(int(error.problem()), problem);
    }
}

void TestTableRows::csvInTheLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("row75");
    QTest::addColumn<QString>("fullRowOfALargeTank");
    // Where the comma is the decimal separator the cells are parted by semicolons, or "1705,5"
    // would fall into two cells. The titles are the same in both locales.
    QTest::newRow("id_ID: decimal comma, semicolons") << QLocale(QLocale::Indonesian, QLocale::Indonesia)
                                                      << "Tinggi (cm);Volume (L);% penuh;Ruang kosong (L)"
                                                      << "75;1705,5;81,43;388,9" << "300;155508,8;100,00;0,0";
    QTest::newRow("en_US: decimal point, commas") << QLocale(QLocale::English, QLocale::UnitedStates)
                                                  << "Tinggi (cm),Volume (L),% penuh,Ruang kosong (L)"
                                                  << "75,1705.5,81.43,388.9" << "300,155508.8,100.00,0.0";
}

void TestTableRows::csvInTheLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, header);
    QFETCH(QString, row75);
    QFETCH(QString, fullRowOfALargeTank);
    const VolumeTable small = VolumeTable::everyHeight(buildTank(tank(200, 50)), 1);
    const QStringList lines = QString::fromUtf8(tableCsv(small, LocaleNumbers(locale))).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 1 + 101 + 1); // the last line break ends an empty line
    QCOMPARE(lines[0], header);
    QCOMPARE(lines[76], row75);
    // Large enough for a group separator, which must not appear.
    const VolumeTable large = VolumeTable::everyHeight(buildTank(tank(2000, 150)), 10);
    QCOMPARE(QString::fromUtf8(tableCsv(large, LocaleNumbers(locale))).split(QStringLiteral("\r\n"))[31],
             fullRowOfALargeTank);
}

void TestTableRows::csvIsTheCellsInTheLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<TankInputs>("inputs");
    QTest::addColumn<bool>("marks");
    QTest::addColumn<double>("amount");
    const TankInputs level = tank(200, 50);
    // Dipped at its high end: its first marks lie below the dip's foot, at negative heights.
    const TankInputs tilted = with(tank(300, 50), [](TankInputs &s) { s.tilt = 6; s.dipAt = 0; });
    // Besides comma and point the list has locales with digits of their own and with a minus sign
    // of more than one character, where a writer of plain ASCII bytes would go wrong.
    const struct { const char *name; QLocale locale; } locales[] = {
        {"id_ID", QLocale(QLocale::Indonesian, QLocale::Indonesia)},
        {"en_US", QLocale(QLocale::English, QLocale::UnitedStates)},
        {"C", QLocale::c()},
        {"ar_EG, Arabic digits and separator", QLocale(QLocale::Arabic, QLocale::Egypt)},
        {"fa_IR, a minus with bidi marks", QLocale(QLocale::Persian, QLocale::Iran)},
    };
    for (const auto &each : locales) {
        // The first row of each pair has heights with a fraction, the second volumes of 5 L
        // upwards in a tilted tank, which bring in the negative heights.
        QTest::addRow("%s, every 0.25 cm", each.name) << each.locale << level << false << 0.25;
        QTest::addRow("%s, tilted marks", each.name) << each.locale << tilted << true << 5.0;
    }
}

// The CSV writes its numbers straight into bytes; they must be the cells as the table
// shows them, byte for byte, in any locale.
void TestTableRows::csvIsTheCellsInTheLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(TankInputs, inputs);
    QFETCH(bool, marks);
    QFETCH(double, amount);
    const TankModel model = buildTank(inputs);
    const VolumeTable table = marks ? VolumeTable::dipstickMarks(model, amount) : VolumeTable::everyHeight(model, amount);
    const LocaleNumbers numbers(locale);
    // Chosen here by the same rule as in the file: a semicolon only if the decimal separator is a
    // comma. The Arabic decimal separator is another character, so those files keep the comma.
    const QString separator = numbers.decimalPoint() == QLatin1String(",") ? QStringLiteral(";") : QStringLiteral(",");
    QString expected;
    using Column = VolumeTable::Column;
    // The order of the columns in the file. The expected text is put together from cell() in this
    // order, so a column added to the CSV has to be added here too.
    const Column columns[] = {Column::Height, Column::Volume, Column::Percent, Column::SpaceLeft};
    QStringList titles;
    for (const Column column : columns)
        titles << VolumeTable::columnTitle(column);
    expected += titles.join(separator) + QStringLiteral("\r\n");
    bool negative = false;
    for (int i = 0; i < table.rowCount(); ++i) {
        const VolumeTable::Row row = table.row(i);
        negative = negative || row.height < 0;
        QStringList cells;
        for (const Column column : columns)
            cells << table.cell(row, column, numbers);
        expected += cells.join(separator) + QStringLiteral("\r\n");
    }
    QVERIFY(!marks || negative); // the marks reach the heights that take a sign
    // Compares the whole file at once, including the line break after the last row.
    QCOMPARE(QString::fromUtf8(tableCsv(table, numbers)), expected);
}

void TestTableRows::heightsTellTheLastRowsApart()
{
    // 2R = 100.5: the rows end at 100 and at 100.5 cm, which one decimal tells apart.
    const VolumeTable table = VolumeTable::everyHeight(buildTank(tank(200, 50.25)), 1);
    // Heights 0 to 100 are 101 rows, and the top at 100.5 is one more.
    QCOMPARE(table.rowCount(), 102);
    QCOMPARE(table.heightDecimals(), 1);
    const QStringList lines = QString::fromLatin1(tableCsv(table, LocaleNumbers(QLocale::c()))).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.at(101).section(QLatin1Char(','), 0, 0), QStringLiteral("100.0"));
    QCOMPARE(lines.at(102).section(QLatin1Char(','), 0, 0), QStringLiteral("100.5"));
    QCOMPARE(lines.at(1).section(QLatin1Char(','), 0, 0), QStringLiteral("0.0"));
}

void TestTableRows::failedSaveKeepsTheOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tabel.csv"));
    const VolumeTable table = VolumeTable::everyHeight(buildTank(tank(200, 50)), 1);
    const LocaleNumbers numbers{QLocale::c()};
    QCOMPARE(saveTableCsv(path, table, numbers), QString());
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // Sets the contents that the later failures must leave as they are.
    QCOMPARE(written.readAll(), tableCsv(table, numbers));
    written.close();
    // A folder that is not there: an error in words, and nothing written.
    QVERIFY(!saveTableCsv(dir.filePath(QStringLiteral("missing/tabel.csv")), table, numbers).isEmpty());
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("missing/tabel.csv"))));
#ifdef Q_OS_UNIX
    // True when the file still holds the first table and stands alone in the folder. Hidden files
    // are listed as well, since a temporary file's name may begin with a dot.
    const auto keptWhole = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) && file.readAll() == tableCsv(table, numbers)
            && QDir(dir.path()).entryList(QDir::Files | QDir::Hidden) == QStringList{QStringLiteral("tabel.csv")};
    };
    // A larger table over the old file, cut off by a file-size limit as a full disk
    // cuts it off: the old file stays whole and no part of the new one is left.
    const VolumeTable larger = VolumeTable::everyHeight(buildTank(tank(200, 50)), 0.01);
    const QString cutOff = saveInChild([] {
        // Passing the size limit raises this signal, which by default ends the process. When it is
        // ignored the write fails with an error instead, and the save can return its reason.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{16384, 16384};
        return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }, path, larger);
    // The reason must come from the save itself. A child that could not set itself up proves
    // nothing about the file.
    QVERIFY2(!cutOff.isEmpty() && !cutOff.startsWith(QLatin1String("child failed")), qPrintable(cutOff));
    QVERIFY(keptWhole());
    // A folder that may not be written: the superuser writes anywhere, so the child
    // becomes nobody, who may search the folder but not write in it.
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                  | QFileDevice::ExeOther | QFileDevice::ReadGroup | QFileDevice::ExeGroup));
    // An ordinary user owns the folder but has just lost the right to write in it, so nothing more
    // is needed. Only the superuser has to become someone else.
    const QString refused = saveInChild([] { return ::geteuid() != 0 || becomeNobody(); }, path,
                                        VolumeTable::everyHeight(buildTank(tank(100, 20)), 1));
    // Given back before the checks, because a failed check leaves the function at once and the
    // temporary folder could then not be emptied and removed.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // "izin" is the Indonesian word for permission.
    QVERIFY2(refused.contains(QLatin1String("izin")), qPrintable(refused));
    QVERIFY(keptWhole());
#endif
}

void TestTableRows::unwritableFilesSayWhy_data()
{
    QTest::addColumn<QString>("path"); // in a folder holding "plain", a file, and "folder"
    QTest::addColumn<QString>("named"); // what the reason names, in that folder
    QTest::addColumn<QString>("reason"); // %1: what it names
    QTest::newRow("no such folder") << "missing/tabel.csv" << "missing" << "folder \"%1\" tidak ada";
    // The reason names the first folder on the path that does not exist, not the deepest one: that
    // is where the user has to begin.
    QTest::newRow("no such folder, deeper") << "missing/more/tabel.csv" << "missing" << "folder \"%1\" tidak ada";
    QTest::newRow("a file where a folder should be") << "plain/tabel.csv" << "plain" << "\"%1\" bukan folder";
    // With nothing to name, the reason has no %1 and is compared as it stands.
    QTest::newRow("a path that is a folder") << "folder" << "" << "itu sebuah folder, bukan berkas";
#ifdef Q_OS_LINUX
    // This Linux device can be opened, but each write to it fails as if the disk had no space
    // left.
    QTest::newRow("a full disk") << "/dev/full" << "" << "disk penuh";
#endif
}

void TestTableRows::unwritableFilesSayWhy()
{
    QFETCH(QString, path);
    QFETCH(QString, named);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QFile plain(dir.filePath(QStringLiteral("plain")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const VolumeTable table = VolumeTable::everyHeight(buildTank(tank(200, 50)), 1);
    // The device's path is absolute and is used as it is; the others are placed in the temporary
    // folder.
    const QString target = QDir::isAbsolutePath(path) ? path : dir.filePath(path);
    // The whole sentence is compared, not a part of it. The path in it is written with the
    // system's own separators.
    QCOMPARE(saveTableCsv(target, table, LocaleNumbers(QLocale::c())),
             named.isEmpty() ? reason : reason.arg(QDir::toNativeSeparators(dir.filePath(named))));
}

void TestTableRows::reportsNameTheBoxAndWhatFits_data()
{
    QTest::addColumn<TankField>("field");
    QTest::addColumn<Problem>("problem");
    QTest::addColumn<double>("limit");
    QTest::addColumn<QStringList>("words");
    // The words are the caption of the box in quotes, the rule that was broken and, in several
    // rows, a value that would fit. The limit is the number carried by the error.
    QTest::newRow("radius zero") << TankField::Radius << Problem::NotPositive << 0.0
                                 << QStringList{"\"Jari jari ( R )\"", "lebih dari 0", "50"};
    QTest::newRow("letters for a length") << TankField::Length << Problem::NotANumber << 0.0
                                          << QStringList{"\"Panjang silinder ( L )\"", "bukan angka", "200"};
    // The limit appears in the user's locale, 0,00101 with a comma.
    QTest::newRow("step too small") << TankField::Step << Problem::TooManyRows << 0.00101
                                    << QStringList{"\"Langkah\"", "100000", "0,00101"};
    QTest::newRow("knuckle too wide") << TankField::KnuckleRadius << Problem::KnuckleTooWide << 60.0
                                      << QStringList{"\"Jari jari lekukan\"", "60 cm", "12"};
    QTest::newRow("crown too small") << TankField::CrownRadius << Problem::CrownTooSmall << 60.0
                                     << QStringList{"\"Jari jari mahkota\"", "60 atau lebih", "120"};
    QTest::newRow("dished too deep") << TankField::EndDepth << Problem::DishTooDeep << 60.0
                                     << QStringList{"\"Kedalaman ujung ( a )\"", "60"};
    // The limit of 30 is named for both directions, as a fall may be negative.
    QTest::newRow("too steep") << TankField::Tilt << Problem::FallTooSteep << 30.0
                               << QStringList{"\"Kemiringan\"", "10 %", "-30 dan 30 cm"};
    QTest::newRow("dip point outside") << TankField::DipPoint << Problem::DipOutside << 300.0
                                       << QStringList{"\"Titik ukur\"", "antara 0 dan 300"};
    // The capacity is rounded to one decimal, from 2094.3951 to 2094,4.
    QTest::newRow("more than the tank holds") << TankField::Reverse << Problem::AboveCapacity << 2094.3951
                                              << QStringList{"\"Volume (L) atau %\"", "2094,4 liter", "100"};
}

void TestTableRows::reportsNameTheBoxAndWhatFits()
{
    QFETCH(TankField, field);
    QFETCH(Problem, problem);
    QFETCH(double, limit);
    QFETCH(QStringList, words);
    const QString text = tankInputReport(TankInputError(field, problem, limit),
                                         LocaleNumbers(QLocale(QLocale::Indonesian, QLocale::Indonesia)));
    // Looks for pieces and not for the full sentence, so the wording around them may change.
    for (const QString &word : words)
        QVERIFY2(text.contains(word), qPrintable(text));
}

void TestTableRows::tooManyRowsInTheirOwnUnit_data()
{
    QTest::addColumn<TankField>("field");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("other");
    // The problem is the same in both rows; the field alone decides the unit.
    QTest::newRow("a step too small, in cm") << TankField::Step << "cm" << "liter";
    QTest::newRow("marks too close, in litres") << TankField::EveryLitres << "liter" << "cm";
}

// The two reports of too many rows, for the window and for the command line, each
// in the unit of what it asks for.
void TestTableRows::tooManyRowsInTheirOwnUnit()
{
    QFETCH(TankField, field);
    QFETCH(QString, unit);
    QFETCH(QString, other);
    // The same error goes through both reports, so they cannot drift apart in the number or its
    // unit.
    const TankInputError error(field, Problem::TooManyRows, 0.0021);
    const LocaleNumbers numbers{QLocale::c()};
    const QString option = field == TankField::Step ? QStringLiteral("--step") : QStringLiteral("--every-litres");
    for (const QString &text : {tankInputReport(error, numbers), tankOptionReport(error, option, QString(), numbers)}) {
        QVERIFY2(text.contains(QStringLiteral("0.0021 ") + unit), qPrintable(text));
        // A report with both units would pass the first check, so the other one must be absent.
        QVERIFY2(!text.contains(other), qPrintable(text));
    }
}

void TestTableRows::optionReportsNameTheOptionNeverABox_data()
{
    QTest::addColumn<TankField>("field");
    QTest::addColumn<Problem>("problem");
    QTest::addColumn<double>("limit");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("words"); // besides the option
    QTest::newRow("empty") << TankField::Length << Problem::Empty << 0.0 << "--length" << QStringList{"kosong", "--length 200"};
    // The test passes "abc" as the typed text for all rows. This report has to quote it back, and
    // it explains that a point is the decimal separator here.
    QTest::newRow("letters") << TankField::Radius << Problem::NotANumber << 0.0 << "--radius"
                             << QStringList{"\"abc\"", "bukan angka", "titik desimal", "--radius 50"};
    QTest::newRow("too large") << TankField::Length << Problem::TooLarge << 0.0 << "--length" << QStringList{"terlalu besar"};
    QTest::newRow("not positive") << TankField::Radius << Problem::NotPositive << 0.0 << "--radius" << QStringList{"lebih dari 0"};
    QTest::newRow("negative") << TankField::Wall << Problem::Negative << 0.0 << "--wall" << QStringList{"negatif"};
    QTest::newRow("wall too thick") << TankField::Wall << Problem::WallTooThick << 12.0 << "--wall" << QStringList{"12 cm"};
    // The report gives the option that sets the limit with its value, and then a complete option
    // that would fit.
    QTest::newRow("knuckle too wide") << TankField::KnuckleRadius << Problem::KnuckleTooWide << 60.0 << "--knuckle-radius"
                                      << QStringList{"--radius 60 cm", "--knuckle-radius 12"};
    QTest::newRow("crown too small") << TankField::CrownRadius << Problem::CrownTooSmall << 60.0 << "--crown-radius"
                                     << QStringList{"--radius 60 cm", "--crown-radius 120"};
    QTest::newRow("knuckle not below the crown") << TankField::KnuckleRadius << Problem::KnuckleNotBelowCrown << 80.0
                                                 << "--knuckle-radius" << QStringList{"--crown-radius 80 cm"};
    QTest::newRow("dished too deep") << TankField::EndDepth << Problem::DishTooDeep << 60.0 << "--head-depth"
                                     << QStringList{"--radius 60 cm"};
    QTest::newRow("fall too steep") << TankField::Tilt << Problem::FallTooSteep << 30.0 << "--fall"
                                    << QStringList{"10 %", "-30 dan 30 cm"};
    // The C locale writes the limit with a point, in the form the options are typed in.
    QTest::newRow("angle too steep") << TankField::Tilt << Problem::AngleTooSteep << 5.739 << "--angle"
                                     << QStringList{"-5.739 dan 5.739 derajat"};
    // Without a length there is nothing to fall over, so the report names two ways out: give a
    // length, or give the tilt as an angle.
    QTest::newRow("a fall without a cylinder") << TankField::Tilt << Problem::TiltWithoutLength << 0.0 << "--fall"
                                               << QStringList{"--length", "--angle"};
    QTest::newRow("dip point outside") << TankField::DipPoint << Problem::DipOutside << 300.0 << "--dip-at"
                                       << QStringList{"--length 300 cm"};
    QTest::newRow("safe fill above 100") << TankField::SafeFill << Problem::AboveLimit << 100.0 << "--safe-fill"
                                         << QStringList{"100 persen"};
}

void TestTableRows::optionReportsNameTheOptionNeverABox()
{
    QFETCH(TankField, field);
    QFETCH(Problem, problem);
    QFETCH(double, limit);
    QFETCH(QString, option);
    QFETCH(QStringList, words);
    const QString text = tankOptionReport(TankInputError(field, problem, limit), option, QStringLiteral("abc"),
                                          LocaleNumbers(QLocale::c()));
    // The report begins with the option, so the reader knows at once which argument it is about.
    QVERIFY2(text.startsWith(option), qPrintable(text));
    for (const QString &word : words)
        QVERIFY2(text.contains(word), qPrintable(text));
    // The words of the window: its boxes and their captions.
    QStringList window{QStringLiteral("kotak"), QStringLiteral("ketik")};
    // Walks the fields by number from Length to DipHeight, so it relies on their order in the
    // enumeration; a field added after DipHeight would go unchecked. A caption has to be
    // non-empty, since an empty string is found in any text and would fail the check below.
    for (int each = int(TankField::Length); each <= int(TankField::DipHeight); ++each)
        window << tankFieldCaption(TankField(each));
    // Upper and lower case are treated alike, as a caption may stand at the start of a sentence or
    // within one.
    for (const QString &word : window)
        QVERIFY2(!text.contains(word, Qt::CaseInsensitive), qPrintable(word + " in: " + text));
}

void TestTableRows::decimalComma_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written"); // empty: no report of a decimal comma
    // The one comma is read as a decimal comma, and the suggestion repeats the option with a point
    // in its place.
    QTest::newRow("a decimal comma") << "246,5" << "--length 246.5";
    QTest::newRow("blanks around it") << " 246,5 " << "--length 246.5";
    // The exponent is kept as typed; just the comma changes.
    QTest::newRow("with an exponent") << "1,5e2" << "--length 1.5e2";
    QTest::newRow("a point") << "246.5" << "";
    // Two commas, or a comma beside a point, may be grouping, so no guess is made about the number
    // that was meant.
    QTest::newRow("two commas") << "1,246,5" << "";
    QTest::newRow("a comma and a point") << "1,246.5" << "";
    // One comma is not enough: with a point in its place the text must also be a number.
    QTest::newRow("letters") << "a,b" << "";
}

void TestTableRows::decimalComma()
{
    QFETCH(QString, text);
    QFETCH(QString, written);
    const QString report = decimalCommaReport(QStringLiteral("--length"), text);
    // An empty report tells the caller to use another one, so the text must be exactly empty and
    // not just lack the suggestion.
    if (written.isEmpty()) {
        QCOMPARE(report, QString());
        return;
    }
    // The report starts with the option, mentions the point ("titik") and ends with what to type,
    // for example "Tulis --length 246.5."
    QVERIFY2(report.startsWith(QLatin1String("--length")) && report.contains(QLatin1String("titik"))
                 && report.endsWith(QStringLiteral("Tulis ") + written + QLatin1Char('.')),
             qPrintable(report));
}

// Creates no GUI application, so these tests also run on a machine without a display. A test that
// paints or needs a window cannot be added here.
QTEST_GUILESS_MAIN(TestTableRows)
#include "tst_tablerows.moc"
