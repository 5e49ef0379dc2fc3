#pragma once

#include "dayentries.h"
#include "localenumbers.h"
#include "monthbook.h"
#include "tankgauge.h"
#include "tankswindow.h"

#include <QDate>
#include <QWidget>

#include <memory>
#include <optional>

class DayCloseForm;
class DeliveryForm;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QTableView;
class SalesForm;
class TextTableModel;
class VariancePlotWidget;

namespace vorla {
struct DeliveryRequest;
struct SaleEntry;
}

// "Buku stok", the page of the register window about the selected tank's daily stock
// book for one month (the current one by default): the days with their rows and, for
// the selected day, what was recorded in it; the plot of the variance against the
// month's limit; the deliveries with their checks and receipts; the totals, the limit
// and its verdict, the leak-rate estimate and the corrections. Beside them the forms
// for sales, a delivery (either of them as a correction of the entry selected) and a
// day's close, which record through the book's services and show their refusals beside
// themselves. The book is saved as CSV and PDF, and printed. It reads what the window's
// register holds whenever the window says it changed, here or in another process.
class StockBookPage : public QWidget
{
    Q_OBJECT

public:
    using ChooseSavePath = TanksWindow::ChooseSavePath;
    using ChoosePrinter = TanksWindow::ChoosePrinter;
    using AskQuestion = TanksWindow::AskQuestion;
    using ShowReport = TanksWindow::ShowReport;

    explicit StockBookPage(TanksWindow &window);
    ~StockBookPage() override;

    void setSavePathChooser(ChooseSavePath choosePath);
    void setPrinterChooser(ChoosePrinter choosePrinter);
    void setQuestionAsker(AskQuestion askQuestion);
    void setReportShower(ShowReport showReport);

    // The month shown, 1 ... 12.
    void showMonth(int year, int month);
    int year() const;
    int month() const;
    // The book shown; null for no tank, or one that could not be read.
    const vorla::MonthBook *book() const { return m_book.get(); }
    // A day of the book, as a click on its row selects it; the month follows it.
    void selectDay(QDate day);
    QDate selectedDay() const { return m_selectedDay; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createWidgets();
    void placeWidgets();
    void connectWidgets();
    void reload();
    void showBook();
    void showSelectedDay();
    void entryChosen();
    void deliveryChosen();
    void recordSales(const vorla::SaleEntry &asked);
    void recordDelivery(const vorla::DeliveryRequest &asked);
    void closeDay(QDate day);
    void saveCsv();
    void savePdf();
    void print();
    void printReceipt();
    void saveReceiptPdf();
    QString closeStateText(QDate day) const;
    void showCloseState(QDate day);
    QString statusText() const;
    QString fileName(const QString &extension) const;
    const vorla::BookDelivery *selectedDelivery() const;
    bool takesEntries() const;

    TanksWindow &m_window;
    vorla::LocaleNumbers m_numbers;
    ChooseSavePath m_chooseSavePath;
    ChoosePrinter m_choosePrinter;
    AskQuestion m_askQuestion;
    ShowReport m_showReport;

    std::shared_ptr<const vorla::MonthBook> m_book;
    QString m_bookError;   // why the book could not be worked out, or empty
    std::optional<vorla::TankGauge> m_gauge;
    QDate m_selectedDay;
    QList<vorla::DayEntry> m_entries;
    QList<const vorla::BookDelivery *> m_deliveries; // into *m_book
    bool m_showing = false; // the views are being filled: their selections choose nothing
    bool m_placed = false;  // the splitter's first sizes are set

    QPushButton *m_previousMonth = nullptr;
    QDateEdit *m_month = nullptr;
    QPushButton *m_nextMonth = nullptr;
    QPushButton *m_thisMonth = nullptr;
    QLineEdit *m_by = nullptr;
    QPushButton *m_saveCsv = nullptr;
    QPushButton *m_savePdf = nullptr;
    QPushButton *m_print = nullptr;
    QLabel *m_head = nullptr;
    QLabel *m_status = nullptr;
    QSplitter *m_splitter = nullptr;
    QSplitter *m_summarySplitter = nullptr;
    QStackedWidget *m_middle = nullptr;
    QLabel *m_empty = nullptr;
    QTabWidget *m_tables = nullptr;
    TextTableModel *m_days = nullptr;
    QTableView *m_dayView = nullptr;
    VariancePlotWidget *m_plot = nullptr;
    QLabel *m_dayHeading = nullptr;
    TextTableModel *m_dayEntries = nullptr;
    QTableView *m_entryView = nullptr;
    TextTableModel *m_deliveryRows = nullptr;
    QTableView *m_deliveryView = nullptr;
    QLabel *m_deliveryNotes = nullptr;
    QPushButton *m_printReceipt = nullptr;
    QPushButton *m_saveReceipt = nullptr;
    QLabel *m_summary = nullptr;
    QLabel *m_leakRate = nullptr;
    QLabel *m_gainWarning = nullptr;
    QLabel *m_corrections = nullptr;
    QTabWidget *m_forms = nullptr;
    SalesForm *m_salesForm = nullptr;
    DeliveryForm *m_deliveryForm = nullptr;
    DayCloseForm *m_closeForm = nullptr;
    QLabel *m_formsRefusal = nullptr; // why the forms take nothing: a retired tank
};
