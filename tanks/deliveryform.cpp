/*
 * Takes in a delivery, shows what it comes to while it is typed, and hands it out to be recorded.
 * Every edit leads to read(), which gathers the boxes through readBoxes(), has workOutDelivery
 * compute the result and shows a preview or the faults beside their boxes. The button goes through
 * request(), the same pass with m_saveAsked set, which also names what is still empty. The form
 * records nothing itself: it emits recordRequested, and the answer comes back through showRefusal
 * or showRecorded. setGauge must supply a tank first, and setCorrectable a delivery before a
 * correction can be made.
 */
#include "deliveryform.h"

#include "bookreport.h"
#include "boxnumber.h"
#include "formboxes.h"
#include "readingkindbox.h"
#include "tankreport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using vorla::BookError;
using vorla::DeliveryReadingError;
using vorla::ReadingError;
using Field = ReadingError::Field;
using Figure = BookError::Figure;
using Reason = vorla::RecordRefused::Reason;

namespace {

// Minutes are the finest unit shown, which is why showNow drops the seconds.
const QString TimeFormat = QStringLiteral("yyyy-MM-dd HH:mm");

// Both readings can raise the same errors, so their reports get this prefix to tell which of the
// two is meant.
QString whichText(DeliveryReadingError::Which which)
{
    return which == DeliveryReadingError::Which::Before ? QStringLiteral("Sebelum pembongkaran")
                                                        : QStringLiteral("Sesudah pembongkaran");
}

} // namespace

DeliveryForm::DeliveryForm(QWidget *parent)
    : QWidget(parent), m_numbers(QLocale())
{
    setObjectName(QStringLiteral("deliveryForm"));
    m_before = readingBoxes("beforeKindBox", "beforeBox", "beforeTemperatureBox", QStringLiteral("sebelum"));
    m_after = readingBoxes("afterKindBox", "afterBox", "afterTemperatureBox", QStringLiteral("sesudah"));
    m_noteLitres = numberBox("noteLitresBox", QStringLiteral("Nota teramati L"));
    m_noteLitres15 = numberBox("noteLitres15Box", QStringLiteral("Nota 15 °C L"));
    m_noteLitres->setToolTip(QStringLiteral("Liter pada surat jalan; isi yang teramati, yang pada 15 °C, atau keduanya"));
    m_noteLitres15->setToolTip(m_noteLitres->toolTip());
    m_noteDensity = numberBox("noteDensityBox", QStringLiteral("Densitas nota kg/m³"));
    m_noteDensity->setToolTip(QStringLiteral("Densitas produk yang dikirim pada 15 °C, menurut surat jalan"));
    m_noteNumber = textBox("noteNumberBox", QStringLiteral("Nomor surat jalan"));
    m_supplier = textBox("supplierBox", QStringLiteral("Pemasok"));
    m_soldDuring = numberBox("soldDuringBox", QStringLiteral("Terjual selama L"));
    // The placeholder shows what an empty box counts as: readBoxes takes it as 0.
    m_soldDuring->setPlaceholderText(m_numbers.write(0));
    m_soldDuring->setToolTip(QStringLiteral("Liter yang terjual dari tangki selama pembongkaran berlangsung"));
    m_stockDensity = numberBox("stockDensityBox", QStringLiteral("Densitas stok kg/m³"));
    m_stockDensity->setPlaceholderText(QStringLiteral("tangki"));
    m_stockDensity->setToolTip(QStringLiteral("Densitas stok di tangki pada 15 °C sebelum pembongkaran; kosong: densitas tangki"));
    m_now = new QCheckBox(QStringLiteral("Sekarang"));
    m_now->setObjectName(QStringLiteral("deliveryNowBox"));
    m_now->setChecked(true);
    m_time = new QDateTimeEdit;
    m_time->setObjectName(QStringLiteral("deliveryTimeBox"));
    m_time->setAccessibleName(QStringLiteral("Waktu pembongkaran"));
    m_time->setDisplayFormat(TimeFormat);
    m_correction = new QCheckBox(QStringLiteral("Koreksi penerimaan terpilih"));
    m_correction->setObjectName(QStringLiteral("deliveryCorrectionBox"));
    m_replaced = wordsLabel("replacedDelivery");
    m_reason = textBox("deliveryReasonBox", QStringLiteral("Alasan koreksi"));
    m_preview = wordsLabel("deliveryPreview");
    m_report = new InputReport;
    m_report->setObjectName(QStringLiteral("deliveryReport"));
    m_recorded = wordsLabel("recordedDelivery");
    m_record = formButton("recordDeliveryButton", QStringLiteral("Catat penerimaan"));

    // The two readings in rows under their columns' heads; the note and the rest in pairs.
    auto *readings = new QGridLayout;
    readings->addWidget(new QLabel(QStringLiteral("Jenis bacaan")), 0, 1);
    readings->addWidget(new QLabel(QStringLiteral("Bacaan cm")), 0, 2);
    readings->addWidget(new QLabel(QStringLiteral("Suhu °C")), 0, 3);
    int row = 1;
    for (const auto &[boxes, which] : {std::pair{&m_before, QStringLiteral("Sebelum")}, std::pair{&m_after, QStringLiteral("Sesudah")}}) {
        auto *caption = new QLabel(which);
        caption->setBuddy(boxes->value);
        readings->addWidget(caption, row, 0);
        readings->addWidget(boxes->kind, row, 1);
        readings->addWidget(boxes->value, row, 2);
        readings->addWidget(boxes->temperature, row, 3);
        ++row;
    }
    // The kind's words take the room; a reading and a temperature need a few figures.
    readings->setColumnStretch(1, 1);
    for (const ReadingBoxes *boxes : {&m_before, &m_after}) {
        // The kind is read whole here: the form is as wide as its longest choice.
        boxes->kind->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // One and a half times the width of a long figure leaves room for the frame and margins
        // around the text.
        for (QLineEdit *box : {boxes->value, boxes->temperature})
            box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000,00")) * 3 / 2);
    }

    auto *grid = new QGridLayout;
    row = 0;
    const QList<QList<QLineEdit *>> pairs = {{m_noteLitres, m_noteLitres15}, {m_noteDensity, m_stockDensity},
                                             {m_noteNumber, m_supplier}};
    for (const QList<QLineEdit *> &boxes : pairs) {
        for (int i = 0; i < boxes.size(); ++i) {
            grid->addWidget(captionOf(boxes[i]), row, 2 * i);
            grid->addWidget(boxes[i], row, 2 * i + 1);
        }
        ++row;
    }
    auto *time = new QHBoxLayout;
    time->setContentsMargins(0, 0, 0, 0);
    time->addWidget(m_now);
    time->addWidget(m_time, 1);
    grid->addWidget(captionOf(m_soldDuring), row, 0);
    grid->addWidget(m_soldDuring, row, 1);
    ++row;
    grid->addWidget(captionOf(m_time), row, 0);
    grid->addLayout(time, row, 1, 1, 3);
    ++row;
    grid->addWidget(m_correction, row++, 0, 1, 4);
    grid->addWidget(m_replaced, row++, 0, 1, 4);
    grid->addWidget(captionOf(m_reason), row, 0);
    grid->addWidget(m_reason, row, 1, 1, 3);
    for (const int column : {1, 3})
        grid->setColumnStretch(column, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_recorded, 1);
    buttons->addWidget(m_record);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(readings);
    layout->addLayout(grid);
    layout->addWidget(m_preview);
    layout->addWidget(m_report);
    layout->addLayout(buttons);
    layout->addStretch(1);
    // The order follows the work and not the grid: the stock density sits beside the note's
    // density but is reached after the supplier and the litres sold.
    const QList<QWidget *> order = {m_before.kind, m_before.value, m_before.temperature, m_after.kind, m_after.value,
                                    m_after.temperature, m_noteLitres, m_noteLitres15, m_noteDensity, m_noteNumber,
                                    m_supplier, m_soldDuring, m_stockDensity, m_now, m_time, m_correction, m_reason,
                                    m_record};
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

    // A refusal was about the values as they were sent, so the first edit drops it and the boxes
    // are judged afresh. The lambda is copied into each connection, as the local one ends with the
    // constructor.
    const auto changed = [this] {
        m_refusal.clear();
        read();
    };
    for (QLineEdit *box : {m_before.value, m_before.temperature, m_after.value, m_after.temperature, m_noteLitres,
                           m_noteLitres15, m_noteDensity, m_noteNumber, m_supplier, m_soldDuring, m_stockDensity,
                           m_reason})
        connect(box, &QLineEdit::textChanged, this, changed);
    for (const ReadingBoxes *boxes : {&m_before, &m_after}) {
        const ReadingBoxes shown = *boxes;
        const QString which = boxes == &m_before ? QStringLiteral("sebelum") : QStringLiteral("sesudah");
        connect(boxes->kind, &QComboBox::currentIndexChanged, this, [this, shown, which, changed] {
            showKind(shown, which);
            changed();
        });
    }
    // Unticking starts the time box at the present minute, as a base to adjust. showNow is silent,
    // so the read comes from changed().
    connect(m_now, &QCheckBox::toggled, this, [this, changed](bool now) {
        if (!now)
            showNow();
        showCorrection();
        changed();
    });
    connect(m_time, &QDateTimeEdit::dateTimeChanged, this, changed);
    // Ticking copies the old delivery into the boxes, over whatever was typed; unticking leaves
    // them filled. The texts trigger reads of half-filled boxes on the way, and the last changed()
    // reads the finished set.
    connect(m_correction, &QCheckBox::toggled, this, [this, changed](bool correcting) {
        if (correcting)
            startFromCorrectable();
        showCorrection();
        changed();
    });
    // m_saveAsked holds for this one pass and is cleared before the signal goes out: a listener
    // that calls showRecorded empties the boxes, and with the flag still set the empty readings
    // would at once be reported as missing. An earlier refusal is cleared first, because request()
    // gives nothing while the report has text.
    connect(m_record, &QPushButton::clicked, this, [this] {
        m_saveAsked = true;
        m_refusal.clear();
        const std::optional<vorla::DeliveryRequest> asked = request();
        m_saveAsked = false;
        if (asked)
            emit recordRequested(*asked);
    });
    showCorrection();
    read();
}

// The value box gets no name here, since that depends on the kind of reading; showKind supplies it
// at once and again after each change of kind.
DeliveryForm::ReadingBoxes DeliveryForm::readingBoxes(const char *kindName, const char *valueName,
                                                      const char *temperatureName, const QString &which)
{
    ReadingBoxes boxes;
    boxes.kind = readingKindBox(kindName, QStringLiteral("Bacaan %1").arg(which));
    boxes.value = numberBox(valueName, QString());
    boxes.temperature = numberBox(temperatureName, QStringLiteral("Suhu %1 °C").arg(which));
    boxes.temperature->setToolTip(QStringLiteral("Suhu cairan; tanpa suhu, liter pada 15 °C tidak dihitung"));
    showKind(boxes, which);
    return boxes;
}

void DeliveryForm::showKind(const ReadingBoxes &boxes, const QString &which)
{
    const QString caption = QStringLiteral("%1 %2 cm").arg(readingFieldCaption(readingField(readingKindOf(boxes.kind))), which);
    boxes.value->setAccessibleName(caption);
    boxes.value->setToolTip(caption);
}

// Sets the box to the site's wall clock, which may differ from the computer's: 14:37:52 there
// shows as 14:37. The value carries no site zone; readBoxes attaches m_zone to the same figures.
// The blocker keeps this from counting as an edit, which would drop a refusal.
void DeliveryForm::showNow()
{
    const QDateTime site = QDateTime::currentDateTime().toTimeZone(m_zone);
    const QSignalBlocker blocker(m_time);
    m_time->setDateTime(QDateTime(site.date(), QTime(site.time().hour(), site.time().minute())));
}

// The zone has to be stored before showNow, which converts with it. Without a gauge the whole form
// is disabled and read() shows a prompt instead of a result.
void DeliveryForm::setGauge(const std::optional<vorla::TankGauge> &gauge, const QTimeZone &zone, double tolerancePercent)
{
    m_gauge = gauge;
    m_zone = zone;
    m_tolerance = tolerancePercent;
    if (m_now->isChecked())
        showNow();
    setEnabled(bool(gauge));
    read();
}

// Called again with the same delivery, it keeps a correction in progress; another delivery or none
// unticks the box, so that a correction begun for one record does not end up replacing another.
// The ids are compared before the old record is overwritten.
void DeliveryForm::setCorrectable(const std::optional<vorla::DeliveryRecord> &delivery)
{
    const bool same = delivery && m_correctable && delivery->id == m_correctable->id;
    m_correctable = delivery;
    if (!same)
        m_correction->setChecked(false);
    // Needed even after setChecked, which emits nothing when the box was already unticked.
    showCorrection();
    read();
}

// Brings the enabled states, the description and the button's words in line with the tick and the
// record; it reads no figures. The tick alone is not enough: without a delivery to correct, the
// form records a new one.
void DeliveryForm::showCorrection()
{
    m_correction->setEnabled(bool(m_correctable));
    const bool correcting = m_correction->isChecked() && m_correctable;
    m_reason->setEnabled(correcting);
    // A correction stands at the time of the delivery it replaces.
    m_now->setEnabled(!correcting);
    m_time->setEnabled(!correcting && !m_now->isChecked());
    if (m_correctable) {
        const vorla::DeliveryRecord &old = *m_correctable;
        // The note number is free text; one arg call with all four strings leaves a marker such as
        // %1 in it untouched.
        m_replaced->setText(QStringLiteral("mengganti penerimaan %1, nota %2, diterima %3 L, oleh %4")
                                .arg(old.at.toTimeZone(m_zone).toString(TimeFormat),
                                     old.noteNumber.isEmpty() ? QStringLiteral("tanpa nomor") : old.noteNumber,
                                     m_numbers.writeFixed(old.check.received, 1), old.by));
    } else {
        m_replaced->setText(QStringLiteral("pilih penerimaan pada catatan hari untuk mengoreksinya"));
    }
    m_record->setText(correcting ? QStringLiteral("Catat koreksi") : QStringLiteral("Catat penerimaan"));
}

// Starts a correction from the recorded figures, so that only the wrong one needs retyping. The
// reason is left alone, as it belongs to the correction and not to the old record, and so is the
// time, which readBoxes does not send for a correction.
void DeliveryForm::startFromCorrectable()
{
    if (!m_correctable)
        return;
    const vorla::DeliveryRecord &old = *m_correctable;
    // An absent figure becomes an empty text, which readBoxes turns back into no value rather than
    // 0.
    const auto number = [this](const std::optional<double> &value) {
        return value ? m_numbers.write(*value) : QString();
    };
    const auto reading = [&](const ReadingBoxes &boxes, const vorla::ReadingRecord &record) {
        // A key that stands for no known kind leaves the box at its present choice.
        if (const std::optional<vorla::ReadingKind> kind = vorla::readingKindFromKey(record.input.kind))
            setReadingKind(boxes.kind, *kind);
        boxes.value->setText(m_numbers.write(record.input.reading));
        boxes.temperature->setText(number(record.input.temperature));
    };
    reading(m_before, old.before);
    reading(m_after, old.after);
    m_noteLitres->setText(number(old.noteLitres));
    m_noteLitres15->setText(number(old.noteLitres15));
    m_noteDensity->setText(number(old.noteDensity));
    m_noteNumber->setText(old.noteNumber);
    m_supplier->setText(old.supplier);
    // Zero is shown as an empty box, which reads back as 0.
    m_soldDuring->setText(old.soldDuring > 0 ? m_numbers.write(old.soldDuring) : QString());
    m_stockDensity->setText(number(old.stockDensity15));
}

// Goes through all boxes before giving up, so that one pass lists every unreadable one. It yields
// a request only if nothing failed to read, both readings are present and the note has litres on
// at least one basis; nothing returned and no fault means the form is merely unfinished.
std::optional<vorla::DeliveryRequest> DeliveryForm::readBoxes(QList<InputReport::Fault> &faults)
{
    vorla::DeliveryRequest request;
    bool complete = true;
    const auto readingNumber = [&](QLineEdit *box, Field field, DeliveryReadingError::Which which) -> std::optional<double> {
        try {
            return boxNumber(box, field, m_numbers);
        } catch (const ReadingError &error) {
            faults.append({box, QStringLiteral("%1: %2").arg(whichText(which), vorla::readingErrorText(error, m_numbers))});
            complete = false;
            return std::nullopt;
        }
    };
    const auto quantity = [&](QLineEdit *box, Figure figure, bool positive = false) -> std::optional<double> {
        try {
            const std::optional<double> value = boxQuantity(box, figure, m_numbers);
            // A quantity may be 0 but a density may not; throwing here makes use of the handler
            // just below.
            if (positive && value && *value <= 0)
                throw BookError(BookError::Problem::NotPositive, figure);
            return value;
        } catch (const BookError &error) {
            faults.append({box, vorla::bookErrorReport(error, m_numbers)});
            complete = false;
            return std::nullopt;
        }
    };
    // Kept apart from complete: an empty reading is unfinished, not wrong, and gets no fault while
    // typing.
    bool readings = true;
    for (const auto &[boxes, which] : {std::pair{&m_before, DeliveryReadingError::Which::Before},
                                       std::pair{&m_after, DeliveryReadingError::Which::After}}) {
        vorla::Reading &reading = which == DeliveryReadingError::Which::Before ? request.before : request.after;
        reading.kind = readingKindOf(boxes->kind);
        const std::optional<double> value = readingNumber(boxes->value, readingField(reading.kind), which);
        reading.temperature = readingNumber(boxes->temperature, Field::Temperature, which);
        if (value)
            reading.value = *value;
        else
            readings = false;
    }
    request.noteLitres = quantity(m_noteLitres, Figure::Note);
    request.noteLitres15 = quantity(m_noteLitres15, Figure::Note);
    request.noteDensity = quantity(m_noteDensity, Figure::Density, true);
    request.soldDuring = quantity(m_soldDuring, Figure::SoldDuring).value_or(0);
    request.stockDensity15 = quantity(m_stockDensity, Figure::Density, true);
    request.noteNumber = m_noteNumber->text().trimmed();
    request.supplier = m_supplier->text().trimmed();
    if (complete && m_saveAsked) {
        if (m_before.value->text().trimmed().isEmpty())
            faults.append({m_before.value, QStringLiteral("Bacaan sebelum pembongkaran kosong; ketik bacaannya dalam cm.")});
        if (m_after.value->text().trimmed().isEmpty())
            faults.append({m_after.value, QStringLiteral("Bacaan sesudah pembongkaran kosong; ketik bacaannya dalam cm.")});
        if (!request.noteLitres && !request.noteLitres15)
            faults.append({m_noteLitres, QStringLiteral("Liter pada surat jalan kosong; ketik yang teramati, yang pada "
                                                        "15 °C, atau keduanya.")});
    }
    if (!complete || !readings || (!request.noteLitres && !request.noteLitres15))
        return std::nullopt;
    // The correction is tested first, so a time left in the box is not sent with it. With Sekarang
    // ticked neither branch runs and request.at keeps its initial state.
    if (m_correction->isChecked() && m_correctable) {
        request.replaces = m_correctable->id;
        request.reason = m_reason->text().trimmed();
    } else if (!m_now->isChecked()) {
        // The time as typed, on the site's clock.
        request.at = QDateTime(m_time->date(), m_time->time(), m_zone);
    }
    return request;
}

QWidget *DeliveryForm::boxFor(const DeliveryReadingError &error) const
{
    const bool before = error.which() == DeliveryReadingError::Which::Before;
    const ReadingBoxes &boxes = before ? m_before : m_after;
    switch (error.field()) {
    case Field::Dip:
    case Field::Ullage:
    case Field::Distance: return boxes.value;
    case Field::Temperature: return boxes.temperature;
    // The reading before takes the stock's density; the one after the blend with the note's.
    case Field::Density15:
    case Field::ObservedDensity:
    case Field::DensityTemperature: return before ? m_stockDensity : m_noteDensity;
    case Field::WaterCut: return boxes.value;
    // These settings of the gauge have no box in this form, so the fault goes to the kind, the
    // choice that brought them into play.
    case Field::DipPlate:
    case Field::ReferenceHeight:
    case Field::SensorZero:
    case Field::DeadZone: return boxes.kind;
    }
    return nullptr;
}

// The one place where the result, the preview and the report are renewed, so that they belong to
// the same pass. Results are dropped at the start: when a step fails, nothing from the previous
// values is left for request() to hand out.
void DeliveryForm::read()
{
    QList<InputReport::Fault> faults;
    m_request.reset();
    m_worked.reset();
    if (!m_gauge) {
        m_preview->setText(QStringLiteral("Pilih tangki yang aktif untuk mencatat penerimaannya."));
        m_preview->show();
        m_report->setFaults({});
        return;
    }
    const std::optional<vorla::DeliveryRequest> request = readBoxes(faults);
    if (request) {
        try {
            m_worked = vorla::workOutDelivery(*m_gauge, *request, m_tolerance);
            // Set only once the working out has returned, so m_request and m_worked are both
            // filled or both empty.
            m_request = request;
        } catch (const DeliveryReadingError &error) {
            faults.append({boxFor(error), QStringLiteral("%1: %2").arg(whichText(error.which()),
                                                                      vorla::readingErrorText(error, m_numbers))});
        } catch (const BookError &error) {
            QWidget *box = nullptr;
            switch (error.problem()) {
            case BookError::Problem::AfterBelowBefore: box = m_after.value; break;
            case BookError::Problem::NoComparableNote: box = m_noteLitres15; break;
            // Other complaints go to the note's observed litres if given, else to those at 15 °C;
            // readBoxes has made sure that one of the two is there.
            default: box = request->noteLitres ? m_noteLitres : m_noteLitres15; break;
            }
            faults.append({box, vorla::bookErrorReport(error, m_numbers)});
        } catch (const vorla::TankInputError &error) {
            faults.append({m_before.kind, vorla::tankInputReport(error, m_numbers)});
        }
    }
    // Checked here and not in readBoxes, so it joins the faults even if the boxes yielded no
    // request.
    if (m_saveAsked && m_correction->isChecked() && m_correctable && m_reason->text().trimmed().isEmpty())
        faults.append({m_reason, QStringLiteral("Koreksi perlu alasan; tulis mengapa penerimaan itu diganti.")});
    // setFaults is given the whole list, so a standing refusal has to be added again on each pass.
    if (!m_refusal.isEmpty())
        faults.append({m_refusalBox, m_refusal});
    // Three states: a result, a hint while the form is unfinished, and nothing when the faults
    // already say what to do.
    m_preview->setText(m_worked      ? previewText(*m_worked)
                       : faults.empty() ? QStringLiteral("Liter yang diterima dan selisihnya terhadap nota tampil di sini "
                                                         "sebelum penerimaan dicatat.")
                                        : QString());
    m_preview->setVisible(!m_preview->text().isEmpty());
    m_report->setFaults(faults);
}

// A missing reason leaves m_request filled, so the report's text is what holds such a delivery
// back.
std::optional<vorla::DeliveryRequest> DeliveryForm::request()
{
    read();
    if (!m_request || !m_worked || !m_report->text().isEmpty())
        return std::nullopt;
    return m_request;
}

QString DeliveryForm::previewText(const vorla::WorkedDelivery &worked) const
{
    const vorla::DeliveryCheckRecord &check = worked.entry.check;
    const bool at15C = check.compared == vorla::LitresBasis::Litres15;
    const auto litres = [this](double value) { return m_numbers.writeFixed(value, 1) + QStringLiteral(" L"); };
    // Takes the basis on which the check compared, so the figures shown belong together; without a
    // correction in the results it falls back on the observed litres.
    const auto compared = [&](const vorla::ReadingResults &results) {
        return at15C && results.correction ? results.correction->net15 : results.net;
    };
    const double before = compared(worked.before);
    const double after = compared(worked.after);
    QStringList lines;
    // The litres sold are derived from the other figures and not taken from the box, so the line
    // adds up on its basis: before 2000, after 6900 and received 5000 give 5000 - (6900 - 2000) =
    // 100.
    lines << QStringLiteral("Sebelum %1, sesudah %2, terjual selama pembongkaran %3: diterima %4 (%5).")
                 .arg(litres(before), litres(after), litres(check.received - (after - before)), litres(check.received),
                      at15C ? QStringLiteral("liter pada 15 °C") : QStringLiteral("liter teramati"));
    lines << QStringLiteral("Nota %1: selisih %2 (%3 %), %4 toleransi %5 % (%6).")
                 .arg(litres(check.note), litres(check.difference), m_numbers.writeFixed(check.differencePercent, 2),
                      vorla::withinText(check.within), m_numbers.write(check.tolerancePercent),
                      litres(check.toleranceLitres));
    if (check.densityAfter)
        lines << QStringLiteral("Densitas sesudah pembongkaran %1 kg/m³ pada 15 °C.")
                     .arg(m_numbers.writeFixed(*check.densityAfter, 1));
    // A line of the preview and not a fault, so it does not hold back the recording.
    if (worked.after.aboveSafeFill)
        lines << QStringLiteral("Peringatan: sesudah pembongkaran di atas batas isi aman.");
    return lines.join(QLatin1Char('\n'));
}

// Ties the refusal to the box that can answer it, or to none for the other reasons, and lets
// read() show it. It stays through later passes until an edit, another attempt or a successful
// record clears it.
void DeliveryForm::showRefusal(const QString &line, Reason reason)
{
    switch (reason) {
    case Reason::InFuture:
    case Reason::DayClosed:
    // The cast gives both branches one pointer type, which the conditional operator needs.
    case Reason::CorrectionDateDiffers: m_refusalBox = m_now->isChecked() ? static_cast<QWidget *>(m_now) : m_time; break;
    case Reason::AfterBelowBefore: m_refusalBox = m_after.value; break;
    case Reason::ReasonMissing: m_refusalBox = m_reason; break;
    default: m_refusalBox = nullptr; break;
    }
    m_refusal = line;
    read();
}

// Empties the boxes for the next delivery but keeps the kinds of reading, the Sekarang tick and a
// typed time. Clearing a filled box triggers a read that finds the form unfinished, and the last
// read() settles the preview.
void DeliveryForm::showRecorded(const vorla::RecordedDelivery &recorded)
{
    const vorla::DeliveryRecord &record = recorded.record;
    for (QLineEdit *box : {m_before.value, m_before.temperature, m_after.value, m_after.temperature, m_noteLitres,
                           m_noteLitres15, m_noteDensity, m_noteNumber, m_supplier, m_soldDuring, m_stockDensity,
                           m_reason})
        box->clear();
    m_correction->setChecked(false);
    m_refusal.clear();
    if (m_now->isChecked())
        showNow();
    m_recorded->setText(QStringLiteral("%1 dicatat: %2, diterima %3 L, selisih %4 L (%5 %), %6.")
                            .arg(record.replaces.isEmpty() ? QStringLiteral("Penerimaan") : QStringLiteral("Koreksi"),
                                 record.at.toTimeZone(m_zone).toString(TimeFormat),
                                 m_numbers.writeFixed(record.check.received, 1),
                                 m_numbers.writeFixed(record.check.difference, 1),
                                 m_numbers.writeFixed(record.check.differencePercent, 2),
                                 vorla::withinText(record.check.within)));
    read();
}
