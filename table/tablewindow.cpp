/*
 * Shows a tank's volume table beside a drawing and a plot, answers a dip height or a wanted
 * volume, and writes the table to CSV, PDF or paper. A change to the tank or to the kind of rows
 * runs refresh(), which builds the rows first, then the two answers, the level and last the list
 * of faults, later steps reading what earlier ones left in the members. The dip box and the
 * selected row follow one another, and m_selectingForDip keeps that from going round in a loop.
 * Saving and printing pass readyToSave() first, because they dereference the model's table.
 */
#include "tablewindow.h"

#include "dipreading.h"
#include "formboxes.h"
#include "incompleteinput.h"
#include "inputreport.h"
#include "officialdescription.h"
#include "tablecsv.h"
#include "tabledocument.h"
#include "tankdescription.h"
#include "tankdrawing.h"
#include "tankinputswidget.h"
#include "tankreport.h"
#include "volumeplot.h"
#include "volumetablemodel.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

using vorla::TankField;
using vorla::TankInputError;
using vorla::VolumeTable;

namespace {

const QString WindowTitle = QStringLiteral("Tabel Volume Tangki");
// The steps that the window offers, in cm; any other is for the command line.
constexpr double Steps[] = {0.1, 0.5, 1, 2, 5, 10};
// An index into Steps, not a height: 2 picks the third entry, 1 cm.
constexpr int DefaultStep = 2;
constexpr double DefaultEveryLitres = 100;
// The fill limits of deliveries: LPG stops at 80 %, fuels at 95 %.
constexpr double FillLimits[] = {80, 90, 95};

// The button is made without a parent; the window becomes its owner when placeWidgets() puts it
// into the layout.
QPushButton *button(const char *name, const QString &text)
{
    auto *pushButton = new QPushButton(text);
    pushButton->setObjectName(QLatin1String(name));
    pushButton->setAutoDefault(false);
    return pushButton;
}

// Plain text is set because a QLabel left to guess the format would render text that looks like
// markup. The mouse selection lets the user copy an answer.
QLabel *answerLabel(const char *name)
{
    auto *label = new QLabel;
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The dialogs are set up as replaceable functions, then the widgets are made, laid out and filled.
// placeWidgets() needs what createBoxes() made, and refresh() writes to those widgets, so the
// order of the three calls is fixed.
TableWindow::TableWindow(QWidget *parent)
    : QWidget(parent, Qt::Window),
      m_numbers(QLocale()),
      m_showReport([this](const QString &text) { QMessageBox::warning(this, WindowTitle, text); }),
      m_choosePath([this](const QString &title, const QString &suggested, const QString &filter) {
          return QFileDialog::getSaveFileName(this, title, suggested, filter);
      }),
      m_askQuestion([this](const QString &text) {
          // No is the default button, so a stray Enter does not start a long chart.
          return QMessageBox::question(this, WindowTitle, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
              == QMessageBox::Yes;
      }),
      m_choosePrinter([this](QPrinter &printer) {
          QPrintDialog dialog(&printer, this);
          dialog.setWindowTitle(QStringLiteral("Cetak tabel volume"));
          return dialog.exec() == QDialog::Accepted;
      }),
      m_countPages(&vorla::tablePageCount)
{
    setObjectName(QStringLiteral("TableWindow"));
    setWindowTitle(WindowTitle);
    createBoxes();
    placeWidgets();
    refresh();
    // Room for the drawing and the plot beside the inputs and the table, on any screen.
    const QFontMetrics metrics(font());
    const QSize wanted(metrics.averageCharWidth() * 200, metrics.height() * 50);
    resize(wanted.boundedTo(screen()->availableGeometry().size() * 0.9));
}

void TableWindow::setDimensions(const QString &length, const QString &radius, const QString &height)
{
    m_tankInputs->setDimensionTexts(length, radius);
    if (!height.trimmed().isEmpty())
        m_dip->setText(height);
}

// Puts the request into the same boxes that the user works with, so the rows come about through
// the usual signals and refresh(). The amount is set before its radio button is checked, so that
// the refresh set off by the button already reads the new amount.
void TableWindow::setRequest(const vorla::TankInputs &tank, VolumeTable::Kind kind, double amount)
{
    m_tankInputs->setInputs(tank);
    if (kind == VolumeTable::Kind::DipstickMarks) {
        m_everyLitres->setText(m_numbers.write(amount));
        m_marks->setChecked(true);
    } else {
        // The amount is looked up by the number stored with each item, not by its text. A step of
        // 3 cm is not in Steps, so its first request appends it after the six others and selects
        // index 6.
        int index = m_step->findData(amount);
        if (index < 0) {
            m_step->addItem(m_numbers.write(amount), amount);
            index = m_step->count() - 1;
        }
        m_step->setCurrentIndex(index);
        m_everyHeight->setChecked(true);
    }
}

// The plate, the official table, its warning and the reference columns are set before the inputs,
// because the refresh that a changed tank sets off reads them. sizeColumns() comes after the
// inputs, since it fits the columns to the tank's radius and capacity. Without an official table
// the warning is an empty string, for which refresh() hides the label.
void TableWindow::setSavedTank(const vorla::TankInputs &tank, double dipPlate,
                               const std::optional<vorla::OfficialTable> &official)
{
    // One date serves both the warning and the columns, so they cannot disagree when midnight
    // passes between the two calls.
    const QDate today = QDate::currentDate();
    m_dipPlate = dipPlate;
    m_official = official;
    m_officialWarning = official ? vorla::officialTableWarning(*official, today) : QString();
    m_model->setReferences(vorla::referenceColumns(dipPlate, official, today));
    m_tankInputs->setDimensionsReadOnly(true);
    m_tankInputs->setInputs(tank);
    sizeColumns();
    // The table's half of the window wide enough for every number column, where the screen allows.
    int columns = m_view->verticalScrollBar()->sizeHint().width() + 2 * m_view->frameWidth();
    for (int column = 0; column < m_model->noteColumn(); ++column)
        columns += m_view->horizontalHeader()->sectionSize(column);
    // The two halves of the window stretch equally, so it needs twice the table's width and some
    // gaps: 600 px of columns, a spacing of 6 and a character width of 7 give 1200 + 24 + 28 =
    // 1252 px. This is capped at 90 % of the screen, and the window is widened here but not
    // narrowed.
    const int wanted = std::min(2 * columns + 4 * layout()->spacing() + fontMetrics().averageCharWidth() * 4,
                                int(screen()->availableGeometry().width() * 0.9));
    if (wanted > width())
        resize(wanted, height());
}

// This and the four setters below replace the constructor's defaults. The function passed must
// have a target, because calling an empty std::function throws.
void TableWindow::setReportShower(ShowReport showReport)
{
    m_showReport = std::move(showReport);
}

void TableWindow::setSavePathChooser(ChooseSavePath choosePath)
{
    m_choosePath = std::move(choosePath);
}

void TableWindow::setQuestionAsker(AskQuestion askQuestion)
{
    m_askQuestion = std::move(askQuestion);
}

void TableWindow::setPrinterChooser(ChoosePrinter choosePrinter)
{
    m_choosePrinter = std::move(choosePrinter);
}

void TableWindow::setPageCounter(CountPages countPages)
{
    m_countPages = std::move(countPages);
}

// Makes the widgets, gives them their defaults and connects them last, so that filling a box does
// not run refresh() on a half-built window.
void TableWindow::createBoxes()
{
    m_tankInputs = new TankInputsWidget;

    // The two kinds of table: a row for every step of the reading, or a dipstick's marks;
    // each list and box has a caption of its own, the buddy that screen readers read.
    m_everyHeight = new QRadioButton(QStringLiteral("Tiap langkah tinggi"));
    m_everyHeight->setObjectName(QStringLiteral("everyHeightChoice"));
    m_everyHeight->setChecked(true);
    m_marks = new QRadioButton(QStringLiteral("Tanda tongkat ukur"));
    m_marks->setObjectName(QStringLiteral("marksChoice"));
    auto *kinds = new QButtonGroup(this);
    kinds->addButton(m_everyHeight);
    kinds->addButton(m_marks);
    m_step = new QComboBox;
    m_step->setObjectName(QStringLiteral("stepBox"));
    m_step->setAccessibleName(vorla::tankFieldCaption(TankField::Step) + QStringLiteral(" (cm)"));
    // Each item carries the number itself as its data. showRows() and setRequest() work with that,
    // so the way the locale writes 0.5 does not matter to them.
    for (const double step : Steps)
        m_step->addItem(m_numbers.write(step), step);
    m_step->setCurrentIndex(DefaultStep);
    m_everyLitres = numberBox("everyLitresBox", vorla::tankFieldCaption(TankField::EveryLitres));
    m_everyLitres->setText(m_numbers.write(DefaultEveryLitres));
    // Matches the initial choice of m_everyHeight; the handler that switches the two boxes is
    // connected only further down.
    m_everyLitres->setEnabled(false);

    m_dip = numberBox("dipHeightBox", vorla::tankFieldCaption(TankField::DipHeight));
    m_dip->setPlaceholderText(QStringLiteral("mis. %1").arg(m_numbers.write(75.5)));
    m_dipAnswer = answerLabel("dipAnswer");
    m_reverse = numberBox("reverseBox", vorla::tankFieldCaption(TankField::Reverse));
    m_reverse->setPlaceholderText(QStringLiteral("1000 atau 80 %"));
    m_reverseHeight = answerLabel("reverseHeight");
    m_report = new InputReport;
    m_report->setObjectName(QStringLiteral("report"));

    m_summary = answerLabel("summary");
    m_warning = answerLabel("officialWarning");
    QFont bold = m_warning->font();
    bold.setBold(true);
    m_warning->setFont(bold);
    m_warning->hide();
    m_fillHeights = answerLabel("fillHeights");

    m_model = new VolumeTableModel(QLocale(), this);
    m_view = new QTableView;
    m_view->setObjectName(QStringLiteral("tableView"));
    m_view->setAccessibleName(QStringLiteral("Tabel volume"));
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setAlternatingRowColors(true);
    m_view->setWordWrap(false);
    // The arrow keys move within the table; Tab goes on to the buttons.
    m_view->setTabKeyNavigation(false);
    // Rows of one height that no cell is asked to measure: 100,000 of them scroll at once.
    QHeaderView *rows = m_view->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(fontMetrics().height() + fontMetrics().height() / 2);
    m_view->horizontalHeader()->setStretchLastSection(true);
    // The model has no reference columns yet, so this gives the general widths; setSavedTank()
    // calls it again for fitted ones.
    sizeColumns();
    m_noRows = new QLabel(incompleteInputText());
    m_noRows->setObjectName(QStringLiteral("noRows"));
    m_noRows->setAlignment(Qt::AlignCenter);
    m_noRows->setFrameShape(QFrame::StyledPanel);
    m_noRows->setBackgroundRole(QPalette::Base);
    m_noRows->setAutoFillBackground(true);
    // The table and the notice share one place, so showRows() can swap them without moving the
    // rest of the layout.
    m_rows = new QStackedWidget;
    m_rows->addWidget(m_view);
    m_rows->addWidget(m_noRows);

    m_drawing = new TankDrawing;
    m_plot = new VolumePlot(QLocale());

    m_saveCsv = button("saveCsvButton", QStringLiteral("Simpan CSV…"));
    m_savePdf = button("savePdfButton", QStringLiteral("Simpan PDF…"));
    m_print = button("printButton", QStringLiteral("Cetak…"));

    connect(m_tankInputs, &TankInputsWidget::tankChanged, this, &TableWindow::refresh);
    connect(m_step, &QComboBox::currentIndexChanged, this, &TableWindow::refresh);
    connect(m_everyLitres, &QLineEdit::textChanged, this, &TableWindow::refresh);
    // The button group is exclusive, so choosing m_everyHeight unchecks m_marks, and this one
    // signal covers both directions.
    connect(m_marks, &QRadioButton::toggled, this, [this](bool marks) {
        m_step->setEnabled(!marks);
        m_everyLitres->setEnabled(marks);
        refresh();
    });
    // showDip() has to run first: it sets m_dipHeight for showLevel() and m_dipError for
    // showReports(). The rows do not depend on the dip, so a full refresh is not needed.
    connect(m_dip, &QLineEdit::textChanged, this, [this] {
        showDip();
        showLevel();
        showReports();
    });
    connect(m_reverse, &QLineEdit::textChanged, this, [this] {
        showReverse();
        showReports();
    });
    // setModel() gives the view a new selection model, so this connection has to come after it.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TableWindow::rowChosen);
    connect(m_saveCsv, &QPushButton::clicked, this, &TableWindow::saveCsv);
    connect(m_savePdf, &QPushButton::clicked, this, &TableWindow::savePdf);
    connect(m_print, &QPushButton::clicked, this, &TableWindow::print);
}

// Runs when the table is made and when a saved tank comes in, not at each refresh. The general
// widths take nothing from the tank, and the fitted ones belong to a saved tank, whose dimensions
// are read-only.
void TableWindow::sizeColumns()
{
    // Each number column as wide as its head or its widest number; the note takes the rest.
    // A saved tank's many columns are each as wide as its own numbers, so that all fit.
    using Content = VolumeTableModel::Content;
    const std::optional<vorla::TankModel> &tank = m_tankInputs->tank();
    const bool fitted = !m_model->references().isEmpty() && tank;
    QHeaderView *columns = m_view->horizontalHeader();
    for (int column = 0; column < m_model->noteColumn(); ++column) {
        QString widest = m_numbers.writeFixed(88888.88, 2);
        if (fitted) {
            // The room for each kind of column comes from the tank: with a radius of 100 cm and a
            // capacity of 50,000 L, heights and stick readings get the width of 200.00,
            // percentages that of 100.00, differences that of -500.0 with its minus sign, and the
            // rest that of 50000.0, as the locale writes them.
            switch (m_model->contentOf(column)) {
            case Content::Height:
            case Content::Stick: widest = m_numbers.writeFixed(2 * tank->radius(), 2); break;
            case Content::Percent: widest = m_numbers.writeFixed(100, 2); break;
            case Content::Difference: widest = m_numbers.writeFixed(-tank->capacity() / 100, 1); break;
            default: widest = m_numbers.writeFixed(tank->capacity(), 1); break;
            }
        }
        const QString title = m_model->headerData(column, Qt::Horizontal).toString();
        if (!fitted) {
            columns->resizeSection(column, std::max(fontMetrics().horizontalAdvance(title),
                                                    fontMetrics().horizontalAdvance(widest))
                                               + fontMetrics().averageCharWidth() * 4);
            continue;
        }
        // A head is set bold while its column holds the chosen row.
        QFont bold = columns->font();
        bold.setBold(true);
        const QFontMetrics head(bold);
        columns->resizeSection(column, std::max(head.horizontalAdvance(title) + head.averageCharWidth() * 2,
                                                fontMetrics().horizontalAdvance(widest)
                                                    + fontMetrics().averageCharWidth() * 2));
    }
}

void TableWindow::placeWidgets()
{
    auto *kind = new QGridLayout;
    kind->addWidget(m_everyHeight, 0, 0, 1, 2);
    kind->addWidget(m_marks, 0, 2, 1, 2);
    kind->addWidget(captionOf(m_step), 1, 0);
    kind->addWidget(m_step, 1, 1);
    kind->addWidget(captionOf(m_everyLitres), 1, 2);
    kind->addWidget(m_everyLitres, 1, 3);
    kind->setColumnStretch(1, 1);
    kind->setColumnStretch(3, 1);

    // The dip box beside the reverse box: a height to its litres, and litres to a height.
    auto *questions = new QGridLayout;
    questions->addWidget(captionOf(m_dip), 0, 0);
    questions->addWidget(m_dip, 0, 1);
    questions->addWidget(m_dipAnswer, 0, 2);
    questions->addWidget(captionOf(m_reverse), 1, 0);
    questions->addWidget(m_reverse, 1, 1);
    questions->addWidget(m_reverseHeight, 1, 2);
    questions->setColumnStretch(2, 1);
    const int boxWidth = fontMetrics().averageCharWidth() * 16;
    m_dip->setMinimumWidth(boxWidth);
    m_reverse->setMinimumWidth(boxWidth);

    // Not kept in a member: the text takes nothing from the tank, so refresh() has no need to
    // touch it.
    auto *modelLine = answerLabel("modelLine");
    modelLine->setText(vorla::tableModelLine());

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_saveCsv);
    buttons->addWidget(m_savePdf);
    buttons->addWidget(m_print);

    // The inputs and the questions above the table; what follows from them, in words and
    // pictures, beside them.
    auto *left = new QVBoxLayout;
    left->addWidget(m_tankInputs);
    left->addLayout(kind);
    left->addLayout(questions);
    left->addWidget(m_report);
    left->addStretch(1);
    auto *right = new QVBoxLayout;
    right->addWidget(m_warning);
    right->addWidget(m_summary);
    right->addWidget(m_fillHeights);
    right->addWidget(modelLine);
    right->addWidget(m_drawing, 1);
    auto *layout = new QGridLayout(this);
    layout->addLayout(left, 0, 0);
    layout->addLayout(right, 0, 1);
    layout->addWidget(m_rows, 1, 0);
    layout->addWidget(m_plot, 1, 1);
    layout->addLayout(buttons, 2, 0, 1, 2);
    layout->setRowStretch(1, 1);
    // setSavedTank() counts on these two equal stretches when it doubles the table's width.
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);

    // Through the tank's boxes, the window's own, the table and the buttons, then round.
    const QList<QWidget *> order = {m_tankInputs->lastBox(), m_everyHeight, m_marks, m_step, m_everyLitres, m_dip,
                                    m_reverse, m_view, m_saveCsv, m_savePdf, m_print, m_tankInputs->firstBox()};
    // The 12 entries give 11 links, the last one leading back to the first box. setTabOrder()
    // needs both widgets in the same window, so this has to follow the layout.
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void TableWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Before it was shown, the table had no height to put the chosen row in the middle of.
    m_view->scrollTo(m_view->currentIndex(), QAbstractItemView::PositionAtCenter);
}

// The order of the calls matters. showRows() selects the row chosen last, then showDip() moves the
// selection to the row for a typed height, for which it needs the new table. showLevel() uses the
// reading or the row that these leave, and showReports() gathers the errors of showRows(),
// showDip() and showReverse().
void TableWindow::refresh()
{
    if (const std::optional<vorla::TankModel> &tank = m_tankInputs->tank()) {
        // The inputs are dereferenced without a test of their own: where there is a tank, the
        // inputs it was made from are expected to be there too. showDip() and showLevel() rely on
        // the same rule.
        const vorla::TankInputs &inputs = *m_tankInputs->inputs();
        QStringList summary = vorla::describeTank(inputs, *tank, m_numbers);
        if (m_official)
            summary << vorla::describeOfficialTable(*m_official, *tank, m_dipPlate, m_numbers);
        m_summary->setText(summary.join(QLatin1Char('\n')));
        m_drawing->setTank(*tank);
        m_plot->setTank(*tank);
    } else {
        m_summary->setText(incompleteInputText());
        m_drawing->clearTank();
        m_plot->clearTank();
    }
    m_warning->setText(m_officialWarning);
    m_warning->setVisible(!m_officialWarning.isEmpty());
    showRows();
    showDip();
    showReverse();
    showLevel();
    showReports();
}

// Builds the table for the chosen kind of rows. When there is no tank, or reading the amount or
// building the rows throws, the old rows are taken out, so that they do not stand beside inputs
// they no longer match. An error is kept in m_rowsError for showReports() and readyToSave(); a
// missing tank leaves it empty, for that fault belongs to the tank's own boxes.
void TableWindow::showRows()
{
    m_rowsError.reset();
    const std::optional<vorla::TankModel> &tank = m_tankInputs->tank();
    if (tank) {
        try {
            const VolumeTable table = m_marks->isChecked()
                ? VolumeTable::dipstickMarks(*tank, vorla::readField(m_everyLitres->text(), TankField::EveryLitres,
                                                                     m_numbers))
                : VolumeTable::everyHeight(*tank, m_step->currentData().toDouble());
            // The selection further down is limited to the new table: a first table of 101 rows
            // gets row 101 * 3 / 4 = 75, and a remembered row 80 becomes 50 in a table of 51 rows.
            // A table without rows gives -1, which selectRow() takes as no selection.
            m_model->setTable(table);
            m_rows->setCurrentWidget(m_view);
            // The chosen row stays where it was; a first table shows a tank three quarters full.
            selectRow(std::min(m_lastRow >= 0 ? m_lastRow : table.rowCount() * 3 / 4, table.rowCount() - 1));
            return;
        } catch (const TankInputError &error) {
            m_rowsError = error;
        }
    }
    m_model->clearTable();
    m_rows->setCurrentWidget(m_noRows);
}

// Moves the current row from code; a negative row clears the selection. The view's signal runs
// rowChosen() within this call, and the flag makes it leave the dip box alone, since the row's
// height would otherwise replace what the user is typing there.
void TableWindow::selectRow(int row)
{
    m_selectingForDip = true;
    if (row >= 0) {
        const QModelIndex index = m_model->index(row, 0);
        m_view->setCurrentIndex(index);
        m_view->scrollTo(index, QAbstractItemView::PositionAtCenter);
    } else {
        m_view->selectionModel()->clear();
    }
    m_selectingForDip = false;
}

// Runs for the user's choice and for selectRow() alike. m_lastRow follows in both cases but not
// for an invalid index, so clearing the selection keeps the row to come back to.
void TableWindow::rowChosen()
{
    const QModelIndex current = m_view->currentIndex();
    if (current.isValid())
        m_lastRow = current.row();
    // The dip box is not changed on this path, so its textChanged does not bring the level up to
    // date; that is done here instead.
    if (m_selectingForDip || !current.isValid()) {
        showLevel();
        return;
    }
    // A row chosen in the table is the reading the dip box answers for.
    const QString height = m_model->index(current.row(), int(VolumeTable::Column::Height)).data().toString();
    // Setting the text runs showDip(), and the flag stops it from looking up a row again. If
    // 12.344 were written as 12.34, that lookup could land on a row before the one clicked.
    m_selectingForDip = true;
    m_dip->setText(height);
    m_selectingForDip = false;
}

void TableWindow::showDip()
{
    // Both are emptied first, so that the early returns and a throw from readDipHeight() leave no
    // reading or error of an earlier text behind.
    m_dipHeight.reset();
    m_dipError.reset();
    const QString text = m_dip->text();
    const std::optional<vorla::TankModel> &tank = m_tankInputs->tank();
    if (text.trimmed().isEmpty()) {
        m_dipAnswer->clear();
        return;
    }
    if (!tank) {
        // A missing tank is not a fault of the dip box, so m_dipError stays empty.
        m_dipAnswer->setText(incompleteInputText());
        return;
    }
    try {
        const double height = vorla::readDipHeight(text, *tank, m_numbers);
        m_dipHeight = height;
        m_dipAnswer->setText(dipAnswer(readDip(*tank, m_tankInputs->inputs()->safeFill, height), m_numbers));
        // The selection follows only a height that did not come from the table itself. The table
        // can be missing although the tank is there, when the amount for the rows was refused.
        if (!m_selectingForDip && m_model->table())
            selectRow(m_model->rowAtOrBelow(height));
    } catch (const TankInputError &error) {
        m_dipError = error;
        m_dipAnswer->setText(incompleteInputText());
    }
}

void TableWindow::showReverse()
{
    m_reverseError.reset();
    const QString text = m_reverse->text();
    const std::optional<vorla::TankModel> &tank = m_tankInputs->tank();
    if (text.trimmed().isEmpty()) {
        m_reverseHeight->clear();
        return;
    }
    if (!tank) {
        m_reverseHeight->setText(incompleteInputText());
        return;
    }
    try {
        const double height = tank->heightFor(vorla::readWantedVolume(text, *tank, m_numbers));
        QString shown = QStringLiteral("Tinggi %1 cm").arg(m_numbers.writeFixed(height, 2));
        using Note = VolumeTable::Row::Note;
        // In a tilted tank the liquid can lie wholly below the dip point or reach above the shell
        // there, so the height can fall outside 0 to twice the radius. With a radius of 100 cm, -3
        // gets the note for below, 205 the one for above, and exactly 200 none.
        const Note note = height < 0 ? Note::BelowDip : height > 2 * tank->radius() ? Note::AboveDip : Note::None;
        if (note != Note::None)
            shown += QStringLiteral(" (%1)").arg(vorla::rowNoteText(note));
        m_reverseHeight->setText(shown);
    } catch (const TankInputError &error) {
        m_reverseError = error;
        m_reverseHeight->setText(incompleteInputText());
    }
}

// Shows one level in the drawing, the plot and the text: the dip reading if there is one,
// otherwise the height of the selected row, which also covers a blank or unreadable dip box. The
// table is tested before its row is read, because the rows can be missing while the tank is there.
void TableWindow::showLevel()
{
    const std::optional<vorla::TankModel> &tank = m_tankInputs->tank();
    std::optional<double> level = m_dipHeight;
    const QModelIndex current = m_view->currentIndex();
    if (!level && current.isValid() && m_model->table())
        level = m_model->row(current.row()).height;
    // refresh() has cleared the drawing and the plot by the time the tank is gone, so only the
    // label is left to empty and hide.
    if (!tank) {
        m_fillHeights->clear();
        m_fillHeights->hide();
        return;
    }
    m_drawing->setLevel(level);
    m_plot->setMark(level ? std::optional<QPointF>(QPointF(*level, tank->volume(*level))) : std::nullopt);

    // The stop heights of deliveries, the owner's own among them once.
    const double safeFill = m_tankInputs->inputs()->safeFill;
    // A limit is a share of the capacity, not of the height: 80 % of 50,000 L is 40,000 L, and
    // heightFor() turns that volume into a reading.
    const auto heightAt = [&](double percent) {
        return m_numbers.writeFixed(tank->heightFor(percent / 100 * tank->capacity()), 2);
    };
    QStringList heights;
    bool safeFillListed = false;
    for (const double percent : FillLimits) {
        // An exact comparison is enough, as 80, 90 and 95 are exact in a double. A limit of 80
        // marks the first entry, while 85 matches none and gets an entry of its own after the
        // loop.
        const bool safe = percent == safeFill;
        safeFillListed = safeFillListed || safe;
        heights << QStringLiteral("%1 % = %2 cm%3")
                       .arg(m_numbers.write(percent), heightAt(percent),
                            safe ? QStringLiteral(" (batas isi aman)") : QString());
    }
    if (!safeFillListed)
        heights << QStringLiteral("batas isi aman %1 % = %2 cm").arg(m_numbers.write(safeFill), heightAt(safeFill));
    QString text = QStringLiteral("Tinggi untuk ") + heights.join(QStringLiteral(", "));
    if (level) {
        // A negative space means that the liquid stands over the limit: -120 is shown as 120 L
        // above it, while 0 still counts as within it.
        const DipReading reading = readDip(*tank, safeFill, *level);
        text += QStringLiteral("\n") + (reading.spaceToSafeFill >= 0
            ? QStringLiteral("Ruang sampai batas isi aman pada tinggi %1 cm: %2 L")
                  .arg(m_numbers.write(*level), m_numbers.writeFixed(reading.spaceToSafeFill, 1))
            : QStringLiteral("Pada tinggi %1 cm cairan %2 L di atas batas isi aman")
                  .arg(m_numbers.write(*level), m_numbers.writeFixed(-reading.spaceToSafeFill, 1)));
    }
    m_fillHeights->setText(text);
    m_fillHeights->show();
}

// Lists the faults in the order rows, dip, reverse. Without a tank all three errors are empty,
// since the methods that set them reset them and return before parsing anything, and the report
// gets an empty list.
void TableWindow::showReports()
{
    QList<InputReport::Fault> faults;
    for (const std::optional<TankInputError> &error : {m_rowsError, m_dipError, m_reverseError}) {
        if (error)
            faults.append({boxFor(error->field()), vorla::tankInputReport(*error, m_numbers)});
    }
    m_report->setFaults(faults);
}

// The tank's boxes are asked first, then the window's own. A new field with a box in this window
// needs a case here, because showReports() and readyToSave() both find their box this way.
QWidget *TableWindow::boxFor(TankField field) const
{
    if (QWidget *box = m_tankInputs->boxFor(field))
        return box;
    switch (field) {
    case TankField::Step: return m_step;
    case TankField::EveryLitres: return m_everyLitres;
    case TankField::Reverse: return m_reverse;
    case TankField::DipHeight: return m_dip;
    default: break;
    }
    return nullptr;
}

// The tank's error comes before that of the rows, since there are no rows without a tank. Errors
// of the dip and reverse boxes do not hold up a save, for neither answer goes into a file or a
// print.
bool TableWindow::readyToSave()
{
    const std::optional<TankInputError> &error = m_tankInputs->error() ? m_tankInputs->error() : m_rowsError;
    if (!error)
        return true;
    m_showReport(vorla::tankInputReport(*error, m_numbers));
    // The user can type the fix at once.
    QWidget *box = boxFor(error->field());
    box->setFocus(Qt::OtherFocusReason);
    // The step list is not a QLineEdit, so it gets the focus but no selection.
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        edit->selectAll();
    return false;
}

// Call this only after readyToSave() has returned true. The printout holds a pointer to the
// model's table, so it must not be used once that table is replaced or cleared.
vorla::TablePrintout TableWindow::printout() const
{
    vorla::TablePrintout chart{&*m_model->table(), *m_tankInputs->inputs(), QLocale(), QDateTime::currentDateTime(),
                               vorla::Paper::A4};
    chart.references = m_model->references();
    if (m_official)
        chart.referenceLines = vorla::describeOfficialTable(*m_official, m_model->table()->tank(), m_dipPlate, m_numbers);
    chart.warning = m_officialWarning;
    return chart;
}

// The limit itself passes: 50 pages go through without a question, 51 are asked about. The
// question must contain %1, which takes the number of pages.
bool TableWindow::longChartAccepted(const vorla::TablePrintout &printout, const QPageLayout &layout,
                                    const QString &question)
{
    const int pages = m_countPages(printout, layout);
    return pages <= PagesWithoutAsking || m_askQuestion(question.arg(pages));
}

void TableWindow::saveCsv()
{
    if (!readyToSave())
        return;
    const QString path = m_choosePath(QStringLiteral("Simpan CSV"), QDir::home().filePath(QStringLiteral("tabel-volume.csv")),
                                      QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty())
        return;
    // The error comes back as text, and reportSaveFailure() takes an empty one as success and
    // stays silent.
    const QString error = vorla::saveTableCsv(path, *m_model->table(), m_numbers, m_model->references());
    reportSaveFailure(path, error);
}

// Both texts go in through one arg() call, so a %2 within the path is not taken for the place of
// the error. The message tells the user that an existing file is unchanged, so the savers whose
// errors come here have to keep to that.
void TableWindow::reportSaveFailure(const QString &path, const QString &error)
{
    if (!error.isEmpty())
        m_showReport(QStringLiteral("Tabel tidak dapat disimpan di \"%1\": %2. File yang sudah ada tidak diubah.")
                         .arg(QDir::toNativeSeparators(path), error));
}

void TableWindow::savePdf()
{
    if (!readyToSave())
        return;
    // The pages are counted before a path is asked for, so a user who refuses a long chart is not
    // troubled with a file dialog.
    const vorla::TablePrintout chart = printout();
    if (!longChartAccepted(chart, vorla::tablePageLayout(chart.paper),
                           QStringLiteral("Tabel ini menjadi PDF %1 halaman A4. Tetap simpan?")))
        return;
    const QString path = m_choosePath(QStringLiteral("Simpan PDF"), QDir::home().filePath(QStringLiteral("tabel-volume.pdf")),
                                      QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    const QString error = vorla::saveTablePdf(path, chart);
    reportSaveFailure(path, error);
}

void TableWindow::print()
{
    if (!readyToSave())
        return;
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog, so that it opens with the table's own layout and the user's changes
    // there win.
    printer.setPageLayout(vorla::tablePageLayout());
    if (!m_choosePrinter(printer))
        return;
    // Counted on the paper chosen in the dialog.
    const vorla::TablePrintout chart = printout();
    if (!longChartAccepted(chart, printer.pageLayout(), QStringLiteral("Tabel ini tercetak %1 halaman. Tetap cetak?")))
        return;
    vorla::printTable(printer, chart);
}
