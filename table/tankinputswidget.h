#pragma once

#include "localenumbers.h"
#include "tankinputs.h"

#include <QWidget>

#include <optional>

class InputReport;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The boxes of one tank: its name, its dimensions (the length, the radius, the ends and
// their numbers, the wall), how it lies (the tilt and its unit, the dip point) and its
// safe fill. It reads them as they are typed into the tank's inputs, or names the first
// box at fault and marks it, with the report beside the boxes. The table window places
// it, and so may any form that edits a tank.
class TankInputsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TankInputsWidget(QWidget *parent = nullptr);

    // Fills every box, numbers written in the locale; tankChanged() follows once.
    void setInputs(const vorla::TankInputs &inputs);
    // A length and a radius as typed elsewhere, in the locale, with half spheres as ends.
    void setDimensionTexts(const QString &length, const QString &radius);

    // What the boxes read now: the inputs and their tank, or, while a box is at fault,
    // neither and the error that names it.
    const std::optional<vorla::TankInputs> &inputs() const { return m_inputs; }
    const std::optional<vorla::TankModel> &tank() const { return m_tank; }
    const std::optional<vorla::TankInputError> &error() const { return m_error; }

    // The size and shape (length, radius, ends and their numbers, outside and wall)
    // shown but not edited, as for a tank already measured; how it lies, its name and
    // its safe fill stay editable.
    void setDimensionsReadOnly(bool readOnly);
    bool dimensionsReadOnly() const { return m_dimensionsReadOnly; }

    // The box that reads a field; none for a field that is not one of these boxes.
    QWidget *boxFor(vorla::TankField field) const;
    // The first and last box in the order Tab passes through them.
    QWidget *firstBox() const;
    QWidget *lastBox() const;

signals:
    // A box changed: inputs(), tank() and error() are read anew.
    void tankChanged();

private:
    void createBoxes();
    void placeBoxes();
    void showEndChoice();
    void read();

    vorla::LocaleNumbers m_numbers;
    std::optional<vorla::TankInputs> m_inputs;
    std::optional<vorla::TankModel> m_tank;
    std::optional<vorla::TankInputError> m_error;
    bool m_dimensionsReadOnly = false;

    QLineEdit *m_name = nullptr;
    QLineEdit *m_length = nullptr;
    QLineEdit *m_radius = nullptr;
    QComboBox *m_ends = nullptr;
    QLineEdit *m_endDepth = nullptr;
    QLineEdit *m_crownRadius = nullptr;
    QLineEdit *m_knuckleRadius = nullptr;
    QLineEdit *m_tilt = nullptr;
    QComboBox *m_tiltUnit = nullptr;
    QLineEdit *m_dipAt = nullptr;
    QCheckBox *m_outside = nullptr;
    QLineEdit *m_wall = nullptr;
    QLineEdit *m_safeFill = nullptr;
    InputReport *m_report = nullptr;
};
