#pragma once

#include "localenumbers.h"
#include "records.h"
#include "register.h"
#include "tankgauge.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class OfficialTableForm;
class QLabel;
class QPrinter;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTableView;
class QTimer;
class ReadingForm;
class ReadingListModel;
class StockBookPage;
class TableWindow;
class TankForm;
class TankListModel;

namespace vorla {
struct ReadingRequest;
}

// The window "Daftar Tangki": the register's tanks of one site with their last reading,
// and for the selected tank its readings (newest first, with a form that works a reading
// out before it is recorded, and corrections), its settings (the tank's inputs shared
// with the table window, and the register's own fields) and its official table. "Tabel"
// opens the table window for the tank; "Buku stok" is the tank's daily stock book. What
// another process records appears within
// PollMilliseconds. A register that cannot be used is one line at the top, not a crash;
// a missing one is created. Modal boxes go through seams that the tests replace.
//
// Pages about the selected tank, such as its stock book, go beside the others
// (addTankPage()); they read the register through reg(), follow currentTankChanged()
// and registerChanged(), and call refresh() after they record.
class TanksWindow : public QWidget
{
    Q_OBJECT

public:
    // How often the register is asked whether another process recorded something
    // (PRAGMA data_version, one cheap query): a reading appears within this.
    static constexpr int PollMilliseconds = 2000;

    // Asks for a file to open; an empty path: the user cancelled.
    using ChooseOpenPath = std::function<QString(const QString &title, const QString &filter)>;
    // Asks where to save; an empty path: the user cancelled.
    using ChooseSavePath = std::function<QString(const QString &title, const QString &suggested, const QString &filter)>;
    // Asks a question that the user answers yes (true) or no.
    using AskQuestion = std::function<bool(const QString &text)>;
    // Shows a report that the user must read before going on.
    using ShowReport = std::function<void(const QString &text)>;
    // Shows the print dialog, with its title, for the printer; false: the user cancelled.
    using ChoosePrinter = std::function<bool(QPrinter &printer, const QString &title)>;

    // The register at `registerPath` (created where it is missing), the tanks of `siteCode`.
    TanksWindow(const QString &registerPath, const QString &siteCode,
                const vorla::RegisterOptions &options = vorla::RegisterOptions(), QWidget *parent = nullptr);
    ~TanksWindow() override;

    void setOpenPathChooser(ChooseOpenPath choosePath);
    void setSavePathChooser(ChooseSavePath choosePath);
    void setQuestionAsker(AskQuestion askQuestion);
    void setReportShower(ShowReport showReport);
    void setPrinterChooser(ChoosePrinter choosePrinter);

    // The register, or null while it cannot be used (the line at the top says why).
    vorla::Register *reg() const { return m_register.get(); }
    const QString &siteCode() const { return m_siteCode; }
    // The selected tank as it is now, and its site's zone.
    std::optional<vorla::Tank> currentTank() const;
    QTimeZone currentZone() const;
    void selectTank(const QString &code);
    // A page about the selected tank, after the window's own; the window takes it.
    void addTankPage(QWidget *page, const QString &title);
    // The register read again, now, as after a page recorded something; registerChanged() follows.
    void refresh();
    // What a page met on the register: one line at the top, and the next poll reads again
    // (and says registerChanged() once it can), as after the window's own.
    void reportRegisterError(const vorla::RegisterError &error);
    // The page "Buku stok".
    StockBookPage *stockBook() const { return m_stockBook; }
    // "Tabel": the table window for the selected tank with all its settings; null for none.
    TableWindow *openTable();

signals:
    void currentTankChanged();
    // The register holds something new, recorded here or by another process, and the
    // window has read it again: a page reads what it shows anew (and need not call refresh()).
    void registerChanged();

private:
    void createWidgets();
    void placeWidgets();
    void openRegister();
    void showRegisterError(const QString &line);
    void poll();
    void reload();
    void tankChosen();
    void showCurrentTank(bool chosen);
    void showReadings();
    void readingChosen();
    void startNewTank();
    void saveTank();
    void retireTank();
    void recordReading(const vorla::ReadingRequest &request);
    void importOfficialTable(const vorla::OfficialTableInfo &info);
    void saveReadingsCsv();
    int currentRow() const;

    QString m_path;
    QString m_siteCode;
    vorla::RegisterOptions m_options;
    vorla::LocaleNumbers m_numbers;
    std::unique_ptr<vorla::Register> m_register;
    qint64 m_dataVersion = -1;
    bool m_failed = false;      // the last read or write met an error: the next poll reads again
    bool m_siteMissing = false;
    QString m_currentTankId;
    QString m_shownVersionId;   // the tank version that the tank form shows
    std::optional<vorla::TankGauge> m_gauge;
    bool m_restoring = false;   // selections put back after a reload choose nothing anew
    bool m_addingTank = false;  // "Tangki baru" was pressed: the tank's form is for a new one

    ChooseOpenPath m_chooseOpenPath;
    ChooseSavePath m_chooseSavePath;
    AskQuestion m_askQuestion;
    ShowReport m_showReport;

    QLabel *m_registerLine = nullptr;
    QLabel *m_registerPath = nullptr;
    QSplitter *m_splitter = nullptr;
    TankListModel *m_tanks = nullptr;
    QTableView *m_tankView = nullptr;
    QPushButton *m_newTank = nullptr;
    QPushButton *m_table = nullptr;
    QLabel *m_tankHeading = nullptr;
    QTabWidget *m_pages = nullptr;
    ReadingForm *m_readingForm = nullptr;
    ReadingListModel *m_readings = nullptr;
    QTableView *m_readingView = nullptr;
    QPushButton *m_saveReadings = nullptr;
    TankForm *m_tankForm = nullptr;
    OfficialTableForm *m_officialForm = nullptr;
    StockBookPage *m_stockBook = nullptr;
    QTimer *m_poll = nullptr;
};
