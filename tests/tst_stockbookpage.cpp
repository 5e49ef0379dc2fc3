// The page "Buku stok" of the window "Daftar Tangki" driven through its widgets, against
// a real register file of the test's own: the reference day and delivery as the page
// shows them, sales, a delivery and a correction recorded through the forms, a close
// refused beside its form, an empty month, the plot's pixels, a retired tank's book,
// the Tab order, and the book's CSV and PDF written through the page's seams.
#include "bookfixture.h"
#include "bookreport.h"
#include "monthbook.h"
#include "stockbook.h"
#include "stockbookpage.h"
#include "tankswindow.h"
#include "varianceplotwidget.h"
#include "widgetdriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace vorla;
using booktest::BookRegister;

namespace {

// The tests are tied to June 2026, as recordJune() fills that month and monthOf() reads that year.
QDate june(int day)
{
    return QDate(2026, 6, day);
}

// June of T1 with the reference days: 1 June opens at 1,800 L, sells 38 L (a corrected
// 83 L) and closes at 1,710 L, a variance of -52 L; 2 June takes a 500 L note, sells
// 182 L metered less a 20 L pump test and closes at 2,054 L. 1 June is closed.
void recordJune(BookRegister &book)
{
    const QString code = QStringLiteral("T1");
    book.addTank(code);
    // The evening reading of 31 May gives June its opening stock; without it 1 June would have no
    // book stock or variance.
    book.read(code, 1800, book.at(QDate(2026, 5, 31), 20));
    // The wrong sale is kept for its id, which ties the correction to it. The register then holds
    // both entries for 1 June, and later tests look for both, as well as for the reason's words.
    const SaleRecord wrong = book.sell(code, june(1), 83);
    book.correctSale(code, wrong.id, 38, 0, QStringLiteral("shift pagi tertulis dua kali"));
    book.read(code, 1710, book.at(june(1), 20));
    // The stock rises from 1,700 to 2,195 L, only 495 L, against 500 L on the note. The gap lets a
    // test tell which figure the book counts: it is the note's.
    DeliveryRequest drop = book.drop(1700, 2195, 500, book.at(june(2), 10));
    drop.noteNumber = QStringLiteral("SJ-0602");
    book.deliver(code, drop);
    // 182 L metered with a 20 L pump test leaves 162 L sold.
    book.sell(code, june(2), 182, 20);
    book.read(code, 2054, book.at(june(2), 20));
    // 2 June is left open, because closeRecordsTheDay() has to close it through the form.
    book.close(code, june(1));
}

// A page over a register of the test's own, its modal boxes recorded instead of shown.
struct Fixture
{
    Fixture()
    {
        // The expected texts use the decimal comma of this locale, so it must be set before the
        // window is built. The default holds for the whole process, and cleanup() puts it back.
        QLocale::setDefault(QLocale(QStringLiteral("id_ID")));
    }

    // Must run before the other helpers that look up widgets, as the window is null until then.
    // The window gets the register's path, so what a test has recorded reaches the page by way of
    // the file. QVERIFY expands to a bare return, which is why helpers that use it return void.
    void open(const QString &code)
    {
        window = std::make_unique<TanksWindow>(book.path(), Register::defaultSiteCode());
        // The title is recorded and the test's savePath handed back at once. An empty savePath
        // plays the part of a cancelled dialog.
        window->setSavePathChooser([this](const QString &title, const QString &, const QString &) {
            asked << title;
            return savePath;
        });
        // Questions are answered with yes, so a refusal seen by a test comes from the page or the
        // register, not from the user.
        window->setQuestionAsker([this](const QString &text) {
            questions << text;
            return true;
        });
        window->setReportShower([this](const QString &text) { reports << text; });
        // Answering false declines the dialog, so nothing is sent to a printer.
        window->setPrinterChooser([this](QPrinter &, const QString &title) {
            asked << title;
            return false;
        });
        window->resize(1400, 900);
        window->show();
        // Waiting for the window to be exposed matters to the tests that check isVisible(), grab
        // the plot or move the focus.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->selectTank(code);
        auto *pages = find<QTabWidget>("tankPages");
        // The page is brought to the front, since a widget on a tab that is not current reports
        // itself as not visible.
        pages->setCurrentWidget(page());
    }

    StockBookPage *page() const { return window->stockBook(); }

    // Widgets are found by object name, so the names used in these tests are a contract with the
    // window. The default type serves checks that need no more than a QWidget, such as whether a
    // form is enabled.
    template <typename Widget = QWidget>
    Widget *find(const QString &name) const
    {
        return widgetdriver::find<Widget>(*window, name);
    }

    void type(const QString &name, const QString &text) { widgetdriver::type(find<QLineEdit>(name), text); }

    void click(const QString &name)
    {
        auto *button = find<QAbstractButton>(name);
        // A disabled button swallows a click without a sign; checking first names the button,
        // where the test would otherwise fail later on a missing result.
        QVERIFY2(button->isEnabled(), qPrintable(name));
        widgetdriver::click(button);
    }

    void showForm(const QString &title)
    {
        widgetdriver::showTab(find<QTabWidget>("bookForms"), title);
    }

    // A cell of a view as its model gives it, by the model's own column.
    QString cell(const QString &view, int row, int column) const
    {
        return find<QTableView>(view)->model()->index(row, column).data().toString();
    }
    int rowOfDay(QDate day) const
    {
        const QAbstractItemModel *days = find<QTableView>("bookDays")->model();
        for (int row = 0; row < days->rowCount(); ++row) {
            // Only the day of the month is compared, written without a leading zero, so the page
            // must already show the month that the date belongs to. The result is -1 when the day
            // has no row.
            if (days->index(row, int(BookDayColumn::Date)).data().toString() == QString::number(day.day()))
                return row;
        }
        return -1;
    }
    QString dayCell(QDate day, BookDayColumn column) const { return cell("bookDays", rowOfDay(day), int(column)); }
    // The row of the selected day's entries whose kind and details hold the words.
    int entryRow(const QString &kind, const QString &words) const
    {
        const QAbstractItemModel *entries = find<QTableView>("dayEntries")->model();
        for (int row = 0; row < entries->rowCount(); ++row) {
            if (entries->index(row, int(DayEntryColumn::Kind)).data().toString() == kind
                && entries->index(row, int(DayEntryColumn::Details)).data().toString().contains(words))
                return row;
        }
        return -1;
    }
    QString label(const QString &name) const { return find<QLabel>(name)->text(); }
    // Works the month out afresh from the register, which gives the tests figures that do not pass
    // through the page.
    MonthBook monthOf(const QString &code, int month) { return monthBook(book.reg(), book.tank(code), 2026, month); }

    // Declared before the window and so destroyed after it: the register's file outlives the
    // window that has it open.
    BookRegister book;
    std::unique_ptr<TanksWindow> window;
    QString savePath;
    QStringList asked;
    QStringList questions;
    QStringList reports;
};

QString readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, which then fails the caller's check on the
    // number of lines.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// How far apart two colours are, channel by channel at most.
int colourDistance(QRgb a, const QColor &b)
{
    // The largest of the three differences counts, not their sum. Between (200, 40, 40) and (205,
    // 40, 32) the distance is 8, which a tolerance of 8 still accepts.
    return std::max({std::abs(qRed(a) - b.red()), std::abs(qGreen(a) - b.green()), std::abs(qBlue(a) - b.blue())});
}

struct Pixels
{
    // The count and the smallest rectangle around the matching pixels; with a count of 0 the
    // rectangle stays null.
    int count = 0;
    QRect bounds;
};

Pixels pixelsOf(const QImage &image, const QColor &colour, int tolerance)
{
    Pixels found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (colourDistance(image.pixel(x, y), colour) <= tolerance) {
                ++found.count;
                // Uniting with a null QRect gives the other rectangle, so the first match sets the
                // bounds to its own pixel and later ones widen them.
                found.bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return found;
}

} // namespace

class TestStockBookPage : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void referenceDayAsShown_data();
    void referenceDayAsShown();
    void deliveryWorkedOutThenRecorded();
    void salesRecordedThroughTheForm();
    void saleCorrectedThroughTheForm();
    void correctionWithoutReasonRecordsNothing();
    void closeRefusedBesideTheForm_data();
    void closeRefusedBesideTheForm();
    void closeRecordsTheDay();
    void emptyMonthSaysSo();
    void plotPaintsBarsOnEitherSideAndTheLine();
    void summaryShowsLimitAndEstimate();
    void retiredTankReadsButRefuses();
    void tabComesAroundThroughThePage();
    void csvAndPdfThroughTheSeams();
};

// Qt Test calls this after each test function and each data row. The fixture is a local of the
// test, so its window is already gone here.
void TestStockBookPage::cleanup()
{
    QLocale::setDefault(QLocale::c());
    // At most one top-level widget may remain, which catches a window or dialog that a test has
    // left behind.
    QCOMPARE(QApplication::topLevelWidgets().size() <= 1, true);
}

// The day is the day of June. The texts have one decimal and no thousands separator, so 1,710 L
// reads "1710,0".
void TestStockBookPage::referenceDayAsShown_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("shown");

    QTest::newRow("opening is the day before's closing") << 2 << int(BookDayColumn::Opening) << "1710,0";
    QTest::newRow("deliveries are the note's litres") << 2 << int(BookDayColumn::Deliveries) << "500,0";
    QTest::newRow("sales are metered less pump test") << 2 << int(BookDayColumn::Sales) << "162,0";
    QTest::newRow("pump test apart") << 2 << int(BookDayColumn::PumpTest) << "20,0";
    QTest::newRow("book stock") << 2 << int(BookDayColumn::Book) << "2048,0";
    QTest::newRow("closing from the last reading") << 2 << int(BookDayColumn::Closing) << "2054,0";
    QTest::newRow("a gain is positive") << 2 << int(BookDayColumn::Variance) << "6,0";
    // -52 from 1 June plus 6 from 2 June.
    QTest::newRow("cumulative from the day before") << 2 << int(BookDayColumn::Cumulative) << "-46,0";
    // 1,800 - 38 = 1,762 L of book stock against a closing of 1,710 L. Had the uncorrected 83 L
    // counted, the variance would be -7.
    QTest::newRow("a loss is negative") << 1 << int(BookDayColumn::Variance) << "-52,0";
    QTest::newRow("a corrected sale counts as corrected") << 1 << int(BookDayColumn::Sales) << "38,0";
}

// Each row builds its own register and window, so no row depends on what another has done.
void TestStockBookPage::referenceDayAsShown()
{
    QFETCH(int, day);
    QFETCH(int, column);
    QFETCH(QString, shown);
    Fixture f;
    QVERIFY(f.book.isValid());
    recordJune(f.book);
    f.open(QStringLiteral("T1"));
    f.page()->showMonth(2026, 6);
    QCOMPARE(f.page()->month(), 6);
    // Checked apart, so that a missing row fails as such and not as a wrong text in the cell.
    QVERIFY(f.rowOfDay(june(day)) >= 0);
    QCOMPARE(f.dayCell(june(day), BookDayColumn(column)), shown);
}

// The rise is 11,060 - 3,120 = 7,940 L, and the 45 L sold meanwhile are added back: 7,985 L
// received. Against the note's 8,000 L that is -15 L, or -0.1875 %, shown as -0,19 %. The
// tolerance of 0,5 % of 8,000 L is 40 L, so the delivery is within it.
void TestStockBookPage::deliveryWorkedOutThenRecorded()
{
    Fixture f;
    f.book.addTank(QStringLiteral("T2"));
    f.open(QStringLiteral("T2"));
    f.showForm(QStringLiteral("Penerimaan"));
    // 31,2 cm and 110,6 cm are 3,120 L and 11,060 L on the fixture's table.
    f.type("beforeBox", QStringLiteral("31,2"));
    f.type("afterBox", QStringLiteral("110,6"));
    f.type("soldDuringBox", QStringLiteral("45"));
    f.type("noteLitresBox", QStringLiteral("8000"));
    f.type("noteNumberBox", QStringLiteral("SJ-1"));
    // Worked out before anything is recorded.
    const QString preview = f.label("deliveryPreview");
    // The verdict's words come from withinText(), so a change of wording there does not break this
    // test; the figures are spelled out.
    for (const QString &words : {QStringLiteral("diterima 7985,0 L"), QStringLiteral("selisih -15,0 L (-0,19 %)"),
                                 QStringLiteral("%1 toleransi 0,5 % (40,0 L)").arg(withinText(true))})
        QVERIFY2(preview.contains(words), qPrintable(preview));
    // The range spans a century so that a delivery recorded under an unexpected date would still
    // be counted.
    QCOMPARE(f.book.reg().deliveries(f.book.tank(QStringLiteral("T2")), QDate(2000, 1, 1), QDate(2100, 1, 1)).size(), 0);

    f.click("recordDeliveryButton");
    QCOMPARE(f.book.reg().deliveries(f.book.tank(QStringLiteral("T2")), QDate(2000, 1, 1), QDate(2100, 1, 1)).size(), 1);
    QVERIFY2(f.label("recordedDelivery").contains(QStringLiteral("diterima 7985,0 L")), qPrintable(f.label("recordedDelivery")));
    // QTRY_COMPARE keeps the event loop running until the row appears or its time is up, so the
    // table may refresh after the click has returned. The cells below are read once that has
    // happened.
    QTRY_COMPARE(f.find<QTableView>("bookDeliveries")->model()->rowCount(), 1);
    using Column = BookDeliveryColumn;
    QCOMPARE(f.cell("bookDeliveries", 0, int(Column::Before)), QStringLiteral("3120,0"));
    QCOMPARE(f.cell("bookDeliveries", 0, int(Column::After)), QStringLiteral("11060,0"));
    QCOMPARE(f.cell("bookDeliveries", 0, int(Column::SoldDuring)), QStringLiteral("45,0"));
    QCOMPARE(f.cell("bookDeliveries", 0, int(Column::Received)), QStringLiteral("7985,0"));
    QCOMPARE(f.cell("bookDeliveries", 0, int(Column::Difference)), QStringLiteral("-15,0"));
    QCOMPARE(f.cell("bookDeliveries", 0, int(Column::DifferencePercent)), QStringLiteral("-0,19"));
    QCOMPARE(f.cell("bookDeliveries", 0, int(Column::Verdict)), withinText(true));
    // The day shows it among its entries, and the receipt can be had.
    QVERIFY(f.entryRow(QStringLiteral("penerimaan"), QStringLiteral("nota SJ-1")) >= 0);
    QVERIFY(f.find<QAbstractButton>("saveReceiptPdfButton")->isEnabled());
}

void TestStockBookPage::salesRecordedThroughTheForm()
{
    Fixture f;
    recordJune(f.book);
    f.open(QStringLiteral("T1"));
    f.page()->selectDay(june(2));
    f.showForm(QStringLiteral("Penjualan"));
    // The form follows the day selected on the page, so the sale goes to 2 June without its date
    // being typed.
    QCOMPARE(f.find<QDateEdit>("salesDayBox")->date(), june(2));
    f.type("meteredBox", QStringLiteral("100,5"));
    f.type("pumpTestBox", QStringLiteral("10"));
    // 100,5 L metered less a 10 L pump test.
    QVERIFY2(f.label("salesPreview").contains(QStringLiteral("Terjual 90,5 L")), qPrintable(f.label("salesPreview")));
    f.click("recordSalesButton");

    QVERIFY2(f.label("recordedSale").contains(QStringLiteral("meter 100,5 L")), qPrintable(f.label("recordedSale")));
    QCOMPARE(f.book.reg().sales(f.book.tank(QStringLiteral("T1")), june(2), june(2)).size(), 2);
    // Two entries in one day add up.
    QTRY_COMPARE(f.dayCell(june(2), BookDayColumn::Sales), QStringLiteral("252,5"));
    QCOMPARE(f.dayCell(june(2), BookDayColumn::Variance), QStringLiteral("96,5"));
    QVERIFY(f.entryRow(QStringLiteral("penjualan"), QStringLiteral("meter 100,5 L")) >= 0);
    QVERIFY(f.entryRow(QStringLiteral("penjualan"), QStringLiteral("meter 182,0 L")) >= 0);
}

void TestStockBookPage::saleCorrectedThroughTheForm()
{
    Fixture f;
    recordJune(f.book);
    f.open(QStringLiteral("T1"));
    auto *entries = f.find<QTableView>("dayEntries");
    auto *correcting = f.find<QCheckBox>("salesCorrectionBox");
    // A sale that was replaced is corrected through its correction, not again.
    f.page()->selectDay(june(1));
    entries->setCurrentIndex(entries->model()->index(f.entryRow(QStringLiteral("penjualan"), QStringLiteral("meter 83,0 L")), 0));
    QVERIFY(!correcting->isEnabled());
    // The entry of 38 L is the one now in force. It can be corrected although recordJune() has
    // closed 1 June: closing a day does not lock the correction box.
    entries->setCurrentIndex(entries->model()->index(f.entryRow(QStringLiteral("penjualan"), QStringLiteral("meter 38,0 L")), 0));
    QVERIFY(correcting->isEnabled());

    f.page()->selectDay(june(2));
    // Looked up after selectDay(), because the list holds the entries of the selected day.
    const int row = f.entryRow(QStringLiteral("penjualan"), QStringLiteral("meter 182,0 L"));
    QVERIFY(row >= 0);
    entries->setCurrentIndex(entries->model()->index(row, 0));
    f.showForm(QStringLiteral("Penjualan"));
    // The box acts on the entry chosen in the list, so the entry must be current before the box is
    // ticked.
    f.click("salesCorrectionBox");
    QVERIFY(f.find<QCheckBox>("salesCorrectionBox")->isChecked());
    // A correction starts from the figures it replaces.
    QCOMPARE(f.find<QLineEdit>("meteredBox")->text(), QStringLiteral("182"));
    f.type("meteredBox", QStringLiteral("192"));
    f.type("salesReasonBox", QStringLiteral("meter shift sore"));
    f.click("recordSalesButton");

    // Only the meter was changed. The pump test of 20 L came along from the replaced entry, so 192
    // - 20 = 172 L.
    QTRY_COMPARE(f.dayCell(june(2), BookDayColumn::Sales), QStringLiteral("172,0"));
    // The replaced entry stays, struck through; the correction and its reason are shown.
    const int replaced = f.entryRow(QStringLiteral("penjualan"), QStringLiteral("meter 182,0 L"));
    const int correction = f.entryRow(QStringLiteral("penjualan"), QStringLiteral("meter 192,0 L"));
    QVERIFY(replaced >= 0 && correction >= 0);
    // The strike-out is read from the model's font role, so it is tested without looking at
    // pixels.
    QVERIFY(entries->model()->index(replaced, 0).data(Qt::FontRole).value<QFont>().strikeOut());
    QVERIFY(!entries->model()->index(correction, 0).data(Qt::FontRole).value<QFont>().strikeOut());
    QVERIFY(f.cell("dayEntries", correction, int(DayEntryColumn::Note)).contains(QStringLiteral("meter shift sore")));
    QVERIFY2(f.label("bookCorrections").contains(QStringLiteral("meter shift sore")), qPrintable(f.label("bookCorrections")));
    // One correction comes from recordJune() on 1 June, the other from this test.
    QCOMPARE(f.monthOf(QStringLiteral("T1"), 6).corrections.size(), 2);
}

// Goes the same way as the correction above but leaves the reason empty. The form must then ask
// for it ("alasan") and leave both the register and the table as they were.
void TestStockBookPage::correctionWithoutReasonRecordsNothing()
{
    Fixture f;
    recordJune(f.book);
    f.open(QStringLiteral("T1"));
    f.page()->selectDay(june(2));
    auto *entries = f.find<QTableView>("dayEntries");
    entries->setCurrentIndex(entries->model()->index(f.entryRow(QStringLiteral("penjualan"), QStringLiteral("182,0")), 0));
    f.showForm(QStringLiteral("Penjualan"));
    f.click("salesCorrectionBox");
    f.type("meteredBox", QStringLiteral("192"));
    f.click("recordSalesButton");
    QVERIFY2(f.label("salesReport").contains(QStringLiteral("alasan")), qPrintable(f.label("salesReport")));
    // Still the one sale of recordJune(), so the refused correction was not stored as a second
    // entry.
    QCOMPARE(f.book.reg().sales(f.book.tank(QStringLiteral("T1")), june(2), june(2)).size(), 1);
    QCOMPARE(f.dayCell(june(2), BookDayColumn::Sales), QStringLiteral("162,0"));
}

void TestStockBookPage::closeRefusedBesideTheForm_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("words");

    // Two days ahead and not one, so the day is still to come if midnight passes while the test
    // runs.
    QTest::newRow("a day to come") << "T1" << QDate::currentDate().addDays(2) << "masa depan";
    QTest::newRow("closing lacks the basis's temperature") << "T3" << june(2) << "suhu";
}

void TestStockBookPage::closeRefusedBesideTheForm()
{
    QFETCH(QString, code);
    QFETCH(QDate, day);
    QFETCH(QString, words);
    Fixture f;
    recordJune(f.book);
    // T3's June is in litres at 15 °C once its first day is closed; its second day's
    // last reading has no temperature.
    f.book.addTank(QStringLiteral("T3"));
    // The readings of 31 May and 1 June carry 30 °C, so that the first day can be closed at 15 °C
    // and set the month's basis. 2 June is read without a temperature, and its litres cannot be
    // brought to that basis.
    f.book.read(QStringLiteral("T3"), 5000, f.book.at(QDate(2026, 5, 31), 20), 30.0);
    f.book.read(QStringLiteral("T3"), 4900, f.book.at(june(1), 20), 30.0);
    f.book.close(QStringLiteral("T3"), june(1));
    f.book.read(QStringLiteral("T3"), 4800, f.book.at(june(2), 20));
    const Tank tank = f.book.tank(code);
    // Both tanks already have 1 June closed, so the count is compared with its earlier value and
    // not with zero.
    const int closesBefore = int(f.book.reg().dayCloses(tank, QDate(2000, 1, 1), QDate(2100, 1, 1)).size());

    f.open(code);
    f.showForm(QStringLiteral("Tutup hari"));
    auto *dayBox = f.find<QDateEdit>("closeDayBox");
    // The date is set in the form itself, so the test does not need the day to have a row in the
    // table.
    dayBox->setDate(day);
    f.click("closeDayButton");
    // The page asks for confirmation once and the fixture says yes; the refusal comes after that.
    QCOMPARE(f.questions.size(), 1);
    const QString report = f.label("closeReport");
    QVERIFY2(report.contains(words, Qt::CaseInsensitive), qPrintable(report));
    // A hidden label can hold text too, so the reason's visibility is checked as well as its
    // words.
    QVERIFY(f.find<QLabel>("closeReport")->isVisible());
    QCOMPARE(int(f.book.reg().dayCloses(tank, QDate(2000, 1, 1), QDate(2100, 1, 1)).size()), closesBefore);
    // The label that announces a successful close must stay empty beside the refusal.
    QVERIFY(f.label("closedDay").isEmpty());
}

void TestStockBookPage::closeRecordsTheDay()
{
    Fixture f;
    recordJune(f.book);
    f.open(QStringLiteral("T1"));
    f.page()->selectDay(june(2));
    f.showForm(QStringLiteral("Tutup hari"));
    QCOMPARE(f.find<QDateEdit>("closeDayBox")->date(), june(2));
    // The form shows the closing it is about to fix before the button is pressed.
    QVERIFY2(f.label("closeDayState").contains(QStringLiteral("Stok akhir 2054,0 L")), qPrintable(f.label("closeDayState")));
    f.click("closeDayButton");
    // Read back from the register, so this proves the close was stored and not merely displayed.
    QVERIFY(f.monthOf(QStringLiteral("T1"), 6).day(june(2))->isClosed());
    QVERIFY2(f.label("closedDay").contains(QStringLiteral("Hari 2026-06-02 ditutup")), qPrintable(f.label("closedDay")));
    QTRY_VERIFY(f.label("dayHeading").contains(QStringLiteral("(ditutup)")));
    // The mark is compared with that of 1 June, which recordJune() closed, so the test does not
    // depend on how the mark looks.
    QCOMPARE(f.dayCell(june(2), BookDayColumn::Closed), f.dayCell(june(1), BookDayColumn::Closed));
    // A closed day cannot be closed again; an open one can.
    auto *closeButton = f.find<QAbstractButton>("closeDayButton");
    QTRY_VERIFY(!closeButton->isEnabled());
    QVERIFY2(f.label("closeDayState").contains(QStringLiteral("Sudah ditutup")), qPrintable(f.label("closeDayState")));
    // 3 June has no reading, yet the button is enabled: it tells a closed day from an open one,
    // and whether the day can really be closed is decided on the click.
    f.find<QDateEdit>("closeDayBox")->setDate(june(3));
    QVERIFY(closeButton->isEnabled());
    f.find<QDateEdit>("closeDayBox")->setDate(june(1));
    QVERIFY(!closeButton->isEnabled());
}

void TestStockBookPage::emptyMonthSaysSo()
{
    Fixture f;
    recordJune(f.book);
    f.open(QStringLiteral("T1"));
    // March lies before the tank's first reading on 31 May, so there is nothing to show.
    f.page()->showMonth(2026, 3);
    // The book is tested for null first: an empty month still has a book, one that says it is
    // empty.
    QVERIFY(f.page()->book() && f.page()->book()->isEmpty());
    QVERIFY(f.find<QLabel>("emptyBook")->isVisible());
    QCOMPARE(f.label("emptyBook"), StockBook::emptyText());
    // The notice takes the place of the tables, so the two are never expected to be visible
    // together.
    QVERIFY(!f.find<QTabWidget>("bookTables")->isVisible());
    QCOMPARE(f.find<QTableView>("bookDays")->model()->rowCount(), 0);
    QVERIFY(f.label("bookStatus").isEmpty());
    // Back in June, the days are there again.
    f.click("nextMonthButton");
    f.click("nextMonthButton");
    f.click("nextMonthButton");
    QCOMPARE(f.page()->month(), 6);
    QVERIFY(f.find<QTabWidget>("bookTables")->isVisible());
    QCOMPARE(f.dayCell(june(2), BookDayColumn::Book), QStringLiteral("2048,0"));
}

void TestStockBookPage::plotPaintsBarsOnEitherSideAndTheLine()
{
    Fixture f;
    recordJune(f.book);
    f.open(QStringLiteral("T1"));
    f.page()->showMonth(2026, 6);
    // The third tab holds the plot. It must be current, or the plot would not be visible.
    f.find<QTabWidget>("bookTables")->setCurrentIndex(2);
    auto *plot = f.find<VariancePlotWidget>("variancePlot");
    QVERIFY(plot->isVisible());
    // A fixed size gives the pixel counts and bar heights below the same scale whatever the
    // window's layout.
    plot->resize(640, 360);
    const QImage image = plot->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // On a light desktop the bars take the printed book's hues: a loss red, a gain blue.
    QVERIFY(plot->palette().color(QPalette::Base).lightnessF() >= 0.5);
    VariancePlotStyle style;
    // The bars are matched with the default style, while the line's colour is taken from the plot
    // itself.
    style.cumulative = plot->plotStyle().cumulative;
    // The legend's swatches hold both colours too; the bars lie below it, in the frame.
    const Pixels loss = pixelsOf(image.copy(0, image.height() / 4, image.width(), image.height()), style.loss, 8);
    const Pixels gain = pixelsOf(image.copy(0, image.height() / 4, image.width(), image.height()), style.gain, 8);
    // The line is sought in the whole image, legend included, with a tolerance of 40 that also
    // takes in shades near its colour.
    const Pixels line = pixelsOf(image, style.cumulative, 40);
    QVERIFY2(loss.count > 20, qPrintable(QString::number(loss.count)));
    QVERIFY2(gain.count > 20, qPrintable(QString::number(gain.count)));
    QVERIFY2(line.count > 20, qPrintable(QString::number(line.count)));
    // 1 June lost 52 L, 2 June gained 6 L: the loss hangs below the zero line, the gain
    // stands on it, in the day before's slot and the day's.
    QVERIFY2(loss.bounds.top() > gain.bounds.bottom(), qPrintable(QStringLiteral("loss %1..%2, gain %3..%4")
                                                                        .arg(loss.bounds.top()).arg(loss.bounds.bottom())
                                                                        .arg(gain.bounds.top()).arg(gain.bounds.bottom())));
    QVERIFY(loss.bounds.right() < gain.bounds.left());
    // A loss of 52 L is a longer bar than a gain of 6 L.
    QVERIFY(loss.bounds.height() > 4 * gain.bounds.height());
}

void TestStockBookPage::summaryShowsLimitAndEstimate()
{
    Fixture f;
    recordJune(f.book);
    f.open(QStringLiteral("T1"));
    f.page()->showMonth(2026, 6);
    const MonthBook month = f.monthOf(QStringLiteral("T1"), 6);
    // The verdict is optional and is dereferenced below, so it has to be there first.
    QVERIFY(month.limitVerdict);
    const QString status = f.label("bookStatus");
    QVERIFY2(status.contains(QStringLiteral("Selisih kumulatif -46,0 L")), qPrintable(status));
    // The expected verdict comes from a month worked out apart from the page, so the test holds
    // whatever the limit is, provided both agree.
    QVERIFY2(status.contains(withinText(month.limitVerdict->within)), qPrintable(status));
    const QString leak = f.label("leakRate");
    // Two days are too few for an estimate; it says so, labelled as an estimate.
    QVERIFY2(leak.startsWith(leakRateLabel()), qPrintable(leak));
    QVERIFY2(leak.contains(leakVerdictText(month.leakRate.verdict)), qPrintable(leak));
    QVERIFY2(f.label("bookCorrections").contains(QStringLiteral("shift pagi tertulis dua kali")),
             qPrintable(f.label("bookCorrections")));
    // The month's cumulative is a loss, and the warning about a gain stays hidden.
    QVERIFY(!f.find<QLabel>("gainWarning")->isVisible());
}

void TestStockBookPage::retiredTankReadsButRefuses()
{
    Fixture f;
    recordJune(f.book);
    // Retired before the window opens, so the page meets the tank as already retired. Its history
    // must stay readable and exportable, while nothing new may be recorded.
    f.book.reg().retireTank(f.book.tank(QStringLiteral("T1")), QStringLiteral("uji"));
    f.open(QStringLiteral("T1"));
    f.page()->showMonth(2026, 6);
    QCOMPARE(f.dayCell(june(2), BookDayColumn::Variance), QStringLiteral("6,0"));
    QVERIFY(f.find<QAbstractButton>("saveBookCsvButton")->isEnabled());
    // Disabling a form disables the widgets in it, so checking the three containers covers their
    // fields and buttons.
    for (const char *form : {"salesForm", "deliveryForm", "dayCloseForm"})
        QVERIFY2(!f.find(QLatin1String(form))->isEnabled(), form);
    QVERIFY(f.find<QLabel>("formsRefusal")->isVisible());
    QVERIFY2(f.label("formsRefusal").contains(QStringLiteral("pensiun")), qPrintable(f.label("formsRefusal")));
}

void TestStockBookPage::tabComesAroundThroughThePage()
{
    Fixture f;
    recordJune(f.book);
    f.open(QStringLiteral("T1"));
    f.page()->showMonth(2026, 6);
    QWidget *start = f.find("previousMonthButton");
    start->setFocus(Qt::TabFocusReason);
    // Focus needs an active window, which the window system may grant late, so the test waits
    // before it sends the first key.
    QTRY_COMPARE(QApplication::focusWidget(), start);
    QSet<QString> visited;
    bool around = false;
    // The limit of 200 steps ends the walk if Tab never gets back to the start, for instance when
    // a table keeps the key to move among its own cells.
    for (int step = 0; step < 200 && !around; ++step) {
        // The key goes to whatever has the focus now, as a user's would, so the real order is
        // followed and not a list of expected widgets.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget();
        QVERIFY(now);
        // Names are collected in a set, so the check below asks that the widgets are reached, not
        // in what order.
        visited.insert(now->objectName());
        around = now == start;
    }
    QVERIFY2(around, qPrintable(QStringList(visited.values()).join(QLatin1Char(' '))));
    // A selection from the toolbar, the tables and the form in front. Forms behind other tabs are
    // hidden and cannot take the focus.
    for (const char *name : {"monthBox", "nextMonthButton", "bookByBox", "saveBookCsvButton", "printBookButton",
                                "bookDays", "dayEntries", "meteredBox", "pumpTestBox", "recordSalesButton"})
        QVERIFY2(visited.contains(QLatin1String(name)), qPrintable(QLatin1String(name) + QStringLiteral(" not in ")
                                                    + QStringList(visited.values()).join(QLatin1Char(' '))));
    // Every list and box has a name that a screen reader reads.
    const QList<QWidget *> named = f.page()->findChildren<QWidget *>();
    for (QWidget *widget : named) {
        if (qobject_cast<QTableView *>(widget) || qobject_cast<QLineEdit *>(widget) || qobject_cast<QComboBox *>(widget)
            || qobject_cast<QDateEdit *>(widget)) {
            // findChildren() goes down into composite widgets. The inner line edit of a combo box
            // or date box is skipped, as the outer box carries the name; that outer box is itself
            // checked on its own turn.
            if (qobject_cast<QLineEdit *>(widget) && widget->parent() && qobject_cast<QComboBox *>(widget->parent()))
                continue; // a combo box's own edit
            if (widget->parent() && qobject_cast<QAbstractSpinBox *>(widget->parent()))
                continue;
            QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
        }
    }
}

namespace {

// A file that holds a PDF with at least one page.
bool isPdf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // The signature must be at the very start; the page object is looked for in the raw bytes, so
    // no PDF library is needed.
    return bytes.startsWith("%PDF-") && bytes.contains("/Type /Page");
}

#ifndef Q_OS_WIN
// A PDF's text as poppler gives it; Wine cannot start the host's poppler, so the
// Windows build checks only that a PDF was written.
QString pdfText(const QString &path)
{
    QProcess process;
    // -layout keeps the columns of a table side by side, and the final dash sends the text to
    // standard output instead of a file.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // waitForFinished() is also false when the program could not be started. The failure's text is
    // returned in place of the PDF's, so the caller's search fails and prints the cause.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("pdftotext failed: ") + QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}
#endif

} // namespace

void TestStockBookPage::csvAndPdfThroughTheSeams()
{
    Fixture f;
    recordJune(f.book);
    // Removed with its contents when the test ends, so the exported files leave nothing behind.
    QTemporaryDir dir;
    f.open(QStringLiteral("T1"));
    f.page()->showMonth(2026, 6);

    f.savePath = dir.filePath(QStringLiteral("juni.csv"));
    f.click("saveBookCsvButton");
    // The page reports through this seam when something goes wrong, so an empty list means the
    // file was saved without complaint.
    QCOMPARE(f.reports, QStringList());
    const QStringList lines = readFile(f.savePath).split(QStringLiteral("\n"), Qt::SkipEmptyParts);
    QVERIFY(lines.size() > 2);
    QVERIFY2(lines[0].startsWith(QStringLiteral("Tanggal")) || lines[0].contains(QStringLiteral("Stok awal")), qPrintable(lines[0]));
    QVERIFY2(lines[2].startsWith(QStringLiteral("2026-06-02;1710,0;500,0;162,0;20,0;2048,0;2054,0;6,0;-46,0")),
             qPrintable(lines[2]));

    f.savePath = dir.filePath(QStringLiteral("juni.pdf"));
    f.click("saveBookPdfButton");
    QCOMPARE(f.reports, QStringList());
    QVERIFY2(isPdf(f.savePath), qPrintable(f.savePath));
#ifndef Q_OS_WIN
    const QString pdf = pdfText(f.savePath);
    // The title, the month's name and one worked figure, 2.048 L of book stock, show that the PDF
    // holds this book and not just a blank page.
    QVERIFY2(pdf.contains(QStringLiteral("Buku Stok Harian")) && pdf.contains(QStringLiteral("Juni 2026"))
                 && pdf.contains(QStringLiteral("2048,0")),
             qPrintable(pdf));
#endif

    // The second tab lists the deliveries. June has a single one, the note that recordJune()
    // numbered SJ-0602, and its receipt must show that number.
    f.find<QTabWidget>("bookTables")->setCurrentIndex(1);
    f.savePath = dir.filePath(QStringLiteral("berita-acara.pdf"));
    f.click("saveReceiptPdfButton");
    QCOMPARE(f.reports, QStringList());
    QVERIFY2(isPdf(f.savePath), qPrintable(f.savePath));
#ifndef Q_OS_WIN
    const QString receiptText = pdfText(f.savePath);
    QVERIFY2(receiptText.contains(QStringLiteral("SJ-0602")), qPrintable(receiptText));
#endif

    // A cancelled dialog writes nothing and says nothing.
    f.savePath.clear();
    f.click("saveBookCsvButton");
    QCOMPARE(f.reports, QStringList());
}

// The tests show real widgets, so they need a full QApplication, unlike those of the book alone.
QTEST_MAIN(TestStockBookPage)
#include "tst_stockbookpage.moc"
