// The stock book from a real register file: one tank's month worked out, and its PDF.
// The register holds that month and the one before, closed day by day: four readings
// a day with a temperature (the month is in litres at 15 °C), two sales a day (one a
// shift), a delivery a week with its two readings and a note, and one correction of a
// sale; 61 days, 245 readings and 18 of deliveries, 123 sales, 9 deliveries.
// Run with QT_QPA_PLATFORM=offscreen.
#include "bookdocument.h"
#include "bookfixture.h"
#include "monthbook.h"
#include "receiptdocument.h"

#include <QTest>

using namespace vorla;
using booktest::BookRegister;

class BenchStockBook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void monthBook();
    void bookPdf();
    void receiptPdf();

private:
    BookRegister m_book;
    QString m_lastDelivery;
};

void BenchStockBook::initTestCase()
{
    QVERIFY(m_book.isValid());
    const QString code = QStringLiteral("T1");
    m_book.addTank(code);
    m_book.reg().recordTogether([&] {
        double stock = 9000;
        m_book.read(code, stock, m_book.at(QDate(2026, 4, 30), 22), 29.0);
        int index = 0;
        for (QDate day(2026, 5, 1); day <= QDate(2026, 6, 30); day = day.addDays(1), ++index) {
            if (index % 7 == 3) {
                DeliveryRequest drop = m_book.drop(stock, stock + 7000, 7010, m_book.at(day, 10), 30);
                drop.before.temperature = 30.0;
                drop.after.temperature = 28.0;
                drop.noteNumber = QStringLiteral("SJ-%1").arg(index);
                m_lastDelivery = m_book.deliver(code, drop).record.id;
                stock += 7000 - 30;
            }
            for (int hour : {6, 11, 16, 21}) {
                const double sold = 180 + (index * 37 + hour * 11) % 140;
                stock -= sold;
                m_book.read(code, stock + (index % 5) - 2, m_book.at(day, hour), 27.0 + hour / 6.0);
            }
            const double shift = 2 * (180 + (index * 37) % 140);
            const SaleRecord first = m_book.sell(code, day, shift, index % 7 == 0 ? 20 : 0);
            m_book.sell(code, day, shift + 25);
            if (index == 40)
                m_book.correctSale(code, first.id, shift - 10, 0, QStringLiteral("salah ketik"));
            m_book.close(code, day);
        }
    });
}

void BenchStockBook::monthBook()
{
    const Tank tank = m_book.tank(QStringLiteral("T1"));
    MonthBook book;
    QBENCHMARK {
        book = vorla::monthBook(m_book.reg(), tank, 2026, 6);
    }
    QCOMPARE(book.days.size(), 30);
    QCOMPARE(book.basis.kind, BookBasis::Kind::At15C);
    QVERIFY(book.leakRate.fit);
}

void BenchStockBook::bookPdf()
{
    const MonthBook book = vorla::monthBook(m_book.reg(), m_book.tank(QStringLiteral("T1")), 2026, 6);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.pdf"));
    QBENCHMARK {
        QCOMPARE(saveBookPdf(path, {&book, QLocale(QStringLiteral("id_ID")), QDateTime::currentDateTime()}), QString());
    }
}

void BenchStockBook::receiptPdf()
{
    const Tank tank = m_book.tank(QStringLiteral("T1"));
    const std::optional<DeliveryRecord> delivery = m_book.reg().delivery(m_lastDelivery);
    QVERIFY(delivery);
    const DeliveryReceipt receipt{tank, m_book.reg().siteOf(tank), *delivery, std::nullopt};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("receipt.pdf"));
    QBENCHMARK {
        QCOMPARE(saveReceiptPdf(path, {&receipt, QLocale(QStringLiteral("id_ID")), QDateTime::currentDateTime()}), QString());
    }
}

QTEST_MAIN(BenchStockBook)
#include "bench_stockbook.moc"
