#pragma once

#include "inputreport.h"
#include "localenumbers.h"
#include "records.h"
#include "registererror.h"

#include <QDate>
#include <QWidget>

#include <optional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// The form for a tank's sales in one site day: the litres its meters counted and the
// pump test poured back into the tank, which is no sale. It shows what the day sells
// by the entry as it is typed, or the fault beside the box; the register's refusal
// (a day in the future or closed, sales above the tank's capacity) beside the box it
// is about. Checked as a correction, it replaces the sale selected in the day's
// entries, in that sale's day, with a reason. Who records it is the page's to add.
class SalesForm : public QWidget
{
    Q_OBJECT

public:
    explicit SalesForm(QWidget *parent = nullptr);

    // Whether the tank shown takes sales: none, or a retired one, does not.
    void setActive(bool active);
    // The day the sales go in, as the book's selected day gives it.
    void setDay(QDate day);
    // The sale that a correction would replace; none: no sale that stands is selected.
    void setCorrectable(const std::optional<vorla::SaleRecord> &sale);

    // The entry to record, without who records it, or none while a box is at fault.
    std::optional<vorla::SaleEntry> request();
    void showRefusal(const QString &line, vorla::RecordRefused::Reason reason);
    // After a sale is recorded: its figures empty for the next one, the day kept.
    void showRecorded(const vorla::SaleRecord &sale);

signals:
    void recordRequested(const vorla::SaleEntry &entry);

private:
    void showCorrection();
    void read();

    vorla::LocaleNumbers m_numbers;
    std::optional<vorla::SaleRecord> m_correctable;
    std::optional<vorla::SaleEntry> m_entry; // the boxes, read
    QString m_refusal;
    QWidget *m_refusalBox = nullptr;
    bool m_saveAsked = false;

    QDateEdit *m_day = nullptr;
    QLineEdit *m_metered = nullptr;
    QLineEdit *m_pumpTest = nullptr;
    QCheckBox *m_correction = nullptr;
    QLabel *m_replaced = nullptr;
    QLineEdit *m_reason = nullptr;
    QLabel *m_preview = nullptr;
    InputReport *m_report = nullptr;
    QLabel *m_recorded = nullptr;
    QPushButton *m_record = nullptr;
};
