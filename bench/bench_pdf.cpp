// How long a 200-row volume table takes to become a PDF on disk: the document
// laid out, painted page by page with its footer, and saved.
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
    void twoHundredRows_data();
    void twoHundredRows();
};

void BenchPdf::twoHundredRows_data()
{
    QTest::addColumn<double>("fall");
    QTest::newRow("level, four columns") << 0.0;
    QTest::newRow("tilted, with the notes") << 2.0;
}

void BenchPdf::twoHundredRows()
{
    QFETCH(double, fall);
    TankInputs inputs;
    inputs.length = 200;
    inputs.radius = 99.5; // readings 0 to 199 cm, a row for each
    inputs.tilt = fall;
    const VolumeTable table = VolumeTable::everyHeight(buildTank(inputs), 1);
    QCOMPARE(table.rowCount(), 200);
    const TablePrintout printout{&table, inputs, QLocale::c(), QDateTime::currentDateTime()};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("table.pdf"));
    QString error;
    QBENCHMARK {
        error = saveTablePdf(path, printout);
    }
    QCOMPARE(error, QString());
    QVERIFY(QFileInfo(path).size() > 0);
}

QTEST_MAIN(BenchPdf)
#include "bench_pdf.moc"
