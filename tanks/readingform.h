#pragma once

#include "inputreport.h"
#include "localenumbers.h"
#include "readingrecorder.h"
#include "registererror.h"
#include "tankgauge.h"

#include <QTimeZone>
#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// The form for a reading of the selected tank: its kind (celup, ullage, sensor), the
// reading, the water cut, the temperature, the density and the temperature it was
// read at, the time (now by default) and who took it (the system's user by default).
// It works the reading out on the tank as it is typed (TankGauge::workOut) and shows
// the results before anything is recorded, or the refusal beside the box at fault.
// Checked as a correction, it replaces the reading selected in the list, with a reason.
class ReadingForm : public QWidget
{
    Q_OBJECT

public:
    explicit ReadingForm(QWidget *parent = nullptr);

    // The tank its readings are worked out on, in its site's time zone; none: no tank,
    // or a retired one, which takes no readings.
    void setGauge(const std::optional<vorla::TankGauge> &gauge, const QTimeZone &zone);
    // The reading that a correction would replace; none: nothing that can be corrected
    // is selected (a replaced reading, or a delivery's, is corrected elsewhere).
    void setCorrectable(const std::optional<vorla::ReadingRecord> &reading);

    // What the boxes read now, worked out: the results, or none while a box is at fault
    // or empty.
    const std::optional<vorla::ReadingResults> &results() const { return m_results; }
    // The reading to record, or none while it cannot be (its fault is shown).
    std::optional<vorla::ReadingRequest> request();

    // The register's refusal beside the box it is about (a time in the future, a closed
    // day: the time; a correction without a reason: the reason), or below the form.
    void showRefusal(const QString &line, vorla::RecordRefused::Reason reason);
    // After a reading is recorded: the reading's own boxes empty for the next one; its
    // kind, who took it and the time are kept.
    void showRecorded(const vorla::RecordedReading &recorded);

signals:
    // The record button, with the boxes read and worked out.
    void recordRequested(const vorla::ReadingRequest &request);

private:
    void createBoxes();
    void placeBoxes();
    void showKind();
    void showNow();
    void showCorrection();
    void read();
    std::optional<vorla::Reading> readBoxes(QList<InputReport::Fault> &faults);
    QString resultsText(const vorla::ReadingResults &results) const;
    QWidget *boxFor(vorla::ReadingError::Field field) const;

    vorla::LocaleNumbers m_numbers;
    std::optional<vorla::TankGauge> m_gauge;
    QTimeZone m_zone;
    std::optional<vorla::ReadingRecord> m_correctable;
    std::optional<vorla::Reading> m_read; // the boxes, read
    std::optional<vorla::ReadingResults> m_results;
    QString m_refusal;
    QWidget *m_refusalBox = nullptr;
    bool m_saveAsked = false; // a save was asked for: an empty reading or reason is a fault now

    QComboBox *m_kind = nullptr;
    QLabel *m_readingCaption = nullptr;
    QLineEdit *m_reading = nullptr;
    QLineEdit *m_water = nullptr;
    QLineEdit *m_temperature = nullptr;
    QLineEdit *m_density = nullptr;
    QLineEdit *m_densityAt = nullptr;
    QCheckBox *m_now = nullptr;
    QDateTimeEdit *m_time = nullptr;
    QLineEdit *m_by = nullptr;
    QCheckBox *m_correction = nullptr;
    QLabel *m_replaced = nullptr;
    QLineEdit *m_reason = nullptr;
    QLabel *m_resultsLabel = nullptr;
    InputReport *m_report = nullptr;
    QLabel *m_recordedLabel = nullptr;
    QPushButton *m_record = nullptr;
};
