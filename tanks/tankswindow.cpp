/*
 * Shows the tanks of one site and carries what the user does to the register and back to the
 * screen. reload() is the hub: it reads the tank list, puts the selection back by tank id and
 * calls showCurrentTank(), which for a selected tank fills the forms and ends in showReadings()
 * and readingChosen(). The handlers that record something write first, then reload, then emit
 * registerChanged(). A timer reloads when the register's data version has moved or the last access
 * failed. m_restoring keeps a selection that reload() puts back from counting as the user's
 * choice, and m_addingTank shields a new tank that is being typed in.
 */
#include "tankswindow.h"

#include "formboxes.h"
#include "officialtable.h"
#include "officialtableform.h"
#include "readingform.h"
#include "readinglistmodel.h"
#include "readingrecorder.h"
#include "recordcsv.h"
#include "register.h"
#include "registerpath.h"
#include "stockbookpage.h"
#include "tablewindow.h"
#include "tankform.h"
#include "tanklistmodel.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using vorla::RecordRefused;
using vorla::RegisterError;

namespace {

const QString WindowTitle = QStringLiteral("Daftar Tangki");
// An official table is a few hundred rows; a file far larger is no table.
constexpr qint64 LargestOfficialFile = 10 * 1024 * 1024;

} // namespace

// The default seams capture this, so the boxes they open belong to the window. The order of the
// body matters: the widgets exist before the register is opened, because a failure is shown
// through them, and the stock book's page is made before the seam setters can be called, because
// they pass on to it without a null check.
TanksWindow::TanksWindow(const QString &registerPath, const QString &siteCode, const vorla::RegisterOptions &options,
                         QWidget *parent)
    : QWidget(parent, Qt::Window),
      m_path(registerPath),
      m_siteCode(siteCode),
      m_options(options),
      m_numbers(QLocale()),
      m_chooseOpenPath([this](const QString &title, const QString &filter) {
          return QFileDialog::getOpenFileName(this, title, QDir::homePath(), filter);
      }),
      m_chooseSavePath([this](const QString &title, const QString &suggested, const QString &filter) {
          return QFileDialog::getSaveFileName(this, title, suggested, filter);
      }),
      m_askQuestion([this](const QString &text) {
          // No is the default button, so a stray Enter declines; an answer other than Yes counts
          // as no.
          return QMessageBox::question(this, WindowTitle, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
              == QMessageBox::Yes;
      }),
      m_showReport([this](const QString &text) { QMessageBox::warning(this, WindowTitle, text); })
{
    setObjectName(QStringLiteral("TanksWindow"));
    setWindowTitle(WindowTitle);
    createWidgets();
    placeWidgets();
    // A register that does not open leaves m_register null. reload() then returns at once, and
    // poll() tries again.
    openRegister();
    reload();
    // Made after the first reload(), so that the register and the selected tank, where there are
    // any, are in place when the page receives the window.
    m_stockBook = new StockBookPage(*this);
    addTankPage(m_stockBook, QStringLiteral("Buku stok"));
    m_poll = new QTimer(this);
    m_poll->setInterval(PollMilliseconds);
    connect(m_poll, &QTimer::timeout, this, &TanksWindow::poll);
    m_poll->start();
    const QFontMetrics metrics(font());
    // Sized by the font, so that the tables hold as much text at a larger font. With a line height
    // of 16 pixels the wanted height is 56 * 16 = 896; on a screen with 768 available, the cap is
    // 768 * 0.9, about 691.
    const QSize wanted(metrics.averageCharWidth() * 190, metrics.height() * 56);
    resize(wanted.boundedTo(screen()->availableGeometry().size() * 0.9));
    // Room for a site's few tanks; the rest for the selected tank's readings.
    const int listHeight = metrics.height() * 14;
    // With 16-pixel lines the list gets 14 * 16 = 224 and, in a window 691 high, the pages get
    // 467. In a window 400 high the rest would be 176, so max() raises it to 224; the splitter
    // then scales the two sizes to the room there is.
    m_splitter->setSizes({listHeight, std::max(listHeight, height() - listHeight)});
}

TanksWindow::~TanksWindow() = default;

// Used by importOfficialTable() alone, so unlike the seams below it is not handed on to the stock
// book.
void TanksWindow::setOpenPathChooser(ChooseOpenPath choosePath)
{
    m_chooseOpenPath = std::move(choosePath);
}

// The stock book's page asks through the same seams as the window.
void TanksWindow::setSavePathChooser(ChooseSavePath choosePath)
{
    m_chooseSavePath = std::move(choosePath);
    // Passes the member: the parameter has been moved from and may be empty by now.
    m_stockBook->setSavePathChooser(m_chooseSavePath);
}

void TanksWindow::setQuestionAsker(AskQuestion askQuestion)
{
    m_askQuestion = std::move(askQuestion);
    m_stockBook->setQuestionAsker(m_askQuestion);
}

void TanksWindow::setReportShower(ShowReport showReport)
{
    m_showReport = std::move(showReport);
    m_stockBook->setReportShower(m_showReport);
}

// The window itself does not print, so it keeps no copy of this seam.
void TanksWindow::setPrinterChooser(ChoosePrinter choosePrinter)
{
    m_stockBook->setPrinterChooser(std::move(choosePrinter));
}

// The widgets are made without a parent and get one when placeWidgets() puts them into layouts,
// tabs and the splitter, so that call has to follow. The models are in no layout and take the
// window as their parent.
void TanksWindow::createWidgets()
{
    m_registerLine = new QLabel;
    m_registerLine->setObjectName(QStringLiteral("registerLine"));
    // Plain text, so that a message holding < or & is shown as it is and not read as markup.
    m_registerLine->setTextFormat(Qt::PlainText);
    m_registerLine->setWordWrap(true);
    m_registerLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = m_registerLine->font();
    bold.setBold(true);
    m_registerLine->setFont(bold);
    m_registerLine->hide();
    // The two-argument arg() fills both places in one pass, so a path that itself holds %2 is left
    // alone. Two chained calls would put the site code into it.
    m_registerPath = new QLabel(QStringLiteral("Register %1 · lokasi %2").arg(QDir::toNativeSeparators(m_path), m_siteCode));
    m_registerPath->setObjectName(QStringLiteral("registerPath"));
    m_registerPath->setTextFormat(Qt::PlainText);
    m_registerPath->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_tanks = new TankListModel(QLocale(), this);
    m_tankView = recordListView("tankList", QStringLiteral("Daftar tangki"));
    m_tankView->setModel(m_tanks);
    m_tankView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_newTank = formButton("newTankButton", QStringLiteral("Tangki baru"));
    m_table = formButton("tableButton", QStringLiteral("Tabel"));
    m_table->setToolTip(QStringLiteral("Buka tabel volume tangki ini, dengan tongkat dan tabel teranya"));
    m_tankHeading = new QLabel;
    m_tankHeading->setObjectName(QStringLiteral("tankHeading"));
    m_tankHeading->setTextFormat(Qt::PlainText);
    QFont heading = m_tankHeading->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.2);
    m_tankHeading->setFont(heading);

    m_readingForm = new ReadingForm;
    m_readings = new ReadingListModel(QLocale(), this);
    m_readingView = recordListView("readingList", QStringLiteral("Bacaan tangki"));
    m_readingView->setModel(m_readings);
    m_readingView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_saveReadings = formButton("saveReadingsCsvButton", QStringLiteral("Simpan CSV…"));
    m_tankForm = new TankForm;
    m_officialForm = new OfficialTableForm;
    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("tankPages"));

    // A view has no selection model until setModel(), which also replaces an earlier one. These
    // connections therefore come after it, and a later setModel() on either view would lose them.
    connect(m_tankView->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TanksWindow::tankChosen);
    connect(m_readingView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TanksWindow::readingChosen);
    connect(m_newTank, &QPushButton::clicked, this, &TanksWindow::startNewTank);
    connect(m_table, &QPushButton::clicked, this, &TanksWindow::openTable);
    connect(m_readingForm, &ReadingForm::recordRequested, this, &TanksWindow::recordReading);
    connect(m_saveReadings, &QPushButton::clicked, this, &TanksWindow::saveReadingsCsv);
    connect(m_tankForm, &TankForm::saveRequested, this, &TanksWindow::saveTank);
    connect(m_tankForm, &TankForm::retireRequested, this, &TanksWindow::retireTank);
    connect(m_officialForm, &OfficialTableForm::importRequested, this, &TanksWindow::importOfficialTable);
}

void TanksWindow::placeWidgets()
{
    // The list of tanks across the top, as wide as its columns need; the selected tank's
    // pages below it.
    auto *tankButtons = new QHBoxLayout;
    tankButtons->addWidget(m_newTank);
    tankButtons->addStretch(1);
    tankButtons->addWidget(m_table);
    auto *top = new QWidget;
    auto *topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(m_tankView, 1);
    topLayout->addLayout(tankButtons);

    auto *readingsPage = new QWidget;
    auto *readingsLayout = new QVBoxLayout(readingsPage);
    readingsLayout->addWidget(m_readingForm);
    readingsLayout->addWidget(m_readingView, 1);
    auto *readingButtons = new QHBoxLayout;
    readingButtons->addStretch(1);
    readingButtons->addWidget(m_saveReadings);
    readingsLayout->addLayout(readingButtons);
    m_pages->addTab(readingsPage, QStringLiteral("Bacaan"));
    m_pages->addTab(m_tankForm, QStringLiteral("Tangki"));
    m_pages->addTab(m_officialForm, QStringLiteral("Tabel tera"));

    auto *bottom = new QWidget;
    auto *bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->addWidget(m_tankHeading);
    bottomLayout->addWidget(m_pages, 1);

    m_splitter = new QSplitter(Qt::Vertical);
    m_splitter->setObjectName(QStringLiteral("tanksSplitter"));
    // Otherwise dragging the handle to an end would hide the list or the pages altogether.
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(top);
    m_splitter->addWidget(bottom);
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 3);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_registerLine);
    layout->addWidget(m_splitter, 1);
    layout->addWidget(m_registerPath);
}

// Catches RegisterError itself: callers learn of a failure from m_register being null, and the
// user from the line at the top.
void TanksWindow::openRegister()
{
    try {
        m_register = std::make_unique<vorla::Register>(m_path, vorla::Access::ReadWrite, m_options);
        // A data version can be compared only with others from the same connection, so the number
        // kept from before is dropped; reload() fetches the new one.
        m_dataVersion = -1;
    } catch (const RegisterError &error) {
        m_register.reset();
        showRegisterError(error.message());
    }
}

void TanksWindow::showRegisterError(const QString &line)
{
    // The text itself is the flag: an empty line means no fault and hides the label, while other
    // text also makes the next poll() read again. m_siteMissing has to be set before this is
    // called, because it decides below what is enabled.
    m_failed = !line.isEmpty();
    m_registerLine->setText(line);
    m_registerLine->setVisible(m_failed);
    // Without a register, or its site, there is nothing to show or record; a busy or
    // damaged file says so again at each attempt.
    const bool usable = m_register && !m_siteMissing;
    for (QWidget *widget : std::initializer_list<QWidget *>{m_tankView, m_newTank, m_pages})
        widget->setEnabled(usable);
    // Outside the loop because this button needs a selected tank as well as a usable register.
    m_table->setEnabled(usable && currentRow() >= 0);
}

void TanksWindow::poll()
{
    if (!m_register) {
        // A register that was busy, or replaced by a sound one, opens on a later try.
        openRegister();
        if (m_register)
            reload();
        return;
    }
    try {
        // SQLite's data_version moves for commits of other connections, not for one's own. That is
        // why the handlers that record here call reload() themselves and do not leave it to this
        // check.
        const bool recorded = m_register->dataVersion() != m_dataVersion;
        // Kept before reload(), which overwrites m_failed. After a fault with the version
        // unchanged, recorded is false and failed true, so the list is read again. If that works,
        // m_failed is false and registerChanged() goes out; if not, nothing is emitted and the
        // next poll tries once more.
        const bool failed = m_failed;
        if (recorded || failed)
            reload();
        // After a fault the pages read again too, whatever it was that they met.
        if ((recorded || failed) && !m_failed)
            emit registerChanged();
    } catch (const RegisterError &error) {
        showRegisterError(error.message());
    }
}

// Reads without comparing versions first and emits only if the read succeeded. A page that
// answered registerChanged() by calling this would go round in a loop.
void TanksWindow::refresh()
{
    if (!m_register)
        openRegister();
    reload();
    if (m_register && !m_failed)
        emit registerChanged();
}

void TanksWindow::reportRegisterError(const RegisterError &error)
{
    showRegisterError(error.message());
}

void TanksWindow::addTankPage(QWidget *page, const QString &title)
{
    m_pages->addTab(page, title);
}

// The row in the view, used for what the user has just picked. currentTank() goes by
// m_currentTankId instead, which still finds the tank after its row has moved.
int TanksWindow::currentRow() const
{
    const QModelIndex current = m_tankView->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// Deals with the register's errors itself, so callers look at m_failed afterwards. If the list
// cannot be read, m_dataVersion may already hold the new number; m_failed is then what makes the
// next poll() try again.
void TanksWindow::reload()
{
    if (!m_register)
        return;
    try {
        // The version first: what another process records while the list is read shows at the next poll.
        m_dataVersion = m_register->dataVersion();
        const QList<vorla::TankListRow> rows = m_register->tankList(m_siteCode);
        // An empty list has no first row to take the zone from, so the site is asked.
        const QTimeZone zone = rows.isEmpty() ? m_register->site(m_siteCode).zone() : rows.constFirst().zone;
        // setCurrentIndex() below fires tankChosen(), which returns at once while this is set.
        // Both catch blocks clear it too, or later clicks on the list would be ignored.
        m_restoring = true;
        // The day is the site's, not the computer's: at 23:30 UTC on a Monday, a site at UTC+7
        // already has Tuesday, 06:30.
        m_tanks->setRows(rows, QDateTime::currentDateTime().toTimeZone(zone).date());
        // The row is looked up by id, since tanks may have been added or moved. An id that is not
        // in the list, as at the first load, gives -1 and falls back to the first tank, except
        // while a new one is being typed in.
        int row = m_tanks->rowOf(m_currentTankId);
        if (row < 0 && !rows.isEmpty() && !m_addingTank)
            row = 0;
        if (row >= 0)
            m_tankView->setCurrentIndex(m_tanks->index(row, 0));
        m_restoring = false;
        const QString chosen = row >= 0 ? rows[row].tank.id : QString();
        const bool changed = chosen != m_currentTankId;
        // Set before showCurrentTank(), which finds its tank through this id.
        m_currentTankId = chosen;
        m_siteMissing = false;
        // Clears the old fault before the pages are filled, so that an error met while filling
        // them is shown after it and stays.
        showRegisterError(QString());
        showCurrentTank(changed);
        if (changed)
            emit currentTankChanged();
    } catch (const RegisterError &error) {
        m_restoring = false;
        showRegisterError(error.message());
    } catch (const RecordRefused &error) {
        // A site that the register does not hold.
        m_restoring = false;
        // The line shown sets m_failed, so each poll repeats the reload and the window becomes
        // usable by itself once the site has been created.
        m_siteMissing = error.reason() == RecordRefused::Reason::UnknownSite;
        showRegisterError(m_siteMissing ? error.message() + QStringLiteral(" Buat lokasinya dengan: vorla site %1").arg(m_siteCode)
                                        : error.message());
    }
}

void TanksWindow::tankChosen()
{
    if (m_restoring)
        return;
    const int row = currentRow();
    const QString chosen = row >= 0 ? m_tanks->rows()[row].tank.id : QString();
    if (chosen == m_currentTankId && !m_addingTank)
        return;
    // Choosing a tank gives up the new one. The flag has to fall first, because showCurrentTank()
    // leaves the tank's form alone while it is set.
    m_addingTank = false;
    m_currentTankId = chosen;
    try {
        showCurrentTank(true);
    } catch (const RegisterError &error) {
        showRegisterError(error.message());
    }
    // Sent even after a register error, because m_currentTankId has already changed and the pages
    // follow it.
    emit currentTankChanged();
}

// A copy out of the list as last read, not a fresh look at the register: another process may have
// made a newer version since. Empty when the id is not in the list.
std::optional<vorla::Tank> TanksWindow::currentTank() const
{
    const int row = m_tanks->rowOf(m_currentTankId);
    if (row < 0)
        return std::nullopt;
    return m_tanks->rows()[row].tank;
}

QTimeZone TanksWindow::currentZone() const
{
    const int row = m_tanks->rowOf(m_currentTankId);
    return row >= 0 ? m_tanks->rows()[row].zone : QTimeZone::systemTimeZone();
}

// Goes through the view, so tankChosen() does the rest as for a click. The code must match
// exactly; an unknown one leaves the selection as it was.
void TanksWindow::selectTank(const QString &code)
{
    for (int row = 0; row < m_tanks->rowCount(); ++row) {
        if (m_tanks->rows()[row].tank.code == code) {
            m_tankView->setCurrentIndex(m_tanks->index(row, 0));
            return;
        }
    }
}

// Throws what the register throws.
void TanksWindow::showCurrentTank(bool chosen)
{
    const std::optional<vorla::Tank> tank = currentTank();
    const QTimeZone zone = currentZone();
    const QDate today = QDateTime::currentDateTime().toTimeZone(zone).date();
    m_table->setEnabled(bool(tank));
    // Dropped before anything can return or throw, so that recordReading() and openTable() cannot
    // work with the gauge of the tank shown before.
    m_gauge.reset();
    if (!tank) {
        m_tankHeading->setText(m_tanks->rowCount() == 0 ? QStringLiteral("Belum ada tangki: tambahkan yang pertama.")
                                                        : QString());
        m_readingForm->setGauge(std::nullopt, zone);
        m_readings->setReadings({}, zone);
        m_officialForm->showTable(std::nullopt, today, false);
        // A form that is already for a new tank is not started again, or each reload of an empty
        // register would begin it anew while the user types.
        if (!m_tankForm->isNew())
            m_tankForm->startNew();
        m_shownVersionId.clear();
        // A register without tanks begins with the first one.
        if (m_tanks->rowCount() == 0)
            m_pages->setCurrentWidget(m_tankForm);
        return;
    }
    const QString name = tank->settings.inputs.name;
    m_tankHeading->setText(QStringLiteral("%1%2%3").arg(tank->code, name.isEmpty() ? QString() : QStringLiteral(" · ") + name,
                                                        tank->retired ? QStringLiteral(" (pensiun)") : QString()));
    try {
        // Only input errors are dealt with here; others go on to the caller. Without a gauge the
        // heading, settings and readings are still shown, while recordReading() and openTable() do
        // nothing.
        m_gauge.emplace(*m_register, *tank);
    } catch (const vorla::TankInputError &) {
        // A stored geometry that this Vorla cannot build takes no readings here.
        m_gauge.reset();
    }
    // A retired tank's gauge is kept from the form, so it takes no readings, but stays in m_gauge,
    // so its table can still be opened.
    m_readingForm->setGauge(tank->retired ? std::nullopt : m_gauge, zone);
    m_officialForm->showTable(m_register->officialTable(*tank), today, !tank->retired);
    // The tank's form keeps what is typed into it, unless another tank is chosen or the
    // tank has a new version.
    if (m_addingTank) {
        // A new tank is being typed in; the other pages still show the selected one.
    } else if (chosen || m_shownVersionId != tank->versionId) {
        m_tankForm->showTank(*tank);
        m_shownVersionId = tank->versionId;
    }
    showReadings();
}

// Keeps the selected reading by id, because a new one shifts the rows: with the newest first, the
// reading in row 0 is in row 1 after another is recorded.
void TanksWindow::showReadings()
{
    const std::optional<vorla::Tank> tank = currentTank();
    const QModelIndex current = m_readingView->currentIndex();
    const QString selected = current.isValid() ? m_readings->reading(current.row()).id : QString();
    m_restoring = true;
    m_readings->setReadings(tank ? m_register->readings(*tank, QDateTime(), QDateTime()) : QList<vorla::ReadingRecord>(),
                            currentZone());
    const int row = m_readings->rowOf(selected);
    if (row >= 0)
        m_readingView->setCurrentIndex(m_readings->index(row, 0));
    m_restoring = false;
    // Called directly as well, because the current row need not change: the same reading may have
    // been replaced meanwhile, or may be gone from the list.
    readingChosen();
}

void TanksWindow::readingChosen()
{
    const QModelIndex current = m_readingView->currentIndex();
    std::optional<vorla::ReadingRecord> correctable;
    if (current.isValid()) {
        const vorla::ReadingRecord &reading = m_readings->reading(current.row());
        // A replaced reading's correction is corrected instead; a delivery's through the delivery.
        if (reading.replacedBy.isEmpty() && reading.role == vorla::ReadingRole::Standalone)
            correctable = reading;
    }
    // Passed on when empty too, so that the form lets go of a reading chosen earlier.
    m_readingForm->setCorrectable(correctable);
}

// The list keeps its selection and the other pages stay on that tank; only the tank's form turns
// to the new one. With no version noted as shown, the form is filled again as soon as a tank is
// shown after the adding has ended.
void TanksWindow::startNewTank()
{
    m_addingTank = true;
    m_tankForm->startNew();
    m_shownVersionId.clear();
    m_pages->setCurrentWidget(m_tankForm);
    m_tankForm->setFocus();
}

void TanksWindow::saveTank()
{
    if (!m_register || !m_tankForm->settings())
        return;
    try {
        vorla::Tank saved;
        if (m_tankForm->isNew())
            saved = m_register->addTank(m_siteCode, m_tankForm->code(), *m_tankForm->settings(), vorla::systemUserName());
        else
            saved = m_register->changeTank(*m_tankForm->tank(), *m_tankForm->settings(), vorla::systemUserName());
        // reload() selects by this id; without it the tank selected before would stay selected
        // after a new one is saved. m_addingTank is cleared before the reload for the same reason
        // as in tankChosen().
        m_currentTankId = saved.id;
        m_addingTank = false;
        m_tankForm->showTank(saved);
        // Noted so that reload() finds the saved version already in the form and does not fill it
        // a second time.
        m_shownVersionId = saved.versionId;
        reload();
        emit registerChanged();
    } catch (const RecordRefused &refused) {
        // A refusal leaves the selection and m_addingTank alone, so the user can correct the entry
        // and save again.
        m_tankForm->showRefusal(refused.message(), refused.reason());
    } catch (const RegisterError &error) {
        showRegisterError(error.message());
    }
}

void TanksWindow::retireTank()
{
    // Taken from the form, not the list, so what is retired is the version the user has in view.
    // It is a copy: the question box runs its own event loop, in which poll() may reload and show
    // another version.
    const std::optional<vorla::Tank> tank = m_tankForm->tank();
    if (!m_register || !tank || tank->retired)
        return;
    if (!m_askQuestion(QStringLiteral("Pensiunkan tangki %1? Tangki tetap di daftar bersama bacaannya, tetapi tidak "
                                      "dapat dibaca atau diubah lagi.")
                           .arg(tank->code)))
        return;
    try {
        const vorla::Tank retired = m_register->retireTank(*tank, vorla::systemUserName());
        m_tankForm->showTank(retired);
        m_shownVersionId = retired.versionId;
        reload();
        emit registerChanged();
    } catch (const RecordRefused &refused) {
        m_tankForm->showRefusal(refused.message(), refused.reason());
    } catch (const RegisterError &error) {
        showRegisterError(error.message());
    }
}

void TanksWindow::recordReading(const vorla::ReadingRequest &request)
{
    if (!m_register || !m_gauge)
        return;
    try {
        const vorla::RecordedReading recorded = vorla::recordReading(*m_register, *m_gauge, request);
        m_readingForm->showRecorded(recorded);
        // Builds m_gauge anew, so a reference into the old one must not be used past this point.
        reload();
        emit registerChanged();
    } catch (const RecordRefused &refused) {
        m_readingForm->showRefusal(refused.message(), refused.reason());
        // A tank or official table that another process changed: worked out anew on what is in force.
        if (refused.reason() == RecordRefused::Reason::TankChanged
            || refused.reason() == RecordRefused::Reason::OfficialTableChanged)
            reload();
    } catch (const vorla::ReadingError &error) {
        // A reading that cannot be worked out carries no reason of the register's, so it is shown
        // as an invalid value, with its numbers in the user's format.
        m_readingForm->showRefusal(vorla::readingErrorText(error, m_numbers), RecordRefused::Reason::InvalidValue);
    } catch (const RegisterError &error) {
        showRegisterError(error.message());
    }
}

void TanksWindow::importOfficialTable(const vorla::OfficialTableInfo &info)
{
    const std::optional<vorla::Tank> tank = currentTank();
    if (!m_register || !tank)
        return;
    const QString path = m_chooseOpenPath(QStringLiteral("Impor tabel tera %1").arg(tank->code),
                                          QStringLiteral("CSV (*.csv);;Semua berkas (*)"));
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_officialForm->showRefusal(QStringLiteral("Berkas %1 tidak dapat dibaca: %2.")
                                        .arg(QDir::toNativeSeparators(path), file.errorString()));
        return;
    }
    // Checked before readAll() takes the whole file into memory. The limit is 10 * 1024 * 1024 =
    // 10485760 bytes, and a file of exactly that size still passes.
    if (file.size() > LargestOfficialFile) {
        m_officialForm->showRefusal(QStringLiteral("Berkas %1 terlalu besar untuk sebuah tabel tera; tidak diimpor.")
                                        .arg(QDir::toNativeSeparators(path)));
        return;
    }
    try {
        // The whole file is parsed before the register is touched, so a faulty row leaves the
        // table in force as it was.
        const vorla::OfficialTable table = vorla::OfficialTable::fromCsv(file.readAll());
        QList<vorla::OfficialRow> rows;
        for (const vorla::OfficialTable::Row &row : table.rows())
            rows.append({row.stick, row.litres});
        const vorla::OfficialTableRecord imported
            = m_register->importOfficialTable(*tank, info, rows, vorla::systemUserName());
        reload();
        // Comes after reload(), which fills this form again through showTable().
        m_officialForm->showImported(imported, QFileInfo(path).fileName());
        emit registerChanged();
    } catch (const vorla::OfficialTableError &error) {
        m_officialForm->showRefusal(vorla::officialTableErrorText(error));
    } catch (const RecordRefused &refused) {
        m_officialForm->showRefusal(refused.message());
    } catch (const RegisterError &error) {
        showRegisterError(error.message());
    }
}

void TanksWindow::saveReadingsCsv()
{
    const std::optional<vorla::Tank> tank = currentTank();
    if (!m_register || !tank)
        return;
    const QString path = m_chooseSavePath(QStringLiteral("Simpan CSV bacaan"),
                                          QDir::home().filePath(QStringLiteral("bacaan-%1.csv").arg(tank->code)),
                                          QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty())
        return;
    try {
        // Read afresh with the same bounds as in showReadings(), so a reading recorded since the
        // last poll is in the file too.
        const QByteArray csv
            = vorla::readingsCsv(m_register->readings(*tank, QDateTime(), QDateTime()), currentZone(), m_numbers, true);
        const QString error = vorla::saveRecordsCsv(path, csv);
        // An empty text means success. A failure to write is no fault of the register, so it goes
        // to a report box and leaves m_failed alone.
        if (!error.isEmpty())
            m_showReport(QStringLiteral("Bacaan tidak dapat disimpan di \"%1\": %2. File yang sudah ada tidak diubah.")
                             .arg(QDir::toNativeSeparators(path), error));
    } catch (const RegisterError &error) {
        showRegisterError(error.message());
    }
}

// Makes a new window at each call, without a parent; it deletes itself when closed, so a caller
// must not delete it or use the pointer after that. Returns null also for a tank whose geometry
// gave no gauge.
TableWindow *TanksWindow::openTable()
{
    const std::optional<vorla::Tank> tank = currentTank();
    if (!tank || !m_gauge)
        return nullptr;
    auto *table = new TableWindow;
    table->setAttribute(Qt::WA_DeleteOnClose);
    table->setWindowTitle(QStringLiteral("Tabel Volume Tangki %1").arg(tank->code));
    // The chart on the wall names the tank by its code too, as its readings do.
    vorla::TankInputs inputs = tank->settings.inputs;
    // Changes a copy, so the tank's own name stays as it is. Code T1 with the name Solar becomes
    // "T1 · Solar"; without a name it is "T1".
    inputs.name = inputs.name.isEmpty() ? tank->code : tank->code + QStringLiteral(" · ") + inputs.name;
    table->setSavedTank(inputs, tank->settings.dipPlate, m_gauge->gauged().officialTable);
    table->show();
    return table;
}
