/*
 * Takes a day's pump sales from typed figures to an entry to record. Edits lead to read(), which
 * parses the boxes, checks the figures against each other and sets m_entry only when no fault is
 * left, with a preview of the litres sold. The record button runs the same pass through request()
 * with m_saveAsked set, so that blanks count as faults, and emits recordRequested. With a sale
 * from setCorrectable() and the box ticked, the entry replaces that sale and the day is fixed to
 * its day.
 */
#include "salesform.h"

#include "bookreport.h"
#include "boxnumber.h"
#include "formboxes.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using vorla::BookError;
using Reason = vorla::RecordRefused::Reason;

namespace {

const QString DayFormat = QStringLiteral("yyyy-MM-dd");

} // namespace

SalesForm::SalesForm(QWidget *parent)
    : QWidget(parent), m_numbers(QLocale())
{
    setObjectName(QStringLiteral("salesForm"));
    m_day = new QDateEdit(QDate::currentDate());
    m_day->setObjectName(QStringLiteral("salesDayBox"));
    m_day->setAccessibleName(QStringLiteral("Hari penjualan"));
    m_day->setDisplayFormat(DayFormat);
    m_day->setCalendarPopup(true);
    m_metered = numberBox("meteredBox", QStringLiteral("Angka meter L"));
    m_metered->setToolTip(QStringLiteral("Liter yang dihitung meter pompa, tera pompa termasuk"));
    m_pumpTest = numberBox("pumpTestBox", QStringLiteral("Tera pompa L"));
    // Shows what a blank box means: read() takes a missing pump test as 0.
    m_pumpTest->setPlaceholderText(m_numbers.write(0));
    m_pumpTest->setToolTip(QStringLiteral("Liter tera pompa yang dituang kembali ke tangki: bukan penjualan"));
    m_correction = new QCheckBox(QStringLiteral("Koreksi penjualan terpilih"));
    m_correction->setObjectName(QStringLiteral("salesCorrectionBox"));
    m_replaced = wordsLabel("replacedSale");
    m_reason = textBox("salesReasonBox", QStringLiteral("Alasan koreksi"));
    m_preview = wordsLabel("salesPreview");
    m_report = new InputReport;
    m_report->setObjectName(QStringLiteral("salesReport"));
    m_recorded = wordsLabel("recordedSale");
    m_record = formButton("recordSalesButton", QStringLiteral("Catat penjualan"));

    auto *grid = new QGridLayout;
    grid->addWidget(captionOf(m_day), 0, 0);
    grid->addWidget(m_day, 0, 1);
    grid->addWidget(captionOf(m_metered), 1, 0);
    grid->addWidget(m_metered, 1, 1);
    grid->addWidget(captionOf(m_pumpTest), 1, 2);
    grid->addWidget(m_pumpTest, 1, 3);
    grid->addWidget(m_correction, 2, 0, 1, 4);
    grid->addWidget(m_replaced, 3, 0, 1, 4);
    grid->addWidget(captionOf(m_reason), 4, 0);
    grid->addWidget(m_reason, 4, 1, 1, 3);
    for (const int column : {1, 3})
        grid->setColumnStretch(column, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_recorded, 1);
    buttons->addWidget(m_record);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_preview);
    layout->addWidget(m_report);
    layout->addLayout(buttons);
    layout->addStretch(1);
    // Chained after the layout is installed, since setTabOrder() needs its widgets in one window.
    const QList<QWidget *> order = {m_day, m_metered, m_pumpTest, m_correction, m_reason, m_record};
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

    // Connected after the boxes have their starting values, so building the form does not run
    // these handlers. A refusal concerns the figures as they were sent, so an edit drops it.
    for (QLineEdit *box : {m_metered, m_pumpTest, m_reason})
        connect(box, &QLineEdit::textChanged, this, [this] {
            m_refusal.clear();
            read();
        });
    connect(m_day, &QDateEdit::dateChanged, this, [this] {
        m_refusal.clear();
        read();
    });
    connect(m_correction, &QCheckBox::toggled, this, [this](bool correcting) {
        // A correction starts from the figures it replaces.
        if (correcting && m_correctable) {
            m_metered->setText(m_numbers.write(m_correctable->metered));
            // A pump test of 0 is left blank, which reads back as 0. Each setText() that changes a
            // box already runs read() with the figures half replaced; the call at the end of this
            // handler gives the final state.
            m_pumpTest->setText(m_correctable->pumpTest > 0 ? m_numbers.write(m_correctable->pumpTest) : QString());
        }
        showCorrection();
        m_refusal.clear();
        read();
    });
    connect(m_record, &QPushButton::clicked, this, [this] {
        // Raised for this one pass and lowered before the signal, so that boxes emptied by
        // showRecorded() in a slot are not reported as missing.
        m_saveAsked = true;
        m_refusal.clear();
        const std::optional<vorla::SaleEntry> asked = request();
        m_saveAsked = false;
        if (asked)
            emit recordRequested(*asked);
    });
    showCorrection();
    read();
}

void SalesForm::setActive(bool active)
{
    setEnabled(active);
}

void SalesForm::setDay(QDate day)
{
    // While a sale is being corrected its day must hold, so a day from outside is ignored, as is
    // an invalid date.
    if (!day.isValid() || (m_correction->isChecked() && m_correctable))
        return;
    m_day->setDate(day);
}

void SalesForm::setCorrectable(const std::optional<vorla::SaleRecord> &sale)
{
    // The same sale given again, for example after a reload, keeps the tick and the figures typed
    // so far. A different sale, or none, takes the tick off, so that figures meant for one sale
    // are not recorded against another.
    const bool same = sale && m_correctable && sale->id == m_correctable->id;
    m_correctable = sale;
    if (!same)
        m_correction->setChecked(false);
    showCorrection();
    read();
}

// Brings the boxes in line with the tick and the sale to replace. It does not work the figures
// out, so its callers run read() after it.
void SalesForm::showCorrection()
{
    m_correction->setEnabled(bool(m_correctable));
    const bool correcting = m_correction->isChecked() && m_correctable;
    m_reason->setEnabled(correcting);
    m_day->setEnabled(!correcting);
    if (correcting) {
        // A correction stands in the day of the sale it replaces.
        const QSignalBlocker blocker(m_day);
        m_day->setDate(m_correctable->day);
    }
    if (m_correctable)
        m_replaced->setText(QStringLiteral("mengganti penjualan %1: meter %2 L, tera pompa %3 L, oleh %4")
                                .arg(m_correctable->day.toString(DayFormat), m_numbers.writeFixed(m_correctable->metered, 1),
                                     m_numbers.writeFixed(m_correctable->pumpTest, 1), m_correctable->by));
    else
        m_replaced->setText(QStringLiteral("pilih penjualan pada catatan hari untuk mengoreksinya"));
    m_record->setText(correcting ? QStringLiteral("Catat koreksi") : QStringLiteral("Catat penjualan"));
}

void SalesForm::read()
{
    QList<InputReport::Fault> faults;
    // Dropped first, so a pass that ends in a fault cannot leave an earlier entry for request() to
    // return.
    m_entry.reset();
    // None comes back both for a blank box and for a refused text; only the second adds a fault.
    const auto quantity = [&](QLineEdit *box, BookError::Figure figure) -> std::optional<double> {
        try {
            return boxQuantity(box, figure, m_numbers);
        } catch (const BookError &error) {
            faults.append({box, vorla::bookErrorReport(error, m_numbers)});
            return std::nullopt;
        }
    };
    const std::optional<double> metered = quantity(m_metered, BookError::Figure::Metered);
    const std::optional<double> pumpTest = quantity(m_pumpTest, BookError::Figure::PumpTest);
    const bool correcting = m_correction->isChecked() && m_correctable;
    // Equal figures pass: 500 metered with a pump test of 500 is a day with 0 litres sold, while
    // 520 against 500 is a fault at the pump test.
    if (metered && pumpTest && *pumpTest > *metered)
        faults.append({m_pumpTest, vorla::bookErrorReport(BookError(BookError::Problem::PumpTestAboveMetered,
                                                                    BookError::Figure::PumpTest, *pumpTest, *metered),
                                                          m_numbers)});
    // The list must still be empty, because an unreadable meter figure also gives no value and has
    // its own fault already.
    if (!metered && faults.isEmpty() && m_saveAsked)
        faults.append({m_metered, QStringLiteral("Angka meter kosong; ketik liter yang dihitung meter.")});
    if (m_saveAsked && correcting && m_reason->text().trimmed().isEmpty())
        faults.append({m_reason, QStringLiteral("Koreksi perlu alasan; tulis mengapa penjualan itu diganti.")});
    // As a fault, a refusal also holds m_entry back until an edit or the next click on the record
    // button clears it.
    if (!m_refusal.isEmpty())
        faults.append({m_refusalBox, m_refusal});

    // With 1500 metered and 20 of pump test, the entry keeps both figures and the preview shows
    // 1480 sold.
    if (metered && faults.isEmpty()) {
        vorla::SaleEntry entry;
        entry.metered = *metered;
        entry.pumpTest = pumpTest.value_or(0);
        // A correction names the sale it replaces and leaves entry.day untouched; a new sale
        // carries the day from the box.
        if (correcting) {
            entry.replaces = m_correctable->id;
            entry.reason = m_reason->text().trimmed();
        } else {
            entry.day = m_day->date();
        }
        m_entry = entry;
        m_preview->setText(QStringLiteral("Terjual %1 L pada %2: meter %3 L dikurangi tera pompa %4 L.")
                               .arg(m_numbers.writeFixed(entry.metered - entry.pumpTest, 1), m_day->date().toString(DayFormat),
                                    m_numbers.writeFixed(entry.metered, 1), m_numbers.writeFixed(entry.pumpTest, 1)));
    } else {
        m_preview->setText(faults.isEmpty() ? QStringLiteral("Penjualan hari itu tampil di sini sebelum dicatat.")
                                            : QString());
    }
    m_preview->setVisible(!m_preview->text().isEmpty());
    m_report->setFaults(faults);
}

// Needs no look at the report, since read() sets m_entry only without faults. Called outside the
// button's handler, it gives none for a blank meter figure but shows no fault for it.
std::optional<vorla::SaleEntry> SalesForm::request()
{
    read();
    return m_entry;
}

// Picks the box from the reason, or null when none fits, and stores the line before read() lists
// both as a fault.
void SalesForm::showRefusal(const QString &line, Reason reason)
{
    switch (reason) {
    case Reason::InFuture:
    case Reason::DayClosed:
    case Reason::CorrectionDateDiffers: m_refusalBox = m_day; break;
    case Reason::AboveCapacity: m_refusalBox = m_metered; break;
    case Reason::PumpTestAboveMetered: m_refusalBox = m_pumpTest; break;
    case Reason::ReasonMissing: m_refusalBox = m_reason; break;
    default: m_refusalBox = nullptr; break;
    }
    m_refusal = line;
    read();
}

void SalesForm::showRecorded(const vorla::SaleRecord &sale)
{
    // The day is not reset, so the next sale starts from the day now in the box. Clearing runs
    // read() through textChanged, and the last call below settles the form.
    for (QLineEdit *box : {m_metered, m_pumpTest, m_reason})
        box->clear();
    m_correction->setChecked(false);
    m_refusal.clear();
    // A sale that replaces another is announced as a correction. This line is written here alone,
    // so it stays while the next figures are typed.
    m_recorded->setText(QStringLiteral("%1 dicatat: %2, meter %3 L, tera pompa %4 L.")
                            .arg(sale.replaces.isEmpty() ? QStringLiteral("Penjualan") : QStringLiteral("Koreksi"),
                                 sale.day.toString(DayFormat), m_numbers.writeFixed(sale.metered, 1),
                                 m_numbers.writeFixed(sale.pumpTest, 1)));
    read();
}
