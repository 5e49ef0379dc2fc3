#pragma once

#include "localenumbers.h"
#include "records.h"

#include <QDate>
#include <QWidget>

#include <optional>

class InputReport;
class QLabel;
class QLineEdit;
class QPushButton;

// The selected tank's official table: the one in force with its validity, marked when
// it expires within 30 days or has expired, and the boxes to import a new one from a
// CSV of stick readings and litres, with its certificate, office and dates. A file
// that is refused is reported with the number of its first bad line.
class OfficialTableForm : public QWidget
{
    Q_OBJECT

public:
    explicit OfficialTableForm(QWidget *parent = nullptr);

    // The table in force, if any, on `today`; `canImport`: the tank takes a new one
    // (not retired).
    void showTable(const std::optional<vorla::OfficialTableRecord> &table, QDate today, bool canImport);
    // Why the file or the register refused the import, below the boxes.
    void showRefusal(const QString &line);
    void showImported(const vorla::OfficialTableRecord &table, const QString &file);

signals:
    // The import button, with the certificate's particulars read; the window asks for the file.
    void importRequested(const vorla::OfficialTableInfo &info);

private:
    std::optional<vorla::OfficialTableInfo> readInfo();

    vorla::LocaleNumbers m_numbers;
    QLabel *m_current = nullptr;
    QLabel *m_warning = nullptr;
    QLineEdit *m_certificate = nullptr;
    QLineEdit *m_office = nullptr;
    QLineEdit *m_issued = nullptr;
    QLineEdit *m_validUntil = nullptr;
    InputReport *m_report = nullptr;
    QLabel *m_imported = nullptr;
    QPushButton *m_import = nullptr;
};
