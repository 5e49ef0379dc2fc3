#pragma once

#include "deliveryrecorder.h"
#include "inputreport.h"
#include "localenumbers.h"
#include "registererror.h"

#include <QTimeZone>
#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// The form for a delivery into the selected tank: the readings before and after the
// drop (any kind a reading takes, with their temperatures), the note's litres observed
// and/or at 15 °C, its density, number and supplier, what was sold while it ran, the
// stock's density and the time (now by default). As it is typed it works the delivery
// out (workOutDelivery) and shows the received litres, the difference against the note
// and the verdict before anything is recorded, or the fault beside the box. Checked as
// a correction, it replaces the delivery selected in the day's entries, starting from
// its figures, with a reason. Who records it is the page's to add.
class DeliveryForm : public QWidget
{
    Q_OBJECT

public:
    explicit DeliveryForm(QWidget *parent = nullptr);

    // The tank the delivery is worked out on, its site's zone and delivery tolerance (%
    // of the note); none: no tank, or a retired one.
    void setGauge(const std::optional<vorla::TankGauge> &gauge, const QTimeZone &zone, double tolerancePercent);
    // The delivery that a correction would replace; none: no delivery that stands is selected.
    void setCorrectable(const std::optional<vorla::DeliveryRecord> &delivery);

    // What the boxes give now, worked out; none while a box is at fault or empty.
    const std::optional<vorla::WorkedDelivery> &worked() const { return m_worked; }
    // The delivery to record, without who records it, or none while it cannot be.
    std::optional<vorla::DeliveryRequest> request();
    void showRefusal(const QString &line, vorla::RecordRefused::Reason reason);
    // After a delivery is recorded: the boxes empty for the next one; the time's choice kept.
    void showRecorded(const vorla::RecordedDelivery &recorded);

signals:
    void recordRequested(const vorla::DeliveryRequest &request);

private:
    struct ReadingBoxes
    {
        QComboBox *kind = nullptr;
        QLineEdit *value = nullptr;
        QLineEdit *temperature = nullptr;
    };

    ReadingBoxes readingBoxes(const char *kindName, const char *valueName, const char *temperatureName,
                              const QString &which);
    void showKind(const ReadingBoxes &boxes, const QString &which);
    void showNow();
    void showCorrection();
    void startFromCorrectable();
    void read();
    std::optional<vorla::DeliveryRequest> readBoxes(QList<InputReport::Fault> &faults);
    QWidget *boxFor(const vorla::DeliveryReadingError &error) const;
    QString previewText(const vorla::WorkedDelivery &worked) const;

    vorla::LocaleNumbers m_numbers;
    std::optional<vorla::TankGauge> m_gauge;
    QTimeZone m_zone;
    double m_tolerance = 0.5;
    std::optional<vorla::DeliveryRecord> m_correctable;
    std::optional<vorla::DeliveryRequest> m_request; // the boxes, read
    std::optional<vorla::WorkedDelivery> m_worked;
    QString m_refusal;
    QWidget *m_refusalBox = nullptr;
    bool m_saveAsked = false;

    ReadingBoxes m_before;
    ReadingBoxes m_after;
    QLineEdit *m_noteLitres = nullptr;
    QLineEdit *m_noteLitres15 = nullptr;
    QLineEdit *m_noteDensity = nullptr;
    QLineEdit *m_noteNumber = nullptr;
    QLineEdit *m_supplier = nullptr;
    QLineEdit *m_soldDuring = nullptr;
    QLineEdit *m_stockDensity = nullptr;
    QCheckBox *m_now = nullptr;
    QDateTimeEdit *m_time = nullptr;
    QCheckBox *m_correction = nullptr;
    QLabel *m_replaced = nullptr;
    QLineEdit *m_reason = nullptr;
    QLabel *m_preview = nullptr;
    InputReport *m_report = nullptr;
    QLabel *m_recorded = nullptr;
    QPushButton *m_record = nullptr;
};
