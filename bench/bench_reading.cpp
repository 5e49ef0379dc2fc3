// What one reading's results cost, the volume correction included: by either edition,
// on a level and a tilted tank, from the geometry and from an official table, with a
// density at 15 °C and with a hydrometer's.
#include "reading.h"
#include "tankend.h"

#include <QTest>

#include <cmath>

using namespace vorla;

Q_DECLARE_METATYPE(vorla::Edition)

namespace {

GaugedTank sampleTank(bool tilted, bool official)
{
    GaugedTank tank(tilted ? TankModel(300, TankEnd::torispherical(60, 120, 12), 2.0 / 300, 150)
                           : TankModel(300, TankEnd::ellipsoidal(60, 60)));
    tank.points = {1.0, 135.0, 128.0, 20.0};
    tank.density15 = 845.0;
    if (official) {
        // A certificate's row for every centimetre of the stick.
        QList<OfficialTable::Row> rows;
        for (int stick = 0; stick <= 119; ++stick)
            rows.append({double(stick), std::round(tank.model.volume(stick + 1.0) * 10) / 10});
        tank.officialTable = OfficialTable::fromRows(rows);
    }
    return tank;
}

} // namespace

class BenchReading : public QObject
{
    Q_OBJECT

private slots:
    void results_data();
    void results();
};

void BenchReading::results_data()
{
    QTest::addColumn<Edition>("edition");
    QTest::addColumn<bool>("tilted");
    QTest::addColumn<bool>("official");
    QTest::addColumn<bool>("hydrometer");

    for (Edition edition : {Edition::Astm1980, Edition::Api2004}) {
        const char *name = edition == Edition::Astm1980 ? "1980" : "2004";
        for (bool tilted : {false, true}) {
            for (bool official : {false, true}) {
                for (bool hydrometer : {false, true}) {
                    QTest::addRow("%s, %s, %s, %s", name, tilted ? "tilted" : "level",
                                  official ? "official table" : "geometry",
                                  hydrometer ? "hydrometer" : "density at 15 °C")
                        << edition << tilted << official << hydrometer;
                }
            }
        }
    }
}

void BenchReading::results()
{
    QFETCH(Edition, edition);
    QFETCH(bool, tilted);
    QFETCH(bool, official);
    QFETCH(bool, hydrometer);
    const GaugedTank tank = sampleTank(tilted, official);
    Reading reading;
    reading.kind = ReadingKind::Dip;
    reading.waterCut = 2.5;
    if (hydrometer)
        reading.density = ObservedDensity{827.0, 35.0};
    double sum = 0;
    int i = 0;
    // A different dip and temperature each time, so that no result is the last one's.
    QBENCHMARK {
        reading.value = 5 + (i * 37) % 1100 / 10.0;
        reading.temperature = 20 + (i * 13) % 200 / 10.0;
        ++i;
        const ReadingResults results = computeReading(tank, reading, edition);
        sum += results.correction->net15;
    }
    QVERIFY(std::isfinite(sum) && sum > 0);
}

QTEST_GUILESS_MAIN(BenchReading)
#include "bench_reading.moc"
