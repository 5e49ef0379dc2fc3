/*
 * Shows one tank's stock book for one month and records sales, deliveries and day closings into
 * it. reload reads the book and the tank's gauge from the register, showBook fills tables, labels
 * and forms from them, and showSelectedDay and entryChosen narrow that down to the day and the
 * entry a correction would replace. These steps share m_book, m_gauge and m_selectedDay, so a slot
 * that records sets the day first and has the book read again afterwards. While m_showing is up,
 * the day and entry tables' selection signals are ignored, because the code itself is moving the
 * selection.
 */
#include "stockbookpage.h"

#include "bookcsv.h"
#include "bookdocument.h"
#include "bookreport.h"
#include "bookwords.h"
#include "daycloseform.h"
#include "deliveryform.h"
#include "formboxes.h"
#include "receiptdocument.h"
#include "recordcsv.h"
#include "register.h"
#include "registerpath.h"
#include "salesform.h"
#include "salesrecorder.h"
#include "texttablemodel.h"
#include "varianceplotwidget.h"

#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using vorla::BookDelivery;
using vorla::MonthBook;
using vorla::RecordRefused;
using vorla::RegisterError;

namespace {

const QString PageTitle = QStringLiteral("Buku stok");

QLabel *boldLabel(const char *name)
{
    QLabel *label = wordsLabel(name);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// A file name's part from what a user typed, such as a note's number: letters, digits,
// '-' and '_' only, so that it cannot lead the name into another folder.
QString namePart(const QString &text)
{
    // A run of other characters becomes one '-': " SJ/2024 001 " is trimmed and gives
    // "SJ-2024-001", and "../a" gives "-a". Only blank text gives an empty part, which
    // saveReceiptPdf relies on to leave the note number out. The cut at 40 characters bounds the
    // length of the whole file name.
    QString part = text.simplified();
    part.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]+")), QStringLiteral("-"));
    return part.left(40);
}

} // namespace

// The order of the steps matters: connectWidgets needs the widgets and the views' selection
// models, and showMonth comes last because its change of the month box reaches reload through a
// connection. The four dialogs are held as callables, so that the setters below can replace them
// and the page can run without a modal window.
StockBookPage::StockBookPage(TanksWindow &window)
    : QWidget(nullptr),
      m_window(window),
      m_numbers(QLocale()),
      m_chooseSavePath([this](const QString &title, const QString &suggested, const QString &filter) {
          // An empty path comes back when the user cancels, and the save functions take that as
          // the sign to stop.
          return QFileDialog::getSaveFileName(this, title, suggested, filter);
      }),
      m_choosePrinter([this](QPrinter &printer, const QString &title) {
          QPrintDialog dialog(&printer, this);
          dialog.setWindowTitle(title);
          return dialog.exec() == QDialog::Accepted;
      }),
      m_askQuestion([this](const QString &text) {
          // No is the default button, so that pressing Enter by habit does not close a day.
          return QMessageBox::question(this, PageTitle, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
              == QMessageBox::Yes;
      }),
      m_showReport([this](const QString &text) { QMessageBox::warning(this, PageTitle, text); })
{
    setObjectName(QStringLiteral("stockBookPage"));
    createWidgets();
    placeWidgets();
    connectWidgets();
    // The current month on the site's clock.
    const QDate today = QDateTime::currentDateTime().toTimeZone(m_window.currentZone()).date();
    showMonth(today.year(), today.month());
}

StockBookPage::~StockBookPage() = default;

// The chooser gets the title, the suggested path and the filter, and must return an empty string
// for a cancelled choice. It is called without a test for being set, so an empty callable must not
// be passed; the same holds for the three setters that follow.
void StockBookPage::setSavePathChooser(ChooseSavePath choosePath)
{
    m_chooseSavePath = std::move(choosePath);
}

// The callable may change the printer it is given, which already carries the page layout;
// returning false stops the printing before anything is drawn.
void StockBookPage::setPrinterChooser(ChoosePrinter choosePrinter)
{
    m_choosePrinter = std::move(choosePrinter);
}

void StockBookPage::setQuestionAsker(AskQuestion askQuestion)
{
    m_askQuestion = std::move(askQuestion);
}

void StockBookPage::setReportShower(ShowReport showReport)
{
    m_showReport = std::move(showReport);
}

// Most widgets are made without a parent here and get their owner only when placeWidgets puts them
// into layouts, splitters and tabs, so the two calls belong together. The table models are
// children of the page itself.
void StockBookPage::createWidgets()
{
    m_previousMonth = formButton("previousMonthButton", QStringLiteral("\u25c0"));
    m_previousMonth->setAccessibleName(QStringLiteral("Bulan sebelumnya"));
    m_previousMonth->setToolTip(m_previousMonth->accessibleName());
    m_month = new QDateEdit;
    m_month->setObjectName(QStringLiteral("monthBox"));
    m_month->setAccessibleName(QStringLiteral("Bulan"));
    // The day is part of the box's value though it is not displayed, which is why reload has to
    // bring it back to the first.
    m_month->setDisplayFormat(QStringLiteral("yyyy-MM"));
    m_nextMonth = formButton("nextMonthButton", QStringLiteral("\u25b6"));
    m_nextMonth->setAccessibleName(QStringLiteral("Bulan berikutnya"));
    m_nextMonth->setToolTip(m_nextMonth->accessibleName());
    m_thisMonth = formButton("thisMonthButton", QStringLiteral("Bulan ini"));
    m_by = textBox("bookByBox", QStringLiteral("Dicatat oleh"));
    // The system's user name is only a starting value. The recording slots read the box anew,
    // trimmed, at the moment of each entry, so a change of name applies from the next entry on.
    m_by->setText(vorla::systemUserName());
    m_by->setToolTip(QStringLiteral("Nama yang dicatat bersama penjualan, penerimaan, koreksi dan penutupan hari"));
    m_saveCsv = formButton("saveBookCsvButton", QStringLiteral("Simpan CSV…"));
    m_savePdf = formButton("saveBookPdfButton", QStringLiteral("Simpan PDF…"));
    m_print = formButton("printBookButton", QStringLiteral("Cetak…"));
    m_head = wordsLabel("bookHead");
    m_status = boldLabel("bookStatus");

    m_empty = boldLabel("emptyBook");
    m_empty->setAlignment(Qt::AlignCenter);
    m_days = new TextTableModel(vorla::bookDayColumns(), this);
    m_dayView = recordListView("bookDays", QStringLiteral("Hari-hari buku stok"));
    // Setting a model gives the view a new selection model, so this has to happen before
    // connectWidgets connects to that selection model.
    m_dayView->setModel(m_days);
    m_dayView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_plot = new VariancePlotWidget;
    m_dayHeading = boldLabel("dayHeading");
    m_dayEntries = new TextTableModel(vorla::dayEntryColumns(), this);
    m_entryView = recordListView("dayEntries", QStringLiteral("Catatan hari terpilih"));
    m_entryView->setModel(m_dayEntries);
    m_entryView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_deliveryRows = new TextTableModel(vorla::bookDeliveryColumns(), this);
    m_deliveryView = recordListView("bookDeliveries", QStringLiteral("Penerimaan bulan ini"));
    m_deliveryView->setModel(m_deliveryRows);
    m_deliveryView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // What a narrow page must show without scrolling first: the days' stocks and
    // variances before the pump test and the water, a delivery's check before its readings.
    const auto order = [](QTableView *view, const QList<int> &columns) {
        // moveSection works on visual places, and each move shifts the columns behind it, so the
        // present place is looked up anew each time. With columns 0 1 2 3 and the wish {0, 3, 2},
        // moving 3 gives 0 3 1 2; column 2 now stands at place 3 and moves to place 2, giving 0 3
        // 2 1. Columns not named follow in their old order.
        QHeaderView *head = view->horizontalHeader();
        for (int visual = 0; visual < columns.size(); ++visual)
            head->moveSection(head->visualIndex(columns[visual]), visual);
    };
    using Day = vorla::BookDayColumn;
    // Only the visual order changes. The cells stay in the order of the column enum, so code that
    // fills or reads the model by column is not affected.
    order(m_dayView, {int(Day::Date), int(Day::Opening), int(Day::Deliveries), int(Day::Sales), int(Day::Book),
                      int(Day::Closing), int(Day::Variance), int(Day::Cumulative), int(Day::CumulativePercent)});
    using Delivery = vorla::BookDeliveryColumn;
    order(m_deliveryView, {int(Delivery::At), int(Delivery::NoteNumber), int(Delivery::Received), int(Delivery::Note),
                           int(Delivery::Difference), int(Delivery::DifferencePercent), int(Delivery::Verdict),
                           int(Delivery::Booked)});
    m_deliveryNotes = wordsLabel("deliveryNotes");
    m_printReceipt = formButton("printReceiptButton", QStringLiteral("Cetak berita acara…"));
    m_saveReceipt = formButton("saveReceiptPdfButton", QStringLiteral("Simpan berita acara PDF…"));
    m_summary = wordsLabel("bookSummary");
    m_leakRate = wordsLabel("leakRate");
    m_gainWarning = boldLabel("gainWarning");
    m_corrections = wordsLabel("bookCorrections");

    m_salesForm = new SalesForm;
    m_deliveryForm = new DeliveryForm;
    m_closeForm = new DayCloseForm;
    m_formsRefusal = boldLabel("formsRefusal");
}

void StockBookPage::placeWidgets()
{
    auto *top = new QHBoxLayout;
    top->addWidget(m_previousMonth);
    top->addWidget(m_month);
    top->addWidget(m_nextMonth);
    top->addWidget(m_thisMonth);
    top->addSpacing(fontMetrics().averageCharWidth() * 3);
    top->addWidget(captionOf(m_by));
    top->addWidget(m_by);
    top->addStretch(1);
    top->addWidget(m_saveCsv);
    top->addWidget(m_savePdf);
    top->addWidget(m_print);

    // The days: their rows, and under them the selected day's entries.
    auto *entries = new QWidget;
    auto *entriesLayout = new QVBoxLayout(entries);
    entriesLayout->setContentsMargins(0, 0, 0, 0);
    entriesLayout->addWidget(m_dayHeading);
    entriesLayout->addWidget(m_entryView, 1);
    auto *daysSplitter = new QSplitter(Qt::Vertical);
    daysSplitter->setObjectName(QStringLiteral("daysSplitter"));
    daysSplitter->setChildrenCollapsible(false);
    daysSplitter->addWidget(m_dayView);
    daysSplitter->addWidget(entries);
    daysSplitter->setStretchFactor(0, 3);
    daysSplitter->setStretchFactor(1, 2);

    auto *deliveries = new QWidget;
    auto *deliveriesLayout = new QVBoxLayout(deliveries);
    deliveriesLayout->addWidget(m_deliveryView, 1);
    deliveriesLayout->addWidget(m_deliveryNotes);
    auto *receiptButtons = new QHBoxLayout;
    receiptButtons->addStretch(1);
    receiptButtons->addWidget(m_printReceipt);
    receiptButtons->addWidget(m_saveReceipt);
    deliveriesLayout->addLayout(receiptButtons);

    auto *summary = new QWidget;
    auto *summaryLayout = new QVBoxLayout(summary);
    const auto heading = [](const QString &text) {
        auto *label = new QLabel(text);
        label->setWordWrap(true);
        QFont bold = label->font();
        bold.setBold(true);
        bold.setPointSizeF(bold.pointSizeF() * 1.1);
        label->setFont(bold);
        return label;
    };
    summaryLayout->addWidget(heading(QStringLiteral("Ringkasan dan batas bulanan")));
    summaryLayout->addWidget(m_summary);
    summaryLayout->addWidget(heading(QStringLiteral("Perkiraan laju kebocoran")));
    summaryLayout->addWidget(m_leakRate);
    summaryLayout->addWidget(m_gainWarning);
    summaryLayout->addWidget(heading(QStringLiteral("Koreksi bulan ini")));
    summaryLayout->addWidget(m_corrections);
    summaryLayout->addStretch(1);
    auto *summaryScroll = new QScrollArea;
    summaryScroll->setObjectName(QStringLiteral("summaryScroll"));
    summaryScroll->setWidget(summary);
    // The content follows the width of the scroll area, so the word-wrapped labels break to fit.
    // Without it, text wider than the area would be cut off, as the horizontal scroll bar is
    // switched off.
    summaryScroll->setWidgetResizable(true);
    summaryScroll->setFrameShape(QFrame::NoFrame);
    summaryScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The words of the month beside its plot.
    m_summarySplitter = new QSplitter(Qt::Horizontal);
    auto *summarySplitter = m_summarySplitter;
    summarySplitter->setObjectName(QStringLiteral("summarySplitter"));
    summarySplitter->setChildrenCollapsible(false);
    summarySplitter->addWidget(summaryScroll);
    summarySplitter->addWidget(m_plot);
    summarySplitter->setStretchFactor(0, 1);
    summarySplitter->setStretchFactor(1, 1);

    m_tables = new QTabWidget;
    m_tables->setObjectName(QStringLiteral("bookTables"));
    m_tables->addTab(daysSplitter, QStringLiteral("Hari"));
    m_tables->addTab(deliveries, QStringLiteral("Penerimaan"));
    m_tables->addTab(summarySplitter, QStringLiteral("Ringkasan dan grafik"));

    m_middle = new QStackedWidget;
    m_middle->setObjectName(QStringLiteral("bookMiddle"));
    m_middle->addWidget(m_tables);
    // The tables and the message share one place. showBook chooses between them, so a month
    // without a book never shows the rows of the month before.
    m_middle->addWidget(m_empty);

    m_forms = new QTabWidget;
    m_forms->setObjectName(QStringLiteral("bookForms"));
    // A form taller than the page scrolls rather than stretching the window.
    const auto scrolled = [](QWidget *form) {
        auto *scroll = new QScrollArea;
        scroll->setWidget(form);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return scroll;
    };
    m_forms->addTab(scrolled(m_salesForm), QStringLiteral("Penjualan"));
    m_forms->addTab(scrolled(m_deliveryForm), QStringLiteral("Penerimaan"));
    m_forms->addTab(scrolled(m_closeForm), QStringLiteral("Tutup hari"));

    // What the book says on the left, what is recorded into it on the right.
    m_splitter = new QSplitter(Qt::Horizontal);
    m_splitter->setObjectName(QStringLiteral("bookSplitter"));
    m_splitter->setChildrenCollapsible(false);
    auto *forms = new QWidget;
    auto *formsLayout = new QVBoxLayout(forms);
    formsLayout->setContentsMargins(0, 0, 0, 0);
    formsLayout->addWidget(m_formsRefusal);
    formsLayout->addWidget(m_forms, 1);
    m_splitter->addWidget(m_middle);
    m_splitter->addWidget(forms);
    // Width gained by enlarging the window goes to the book; the forms keep theirs. showEvent sets
    // the first division.
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_head);
    layout->addWidget(m_status);
    layout->addWidget(m_splitter, 1);

    // Chained in pairs, ten widgets giving nine calls. This comes after the layouts are built
    // because setTabOrder needs both widgets of a pair to be in the same window.
    const QList<QWidget *> order = {m_previousMonth, m_month, m_nextMonth, m_thisMonth, m_by, m_saveCsv, m_savePdf,
                                    m_print, m_tables, m_forms};
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
}

// Call this once only: a second call would connect each signal twice, and one press of a record
// button would then record twice.
void StockBookPage::connectWidgets()
{
    connect(&m_window, &TanksWindow::currentTankChanged, this, &StockBookPage::reload);
    connect(&m_window, &TanksWindow::registerChanged, this, &StockBookPage::reload);
    connect(m_month, &QDateEdit::dateChanged, this, &StockBookPage::reload);
    // The box stands on the first of the month whenever reload has finished, so stepping is plain:
    // 1 March goes to 1 February. From a day such as the 31st, addMonths would have to shorten the
    // date.
    connect(m_previousMonth, &QPushButton::clicked, this, [this] { m_month->setDate(m_month->date().addMonths(-1)); });
    connect(m_nextMonth, &QPushButton::clicked, this, [this] { m_month->setDate(m_month->date().addMonths(1)); });
    // The date is worked out at the click and not kept from the start, so a page left open past
    // the end of a month still finds the current one.
    connect(m_thisMonth, &QPushButton::clicked, this, [this] {
        const QDate today = QDateTime::currentDateTime().toTimeZone(m_window.currentZone()).date();
        showMonth(today.year(), today.month());
    });
    // The guard on m_showing keeps showBook from being interrupted: it sets the current row
    // itself, and calls showSelectedDay once when all its parts are filled.
    connect(m_dayView->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &row) {
        if (m_showing || !m_book || !row.isValid() || row.row() >= m_book->days.size())
            return;
        // A row number serves as an index into the book's days because showBook adds exactly one
        // row for each day, in the same order. Sorting or filtering the view would break this.
        m_selectedDay = m_book->days[row.row()].row.date;
        showSelectedDay();
    });
    connect(m_entryView->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &StockBookPage::entryChosen);
    connect(m_deliveryView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &StockBookPage::deliveryChosen);
    connect(m_saveCsv, &QPushButton::clicked, this, &StockBookPage::saveCsv);
    connect(m_savePdf, &QPushButton::clicked, this, &StockBookPage::savePdf);
    connect(m_print, &QPushButton::clicked, this, &StockBookPage::print);
    connect(m_printReceipt, &QPushButton::clicked, this, &StockBookPage::printReceipt);
    connect(m_saveReceipt, &QPushButton::clicked, this, &StockBookPage::saveReceiptPdf);
    connect(m_salesForm, &SalesForm::recordRequested, this, &StockBookPage::recordSales);
    connect(m_deliveryForm, &DeliveryForm::recordRequested, this, &StockBookPage::recordDelivery);
    connect(m_closeForm, &DayCloseForm::closeRequested, this, &StockBookPage::closeDay);
    connect(m_closeForm, &DayCloseForm::dayChosen, this,
            [this](QDate day) { showCloseState(day); });
}

// The splitters are divided at the first showing, not in the constructor, because their widths are
// not laid out before then. m_placed limits it to once, so that a division the user has dragged
// survives leaving the page and coming back.
void StockBookPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_placed)
        return;
    // The book's tables take most of the width at first; the forms what is left, as they need it.
    m_placed = true;
    // As wide as the delivery form asks, so that its reading kinds read whole, up to 2/5.
    const int scrollBars = m_forms->style()->pixelMetric(QStyle::PM_ScrollBarExtent) * 2;
    // The largest of three widths. With a splitter of 1000, scroll bars of 30 together and a form
    // that needs at least 260 and prefers 450, these are 290, 350 and min(480, 400) = 400, so the
    // forms get 400. The minimum is not capped: a form needing 450 would get 480, beyond the 2/5.
    const int forms = std::max({m_deliveryForm->minimumSizeHint().width() + scrollBars, m_splitter->width() * 7 / 20,
                                std::min(m_deliveryForm->sizeHint().width() + scrollBars, m_splitter->width() * 2 / 5)});
    // The book's side is kept at 1 or more, since a form's minimum wider than the splitter would
    // make the difference negative.
    m_splitter->setSizes({std::max(1, m_splitter->width() - forms), forms});
    const int width = m_splitter->width() - forms;
    // The second share is what the first leaves, so integer rounding loses no pixel: 600 is
    // divided into 330 and 270.
    m_summarySplitter->setSizes({width * 11 / 20, width - width * 11 / 20});
    // showBook has scrolled to this row already, but before the view had its real height, so it is
    // done again here.
    if (m_dayView->currentIndex().isValid())
        m_dayView->scrollTo(m_dayView->currentIndex(), QAbstractItemView::PositionAtCenter);
}

// A month outside 1 to 12 makes no valid date and is ignored.
void StockBookPage::showMonth(int year, int month)
{
    const QDate first(year, month, 1);
    if (!first.isValid())
        return;
    // setDate on an unchanged date emits no dateChanged, so without the direct call nothing would
    // be read when the month asked for is already in the box.
    if (m_month->date() == first)
        reload();
    else
        m_month->setDate(first); // reloads
}

int StockBookPage::year() const
{
    return m_month->date().year();
}

int StockBookPage::month() const
{
    return m_month->date().month();
}

// Shows the given day, changing the month if needed; an invalid day is ignored. Within the shown
// month the book in memory is drawn again without reading the register. If the book turns out not
// to hold the day, showBook picks another.
void StockBookPage::selectDay(QDate day)
{
    if (!day.isValid())
        return;
    // Set before the month changes, because that change runs reload and showBook at once, and
    // showBook keeps this day if the new book has it.
    m_selectedDay = day;
    if (day.year() != year() || day.month() != month())
        showMonth(day.year(), day.month());
    else
        showBook();
}

// m_gauge is set only when reload has both read the month's book and built the tank's geometry, so
// a month whose book cannot be read takes no entries either. The answer holds for the last reload.
bool StockBookPage::takesEntries() const
{
    const std::optional<vorla::Tank> tank = m_window.currentTank();
    return m_window.reg() && tank && !tank->retired && m_gauge;
}

// Reads the month in the box for the window's current tank, then has everything drawn, also after
// a failure, so that the widgets never stay on an earlier tank or month.
void StockBookPage::reload()
{
    // The month as its first day, whatever day the box was stepped to.
    const QDate shown = m_month->date();
    // From 2024-03-15 the box is set to 2024-03-01, whose dateChanged signal calls this method
    // again. That inner call does the reading, so the outer one returns rather than read twice.
    if (shown.day() != 1) {
        m_month->setDate(QDate(shown.year(), shown.month(), 1));
        return;
    }
    // Cleared before reading, so that an exception leaves no book, gauge or message of the
    // previous tank behind.
    m_book.reset();
    m_gauge.reset();
    m_bookError.clear();
    vorla::Register *reg = m_window.reg();
    const std::optional<vorla::Tank> tank = m_window.currentTank();
    if (reg && tank) {
        try {
            // Held as a shared pointer to a constant book: saving and printing keep their own
            // share while a later reload puts another book in m_book. The gauge has its own try
            // block below, so that a geometry failure leaves this book readable.
            m_book = std::make_shared<const MonthBook>(vorla::monthBook(*reg, *tank, year(), month()));
            try {
                m_gauge.emplace(*reg, *tank);
            } catch (const vorla::TankInputError &) {
                // A stored geometry that this Vorla cannot build takes no entries here.
            }
        } catch (const RegisterError &error) {
            // A register failure goes to the window and leaves m_bookError empty; the two cases
            // after it are about this book and are shown in the page.
            m_window.reportRegisterError(error);
        } catch (const vorla::BookError &error) {
            m_bookError = vorla::bookErrorReport(error, m_numbers);
        } catch (const RecordRefused &refused) {
            m_bookError = refused.message();
        }
    }
    showBook();
}

// Draws m_book, or its absence, into all parts of the page. It reads nothing from the register, so
// it can also be called alone when only the selected day has changed.
void StockBookPage::showBook()
{
    const MonthBook *book = m_book.get();
    m_showing = true;
    m_deliveries.clear();
    QList<TextTableModel::Row> dayRows;
    QList<TextTableModel::Row> deliveryRows;
    if (book) {
        for (const vorla::MonthBookDay &day : book->days)
            dayRows.append({vorla::bookDayCells(*book, day, m_numbers), false});
        // The pointers lead to deliveries of this book, so the list must be refilled whenever
        // m_book changes. It is filled before the rows are set, because deliveryChosen is not held
        // back by m_showing and may look into it as soon as the view's current row moves.
        m_deliveries = book->standingDeliveries();
        for (const BookDelivery *delivery : std::as_const(m_deliveries))
            deliveryRows.append({vorla::bookDeliveryCells(*book, *delivery, m_numbers), false});
    }
    const QModelIndex deliveryCurrent = m_deliveryView->currentIndex();
    // Noted before the rows are replaced, since that can clear the view's current index. -1 stands
    // for no choice and leads to the last row, as does a row that is gone: old row 4 with three
    // rows now gives row 2.
    const int deliveryRow = deliveryCurrent.isValid() ? deliveryCurrent.row() : -1;
    m_days->setRows(dayRows);
    m_deliveryRows->setRows(deliveryRows);
    m_plot->setBook(m_book);

    const std::optional<vorla::Tank> tank = m_window.currentTank();
    // Without a book, the error is shown, or the request to choose a tank when there is none; with
    // a tank but no message both labels stay empty. The labels inside the tabs keep their old
    // text, which the stack hides behind m_empty.
    if (!book) {
        m_head->setText(!m_bookError.isEmpty() ? m_bookError
                        : tank                 ? QString()
                                               : QStringLiteral("Pilih tangki untuk melihat buku stoknya."));
        m_status->clear();
        m_empty->setText(m_head->text());
        m_middle->setCurrentWidget(m_empty);
    } else {
        // The tank's own line is the window's heading already.
        m_head->setText(vorla::bookHeadLines(*book, m_numbers).mid(1).join(QStringLiteral("  \u00b7  ")));
        m_status->setText(statusText());
        m_empty->setText(vorla::StockBook::emptyText());
        m_middle->setCurrentWidget(book->isEmpty() ? static_cast<QWidget *>(m_empty) : m_tables);
        m_deliveryNotes->setText((vorla::bookedFromLines(*book) + vorla::wholeNoteLines(*book, m_numbers))
                                     .join(QLatin1Char('\n')));
        m_deliveryNotes->setVisible(!m_deliveryNotes->text().isEmpty());
        m_summary->setText(vorla::bookSummaryLines(*book, m_numbers).join(QLatin1Char('\n')));
        // The warning is taken out of the list, and the number removed tells whether it was there.
        // That way it appears once, in its own label, and not again among the leak rate's lines.
        QStringList leak = vorla::bookLeakRateLines(*book, m_numbers);
        // The gain's warning stands apart, in bold.
        const bool gain = leak.removeAll(vorla::gainWarningText()) > 0;
        m_leakRate->setText((QStringList{vorla::leakRateLabel()} + leak).join(QLatin1Char('\n')));
        m_gainWarning->setText(gain ? vorla::gainWarningText() : QString());
        m_gainWarning->setVisible(gain);
        const QStringList corrections = vorla::bookCorrectionLines(*book, m_numbers);
        m_corrections->setText(corrections.isEmpty() ? QStringLiteral("Tidak ada koreksi.")
                                                     : corrections.join(QLatin1Char('\n')));
    }
    m_status->setVisible(!m_status->text().isEmpty());
    m_head->setVisible(!m_head->text().isEmpty());
    for (QPushButton *button : {m_saveCsv, m_savePdf, m_print})
        button->setEnabled(bool(book));

    // The day shown stays; else today in the month under way, or the month's last row.
    if (book && !book->day(m_selectedDay)) {
        // A book without rows still needs a day for the forms, so today is pushed into its range:
        // seen on 10 May, an empty book from 1 to 31 March gives 31 March, and one from 1 to 30
        // June gives 1 June.
        if (book->day(book->today))
            m_selectedDay = book->today;
        else if (!book->days.isEmpty())
            m_selectedDay = book->days.last().row.date;
        else
            m_selectedDay = std::min(book->lastDay(), std::max(book->firstDay(), book->today));
    }
    if (book) {
        for (qsizetype row = 0; row < book->days.size(); ++row) {
            if (book->days[row].row.date == m_selectedDay) {
                m_dayView->setCurrentIndex(m_days->index(int(row), 0));
                m_dayView->scrollTo(m_dayView->currentIndex());
            }
        }
    }
    // The delivery chosen stays; else the month's last, whose receipt is the one most asked for.
    if (m_deliveryRows->rowCount() > 0)
        m_deliveryView->setCurrentIndex(m_deliveryRows->index(
            deliveryRow >= 0 && deliveryRow < m_deliveryRows->rowCount() ? deliveryRow : m_deliveryRows->rowCount() - 1, 0));
    // Lowered before the two calls at the end: showSelectedDay raises and lowers the flag itself
    // and finishes in entryChosen, which does nothing while it is up.
    m_showing = false;

    const bool active = takesEntries();
    // Why the forms take nothing, beside them; the book itself stays readable.
    QString refusal;
    if (!active && tank && m_window.reg()) {
        refusal = tank->retired
            ? QStringLiteral("Tangki %1 sudah pensiun: bukunya tetap dapat dibaca, tetapi tidak menerima penjualan, "
                             "penerimaan, koreksi atau penutupan hari.").arg(tank->code)
            : QStringLiteral("Ukuran tangki %1 tidak dapat dihitung: tidak ada catatan baru yang diterima.").arg(tank->code);
    }
    m_formsRefusal->setText(refusal);
    m_formsRefusal->setVisible(!refusal.isEmpty());
    m_salesForm->setActive(active);
    m_closeForm->setActive(active);
    // The delivery form is switched off by giving it no gauge, where the other two forms take a
    // flag. Without a book there are no site settings, so the default tolerance stands in.
    m_deliveryForm->setGauge(active ? m_gauge : std::nullopt, m_window.currentZone(),
                             book ? book->site.settings.deliveryTolerance : vorla::DefaultDeliveryTolerance);
    showSelectedDay();
    deliveryChosen();
}

// Needs m_book to be set, as it is used without a test; showBook calls it only in that case. An
// empty result makes showBook hide the line.
QString StockBookPage::statusText() const
{
    const MonthBook &book = *m_book;
    if (book.isEmpty())
        return QString();
    QStringList parts;
    if (book.limitVerdict)
        parts << QStringLiteral("Selisih kumulatif %1 L, batas \u00b1%2 L: %3")
                     .arg(m_numbers.writeFixed(book.limitVerdict->cumulativeVariance, 1),
                          m_numbers.writeFixed(book.limitVerdict->allowance, 1), vorla::withinText(book.limitVerdict->within));
    else
        parts << QStringLiteral("Belum ada selisih yang dapat dinilai");
    QString leak = QStringLiteral("laju kebocoran (perkiraan): %1").arg(vorla::leakVerdictText(book.leakRate.verdict));
    // The detectable limit belongs to the fitted line, so it is added only when there is a fit;
    // the verdict alone is shown otherwise.
    if (book.leakRate.fit)
        leak += QStringLiteral(", MDL %1 L/hari").arg(m_numbers.writeFixed(book.leakRate.fit->minimumDetectable, 1));
    parts << leak;
    return parts.join(QStringLiteral("  \u00b7  "));
}

// Fills the entries of m_selectedDay and passes the day on to the sales and closing forms. A day
// the book does not hold, or no book, gives an empty table.
void StockBookPage::showSelectedDay()
{
    const MonthBook *book = m_book.get();
    const vorla::MonthBookDay *day = book ? book->day(m_selectedDay) : nullptr;
    const QModelIndex current = m_entryView->currentIndex();
    // The chosen entry is remembered by its id, taken from the old list before that is replaced,
    // because a new entry can move it to another row. If the id is no longer there, no row is
    // chosen again by this method.
    const QString selected = current.isValid() && current.row() < m_entries.size() ? m_entries[current.row()].id : QString();
    m_entries = day ? vorla::dayEntries(*book, *day, m_numbers) : QList<vorla::DayEntry>();
    QList<TextTableModel::Row> rows;
    for (const vorla::DayEntry &entry : std::as_const(m_entries))
        rows.append({entry.cells, entry.replaced});
    m_showing = true;
    m_dayEntries->setRows(rows);
    for (qsizetype row = 0; row < m_entries.size(); ++row) {
        if (!selected.isEmpty() && m_entries[row].id == selected)
            m_entryView->setCurrentIndex(m_dayEntries->index(int(row), 0));
    }
    m_showing = false;
    if (m_selectedDay.isValid()) {
        QString heading = QStringLiteral("Catatan hari %1").arg(vorla::bookDayText(m_selectedDay));
        // Being closed is told before being empty, so a closed day without entries reads as closed
        // and not as having none yet.
        if (day && day->isClosed())
            heading += QStringLiteral(" (ditutup)");
        else if (m_entries.isEmpty())
            heading += QStringLiteral(": belum ada");
        m_dayHeading->setText(heading);
        m_salesForm->setDay(m_selectedDay);
        m_closeForm->setDay(m_selectedDay);
    } else {
        m_dayHeading->clear();
    }
    // The form is asked for its own day, since setDay above is skipped while no day is selected.
    showCloseState(m_closeForm->day());
    // Called directly because the selection signals during the refill were ignored; without it the
    // forms could still offer to correct an entry of the day before.
    entryChosen();
}

// Tells both forms which record a correction would replace. At most one of them gets a record;
// choosing a sale takes the delivery form's record away, and the reverse.
void StockBookPage::entryChosen()
{
    if (m_showing)
        return;
    const MonthBook *book = m_book.get();
    const vorla::MonthBookDay *day = book ? book->day(m_selectedDay) : nullptr;
    const QModelIndex current = m_entryView->currentIndex();
    std::optional<vorla::SaleRecord> sale;
    std::optional<vorla::DeliveryRecord> delivery;
    if (day && current.isValid() && current.row() < m_entries.size()) {
        const vorla::DayEntry &entry = m_entries[current.row()];
        // A replaced entry's correction is corrected instead.
        if (!entry.replaced && entry.kind == vorla::DayEntry::Kind::Sale) {
            // A table entry carries its cells, kind and id but not the record, so the full record
            // is looked up among the day's sales by that id.
            for (const vorla::SaleRecord &each : day->sales) {
                if (each.id == entry.id)
                    sale = each;
            }
        } else if (!entry.replaced && entry.kind == vorla::DayEntry::Kind::Delivery) {
            for (const BookDelivery &each : day->deliveries) {
                if (each.record.id == entry.id)
                    delivery = each.record;
            }
        }
    }
    m_salesForm->setCorrectable(sale);
    m_deliveryForm->setCorrectable(delivery);
}

// Gives null when no row is chosen. The pointer leads into the present book, so a caller that
// opens a dialog must copy what it needs first.
const BookDelivery *StockBookPage::selectedDelivery() const
{
    const QModelIndex current = m_deliveryView->currentIndex();
    if (!current.isValid() || current.row() >= m_deliveries.size())
        return nullptr;
    return m_deliveries[current.row()];
}

void StockBookPage::deliveryChosen()
{
    const bool chosen = selectedDelivery() != nullptr;
    m_printReceipt->setEnabled(chosen);
    m_saveReceipt->setEnabled(chosen);
}

// Puts the closing state of a day into words. The first case that fits wins: outside the book,
// closed, last reading lacking something, a closing stock, no reading at all.
QString StockBookPage::closeStateText(QDate date) const
{
    const MonthBook *book = m_book.get();
    if (!book || !date.isValid())
        return QString();
    const vorla::MonthBookDay *day = book->day(date);
    // With the May book open and today 10 May, a missing 12 May has not arrived yet. A day in June
    // is called outside the month shown, although it lies in the future too.
    if (!day)
        return date.year() == book->year && date.month() == book->month && date > book->today
            ? QStringLiteral("Hari itu belum tiba.")
            : QStringLiteral("Hari itu tidak ada di buku bulan yang tampil.");
    if (day->close)
        return QStringLiteral("Sudah ditutup %1 oleh %2; catatannya hanya dapat diubah dengan koreksi.")
            .arg(vorla::bookTimeText(day->close->closedAt, book->site.zone()), day->close->closedBy);
    // Tested before the closing stock, so that a reading which does not fit the book's basis is
    // explained rather than reported as missing.
    if (day->closingLacks)
        return QStringLiteral("Bacaan terakhirnya %1, sedangkan buku dalam %2.")
            .arg(vorla::basisLackText(*day->closingLacks), book->basis.label());
    // A closing stock can stand without a variance, which is then shown as a dash.
    if (day->row.closing)
        return QStringLiteral("Stok akhir %1 L, selisih %2 L.")
            .arg(m_numbers.writeFixed(*day->row.closing, 1),
                 day->row.variance ? m_numbers.writeFixed(*day->row.variance, 1) : QStringLiteral("\u2014"));
    return QStringLiteral("Belum ada bacaan pada hari itu: tanpa stok akhir.");
}

void StockBookPage::showCloseState(QDate date)
{
    const vorla::MonthBookDay *day = m_book ? m_book->day(date) : nullptr;
    // The flag is false only for a day that the shown book holds as closed. A day outside the
    // month passes true, and a refusal by the register is shown by closeDay.
    m_closeForm->showDayState(closeStateText(date), !(day && day->close));
}

// Adds the name to the form's entry and records it. On success the page moves to the sale's day; a
// refusal goes back to the form, with its reason, so it can be shown at the box it concerns.
void StockBookPage::recordSales(const vorla::SaleEntry &asked)
{
    vorla::Register *reg = m_window.reg();
    if (!reg || !m_gauge)
        return;
    vorla::SaleEntry entry = asked;
    entry.by = m_by->text().trimmed();
    try {
        const vorla::SaleRecord sale = vorla::recordSales(*reg, *m_gauge, entry);
        m_salesForm->showRecorded(sale);
        // Set before the month box changes, as that reads and draws the new month at once and
        // would otherwise settle on another day.
        m_selectedDay = sale.day;
        if (sale.day.year() != year() || sale.day.month() != month())
            m_month->setDate(QDate(sale.day.year(), sale.day.month(), 1));
        m_window.refresh();
    } catch (const RecordRefused &refused) {
        m_salesForm->showRefusal(refused.message(), refused.reason());
        // This reason concerns the tank as the page holds it and not what was typed, so the window
        // is asked to refresh before the user tries again.
        if (refused.reason() == RecordRefused::Reason::TankChanged)
            m_window.refresh();
    } catch (const RegisterError &error) {
        m_window.reportRegisterError(error);
    }
}

// Works as recordSales does, but a delivery carries a moment instead of a day, and more kinds of
// failure can end it.
void StockBookPage::recordDelivery(const vorla::DeliveryRequest &asked)
{
    vorla::Register *reg = m_window.reg();
    // The book is required too, because its site settles which day the delivery belongs to.
    if (!reg || !m_gauge || !m_book)
        return;
    vorla::DeliveryRequest request = asked;
    request.by = m_by->text().trimmed();
    try {
        const vorla::RecordedDelivery recorded = vorla::recordDelivery(*reg, *m_gauge, request);
        m_deliveryForm->showRecorded(recorded);
        // Worked out before the month box is changed, since that runs reload, which replaces
        // m_book.
        const QDate day = m_book->site.siteDay().dayOf(recorded.record.at);
        m_selectedDay = day;
        if (day.year() != year() || day.month() != month())
            m_month->setDate(QDate(day.year(), day.month(), 1));
        m_window.refresh();
    } catch (const RecordRefused &refused) {
        m_deliveryForm->showRefusal(refused.message(), refused.reason());
        if (refused.reason() == RecordRefused::Reason::TankChanged
            || refused.reason() == RecordRefused::Reason::OfficialTableChanged)
            m_window.refresh();
    } catch (const vorla::DeliveryReadingError &error) {
        // This failure and the next two carry no refusal reason of their own, so they are passed
        // as an invalid value and appear in the form like any other refusal.
        m_deliveryForm->showRefusal(vorla::readingErrorText(error, m_numbers), RecordRefused::Reason::InvalidValue);
    } catch (const vorla::BookError &error) {
        m_deliveryForm->showRefusal(vorla::bookErrorReport(error, m_numbers), RecordRefused::Reason::InvalidValue);
    } catch (const vorla::TankInputError &) {
        m_deliveryForm->showRefusal(QStringLiteral("Ukuran tangki ini tidak dapat dihitung; penerimaan tidak dicatat."),
                                    RecordRefused::Reason::InvalidValue);
    } catch (const RegisterError &error) {
        m_window.reportRegisterError(error);
    }
}

void StockBookPage::closeDay(QDate day)
{
    vorla::Register *reg = m_window.reg();
    // The tank is taken before the question is asked, so the tank closed is the one named in the
    // question, even if the window's choice changes while the dialog is open.
    const std::optional<vorla::Tank> tank = m_window.currentTank();
    if (!reg || !tank)
        return;
    if (!m_askQuestion(QStringLiteral("Tutup hari %1 tangki %2? Sesudahnya catatan hari itu hanya dapat diubah dengan "
                                      "koreksi.")
                           .arg(day.toString(Qt::ISODate), tank->code)))
        return;
    try {
        const vorla::ClosedDay closed = vorla::closeBookDay(*reg, *tank, day, m_by->text().trimmed());
        m_closeForm->showClosed(closed);
        // Set before the refresh, so that a book read again afterwards opens on the day just
        // closed if it holds it.
        m_selectedDay = day;
        m_window.refresh();
    } catch (const RecordRefused &refused) {
        m_closeForm->showRefusal(refused.message());
    } catch (const RegisterError &error) {
        m_window.reportRegisterError(error);
    }
}

// Needs m_book. Tank "T 01" in March 2024 gives buku-stok-T-01-2024-03.csv in the home folder, the
// month padded to two digits so that names sort by date. namePart leaves no '%' in the code, so it
// cannot be mistaken for a place marker by the arg calls that follow.
QString StockBookPage::fileName(const QString &extension) const
{
    return QDir::home().filePath(QStringLiteral("buku-stok-%1-%2-%3.%4")
                                     .arg(namePart(m_book->tank.code))
                                     .arg(year())
                                     .arg(month(), 2, 10, QLatin1Char('0'))
                                     .arg(extension));
}

void StockBookPage::saveCsv()
{
    if (!m_book)
        return;
    // Held while the dialog is open, whatever a poll reads meanwhile.
    const std::shared_ptr<const MonthBook> book = m_book;
    const QString path = m_chooseSavePath(QStringLiteral("Simpan CSV buku stok"), fileName(QStringLiteral("csv")),
                                          QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty())
        return;
    // An empty string means that the file was written; otherwise it is the cause, put into the
    // report beside the path.
    const QString error = vorla::saveRecordsCsv(path, vorla::monthBookCsv(*book, m_numbers));
    if (!error.isEmpty())
        m_showReport(QStringLiteral("Buku stok tidak dapat disimpan di \"%1\": %2. File yang sudah ada tidak diubah.")
                         .arg(QDir::toNativeSeparators(path), error));
}

void StockBookPage::savePdf()
{
    if (!m_book)
        return;
    // The document below gets only a plain pointer, so this share must live until saveBookPdf
    // returns, even if m_book is replaced while the dialog is open.
    const std::shared_ptr<const MonthBook> book = m_book;
    const QString path = m_chooseSavePath(QStringLiteral("Simpan PDF buku stok"), fileName(QStringLiteral("pdf")),
                                          QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    const QString error = vorla::saveBookPdf(path, {book.get(), QLocale(), QDateTime::currentDateTime()});
    if (!error.isEmpty())
        m_showReport(QStringLiteral("Buku stok tidak dapat disimpan di \"%1\": %2. File yang sudah ada tidak diubah.")
                         .arg(QDir::toNativeSeparators(path), error));
}

void StockBookPage::print()
{
    if (!m_book)
        return;
    const std::shared_ptr<const MonthBook> book = m_book;
    QPrinter printer(QPrinter::HighResolution);
    // Set before the chooser runs, so that the dialog starts from the book's layout and the user's
    // own changes to it come afterwards.
    printer.setPageLayout(vorla::bookPageLayout());
    if (!m_choosePrinter(printer, QStringLiteral("Cetak buku stok")))
        return;
    vorla::printBook(printer, {book.get(), QLocale(), QDateTime::currentDateTime()});
}

void StockBookPage::printReceipt()
{
    const BookDelivery *delivery = selectedDelivery();
    // A chosen row exists only where showBook filled the list from a book, which is why m_book is
    // used below without a test.
    if (!delivery)
        return;
    // A copy: a poll while the dialog is open may read the book anew.
    const vorla::DeliveryReceipt receipt{m_book->tank, m_book->site, delivery->record, delivery->wholeNote};
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(vorla::receiptPageLayout());
    if (!m_choosePrinter(printer, QStringLiteral("Cetak berita acara penerimaan")))
        return;
    // The receipt is passed by address, so the local copy has to outlast this call.
    vorla::printReceipt(printer, {&receipt, QLocale(), QDateTime::currentDateTime()});
}

void StockBookPage::saveReceiptPdf()
{
    const BookDelivery *delivery = selectedDelivery();
    if (!delivery)
        return;
    // Copied before the dialog opens, for the same reason as in printReceipt; the pointer is not
    // used after this line.
    const vorla::DeliveryReceipt receipt{m_book->tank, m_book->site, delivery->record, delivery->wholeNote};
    // The delivery's time on the site's clock, not the computer's: 00:30 UTC at a site seven hours
    // ahead gives 0730. The time has no colon, which Windows does not allow in file names.
    const QString at = receipt.delivery.at.toTimeZone(receipt.site.zone()).toString(QStringLiteral("yyyy-MM-dd-HHmm"));
    QString name = QStringLiteral("berita-acara-%1-%2").arg(namePart(receipt.tank.code), at);
    // A blank note number adds nothing, so the name does not end in a bare '-'. Note "SJ/118" adds
    // "-SJ-118" before the extension.
    if (!namePart(receipt.delivery.noteNumber).isEmpty())
        name += QLatin1Char('-') + namePart(receipt.delivery.noteNumber);
    const QString path = m_chooseSavePath(QStringLiteral("Simpan berita acara PDF"),
                                          QDir::home().filePath(name + QStringLiteral(".pdf")), QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    const QString error = vorla::saveReceiptPdf(path, {&receipt, QLocale(), QDateTime::currentDateTime()});
    if (!error.isEmpty())
        m_showReport(QStringLiteral("Berita acara tidak dapat disimpan di \"%1\": %2. File yang sudah ada tidak diubah.")
                         .arg(QDir::toNativeSeparators(path), error));
}
