// The table's files on disk, the CSV and the PDF: whole or not at all.
#include "tablecsv.h"
#include "tabledocument.h"
#include "localenumbers.h"
#include "tankinputs.h"
#include "volumetable.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace vorla;

namespace {

// Length 200 and radius 50 make the diameter 100, so a step of 1 gives 101 rows and a step of 10
// gives 11.
TankInputs tankInputs(double fall = 0)
{
    TankInputs inputs;
    inputs.length = 200;
    inputs.radius = 50;
    inputs.tilt = fall;
    return inputs;
}

// Returns the reason a save failed, or an empty string when it worked. A kind other than "csv" is
// written as PDF.
QString save(const QString &kind, const QString &path, const VolumeTable &table, const TankInputs &inputs)
{
    if (kind == QLatin1String("csv"))
        return saveTableCsv(path, table, LocaleNumbers(QLocale::c()));
    // The fixed date and the C locale keep the document's inputs the same on any day and machine.
    // The table goes in by address, so it must outlive the call.
    return saveTablePdf(path, {&table, inputs, QLocale::c(), QDateTime(QDate(2026, 12, 23), QTime(10, 0))});
}

} // namespace

// Qt runs a slot ending in _data before its namesake and then calls the test once per row, so the
// tests with a kind run for both formats.
class TestTableFiles : public QObject
{
    Q_OBJECT

private slots:
    void failedSaveLeavesNothing_data();
    void failedSaveLeavesNothing();
    void saveReplacesTheOldFile_data();
    void saveReplacesTheOldFile();
    void pipeStaysAPipe();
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
    // The folder "missing" is never made, so there is nowhere to put the file.
    const QString path = dir.filePath(QStringLiteral("missing/table.") + kind);
    QVERIFY(!save(kind, path, table, inputs).isEmpty());
    // Looks at the whole temporary folder, so a save that created "missing" on its way to failing
    // is caught too.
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
    // Far longer than the 102 lines of the new CSV: writing over the start without cutting the
    // rest off would leave a tail of x behind.
    old.write(QByteArray(100000, 'x'));
    old.close();
    const TankInputs inputs = tankInputs();
    const VolumeTable table = VolumeTable::everyHeight(buildTank(inputs), 1);
    QCOMPARE(save(kind, path, table, inputs), QString());
    QVERIFY(old.open(QIODevice::ReadOnly));
    const QByteArray written = old.readAll();
    // The CSV can be compared byte for byte. For the PDF the header and the end marker show that
    // both ends of the file arrived; trimming drops a line break after the marker.
    if (kind == QLatin1String("csv"))
        QCOMPARE(written, tableCsv(table, LocaleNumbers(QLocale::c())));
    else
        QVERIFY(written.startsWith("%PDF-") && written.trimmed().endsWith("%%EOF"));
    // Just the target may remain, with no helper file beside it.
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
    // Eleven short rows fit the pipe's buffer and the 4096 bytes read below. Nobody reads during
    // the save, so a table larger than the buffer could not be written in full.
    const VolumeTable table = VolumeTable::everyHeight(buildTank(inputs), 10);
    QCOMPARE(saveTableCsv(path, table, LocaleNumbers(QLocale::c())), QString());
    QByteArray received(4096, '\0');
    const ssize_t got = ::read(reader, received.data(), received.size());
    ::close(reader);
    QVERIFY(got > 0);
    received.truncate(got);
    QCOMPARE(received, tableCsv(table, LocaleNumbers(QLocale::c())));
    struct stat status;
    // Asks the path again after the save, as the bytes alone would not show whether it still names
    // a pipe.
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
    QVERIFY(S_ISFIFO(status.st_mode));
#else
    QSKIP("pipes in the file system are Unix's");
#endif
}

QTEST_MAIN(TestTableFiles)
#include "tst_tablefiles.moc"
