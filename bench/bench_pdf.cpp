// How long a volume table takes to become a PDF on disk: the rows worked out,
// measured, laid out in blocks and painted page by page with their footers, and
// saved; and how long counting its pages takes, as the window does before a long
// chart. Each prints the page count it gives.
#include "tabledocument.h"
#include "tankinputs.h"
#include "volumetable.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace vorla;

class BenchPdf : public QObject
{
    Q_OBJECT

private slots:
    void savePdf_data();
    void savePdf();
    void countPages_data();
    void countPages();
};

namespace {

TankInputs inputsOf(double radius, double fall)
{
    TankInputs inputs;
    inputs.length = radius == 125 ? 300 : 200;
    inputs.radius = radius;
    inputs.tilt = fall;
    return inputs;
}

} // namespace

void BenchPdf::savePdf_data()
{
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("fall");
    QTest::addColumn<int>("rows");
    // R = 99.5 at 1 cm: readings 0 to 199 cm, a row for each.
    QTest::newRow("200 rows, level") << 99.5 << 1.0 << 0.0 << 200;
    QTest::newRow("200 rows, tilted, with the notes") << 99.5 << 1.0 << 2.0 << 200;
    QTest::newRow("2501 rows, level (250 cm at 0.1 cm)") << 125.0 << 0.1 << 0.0 << 2501;
    QTest::newRow("2501 rows, tilted, with the notes") << 125.0 << 0.1 << 2.0 << 2501;
}

void BenchPdf::savePdf()
{
    QFETCH(double, radius);
    QFETCH(double, step);
    QFETCH(double, fall);
    QFETCH(int, rows);
    const TankInputs inputs = inputsOf(radius, fall);
    const VolumeTable table = VolumeTable::everyHeight(buildTank(inputs), step);
    QCOMPARE(table.rowCount(), rows);
    const TablePrintout printout{&table, inputs, QLocale::c(), QDateTime::currentDateTime()};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("table.pdf"));
    QString error;
    QBENCHMARK {
        error = saveTablePdf(path, printout);
    }
    QCOMPARE(error, QString());
    QVERIFY(QFileInfo(path).size() > 0);
    qInfo("%d rows: %d pages of A4", rows, tablePageCount(printout, tablePageLayout(Paper::A4)));
}

void BenchPdf::countPages_data()
{
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("rows");
    QTest::newRow("2501 rows") << 125.0 << 0.1 << 2501;
    QTest::newRow("25001 rows (0.01 cm)") << 125.0 << 0.01 << 25001;
}

void BenchPdf::countPages()
{
    QFETCH(double, radius);
    QFETCH(double, step);
    QFETCH(int, rows);
    const TankInputs inputs = inputsOf(radius, 0);
    const VolumeTable table = VolumeTable::everyHeight(buildTank(inputs), step);
    QCOMPARE(table.rowCount(), rows);
    const TablePrintout printout{&table, inputs, QLocale::c(), QDateTime::currentDateTime()};
    int pages = 0;
    QBENCHMARK {
        pages = tablePageCount(printout, tablePageLayout(Paper::A4));
    }
    QVERIFY(pages > 0);
    qInfo("%d rows: %d pages of A4", rows, pages);
}

QTEST_MAIN(BenchPdf)
#include "bench_pdf.moc"
