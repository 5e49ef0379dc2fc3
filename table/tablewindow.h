#pragma once

#include "localenumbers.h"
#include "officialtable.h"
#include "tankinputs.h"
#include "volumetable.h"

#include <QWidget>

#include <functional>
#include <optional>

class InputReport;
class QComboBox;
class QLabel;
class QLineEdit;
class QPageLayout;
class QPrinter;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;
class TankDrawing;
class TankInputsWidget;
class VolumePlot;
class VolumeTableModel;

namespace vorla {
struct TablePrintout;
}

// The tank's volume table: places the tank's boxes, converts between its own boxes (the
// kind of rows, the dip and the reverse box) and the library's table, reports and files,
// and follows the boxes as they are typed. Modal boxes go through seams that the tests
// replace.
class TableWindow : public QWidget
{
    Q_OBJECT

public:
    // Shows a report that the user must read before going on.
    using ShowReport = std::function<void(const QString &text)>;
    // Asks where to save; an empty path: the user cancelled.
    using ChooseSavePath = std::function<QString(const QString &title, const QString &suggested, const QString &filter)>;
    // Asks a question that the user answers yes (true) or no.
    using AskQuestion = std::function<bool(const QString &text)>;
    // Shows the print dialog for the printer; false: the user cancelled.
    using ChoosePrinter = std::function<bool(QPrinter &printer)>;
    // How many pages a chart takes on a paper: vorla::tablePageCount, or a test's count.
    using CountPages = std::function<int(const vorla::TablePrintout &printout, const QPageLayout &layout)>;

    // A chart of more pages than this is asked about before it is written or printed.
    static constexpr int PagesWithoutAsking = 50;

    explicit TableWindow(QWidget *parent = nullptr);

    // The calculator's length and radius, with half spheres as ends, and its liquid
    // height, when it is given, for the dip box.
    void setDimensions(const QString &length, const QString &radius, const QString &height = QString());
    // A whole tank and its rows, as the command line gives them: a step that the
    // step list lacks is added to it.
    void setRequest(const vorla::TankInputs &tank, vorla::VolumeTable::Kind kind, double amount);
    // A tank of the register with all of its settings: its dimensions shown read-only
    // (they change through the tank's own form), the stick reading beside each height
    // where it has a dip plate of `dipPlate` cm, and where it has an official table, its
    // litres and their difference from the geometry, in the window and in every file.
    // An expired table is still used, with a warning in the window and every output.
    void setSavedTank(const vorla::TankInputs &tank, double dipPlate,
                      const std::optional<vorla::OfficialTable> &official);

    void setReportShower(ShowReport showReport);
    void setSavePathChooser(ChooseSavePath choosePath);
    void setQuestionAsker(AskQuestion askQuestion);
    void setPrinterChooser(ChoosePrinter choosePrinter);
    void setPageCounter(CountPages countPages);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createBoxes();
    void placeWidgets();
    void sizeColumns();
    void refresh();
    void showRows();
    void showDip();
    void showReverse();
    void showLevel();
    void showReports();
    void rowChosen();
    void selectRow(int row);
    QWidget *boxFor(vorla::TankField field) const;
    bool readyToSave();
    bool longChartAccepted(const vorla::TablePrintout &printout, const QPageLayout &layout, const QString &question);
    vorla::TablePrintout printout() const;
    void saveCsv();
    void savePdf();
    void reportSaveFailure(const QString &path, const QString &error);
    void print();

    vorla::LocaleNumbers m_numbers;
    ShowReport m_showReport;
    ChooseSavePath m_choosePath;
    AskQuestion m_askQuestion;
    ChoosePrinter m_choosePrinter;
    CountPages m_countPages;

    // What the window's own boxes read, beside the tank's inputs.
    std::optional<vorla::TankInputError> m_rowsError;
    std::optional<vorla::TankInputError> m_dipError;
    std::optional<vorla::TankInputError> m_reverseError;
    std::optional<double> m_dipHeight;
    // A tank of the register's dip plate and official table (setSavedTank()).
    double m_dipPlate = 0;
    std::optional<vorla::OfficialTable> m_official;
    QString m_officialWarning;
    // The row chosen last, kept while the rows are away; -1: a first table.
    int m_lastRow = -1;
    // A row selected for the dip box's reading puts no height back into it.
    bool m_selectingForDip = false;

    TankInputsWidget *m_tankInputs = nullptr;
    QRadioButton *m_everyHeight = nullptr;
    QComboBox *m_step = nullptr;
    QRadioButton *m_marks = nullptr;
    QLineEdit *m_everyLitres = nullptr;
    QLineEdit *m_dip = nullptr;
    QLabel *m_dipAnswer = nullptr;
    QLineEdit *m_reverse = nullptr;
    QLabel *m_reverseHeight = nullptr;
    InputReport *m_report = nullptr;

    QLabel *m_summary = nullptr;
    QLabel *m_warning = nullptr;
    QLabel *m_fillHeights = nullptr;
    QStackedWidget *m_rows = nullptr;
    QTableView *m_view = nullptr;
    QLabel *m_noRows = nullptr;
    VolumeTableModel *m_model = nullptr;
    TankDrawing *m_drawing = nullptr;
    VolumePlot *m_plot = nullptr;
    QPushButton *m_saveCsv = nullptr;
    QPushButton *m_savePdf = nullptr;
    QPushButton *m_print = nullptr;
};
