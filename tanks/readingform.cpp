/*
 * Takes one tank reading from typed text to a request to record it. An edit ends in read(), which
 * parses the boxes through readBoxes(), has the gauge work the reading out, and shows the results
 * or the faults. It starts by dropping m_read and m_results, so they describe the boxes as they
 * stand now or are empty. The record button runs the same pass through request() with m_saveAsked
 * set, which turns blank required boxes into faults, and emits recordRequested when none remain.
 * showRefusal() and showRecorded() bring the outcome back into the form.
 */
#include "readingform.h"

#include "boxnumber.h"
#include "formboxes.h"
#include "readingkindbox.h"
#include "registerpath.h"
#include "tankinputs.h"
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

using vorla::ReadingError;
using Field = ReadingError::Field;
using Reason = vorla::RecordRefused::Reason;

namespace {

// Shared by the time box and the texts about replaced and recorded readings, so a time looks the
// same wherever the form shows it.
const QString TimeFormat = QStringLiteral("yyyy-MM-dd HH:mm");

} // namespace

// The order matters: the boxes must exist before they are laid out, showKind() names the reading
// box, and the closing read() fills the results line. No gauge is set yet, so that line asks for a
// tank.
ReadingForm::ReadingForm(QWidget *parent)
    : QWidget(parent), m_numbers(QLocale())
{
    setObjectName(QStringLiteral("readingForm"));
    createBoxes();
    placeBoxes();
    showKind();
    showCorrection();
    read();
}

void ReadingForm::createBoxes()
{
    m_kind = readingKindBox("kindBox", QStringLiteral("Jenis bacaan"));
    m_reading = numberBox("readingBox", QString());
    // Kept in a member because showKind() rewrites it. The box above gets an empty name for the
    // same reason.
    m_readingCaption = captionOf(m_reading);
    m_water = numberBox("waterBox", vorla::readingFieldCaption(Field::WaterCut) + QStringLiteral(" cm"));
    m_water->setPlaceholderText(m_numbers.write(0));
    m_water->setToolTip(QStringLiteral("Tinggi air pada tongkat, dari meja ukur, seperti bacaan celup"));
    m_temperature = numberBox("temperatureBox", vorla::readingFieldCaption(Field::Temperature) + QStringLiteral(" °C"));
    m_temperature->setToolTip(QStringLiteral("Tanpa suhu, liter pada 15 °C tidak dihitung"));
    m_density = numberBox("densityReadingBox", QStringLiteral("Densitas kg/m³"));
    m_density->setPlaceholderText(QStringLiteral("tangki"));
    m_density->setToolTip(QStringLiteral("Densitas yang dibaca; kosong: densitas 15 °C tangki"));
    m_densityAt = numberBox("densityAtBox", vorla::readingFieldCaption(Field::DensityTemperature) + QStringLiteral(" °C"));
    m_densityAt->setPlaceholderText(QStringLiteral("15"));
    m_densityAt->setToolTip(QStringLiteral("Suhu saat densitas dibaca dengan hidrometer; kosong: densitas pada 15 °C"));
    m_now = new QCheckBox(QStringLiteral("Sekarang"));
    m_now->setObjectName(QStringLiteral("nowBox"));
    // Set before the signals are connected below, so the starting state does not run read() on a
    // half-built form. The time box starts disabled to match this tick.
    m_now->setChecked(true);
    m_time = new QDateTimeEdit;
    m_time->setObjectName(QStringLiteral("timeBox"));
    m_time->setAccessibleName(QStringLiteral("Waktu bacaan"));
    m_time->setDisplayFormat(TimeFormat);
    m_time->setEnabled(false);
    m_by = new QLineEdit(vorla::systemUserName());
    m_by->setObjectName(QStringLiteral("byBox"));
    m_by->setAccessibleName(QStringLiteral("Dibaca oleh"));
    m_correction = new QCheckBox(QStringLiteral("Koreksi bacaan terpilih"));
    m_correction->setObjectName(QStringLiteral("correctionBox"));
    m_replaced = wordsLabel("replacedReading");
    m_reason = new QLineEdit;
    m_reason->setObjectName(QStringLiteral("reasonBox"));
    m_reason->setAccessibleName(QStringLiteral("Alasan koreksi"));
    m_resultsLabel = wordsLabel("readingResults");
    m_report = new InputReport;
    m_report->setObjectName(QStringLiteral("readingReport"));
    m_recordedLabel = wordsLabel("recordedReading");
    m_record = formButton("recordReadingButton", QStringLiteral("Catat bacaan"));

    // An edit makes an old refusal out of date, so it is cleared before read() can add it to the
    // faults again.
    for (QLineEdit *box : {m_reading, m_water, m_temperature, m_density, m_densityAt, m_by, m_reason})
        connect(box, &QLineEdit::textChanged, this, [this] {
            m_refusal.clear();
            read();
        });
    // The same number is a different field under another kind, so the caption changes first and
    // the reading is then worked out anew.
    connect(m_kind, &QComboBox::currentIndexChanged, this, [this] {
        showKind();
        read();
    });
    // showCorrection() is what enables the time box once the tick is gone. showNow() runs before
    // it and only on unticking, so ticking again leaves the last time in the disabled box.
    connect(m_now, &QCheckBox::toggled, this, [this](bool now) {
        // A time typed starts from now, in the site's zone.
        if (!now)
            showNow();
        showCorrection();
        m_refusal.clear();
        read();
    });
    connect(m_time, &QDateTimeEdit::dateTimeChanged, this, [this] {
        m_refusal.clear();
        read();
    });
    connect(m_correction, &QCheckBox::toggled, this, [this] {
        showCorrection();
        m_refusal.clear();
        read();
    });
    connect(m_record, &QPushButton::clicked, this, [this] {
        // m_saveAsked holds for this one pass. It must be down again before the signal goes out: a
        // slot that calls showRecorded() empties the boxes, each change runs read(), and the
        // blanks would then be reported as faults.
        m_saveAsked = true;
        m_refusal.clear();
        const std::optional<vorla::ReadingRequest> asked = request();
        m_saveAsked = false;
        if (asked)
            emit recordRequested(*asked);
    });
}

void ReadingForm::placeBoxes()
{
    auto *grid = new QGridLayout;
    grid->addWidget(captionOf(m_kind), 0, 0);
    grid->addWidget(m_kind, 0, 1);
    grid->addWidget(m_readingCaption, 0, 2);
    grid->addWidget(m_reading, 0, 3);
    grid->addWidget(captionOf(m_water), 0, 4);
    grid->addWidget(m_water, 0, 5);
    grid->addWidget(captionOf(m_temperature), 1, 0);
    grid->addWidget(m_temperature, 1, 1);
    grid->addWidget(captionOf(m_density), 1, 2);
    grid->addWidget(m_density, 1, 3);
    grid->addWidget(captionOf(m_densityAt), 1, 4);
    grid->addWidget(m_densityAt, 1, 5);
    auto *time = new QHBoxLayout;
    time->setContentsMargins(0, 0, 0, 0);
    time->addWidget(m_now);
    time->addWidget(m_time, 1);
    grid->addWidget(captionOf(m_time), 2, 0);
    grid->addLayout(time, 2, 1);
    grid->addWidget(captionOf(m_by), 2, 2);
    grid->addWidget(m_by, 2, 3);
    grid->addWidget(m_correction, 3, 0, 1, 2);
    grid->addWidget(m_replaced, 3, 2, 1, 4);
    grid->addWidget(captionOf(m_reason), 4, 0);
    grid->addWidget(m_reason, 4, 1, 1, 5);
    // The grid is three pairs wide: captions in columns 0, 2 and 4, boxes in 1, 3 and 5, which
    // take the spare width.
    for (const int column : {1, 3, 5})
        grid->setColumnStretch(column, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_recordedLabel, 1);
    buttons->addWidget(m_record);

    // Installing the layout on the form makes the form the parent of the widgets in it.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(grid);
    layout->addWidget(m_resultsLabel);
    layout->addWidget(m_report);
    layout->addLayout(buttons);

    // setTabOrder() needs both widgets in the same window, so the chain is built after the layout
    // has adopted them. Twelve widgets give eleven links.
    const QList<QWidget *> order = {m_kind, m_reading, m_water, m_temperature, m_density, m_densityAt, m_now,
                                    m_time, m_by, m_correction, m_reason, m_record};
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void ReadingForm::showNow()
{
    // The site's clock, to the minute, as a time typed starts from it.
    const QDateTime site = QDateTime::currentDateTime().toTimeZone(m_zone);
    // Without the blocker the change would reach the dateTimeChanged handler, which clears a
    // refusal and runs read() once more.
    const QSignalBlocker blocker(m_time);
    // Seconds are cut, not rounded: 14:37:52 becomes 14:37. The value carries the digits of the
    // site's clock but not its zone, which request() puts back. With the computer at UTC+7 and the
    // site at UTC+9, 08:00 on the computer shows as 10:00.
    m_time->setDateTime(QDateTime(site.date(), QTime(site.time().hour(), site.time().minute())));
}

void ReadingForm::setGauge(const std::optional<vorla::TankGauge> &gauge, const QTimeZone &zone)
{
    m_gauge = gauge;
    m_zone = zone;
    // A typed time is left alone when the tank changes, and its digits are then understood in the
    // new zone.
    if (m_now->isChecked())
        showNow();
    // This covers the whole form. Boxes disabled on their own, such as the time or the reason,
    // stay disabled when the form is enabled again.
    setEnabled(bool(gauge));
    read();
}

void ReadingForm::setCorrectable(const std::optional<vorla::ReadingRecord> &reading)
{
    m_correctable = reading;
    // setChecked() runs the toggled handler only if the tick changes, so showCorrection() and
    // read() are called below in either case. When another reading is given, the tick stays and
    // the correction applies to that one.
    if (!reading)
        m_correction->setChecked(false);
    showCorrection();
    read();
}

void ReadingForm::showKind()
{
    const Field field = readingField(readingKindOf(m_kind));
    const QString caption = vorla::readingFieldCaption(field) + QStringLiteral(" cm");
    m_reading->setAccessibleName(caption);
    m_readingCaption->setText(caption);
}

void ReadingForm::showCorrection()
{
    m_correction->setEnabled(bool(m_correctable));
    // The tick counts only together with a reading to replace; read() and request() test the same
    // pair.
    const bool correcting = m_correction->isChecked() && m_correctable;
    m_reason->setEnabled(correcting);
    // A correction stands at the time of the reading it replaces.
    m_now->setEnabled(!correcting);
    m_time->setEnabled(!correcting && !m_now->isChecked());
    if (m_correctable) {
        const vorla::ReadingRecord &old = *m_correctable;
        m_replaced->setText(QStringLiteral("mengganti bacaan %1, %2 %3 cm oleh %4")
                                .arg(old.at.toTimeZone(m_zone).toString(TimeFormat), old.input.kind,
                                     m_numbers.write(old.input.reading), old.by));
    } else {
        m_replaced->setText(QStringLiteral("pilih bacaan di daftar untuk mengoreksinya"));
    }
    m_record->setText(correcting ? QStringLiteral("Catat koreksi") : QStringLiteral("Catat bacaan"));
}

// Finds the widget for a fault raised by workOut(), whose error names a field. The three kinds of
// reading share one box, and so do the two density fields.
QWidget *ReadingForm::boxFor(Field field) const
{
    switch (field) {
    case Field::Dip:
    case Field::Ullage:
    case Field::Distance: return m_reading;
    case Field::WaterCut: return m_water;
    case Field::Temperature: return m_temperature;
    case Field::Density15:
    case Field::ObservedDensity: return m_density;
    case Field::DensityTemperature: return m_densityAt;
    // The tank lacks what this kind of reading needs: another kind may do.
    case Field::DipPlate:
    case Field::ReferenceHeight:
    case Field::SensorZero:
    case Field::DeadZone: return m_kind;
    }
    // Reached by a value outside the cases; the fault then has no box.
    return nullptr;
}

// Reads each box even after one has failed, so their faults appear together. A reading comes back
// only if its value is there, each number parsed, and a hydrometer temperature has its density.
std::optional<vorla::Reading> ReadingForm::readBoxes(QList<InputReport::Fault> &faults)
{
    vorla::Reading reading;
    reading.kind = readingKindOf(m_kind);
    bool complete = true;
    // None without a fault means a blank box. None with complete turned false means the text was
    // refused and the fault is already listed.
    const auto number = [&](QLineEdit *box, Field field) -> std::optional<double> {
        try {
            return boxNumber(box, field, m_numbers);
        } catch (const ReadingError &error) {
            faults.append({box, vorla::readingErrorText(error, m_numbers)});
            complete = false;
            return std::nullopt;
        }
    };
    const std::optional<double> value = number(m_reading, readingField(reading.kind));
    reading.waterCut = number(m_water, Field::WaterCut);
    reading.temperature = number(m_temperature, Field::Temperature);
    // Read before the density, because it decides what the density is: 840 with 30 beside it is a
    // density observed at 30 °C, while 840 alone is taken as the density at 15 °C.
    const std::optional<double> densityAt = number(m_densityAt, Field::DensityTemperature);
    const std::optional<double> density
        = number(m_density, densityAt ? Field::ObservedDensity : Field::Density15);
    if (density)
        reading.density = vorla::ObservedDensity{*density, densityAt};
    else if (densityAt && complete)
        faults.append({m_density, QStringLiteral("Suhu hidrometer tanpa densitas; ketik densitas yang dibaca.")});
    if (!value && complete && m_saveAsked)
        faults.append({m_reading, QStringLiteral("%1 kosong; ketik bacaan dalam cm.")
                                      .arg(vorla::readingFieldCaption(readingField(reading.kind)))});
    if (!value || !complete || (densityAt && !density))
        return std::nullopt;
    reading.value = *value;
    return reading;
}

void ReadingForm::read()
{
    QList<InputReport::Fault> faults;
    m_read.reset();
    m_results.reset();
    if (!m_gauge) {
        m_resultsLabel->setText(QStringLiteral("Pilih tangki yang aktif untuk mencatat bacaannya."));
        m_resultsLabel->show();
        // Takes away the faults shown for the previous tank. A pending m_refusal is not shown
        // here, but it is kept.
        m_report->setFaults({});
        return;
    }
    const std::optional<vorla::Reading> reading = readBoxes(faults);
    if (reading) {
        try {
            // m_read is set after workOut() succeeds, so a throw leaves both members empty, and
            // resultsText() can count on m_read whenever there are results.
            m_results = m_gauge->workOut(*reading);
            m_read = reading;
        } catch (const ReadingError &error) {
            faults.append({boxFor(error.field()), vorla::readingErrorText(error, m_numbers)});
        } catch (const vorla::TankInputError &error) {
            faults.append({m_kind, vorla::tankInputReport(error, m_numbers)});
        }
    }
    // This fault and the next one leave m_read and m_results set; request() learns of them from
    // the report alone.
    if (m_saveAsked && m_correction->isChecked() && m_correctable && m_reason->text().trimmed().isEmpty())
        faults.append({m_reason, QStringLiteral("Koreksi perlu alasan; tulis mengapa bacaan itu diganti.")});
    if (m_saveAsked && m_by->text().trimmed().isEmpty())
        faults.append({m_by, QStringLiteral("Tulis siapa yang membaca tangki.")});
    // The box is null when the refusal's reason fits none of the boxes.
    if (!m_refusal.isEmpty())
        faults.append({m_refusalBox, m_refusal});
    // The results, or beside a fault nothing but the fault.
    m_resultsLabel->setText(m_results      ? resultsText(*m_results)
                            : faults.empty() ? QStringLiteral("Hasil tampil di sini sebelum bacaan dicatat.")
                                             : QString());
    m_resultsLabel->setVisible(!m_resultsLabel->text().isEmpty());
    m_report->setFaults(faults);
}

std::optional<vorla::ReadingRequest> ReadingForm::request()
{
    read();
    // Results alone are not enough. A reading of 120 with the name left blank is worked out in
    // full, yet it must not be sent, and only the report's text tells.
    if (!m_read || !m_results || !m_report->text().isEmpty())
        return std::nullopt;
    vorla::ReadingRequest request;
    request.reading = *m_read;
    request.by = m_by->text().trimmed();
    const bool correcting = m_correction->isChecked() && m_correctable;
    // A correction leaves request.at untouched, as does a reading taken now; only a typed time is
    // sent. The id in replaces is what marks the request as a correction.
    if (correcting) {
        request.replaces = m_correctable->id;
        request.reason = m_reason->text().trimmed();
    } else if (!m_now->isChecked()) {
        // The time as typed, on the site's clock.
        request.at = QDateTime(m_time->date(), m_time->time(), m_zone);
    }
    return request;
}

// Must run while m_read belongs to the same pass as the results, because it tells from there why a
// correction to 15 °C is absent.
QString ReadingForm::resultsText(const vorla::ReadingResults &results) const
{
    const auto litres = [this](double value) { return m_numbers.writeFixed(value, 1) + QStringLiteral(" L"); };
    QStringList lines;
    lines << QStringLiteral("Tinggi cairan %1 cm (tongkat %2 cm), liter dari %3")
                 .arg(m_numbers.writeFixed(results.height, 1), m_numbers.writeFixed(results.stick, 1),
                      results.source == vorla::ReadingResults::Source::OfficialTable ? QStringLiteral("tabel tera")
                                                                                   : QStringLiteral("geometri tangki"));
    lines << QStringLiteral("Kotor %1 · air %2 · bersih %3").arg(litres(results.gross), litres(results.water),
                                                               litres(results.net));
    if (const auto &correction = results.correction) {
        // The factor gets 5 decimals under Api2004 and 4 otherwise, so a factor such as 0.98765
        // keeps its last digit just in the first case.
        const int decimals = correction->edition == vorla::Edition::Api2004 ? 5 : 4;
        lines << QStringLiteral("Bersih 15 °C %1 (VCF %2, %3, densitas 15 °C %4 kg/m³) · massa di udara %5 kg")
                     .arg(litres(correction->net15), m_numbers.writeFixed(correction->factor, decimals),
                          vorla::editionName(correction->edition), m_numbers.writeFixed(correction->density15, 1),
                          m_numbers.writeFixed(correction->massInAir, 1));
    } else if (!m_read->temperature) {
        lines << QStringLiteral("Tanpa suhu cairan: liter pada 15 °C tidak dihitung.");
    } else {
        lines << QStringLiteral("Tangki tanpa densitas 15 °C: liter tidak dikoreksi ke 15 °C.");
    }
    lines << QStringLiteral("Isi %1 % · ruang sampai batas isi aman %2")
                 .arg(m_numbers.writeFixed(results.percentFull, 1), litres(results.spaceLeft));
    // A line among the results and not a fault, so it does not stop request().
    if (results.aboveSafeFill)
        lines << QStringLiteral("Peringatan: di atas batas isi aman; bacaan tetap dicatat.");
    return lines.join(QLatin1Char('\n'));
}

void ReadingForm::showRefusal(const QString &line, Reason reason)
{
    switch (reason) {
    case Reason::InFuture:
    case Reason::DayClosed:
    // The time box is disabled while the tick for now is set, so the refusal goes to the tick
    // instead. The cast gives both branches one type, which the conditional needs.
    case Reason::CorrectionDateDiffers: m_refusalBox = m_now->isChecked() ? static_cast<QWidget *>(m_now) : m_time; break;
    case Reason::ReasonMissing: m_refusalBox = m_reason; break;
    case Reason::NameMissing: m_refusalBox = m_by; break;
    default: m_refusalBox = nullptr; break;
    }
    // Box and text must both be in place before read(), which adds them as a fault. They are shown
    // on each later pass until the text is cleared.
    m_refusal = line;
    read();
}

void ReadingForm::showRecorded(const vorla::RecordedReading &recorded)
{
    const vorla::ReadingRecord &record = recorded.record;
    // Each box that changes here fires textChanged and runs read(); the call at the end settles
    // the form. The correction tick comes off after this, which enables the time choice again.
    for (QLineEdit *box : {m_reading, m_water, m_temperature, m_density, m_densityAt, m_reason})
        box->clear();
    m_correction->setChecked(false);
    m_refusal.clear();
    // Moves the disabled box on to the present; a typed time stays for the next reading.
    if (m_now->isChecked())
        showNow();
    // The volume at 15 °C is given when the record has one, otherwise the uncorrected net volume.
    const QString net = record.result.net15
        ? QStringLiteral("bersih 15 °C %1 L").arg(m_numbers.writeFixed(*record.result.net15, 1))
        : QStringLiteral("bersih %1 L").arg(m_numbers.writeFixed(record.result.net, 1));
    m_recordedLabel->setText(QStringLiteral("%1 dicatat: %2, %3 cm, %4.")
                                 .arg(record.replaces.isEmpty() ? QStringLiteral("Bacaan") : QStringLiteral("Koreksi"),
                                      record.at.toTimeZone(m_zone).toString(TimeFormat),
                                      m_numbers.write(record.input.reading), net));
    read();
}
