#pragma once

#include "localenumbers.h"
#include "records.h"
#include "registererror.h"

#include <QWidget>

#include <optional>

class InputReport;
class QLabel;
class QLineEdit;
class QPushButton;
class TankInputsWidget;

// The form that adds a tank to the register or changes one: the tank's inputs as the
// table window places them (one TankInputsWidget, not a copy), and the register's own
// fields, its code, product, density at 15 °C and reference points. It reads them as
// they are typed, marks a box at fault with the report beside the boxes, and asks the
// window to record them; a refusal of the register is shown beside the box it is about.
class TankForm : public QWidget
{
    Q_OBJECT

public:
    explicit TankForm(QWidget *parent = nullptr);

    // Empty boxes for a new tank, with the table window's dimensions.
    void startNew();
    // The boxes of a tank in the register, to change it: its code stays. A retired tank
    // is shown and cannot be changed.
    void showTank(const vorla::Tank &tank);
    bool isNew() const { return !m_tank; }
    const std::optional<vorla::Tank> &tank() const { return m_tank; }

    QString code() const;
    // What the boxes read, or none while a box is at fault.
    const std::optional<vorla::TankSettings> &settings() const { return m_settings; }

    // The register's refusal beside the box it is about (a code taken: the code box),
    // or below the form.
    void showRefusal(const QString &line, vorla::RecordRefused::Reason reason);

    TankInputsWidget *tankInputs() const { return m_inputs; }

signals:
    void saveRequested();
    void retireRequested();

private:
    void createBoxes();
    void placeBoxes();
    void read();
    void showState();

    vorla::LocaleNumbers m_numbers;
    std::optional<vorla::Tank> m_tank;
    std::optional<vorla::TankSettings> m_settings;
    QString m_refusal;
    bool m_codeMissing = false; // a save was asked for without a code
    vorla::RecordRefused::Reason m_refusalReason = vorla::RecordRefused::Reason::InvalidValue;

    QLabel *m_state = nullptr;
    QLineEdit *m_code = nullptr;
    QLineEdit *m_product = nullptr;
    TankInputsWidget *m_inputs = nullptr;
    QLineEdit *m_density = nullptr;
    QLineEdit *m_dipPlate = nullptr;
    QLineEdit *m_referenceHeight = nullptr;
    QLineEdit *m_sensorZero = nullptr;
    QLineEdit *m_deadZone = nullptr;
    InputReport *m_report = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_retire = nullptr;
};
