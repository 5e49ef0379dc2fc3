#pragma once

#include "localenumbers.h"
#include "tankinputs.h"
#include "volumetable.h"

#include <QWidget>

#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class TankDrawing;
class VolumePlot;
class VolumeTableModel;

// The tank's volume table: converts between its boxes and the library's tank, table,
// reports and files, and follows the boxes as they are typed. Modal boxes go through
// seams that the tests replace.
class TableWindow : public QWidget
{
    Q_OBJECT

public:
    // Shows a report that the user must read before going on.
    using ShowReport = std::function<void(const QString &text)>;
    // Asks where to save; an empty path: the user cancelled.
    using ChooseSavePath = std::function<QString(const QString &title, const QString &suggested, const QString &filter)>;

    explicit TableWindow(QWidget *parent = nullptr);

    // The calculator's length and radius, with half spheres as ends, and its liquid
    // height, when it is given, for the dip box.
    void setDimensions(const QString &length, const QString &radius, const QString &height = QString());
    // A whole tank and its rows, as the command line gives them: a step that the
    // step list lacks is added to it.
    void setRequest(const vorla::TankInputs &tank, vorla::VolumeTable::Kind kind, double amount);

    void setReportShower(ShowReport showReport);
    void setSavePathChooser(ChooseSavePath choosePath);

private:
    void createInputs();
    void createOutputs();
    void showEndChoice();
    void refresh();
    void showReverse();
    void showSelectedRow();
    void markAtFault(std::optional<vorla::TankField> field, const QString &report);
    QWidget *boxFor(vorla::TankField field) const;
    bool readyToSave();
    void saveCsv();
    void savePdf();
    void reportSaveFailure(const QString &path, const QString &error);
    void print();

    vorla::LocaleNumbers m_numbers;
    ShowReport m_showReport;
    ChooseSavePath m_choosePath;

    // The last tank and table that could be built; they stay while an input is bad.
    std::optional<vorla::TankInputs> m_inputs;
    std::optional<vorla::TankInputError> m_tableError;

    QLineEdit *m_length = nullptr;
    QLineEdit *m_radius = nullptr;
    QComboBox *m_ends = nullptr;
    QLineEdit *m_endDepth = nullptr;
    QLineEdit *m_crownRadius = nullptr;
    QLineEdit *m_knuckleRadius = nullptr;
    QRadioButton *m_everyHeight = nullptr;
    QComboBox *m_step = nullptr;
    QRadioButton *m_marks = nullptr;
    QLineEdit *m_everyLitres = nullptr;
    QLineEdit *m_tilt = nullptr;
    QComboBox *m_tiltUnit = nullptr;
    QLineEdit *m_dipAt = nullptr;
    QCheckBox *m_outside = nullptr;
    QLineEdit *m_wall = nullptr;

    QLabel *m_summary = nullptr;
    QLabel *m_fillHeights = nullptr;
    QLineEdit *m_reverse = nullptr;
    QLabel *m_reverseHeight = nullptr;
    QLabel *m_report = nullptr;
    QTableView *m_view = nullptr;
    VolumeTableModel *m_model = nullptr;
    TankDrawing *m_drawing = nullptr;
    VolumePlot *m_plot = nullptr;
    QPushButton *m_saveCsv = nullptr;
    QPushButton *m_savePdf = nullptr;
    QPushButton *m_print = nullptr;
    QWidget *m_atFault = nullptr;
};
