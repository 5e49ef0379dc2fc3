// The stock book's printouts read back as a reader of the paper finds them, with
// poppler's pdftotext and pdfinfo: the month's book on A4 landscape with its table,
// totals, limit, leak-rate estimate and corrections and "Halaman N dari M" on every
// page; its heads again on every page of a table that breaks; the empty month; the
// receipt of a delivery and of a split note; and the plot's bars and line.
#include "bookdocument.h"
#include "bookfixture.h"
#include "monthbook.h"
#include "receiptdocument.h"
#include "varianceplot.h"

#include <QImage>
#include <QPainter>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace vorla;
using booktest::BookRegister;

namespace {

const QDateTime PrintedAt(QDate(2026, 12, 23), QTime(10, 0));
const QLocale Indonesia(QStringLiteral("id_ID"));

QDate june(int day)
{
    return QDate(2026, 6, day);
}

// Runs a poppler tool; a machine without poppler-utils fails the test that needs it.
bool runPoppler(const QString &tool, const QStringList &arguments, QString &output)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForStarted()) {
        output = tool + QStringLiteral(" cannot be started (is poppler-utils installed?): ") + process.errorString();
        return false;
    }
    process.waitForFinished();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        output = tool + QStringLiteral(" failed: ") + QString::fromUtf8(process.readAllStandardError());
        return false;
    }
    output = QString::fromUtf8(process.readAllStandardOutput());
    return true;
}

// A PDF's pages as pdftotext -layout gives them, and its paper as pdfinfo does.
struct Readback
{
    QStringList pages;
    QString pageSize;
    QString error;

    bool read(const QString &path)
    {
        QString text;
        QString info;
        if (!runPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}, text)
            || !runPoppler(QStringLiteral("pdfinfo"), {path}, info)) {
            error = text + info;
            return false;
        }
        pages = text.split(QLatin1Char('\f'));
        if (pages.last().trimmed().isEmpty())
            pages.removeLast();
        pageSize = QRegularExpression(QStringLiteral("Page size:\\s+(.*) pts")).match(info).captured(1);
        return true;
    }
    QString all() const { return pages.join(QLatin1Char('\n')); }
};

// A June with the reference days, a delivery checked against its note, a corrected
// sale and a closed day.
void recordJune(BookRegister &book)
{
    const QString code = QStringLiteral("T1");
    book.addTank(code);
    book.read(code, 1800, book.at(QDate(2026, 5, 31), 20));
    const SaleRecord wrong = book.sell(code, june(1), 83);
    book.correctSale(code, wrong.id, 38, 0, QStringLiteral("shift pagi tertulis dua kali"));
    book.read(code, 1710, book.at(june(1), 20));
    DeliveryRequest drop = book.drop(1700, 2195, 500, book.at(june(2), 10));
    drop.noteNumber = QStringLiteral("SJ-0602");
    drop.supplier = QStringLiteral("PT Minyak Jaya");
    book.deliver(code, drop);
    book.sell(code, june(2), 182, 20);
    book.read(code, 2054, book.at(june(2), 20));
    book.close(code, june(1));
}

} // namespace

class TestBookPdf : public QObject
{
    Q_OBJECT

private slots:
    void monthReadsBack();
    void leakEstimateShowsItsMdlAndWhy();
    void headsOnEveryPage();
    void emptyMonthSaysSo();
    void receiptReadsBack();
    void plotDrawsBarsAndLine();

private:
    QTemporaryDir m_dir;
};

void TestBookPdf::monthReadsBack()
{
    BookRegister book;
    QVERIFY(book.isValid());
    recordJune(book);
    const MonthBook month = monthBook(book.reg(), book.tank(QStringLiteral("T1")), 2026, 6);
    const QString path = m_dir.filePath(QStringLiteral("june.pdf"));
    QCOMPARE(saveBookPdf(path, {&month, Indonesia, PrintedAt}), QString());

    Readback pdf;
    QVERIFY2(pdf.read(path), qPrintable(pdf.error));
    QCOMPARE(pdf.pageSize, QStringLiteral("842 x 595")); // A4 landscape
    for (int page = 0; page < pdf.pages.size(); ++page)
        QVERIFY2(pdf.pages[page].contains(QStringLiteral("Halaman %1 dari %2").arg(page + 1).arg(pdf.pages.size())),
                 qPrintable(pdf.pages[page]));
    const QString &first = pdf.pages.first();
    for (const QString &words : {QStringLiteral("Buku Stok Harian"), QStringLiteral("Tangki T1"),
                                 QStringLiteral("Juni 2026"), QStringLiteral("Basis: liter teramati"),
                                 QStringLiteral("Stok awal: 1800,0 L"), QStringLiteral("Stok akhir (L)")})
        QVERIFY2(first.contains(words), qPrintable(words));
    // The reference day's row, in the user's numbers.
    const QRegularExpression secondDay(QStringLiteral("\\n\\s*2\\s+1710,0\\s+500,0\\s+162,0\\s+20,0\\s+2048,0\\s+2054,0\\s+"
                                                      "6,0\\s+-46,0\\s+-23,00\\s+penerimaan"));
    QVERIFY2(secondDay.match(first).hasMatch(), qPrintable(first));
    const QRegularExpression closedFirstDay(QStringLiteral("\\n\\s*1\\s+1800,0\\s+0,0\\s+38,0.*-52,0\\s+-136,84\\s+ya\\s+koreksi"));
    QVERIFY2(closedFirstDay.match(first).hasMatch(), qPrintable(first));

    const QString all = pdf.all();
    const QStringList expected = {
        // the delivery with its check
        QStringLiteral("SJ-0602"), QStringLiteral("PT Minyak Jaya"), QStringLiteral("495,0"), QStringLiteral("di luar batas"),
        // the totals, the limit and its verdict
        QStringLiteral("penerimaan 500,0 L, penjualan 200,0 L, tera pompa 20,0 L"),
        QStringLiteral("Selisih kumulatif sampai 2 Juni 2026: -46,0 L"),
        QStringLiteral("Batas bulanan (0,5 % dari penjualan): ±1,0 L. Selisih kumulatif di luar batas."),
        // the estimate, labelled as such, with why there is none yet
        QStringLiteral("bukan metode SIR"), QStringLiteral("Baru 1 hari yang ditutup"),
        // the plot's legend, and the correction with its reason and who
        QStringLiteral("Selisih kumulatif"), QStringLiteral("Batas bulanan (±)"),
        QStringLiteral("penjualan: 83,0 L (tera pompa 0,0 L) menjadi 38,0 L"),
        QStringLiteral("shift pagi tertulis dua kali"), QStringLiteral("Oleh sari"),
    };
    for (const QString &words : expected)
        QVERIFY2(all.contains(words), qPrintable(words + QStringLiteral(" is missing from:\n") + all));
}

void TestBookPdf::leakEstimateShowsItsMdlAndWhy()
{
    // 25 closed days with sales that hardly vary: the estimate cannot tell a leak from a meter.
    BookRegister book;
    QVERIFY(book.isValid());
    const QString code = QStringLiteral("T1");
    book.addTank(code);
    double stock = 16000;
    book.read(code, stock, book.at(QDate(2026, 5, 31), 20));
    const double noise[] = {4, -6, 2, 7, -3, 0, 5, -8, 6, -2, 3};
    for (int day = 1; day <= 25; ++day) {
        book.sell(code, june(day), 500 + day % 2);
        stock -= 500 + day % 2;
        book.read(code, stock + noise[day % 11], book.at(june(day), 20));
        book.close(code, june(day));
    }
    const MonthBook month = monthBook(book.reg(), book.tank(code), 2026, 6);
    QCOMPARE(month.leakRate.verdict, LeakVerdict::Inconclusive);
    const QString path = m_dir.filePath(QStringLiteral("leak.pdf"));
    QCOMPARE(saveBookPdf(path, {&month, Indonesia, PrintedAt}), QString());
    Readback pdf;
    QVERIFY2(pdf.read(path), qPrintable(pdf.error));
    const QString all = pdf.all().simplified();
    for (const QString &words : {QStringLiteral("Hasil: tidak dapat disimpulkan — kebocoran terkecil yang dapat ditemukan (MDL)"),
                                 QStringLiteral("dari 25 hari yang ditutup"),
                                 QStringLiteral("Mengapa tidak dapat disimpulkan:"),
                                 QStringLiteral("bukan metode SIR")})
        QVERIFY2(all.contains(words), qPrintable(words + QStringLiteral(" is missing from:\n") + all));
}

void TestBookPdf::headsOnEveryPage()
{
    // On A5 the month's 30 rows take two pages: each has the heads over its rows.
    BookRegister book;
    QVERIFY(book.isValid());
    recordJune(book);
    const MonthBook month = monthBook(book.reg(), book.tank(QStringLiteral("T1")), 2026, 6);
    const QString path = m_dir.filePath(QStringLiteral("a5.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                                          QPageLayout::Millimeter));
        printBook(printer, {&month, Indonesia, PrintedAt});
    }
    Readback pdf;
    QVERIFY2(pdf.read(path), qPrintable(pdf.error));
    const QRegularExpression row(QStringLiteral("\\n\\s*(\\d+)\\s+\\d+,\\d\\s+\\d+,\\d"));
    int pagesWithRows = 0;
    int rows = 0;
    for (const QString &page : pdf.pages) {
        int onPage = 0;
        for (auto match = row.globalMatch(page); match.hasNext(); match.next())
            ++onPage;
        if (onPage == 0)
            continue;
        ++pagesWithRows;
        rows += onPage;
        // The heads, on two lines on this narrow paper, stand over the page's first row.
        const qsizetype heads = page.indexOf(QStringLiteral("Ditutup"));
        QVERIFY2(heads >= 0 && page.contains(QStringLiteral("Tgl")) && page.contains(QStringLiteral("akhir (L)")),
                 qPrintable(page));
        QVERIFY2(heads < row.match(page).capturedStart(), qPrintable(page));
    }
    QVERIFY2(pagesWithRows >= 2, qPrintable(pdf.all()));
    QVERIFY(rows >= 30);
}

void TestBookPdf::emptyMonthSaysSo()
{
    BookRegister book;
    QVERIFY(book.isValid());
    book.addTank(QStringLiteral("T1"));
    book.sell(QStringLiteral("T1"), june(3), 100);
    const MonthBook month = monthBook(book.reg(), book.tank(QStringLiteral("T1")), 2026, 6);
    QVERIFY(month.isEmpty());
    const QString path = m_dir.filePath(QStringLiteral("empty.pdf"));
    QCOMPARE(saveBookPdf(path, {&month, Indonesia, PrintedAt}), QString());
    Readback pdf;
    QVERIFY2(pdf.read(path), qPrintable(pdf.error));
    QCOMPARE(pdf.pages.size(), 1);
    QVERIFY(pdf.pages[0].contains(StockBook::emptyText()));
    QVERIFY(pdf.pages[0].contains(QStringLiteral("Halaman 1 dari 1")));
    // No row, no total, no zero that would read as measured.
    QVERIFY(!pdf.pages[0].contains(QStringLiteral("Stok akhir")));
    QVERIFY(!pdf.pages[0].contains(QStringLiteral("0,0")));
}

void TestBookPdf::receiptReadsBack()
{
    BookRegister book;
    QVERIFY(book.isValid());
    book.addTank(QStringLiteral("T2"));
    book.addTank(QStringLiteral("T3"));
    DeliveryRequest drop = book.drop(3120, 11060, 8000, book.at(june(5), 9, 30), 45);
    drop.noteNumber = QStringLiteral("SJ-77");
    drop.supplier = QStringLiteral("PT Minyak Jaya");
    drop.before.temperature = 29.0;
    drop.after.temperature = 27.5;
    const RecordedDelivery reference = book.deliver(QStringLiteral("T2"), drop);
    const Tank t2 = book.tank(QStringLiteral("T2"));
    const DeliveryReceipt receipt{t2, book.reg().siteOf(t2), reference.record, reference.wholeNote};
    const QString path = m_dir.filePath(QStringLiteral("receipt.pdf"));
    QCOMPARE(saveReceiptPdf(path, {&receipt, Indonesia, PrintedAt}), QString());
    Readback pdf;
    QVERIFY2(pdf.read(path), qPrintable(pdf.error));
    QCOMPARE(pdf.pages.size(), 1);
    QCOMPARE(pdf.pageSize, QStringLiteral("595 x 842")); // A4 portrait
    const QString page = pdf.pages[0];
    const QStringList expected = {
        QStringLiteral("Berita Acara Penerimaan"), QStringLiteral("Tangki T2"), QStringLiteral("SJ-77"),
        QStringLiteral("PT Minyak Jaya"), QStringLiteral("2026-06-05 09:30"),
        QStringLiteral("8000,0 L teramati"),
    };
    for (const QString &words : expected)
        QVERIFY2(page.contains(words), qPrintable(words + QStringLiteral(" is missing from:\n") + page));
    // Both readings with their heights, litres and temperatures, side by side.
    for (const QString &pattern : {QStringLiteral("Tinggi cairan \\(cm\\)\\s+31,2\\s+110,6"),
                                   QStringLiteral("Bersih teramati \\(L\\)\\s+3120,0\\s+11060,0"),
                                   QStringLiteral("Suhu \\(°C\\)\\s+29,0\\s+27,5"),
                                   QStringLiteral("= 7985,0 L"), QStringLiteral("Selisih: -15,0 L \\(-0,19 %\\); toleransi 0,5 % \\(40,0 L\\)"),
                                   QStringLiteral("Hasil: DALAM BATAS"), QStringLiteral("Sopir\\s+Penerima"),
                                   QStringLiteral("Nama:\\s+Nama:")})
        QVERIFY2(QRegularExpression(pattern).match(page).hasMatch(), qPrintable(pattern + QStringLiteral(" in:\n") + page));
    QVERIFY(!page.contains(QStringLiteral("seluruhnya")));

    // The note's second part: its receipt checks the whole note too.
    DeliveryRequest part = book.drop(1000, 5000, 4000, book.at(june(5), 10, 30));
    part.noteNumber = QStringLiteral("SJ-77");
    const RecordedDelivery second = book.deliver(QStringLiteral("T3"), part);
    const Tank t3 = book.tank(QStringLiteral("T3"));
    const DeliveryReceipt split{t3, book.reg().siteOf(t3), second.record, second.wholeNote};
    QCOMPARE(saveReceiptPdf(path, {&split, Indonesia, PrintedAt}), QString());
    QVERIFY2(pdf.read(path), qPrintable(pdf.error));
    QCOMPARE(pdf.pages.size(), 1);
    const QString whole = pdf.pages[0].simplified();
    QVERIFY2(whole.contains(QStringLiteral("Surat jalan SJ-77 seluruhnya, dibagi ke 2 bagian, dalam liter teramati")), qPrintable(whole));
    QVERIFY2(whole.contains(QStringLiteral("Seluruhnya: diterima 11985,0 L, surat jalan 12000,0 L, selisih -15,0 L")),
             qPrintable(whole));
}

void TestBookPdf::plotDrawsBarsAndLine()
{
    BookRegister book;
    QVERIFY(book.isValid());
    recordJune(book); // the 1st 52 L short, the 2nd 6 L over
    const MonthBook month = monthBook(book.reg(), book.tank(QStringLiteral("T1")), 2026, 6);
    VariancePlotStyle style;
    QImage image(900, 320, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        paintVariancePlot(painter, QRectF(0, 0, image.width(), image.height()), month, Indonesia, style);
    }
    // A colour's pixels in a band of rows; the legend takes the top 25.
    const auto count = [&](const QColor &colour, int from, int to) {
        int found = 0;
        for (int y = from; y < to; ++y) {
            for (int x = 0; x < image.width(); ++x)
                found += QColor(image.pixel(x, y)) == colour ? 1 : 0;
        }
        return found;
    };
    const int middle = image.height() / 2;
    QVERIFY(count(style.loss, 0, 25) > 0);                 // the legend's swatch
    QVERIFY(count(style.loss, middle, image.height()) > 500); // the 1st's bar, below zero
    QCOMPARE(count(style.loss, 25, middle - 5), 0);
    QVERIFY(count(style.gain, 25, middle) > 50);           // the 2nd's, above it
    QCOMPARE(count(style.gain, middle + 5, image.height()), 0);
    QVERIFY(count(style.limit, 25, image.height()) > 0);
}

QTEST_MAIN(TestBookPdf)
#include "tst_bookpdf.moc"
