/*
 * Builds a form that describes the calibration table in force and collects a certificate's
 * particulars for importing a new one. Pressing the import button sends the boxes through
 * readInfo, and importRequested goes out only when no box is at fault; no CSV is opened here. The
 * outcome comes back through showRefusal or showImported, which write to the same report and
 * result label. Neither touches the description of the table in force, so showTable has to be
 * called for that to change.
 */
#include "officialtableform.h"

#include "formboxes.h"
#include "inputreport.h"
#include "officialdescription.h"
#include "officialtable.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

OfficialTableForm::OfficialTableForm(QWidget *parent)
    : QWidget(parent), m_numbers(QLocale())
{
    setObjectName(QStringLiteral("officialTableForm"));
    m_current = wordsLabel("officialTableNow");
    m_warning = wordsLabel("officialTableWarning");
    QFont bold = m_warning->font();
    bold.setBold(true);
    m_warning->setFont(bold);
    m_certificate = textBox("certificateBox", QStringLiteral("Nomor sertifikat"));
    m_office = textBox("officeBox", QStringLiteral("Kantor tera"), QStringLiteral("mis. UPTD Metrologi Legal"));
    m_issued = textBox("issuedBox", QStringLiteral("Tanggal terbit"), QStringLiteral("YYYY-MM-DD"));
    m_validUntil = textBox("validUntilBox", QStringLiteral("Berlaku sampai"), QStringLiteral("YYYY-MM-DD, kosong = tanpa batas"));
    // The report and the button are made without a parent; adding their layouts to the form's own
    // layout hands them to the form, which then deletes them.
    m_report = new InputReport;
    m_report->setObjectName(QStringLiteral("officialReport"));
    m_imported = wordsLabel("officialImported");
    m_import = new QPushButton(QStringLiteral("Impor CSV tabel tera…"));
    m_import->setObjectName(QStringLiteral("importOfficialButton"));
    m_import->setAutoDefault(false);
    m_import->setToolTip(QStringLiteral("Berkas CSV: bacaan tongkat (cm, dari meja ukur) dan liter, satu baris "
                                        "setiap bacaan; tongkat harus naik dan liter tidak boleh turun"));

    auto *grid = new QGridLayout;
    grid->addWidget(captionOf(m_certificate), 0, 0);
    grid->addWidget(m_certificate, 0, 1);
    grid->addWidget(captionOf(m_office), 0, 2);
    grid->addWidget(m_office, 0, 3);
    grid->addWidget(captionOf(m_issued), 1, 0);
    grid->addWidget(m_issued, 1, 1);
    grid->addWidget(captionOf(m_validUntil), 1, 2);
    grid->addWidget(m_validUntil, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_imported, 1);
    buttons->addWidget(m_import);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_current);
    layout->addWidget(m_warning);
    auto *heading = new QLabel(QStringLiteral("Impor tabel tera baru; tabel terbaru yang berlaku:"));
    layout->addWidget(heading);
    layout->addLayout(grid);
    layout->addWidget(m_report);
    layout->addLayout(buttons);
    layout->addStretch(1);

    // Any edit clears the whole report, a refusal from the last import included, so a message
    // never outlasts the text it was about. The boxes are checked again only on the next press.
    for (QLineEdit *box : {m_certificate, m_office, m_issued, m_validUntil})
        connect(box, &QLineEdit::textChanged, this, [this] { m_report->setFaults({}); });
    connect(m_import, &QPushButton::clicked, this, [this] {
        if (const std::optional<vorla::OfficialTableInfo> info = readInfo())
            emit importRequested(*info);
    });
    // Starts as with no tank selected: no table and no import leave the whole form disabled until
    // showTable is called with either.
    showTable(std::nullopt, QDate::currentDate(), false);
}

// A table that is given must have at least one row, as its first and last rows supply the stick
// range.
void OfficialTableForm::showTable(const std::optional<vorla::OfficialTableRecord> &table, QDate today, bool canImport)
{
    // A tank that takes no import but has a table keeps the form enabled so that the table stays
    // readable; only the button is then disabled.
    setEnabled(canImport || table);
    m_import->setEnabled(canImport);
    // Hidden before the early return, or the warning for the table shown before would stay up
    // beside a tank that has none.
    m_warning->hide();
    if (!table) {
        m_current->setText(QStringLiteral("Tangki ini belum punya tabel tera: liternya dari geometri tangki."));
        return;
    }
    const vorla::OfficialTableInfo &info = table->info;
    QStringList particulars;
    particulars << QStringLiteral("sertifikat %1").arg(info.certificate) << QStringLiteral("kantor %1").arg(info.office);
    if (info.issued.isValid())
        particulars << QStringLiteral("terbit %1").arg(info.issued.toString(Qt::ISODate));
    particulars << vorla::officialTableStatus(info.validUntil, today);
    m_current->setText(QStringLiteral("Tabel tera yang berlaku: %1; %2 baris, tongkat %3 sampai %4 cm.")
                           .arg(particulars.join(QStringLiteral(", ")))
                           .arg(table->rows.size())
                           .arg(m_numbers.write(table->rows.constFirst().stick),
                                m_numbers.write(table->rows.constLast().stick)));
    // The warning is for the two states that call for action. The days left are counted from
    // today: on 2026-03-21, a table valid until 2026-03-31 gives 10.
    const vorla::OfficialTable::Validity validity = vorla::OfficialTable::validityOf(info.validUntil, today);
    if (validity == vorla::OfficialTable::Validity::ExpiresSoon || validity == vorla::OfficialTable::Validity::Expired) {
        m_warning->setText(validity == vorla::OfficialTable::Validity::Expired
                               ? QStringLiteral("Tabel tera ini sudah kedaluwarsa dan tetap dipakai; minta tera ulang.")
                               : QStringLiteral("Tabel tera ini berakhir dalam %1 hari; minta tera ulang.")
                                     .arg(today.daysTo(info.validUntil)));
        m_warning->show();
    }
}

// Gathers the faults of all boxes before giving up, so one press marks everything that needs
// correcting.
std::optional<vorla::OfficialTableInfo> OfficialTableForm::readInfo()
{
    QList<InputReport::Fault> faults;
    vorla::OfficialTableInfo info;
    info.certificate = m_certificate->text().trimmed();
    info.office = m_office->text().trimmed();
    if (info.certificate.isEmpty())
        faults.append({m_certificate, QStringLiteral("Nomor sertifikat kosong; salin dari sertifikat tera.")});
    if (info.office.isEmpty())
        faults.append({m_office, QStringLiteral("Kantor tera kosong; tulis kantor yang menera tangki.")});
    // An empty box leaves the date null, which means not given and is no fault. Text that is no
    // real date, such as 2026-02-30, parses to an invalid date and is reported with the box's
    // accessible name.
    const auto date = [&](QLineEdit *box, QDate &into) {
        const QString text = box->text().trimmed();
        if (text.isEmpty())
            return;
        into = QDate::fromString(text, Qt::ISODate);
        if (!into.isValid())
            faults.append({box, QStringLiteral("%1 \"%2\" bukan tanggal; tulis YYYY-MM-DD, mis. 2026-03-31.")
                                    .arg(box->accessibleName(), text)});
    };
    date(m_issued, info.issued);
    date(m_validUntil, info.validUntil);
    // Both dates must be valid before they are compared: a null QDate sorts before every real one,
    // so a certificate without an end date would otherwise be refused. Equal dates pass.
    if (faults.isEmpty() && info.issued.isValid() && info.validUntil.isValid() && info.validUntil < info.issued)
        faults.append({m_validUntil, QStringLiteral("Berlaku sampai sebelum tanggal terbit.")});
    // Set even when the list is empty, which clears what an earlier press reported.
    m_report->setFaults(faults);
    if (!faults.isEmpty())
        return std::nullopt;
    return info;
}

// The line is tied to the import button, not to a box. The boxes keep their text for another try,
// and the last success message goes so that the two don't stand together.
void OfficialTableForm::showRefusal(const QString &line)
{
    m_imported->clear();
    m_report->setFaults({{m_import, line}});
}

void OfficialTableForm::showImported(const vorla::OfficialTableRecord &table, const QString &file)
{
    m_report->setFaults({});
    for (QLineEdit *box : {m_certificate, m_office, m_issued, m_validUntil})
        box->clear();
    m_imported->setText(QStringLiteral("Diimpor dari %1: %2 baris.").arg(file).arg(table.rows.size()));
}
