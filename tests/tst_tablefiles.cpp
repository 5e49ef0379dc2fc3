// The table's files: the CSV and the PDF on disk, and the document the PDF is made from.
#include "tablecsv.h"
#include "tabledocument.h"
#include "localenumbers.h"
#include "tankdescription.h"
#include "tankinputs.h"
#include "volumetable.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace vorla;

namespace {

TankInputs tankInputs(double fall = 0)
{
    TankInputs inputs;
    inputs.length = 200;
    inputs.radius = 50;
    inputs.tilt = fall;
    return inputs;
}

QString save(const QString &kind, const QString &path, const VolumeTable &table, const TankInputs &inputs)
{
    if (kind == QLatin1String("csv"))
        return saveTableCsv(path, table, LocaleNumbers(QLocale::c()));
    return saveTablePdf(path, {&table, inputs, QLocale::c(), QDateTime(QDate(2026, 12, 23), QTime(10, 0))});
}

QTextTable *onlyTable(QTextDocument &document)
{
    const QList<QTextFrame *> frames = document.rootFrame()->childFrames();
    return frames.size() == 1 ? qobject_cast<QTextTable *>(frames.first()) : nullptr;
}

} // namespace

class TestTableFiles : public QObject
{
    Q_OBJECT

private slots:
    void failedSaveLeavesNothing_data();
    void failedSaveLeavesNothing();
    void saveReplacesTheOldFile_data();
    void saveReplacesTheOldFile();
    void pipeStaysAPipe();
    void documentHasEveryRowUnderRepeatedHeads_data();
    void documentHasEveryRowUnderRepeatedHeads();
};

void TestTableFiles::failedSaveLeavesNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("csv") << "csv";
    QTest::newRow("pdf") << "pdf";
}

void TestTableFiles::failedSaveLeavesNothing()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const TankInputs inputs = tankInputs();
    const VolumeTable table = VolumeTable::everyHeight(buildTank(inputs), 1);
    const QString path = dir.filePath(QStringLiteral("missing/table.") + kind);
    QVERIFY(!save(kind, path, table, inputs).isEmpty());
    QVERIFY(QDir(dir.path()).isEmpty());
}

void TestTableFiles::saveReplacesTheOldFile_data()
{
    failedSaveLeavesNothing_data();
}

void TestTableFiles::saveReplacesTheOldFile()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("table.") + kind);
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(100000, 'x'));
    old.close();
    const TankInputs inputs = tankInputs();
    const VolumeTable table = VolumeTable::everyHeight(buildTank(inputs), 1);
    QCOMPARE(save(kind, path, table, inputs), QString());
    QVERIFY(old.open(QIODevice::ReadOnly));
    const QByteArray written = old.readAll();
    if (kind == QLatin1String("csv"))
        QCOMPARE(written, tableCsv(table, LocaleNumbers(QLocale::c())));
    else
        QVERIFY(written.startsWith("%PDF-") && written.trimmed().endsWith("%%EOF"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});
}

// Renaming a new file over a device or a pipe would put a plain file in its place.
void TestTableFiles::pipeStaysAPipe()
{
#ifdef Q_OS_UNIX
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pipe"));
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // A reader that does not wait lets the writer open the pipe.
    const int reader = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    QVERIFY(reader >= 0);
    const TankInputs inputs = tankInputs();
    const VolumeTable table = VolumeTable::everyHeight(buildTank(inputs), 10);
    QCOMPARE(saveTableCsv(path, table, LocaleNumbers(QLocale::c())), QString());
    QByteArray received(4096, '\0');
    const ssize_t got = ::read(reader, received.data(), received.size());
    ::close(reader);
    QVERIFY(got > 0);
    received.truncate(got);
    QCOMPARE(received, tableCsv(table, LocaleNumbers(QLocale::c())));
    struct stat status;
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
    QVERIFY(S_ISFIFO(status.st_mode));
#else
    QSKIP("pipes in the file system are Unix's");
#endif
}

void TestTableFiles::documentHasEveryRowUnderRepeatedHeads_data()
{
    QTest::addColumn<double>("fall");
    QTest::addColumn<int>("columns");
    QTest::newRow("level: four columns") << 0.0 << 4;
    QTest::newRow("tilted: a column for the notes") << 2.0 << 5;
}

void TestTableFiles::documentHasEveryRowUnderRepeatedHeads()
{
    QFETCH(double, fall);
    QFETCH(int, columns);
    const TankInputs inputs = tankInputs(fall);
    const VolumeTable table = VolumeTable::everyHeight(buildTank(inputs), 0.5);
    const std::unique_ptr<QTextDocument> document
        = tableDocument({&table, inputs, QLocale::c(), QDateTime(QDate(2026, 12, 23), QTime(10, 0))});
    QTextTable *grid = onlyTable(*document);
    QVERIFY(grid);
    QCOMPARE(grid->format().headerRowCount(), 1);
    QCOMPARE(grid->rows(), table.rowCount() + 1);
    QCOMPARE(grid->columns(), columns);
    QCOMPARE(grid->cellAt(0, 1).firstCursorPosition().block().text(), QStringLiteral("Volume (L)"));
    // 75 cm is row 150 at a step of 0.5.
    const LocaleNumbers numbers(QLocale::c());
    QCOMPARE(grid->cellAt(151, 0).firstCursorPosition().block().text(), QStringLiteral("75.0"));
    QCOMPARE(grid->cellAt(151, 1).firstCursorPosition().block().text(),
             table.cell(table.row(150), VolumeTable::Column::Volume, numbers));
    const QString text = document->toPlainText();
    QVERIFY(text.startsWith(QStringLiteral("Tabel Volume Tangki\n")));
    QVERIFY(text.contains(tableModelLine()));
    QVERIFY(text.contains(QStringLiteral("23 December 2026")));
    if (columns == 5)
        QVERIFY(text.contains(rowNoteText(VolumeTable::Row::Note::LiquidBelowDip)));
}

QTEST_MAIN(TestTableFiles)
#include "tst_tablefiles.moc"
