// The faults the register must survive, each against a real file and a real child
// process: this test program run again with --writer, which records readings and
// prints each one's id once it is committed. A writer killed with SIGKILL, two writers
// at once (and a copy taken meanwhile), a file-size limit that stands for a full
// disk, and a folder without the right to write.
#include "register.h"
#include "registerfixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <cstring>

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vorla;
using namespace registertest;

namespace {

// The child: --writer FILE COUNT [--file-size-limit BYTES] [--as-nobody]. Records COUNT
// readings of the tank T1, printing each id after its commit; a register that cannot be
// used prints its one line on stderr and exits 1.
int runWriter(int argc, char **argv)
{
    if (argc < 4)
        return 3;
    const QString path = QString::fromLocal8Bit(argv[2]);
    const long count = std::strtol(argv[3], nullptr, 10);
    for (int i = 4; i < argc; ++i) {
        if (std::strcmp(argv[i], "--file-size-limit") == 0 && i + 1 < argc) {
            // A write past the limit fails with EFBIG instead of killing the process.
            signal(SIGXFSZ, SIG_IGN);
            const rlim_t limit = std::strtoull(argv[++i], nullptr, 10);
            const rlimit fsize{limit, limit};
            if (setrlimit(RLIMIT_FSIZE, &fsize) != 0)
                return 3;
        } else if (std::strcmp(argv[i], "--as-nobody") == 0 && geteuid() == 0) {
            const passwd *nobody = getpwnam("nobody");
            if (!nobody || setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0)
                return 3;
            // The sanitizers' leak check at exit needs a process it may trace.
            prctl(PR_SET_DUMPABLE, 1);
        }
    }
    QCoreApplication app(argc, argv);
    try {
        Register reg(path);
        const Tank tank = reg.tank(Register::defaultSiteCode(), QStringLiteral("T1"));
        for (long i = 0; i < count; ++i) {
            const ReadingRecord reading = reg.recordReading(tank, sampleReading(1000 + double(i)));
            std::fputs(qPrintable(reading.id + QLatin1Char('\n')), stdout);
            std::fflush(stdout);
        }
    } catch (const RegisterError &error) {
        std::fputs(qPrintable(error.message() + QLatin1Char('\n')), stderr);
        return 1;
    } catch (const RecordRefused &refused) {
        std::fputs(qPrintable(refused.message() + QLatin1Char('\n')), stderr);
        return 2;
    }
    return 0;
}

void startWriter(QProcess &process, const QString &path, long count, const QStringList &extra = QStringList())
{
    process.start(QCoreApplication::applicationFilePath(),
                  QStringList{QStringLiteral("--writer"), path, QString::number(count)} + extra);
}

QStringList idsIn(const QByteArray &output)
{
    // A line cut off by the kill was never finished, so never reported.
    QStringList lines = QString::fromLatin1(output).split(QLatin1Char('\n'));
    lines.removeLast();
    return lines;
}

// A register with the tank T1, closed again so that its WAL is folded into the file.
void makeRegister(const QString &path)
{
    Register reg(path);
    reg.addTank(Register::defaultSiteCode(), QStringLiteral("T1"), sampleTank(), QStringLiteral("admin"));
}

qint64 readingCount(const QString &path)
{
    RawConnection raw(path);
    return raw.exec(QStringLiteral("SELECT count(*) FROM readings")).toLongLong();
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

class TestRegisterFaults : public QObject
{
    Q_OBJECT

private slots:
    void killedWriterLosesNoReportedReading_data();
    void killedWriterLosesNoReportedReading();
    void twoWritersAtOnceBothSucceed();
    void fullDiskLeavesNothingHalfWritten();
    void folderWithoutRightToWrite_data();
    void folderWithoutRightToWrite();
};

void TestRegisterFaults::killedWriterLosesNoReportedReading_data()
{
    QTest::addColumn<int>("reported");
    QTest::newRow("killed after its first readings") << 5;
    QTest::newRow("killed after many readings") << 300;
}

void TestRegisterFaults::killedWriterLosesNoReportedReading()
{
    QFETCH(int, reported);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("register.db"));
    makeRegister(path);
    QProcess writer;
    startWriter(writer, path, 1000000);
    QVERIFY(writer.waitForStarted());
    QByteArray output;
    while (output.count('\n') < reported && writer.waitForReadyRead(30000))
        output += writer.readAllStandardOutput();
    QVERIFY(output.count('\n') >= reported);
    // Somewhere inside the next reading's transaction.
    QThread::usleep(QRandomGenerator::global()->bounded(3000));
    writer.kill();
    QVERIFY(writer.waitForFinished(30000));
    QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
    output += writer.readAllStandardOutput();

    const QStringList ids = idsIn(output);
    Register reg(path, Access::ReadOnly);
    for (const QString &id : ids)
        QVERIFY2(reg.reading(id), qPrintable(id + QStringLiteral(" was reported and then lost")));
    const CheckReport report = reg.check();
    QVERIFY2(report.sound(), qPrintable(report.lines().join(QLatin1Char('\n'))));
    // At most the one reading in flight was committed and not yet reported.
    const qint64 recorded = readingCount(path);
    QVERIFY(recorded >= ids.size());
    QVERIFY(recorded <= ids.size() + 1);
}

void TestRegisterFaults::twoWritersAtOnceBothSucceed()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("register.db"));
    makeRegister(path);
    QProcess first;
    QProcess second;
    startWriter(first, path, 500);
    startWriter(second, path, 500);
    QVERIFY(first.waitForStarted());
    QVERIFY(second.waitForStarted());

    // Copies taken while both write are whole registers.
    Register reg(path, Access::ReadOnly);
    QTemporaryDir copies;
    int copyCount = 0;
    while (first.state() != QProcess::NotRunning || second.state() != QProcess::NotRunning) {
        const QString copy = copies.filePath(QStringLiteral("copy-%1.db").arg(++copyCount));
        reg.backup(copy);
        Register restored(copy, Access::ReadOnly);
        const CheckReport report = restored.check();
        QVERIFY2(report.sound(), qPrintable(report.lines().join(QLatin1Char('\n'))));
        // Both end within the suite's time, or the test's timeout ends it.
        if (first.state() != QProcess::NotRunning)
            first.waitForFinished(50);
        if (second.state() != QProcess::NotRunning)
            second.waitForFinished(50);
    }
    QCOMPARE(first.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QVERIFY2(first.exitCode() == 0, first.readAllStandardError().constData());
    QVERIFY2(second.exitCode() == 0, second.readAllStandardError().constData());
    QVERIFY(copyCount >= 1);
    qInfo("%d copies taken while both wrote", copyCount);

    const QStringList ids = idsIn(first.readAllStandardOutput()) + idsIn(second.readAllStandardOutput());
    QCOMPARE(ids.size(), 1000);
    QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), 1000);
    QCOMPARE(readingCount(path), 1000);
    for (const QString &id : ids)
        QVERIFY(reg.reading(id));
    const CheckReport report = reg.check();
    QVERIFY2(report.sound(), qPrintable(report.lines().join(QLatin1Char('\n'))));
}

void TestRegisterFaults::fullDiskLeavesNothingHalfWritten()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("register.db"));
    makeRegister(path);
    QVERIFY(!QFileInfo::exists(path + QStringLiteral("-wal")));
    // Room for a few readings' pages in the WAL, then every write past it fails.
    const qint64 limit = QFileInfo(path).size() + 256 * 1024;
    QProcess writer;
    startWriter(writer, path, 100000, {QStringLiteral("--file-size-limit"), QString::number(limit)});
    QVERIFY(writer.waitForFinished(120000));
    QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
    const QString error = QString::fromUtf8(writer.readAllStandardError());
    QCOMPARE(writer.exitCode(), 1);
    QCOMPARE(error.count(QLatin1Char('\n')), 1);
    QVERIFY2(error.contains(QLatin1String("disk penuh")) || error.contains(QLatin1String("disk menolak menulis")),
             qPrintable(error));
    const QStringList ids = idsIn(writer.readAllStandardOutput());
    QVERIFY(!ids.isEmpty());
    QVERIFY(ids.size() < 100000);
    qInfo("%lld readings recorded, then: %s", qlonglong(ids.size()), qPrintable(error.trimmed()));

    // What was reported is there, and nothing more: the failed reading left no part.
    QCOMPARE(readingCount(path), ids.size());
    Register reg(path, Access::ReadOnly);
    for (const QString &id : ids)
        QVERIFY(reg.reading(id));
    const CheckReport report = reg.check();
    QVERIFY2(report.sound(), qPrintable(report.lines().join(QLatin1Char('\n'))));
}

void TestRegisterFaults::folderWithoutRightToWrite_data()
{
    QTest::addColumn<bool>("existing");
    QTest::newRow("a register that exists") << true;
    QTest::newRow("a new register") << false;
}

void TestRegisterFaults::folderWithoutRightToWrite()
{
    QFETCH(bool, existing);
    QTemporaryDir dir;
    // The unprivileged child must reach the folder, and may read, but not write, in it.
    QVERIFY(chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
    const QString folder = dir.filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/register.db");
    if (existing) {
        makeRegister(path);
        QVERIFY(chmod(QFile::encodeName(path).constData(), 0444) == 0);
    }
    QVERIFY(chmod(QFile::encodeName(folder).constData(), 0555) == 0);
    const QStringList filesBefore = filesIn(folder);
    const QByteArray before = fileHash(path);

    QProcess writer;
    startWriter(writer, path, 10, {QStringLiteral("--as-nobody")});
    QVERIFY(writer.waitForFinished(60000));
    QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
    const QString error = QString::fromUtf8(writer.readAllStandardError());
    QVERIFY2(writer.exitCode() == 1, qPrintable(error));
    QCOMPARE(error.count(QLatin1Char('\n')), 1);
    QVERIFY2(error.contains(QLatin1String("tidak ada hak menulis")), qPrintable(error));
    QVERIFY(writer.readAllStandardOutput().isEmpty());
    qInfo("%s", qPrintable(error.trimmed()));

    QCOMPARE(filesIn(folder), filesBefore);
    QCOMPARE(fileHash(path), before);
    QVERIFY(chmod(QFile::encodeName(folder).constData(), 0755) == 0);
}

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--writer") == 0)
        return runWriter(argc, argv);
    QCoreApplication app(argc, argv);
    TestRegisterFaults test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_registerfaults.moc"
