// The volume table's CSV of 100,000 rows, written into bytes: a tank of the table
// window alone, and a saved tank with its stick reading, its official table's litres
// and difference, and the table's status on every row.
#include "localenumbers.h"
#include "officialdescription.h"
#include "tablecsv.h"
#include "tankinputs.h"
#include "volumetable.h"

#include <QTest>

using namespace vorla;

class BenchTableCsv : public QObject
{
    Q_OBJECT

private slots:
    void csv_data();
    void csv();
};

void BenchTableCsv::csv_data()
{
    QTest::addColumn<bool>("saved");
    QTest::newRow("the table window's four columns") << false;
    QTest::newRow("a saved tank: stick, official table, difference, status") << true;
}

void BenchTableCsv::csv()
{
    QFETCH(bool, saved);
    TankInputs inputs;
    inputs.length = 300;
    inputs.radius = 100;
    const TankModel tank = buildTank(inputs);
    const VolumeTable table = VolumeTable::everyHeight(tank, 200 / 99999.0);
    // An official table of a row every half centimetre of the stick, as certificates give it.
    QList<OfficialTable::Row> rows;
    for (int i = 0; i <= 396; ++i)
        rows.append({i * 0.5, tank.volume(i * 0.5 + 1.0) - 3});
    rows.first().litres = 0;
    OfficialTable official = OfficialTable::fromRows(rows);
    official.setCertificate({QStringLiteral("UTTP-17/2024"), QStringLiteral("Medan"), QDate(2024, 3, 1),
                             QDate(2025, 12, 31)});
    const ReferenceColumns references
        = saved ? referenceColumns(1.0, official, QDate(2026, 6, 1)) : ReferenceColumns();
    const LocaleNumbers numbers{QLocale::c()};
    qsizetype bytes = 0;
    QBENCHMARK {
        bytes = tableCsv(table, numbers, references).size();
    }
    qInfo("%d rows, %lld bytes", table.rowCount(), qlonglong(bytes));
}

QTEST_GUILESS_MAIN(BenchTableCsv)
#include "bench_tablecsv.moc"
