// A site's day from its closing hour: the bounds of 10 June for a closing at 22:00,
// 06:00 and midnight, the day of the instants on and next to them, and a closing
// hour that a change of clocks skips.
#include "siteday.h"

#include <QTest>

using namespace vorla;

class TestSiteDay : public QObject
{
    Q_OBJECT

private slots:
    void bounds_data();
    void bounds();
    void instantInAnotherZone();
    void closingSkippedByClocks();
};

void TestSiteDay::bounds_data()
{
    QTest::addColumn<int>("closing");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");

    const QTimeZone jakarta("Asia/Jakarta");
    QTest::newRow("22:00: from 9 June 22:00") << 22 * 60 << QDateTime(QDate(2026, 6, 9), QTime(22, 0), jakarta)
                                              << QDateTime(QDate(2026, 6, 10), QTime(22, 0), jakarta);
    QTest::newRow("06:00: to 11 June 06:00") << 6 * 60 << QDateTime(QDate(2026, 6, 10), QTime(6, 0), jakarta)
                                             << QDateTime(QDate(2026, 6, 11), QTime(6, 0), jakarta);
    QTest::newRow("00:00: midnight to midnight") << 0 << QDateTime(QDate(2026, 6, 10), QTime(0, 0), jakarta)
                                                 << QDateTime(QDate(2026, 6, 11), QTime(0, 0), jakarta);
}

void TestSiteDay::bounds()
{
    QFETCH(int, closing);
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    const QTimeZone jakarta("Asia/Jakarta");
    QVERIFY(jakarta.isValid());
    const SiteDay site(closing, jakarta);
    const QDate june10(2026, 6, 10);
    QCOMPARE(site.start(june10), start);
    QCOMPARE(site.end(june10), end);
    // A day is [start, end).
    QCOMPARE(site.dayOf(start), june10);
    QCOMPARE(site.dayOf(start.addSecs(-1)), QDate(2026, 6, 9));
    QCOMPARE(site.dayOf(end.addSecs(-1)), june10);
    QCOMPARE(site.dayOf(end), QDate(2026, 6, 11));
}

void TestSiteDay::instantInAnotherZone()
{
    // 15:30 UTC is 22:30 in Jakarta: after a 22:00 closing, so the next day.
    const SiteDay site(22 * 60, QTimeZone("Asia/Jakarta"));
    QCOMPARE(site.dayOf(QDateTime(QDate(2026, 6, 10), QTime(15, 30), QTimeZone::utc())), QDate(2026, 6, 11));
    QCOMPARE(site.dayOf(QDateTime(QDate(2026, 6, 10), QTime(14, 30), QTimeZone::utc())), QDate(2026, 6, 10));
}

void TestSiteDay::closingSkippedByClocks()
{
    // In Berlin 29 March 2026 jumps from 02:00 to 03:00: a 02:30 closing starts that day at 03:00.
    const QTimeZone berlin("Europe/Berlin");
    QVERIFY(berlin.isValid());
    const SiteDay site(2 * 60 + 30, berlin);
    const QDateTime start = site.start(QDate(2026, 3, 29));
    QCOMPARE(start, QDateTime(QDate(2026, 3, 29), QTime(3, 0), berlin));
    QCOMPARE(site.end(QDate(2026, 3, 28)), start);
    QCOMPARE(site.dayOf(start), QDate(2026, 3, 29));
    QCOMPARE(site.dayOf(start.addSecs(-1)), QDate(2026, 3, 28));
    // The day before ends there, at 01:00 UTC, 23½ hours after it began at 01:30 UTC.
    QCOMPARE(site.start(QDate(2026, 3, 28)).secsTo(start), 23 * 3600 + 1800);
}

QTEST_GUILESS_MAIN(TestSiteDay)
#include "tst_siteday.moc"
