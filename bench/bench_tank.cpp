// What the volume table's numbers cost: one volume (level and tilted, for each
// kind of end), the reverse solve, and a whole table's rows.
#include "tankmodel.h"
#include "volumetable.h"

#include <QTest>

#include <cmath>

using namespace vorla;

// Runs the tank model over a fixed set of sample tanks, which the data functions pick by index.
// The volume and reverse-solve tests change their input on each pass, while the table test walks
// every row in one pass, so its time is for a whole table. Models and tables are built before the
// timed loops.
Q_DECLARE_METATYPE(vorla::TankModel)

namespace {

// The list is built once, on the first call, and the returned reference stays valid until the
// program ends. Its order must match the indexes in addTanks() and table_data(): 0 to 3 are level,
// 4 to 6 tilted.
const TankModel &sample(int index)
{
    static const QList<TankModel> tanks = {
        TankModel(200, TankEnd::ellipsoidal(50, 50)),
        TankModel(300, TankEnd::torispherical(60, 120, 12)),
        TankModel(300, TankEnd::dished(60, 30)),
        TankModel(300, TankEnd::conical(60, 60)),
        TankModel(300, TankEnd::ellipsoidal(50, 50), 2.0 / 300, 150),
        TankModel(300, TankEnd::torispherical(60, 120, 12), 2.0 / 300, 150),
        TankModel(300, TankEnd::conical(60, 60), 0.05, 30),
    };
    return tanks[index];
}

void addTanks()
{
    QTest::addColumn<int>("tank");
    QTest::newRow("level, half spheres") << 0;
    QTest::newRow("level, DIN 28011") << 1;
    QTest::newRow("level, dished") << 2;
    QTest::newRow("level, conical") << 3;
    QTest::newRow("tilted, half spheres") << 4;
    QTest::newRow("tilted, DIN 28011") << 5;
    QTest::newRow("tilted, conical") << 6;
}

} // namespace

class BenchTank : public QObject
{
    Q_OBJECT

private slots:
    void volume_data() { addTanks(); }
    void volume();
    void heightFor_data() { addTanks(); }
    void heightFor();
    void table_data();
    void table();
};

void BenchTank::volume()
{
    QFETCH(int, tank);
    const TankModel &model = sample(tank);
    const double diameter = 2 * model.radius();
    double sum = 0;
    // Since 37 and 1000 share no factor, the heights run through all 1,000 thousandths of the
    // diameter before repeating: 0, 0.037, 0.074 and so on, never the full diameter.
    int i = 0;
    // A different height each time, so that no branch is always the same.
    QBENCHMARK {
        sum += model.volume(diameter * ((i++ * 37) % 1000) / 1000.0);
    }
    QVERIFY(std::isfinite(sum));
}

void BenchTank::heightFor()
{
    QFETCH(int, tank);
    const TankModel &model = sample(tank);
    double sum = 0;
    // The added 1 keeps the target above empty, and the remainder keeps it below capacity. As 999
    // is 27 times 37, the fills repeat after 27 passes, from 0.001 to 0.963 of capacity.
    int i = 0;
    QBENCHMARK {
        sum += model.heightFor(model.capacity() * ((i++ * 37) % 999 + 1) / 1000.0);
    }
    QVERIFY(std::isfinite(sum));
}

void BenchTank::table_data()
{
    QTest::addColumn<int>("tank");
    QTest::addColumn<double>("step");
    // A diameter of 100 cut into 99,999 steps gives 100,000 heights, counting both ends.
    QTest::newRow("100,000 rows, half spheres") << 0 << 100 / 99999.0;
    QTest::newRow("100,000 rows, DIN 28011") << 1 << 120 / 99999.0;
    QTest::newRow("1,000 rows, tilted half spheres") << 4 << 0.1;
    QTest::newRow("1,000 rows, tilted DIN 28011") << 5 << 0.12;
}

void BenchTank::table()
{
    QFETCH(int, tank);
    QFETCH(double, step);
    const VolumeTable rows = VolumeTable::everyHeight(sample(tank), step);
    double sum = 0;
    QBENCHMARK {
        for (int i = 0; i < rows.rowCount(); ++i)
            sum += rows.row(i).volume;
    }
    QVERIFY(sum > 0);
    qInfo("%d rows", rows.rowCount());
}

QTEST_GUILESS_MAIN(BenchTank)
#include "bench_tank.moc"
