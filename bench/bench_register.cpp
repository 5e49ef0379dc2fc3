// What the register's daily work costs, on a real file: one reading recorded and
// committed with synchronous=FULL, and, in a register of 20 tanks with ten years of
// four readings a day (292,000 readings, built once in one transaction), the tank list
// with each tank's last reading and one tank's year of readings as CSV.
#include "localenumbers.h"
#include "recordcsv.h"
#include "register.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace vorla;

namespace {

constexpr int TankCount = 20;
constexpr int Years = 10;
constexpr int ReadingsPerDay = 4;

TankSettings benchTank(int n)
{
    TankSettings settings;
    settings.inputs.length = 600 + n;
    settings.inputs.radius = 120;
    settings.inputs.name = QStringLiteral("Tangki %1").arg(n);
    settings.product = QStringLiteral("Solar");
    settings.density15 = 835;
    return settings;
}

ReadingEntry benchReading(double net, const QDateTime &at)
{
    ReadingEntry entry;
    entry.at = at;
    entry.by = QStringLiteral("operator");
    entry.input.reading = net / 100;
    entry.input.temperature = 30.5;
    RecordedResults &result = entry.result;
    result.method = QStringLiteral("bench-1");
    result.edition = 1980;
    result.height = net / 100;
    result.gross = net + 10;
    result.water = 10;
    result.net = net;
    result.density15 = 835;
    result.vcf = 0.9905;
    result.net15 = net * 0.9905;
    result.massVacuum = *result.net15 * 0.835;
    result.massAir = *result.net15 * 0.8339;
    result.percentFull = net / 270;
    result.spaceLeft = 25000 - net;
    return entry;
}

} // namespace

class BenchRegister : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void recordOneReading();
    void tankListWithLastReadings();
    void oneTankYearAsCsv();
    void checkWholeRegister();

private:
    QTemporaryDir m_dir{QDir::currentPath() + QStringLiteral("/bench_register-XXXXXX")};
    std::unique_ptr<Register> m_big;
    QDateTime m_end;
    int m_smallFiles = 0;
};

void BenchRegister::initTestCase()
{
    // The folder beside the program, on the disk where a register would be, not in a tmpfs.
    QVERIFY(m_dir.isValid());
    m_big = std::make_unique<Register>(m_dir.filePath(QStringLiteral("big.db")));
    m_end = QDateTime(QDate::currentDate(), QTime(0, 0), QTimeZone::utc());
    const QDateTime start = m_end.addYears(-Years);
    const qint64 days = start.daysTo(m_end);
    QElapsedTimer timer;
    timer.start();
    m_big->recordTogether([&] {
        for (int n = 1; n <= TankCount; ++n) {
            const Tank tank = m_big->addTank(Register::defaultSiteCode(), QStringLiteral("T%1").arg(n), benchTank(n),
                                             QStringLiteral("admin"));
            for (qint64 day = 0; day < days; ++day) {
                for (int i = 0; i < ReadingsPerDay; ++i) {
                    const QDateTime at = start.addDays(day).addSecs(i * 6 * 3600);
                    m_big->recordReading(tank, benchReading(5000 + (day * 4 + i) % 20000, at));
                }
            }
        }
    });
    qInfo("built %d tanks x %lld days x %d readings in one transaction in %lld ms", TankCount, days,
          ReadingsPerDay, timer.elapsed());
}

void BenchRegister::recordOneReading()
{
    // QTest may run this function more than once: each run on a file of its own.
    Register reg(m_dir.filePath(QStringLiteral("small-%1.db").arg(++m_smallFiles)));
    const Tank tank = reg.addTank(Register::defaultSiteCode(), QStringLiteral("T1"), benchTank(1),
                                  QStringLiteral("admin"));
    const ReadingEntry entry = benchReading(12000, QDateTime::currentDateTimeUtc().addSecs(-60));
    QBENCHMARK {
        reg.recordReading(tank, entry);
    }
}

void BenchRegister::tankListWithLastReadings()
{
    QList<TankListRow> list;
    QBENCHMARK {
        list = m_big->tankList();
    }
    QCOMPARE(list.size(), TankCount);
    QVERIFY(list.first().last);
}

void BenchRegister::oneTankYearAsCsv()
{
    const Tank tank = m_big->tank(Register::defaultSiteCode(), QStringLiteral("T7"));
    const QTimeZone zone = m_big->site(Register::defaultSiteCode()).zone();
    const LocaleNumbers numbers{QLocale(QStringLiteral("id_ID"))};
    QByteArray csv;
    QBENCHMARK {
        const QList<ReadingRecord> year = m_big->readings(tank, m_end.addYears(-1), m_end);
        csv = readingsCsv(year, zone, numbers, true);
    }
    QVERIFY(csv.count('\n') >= 365 * ReadingsPerDay);
}

void BenchRegister::checkWholeRegister()
{
    // No target: what `vorla check` costs on ten years of 20 tanks.
    CheckReport report;
    QBENCHMARK_ONCE {
        report = m_big->check();
    }
    QVERIFY(report.sound());
}

QTEST_GUILESS_MAIN(BenchRegister)
#include "bench_register.moc"
