/*
 * Turns the texts typed for one tank into checked inputs and a built tank, or into one error tied
 * to a box. A change in any of the boxes runs read(), which parses all of them afresh and replaces
 * the inputs, the tank and the error together before it emits tankChanged(). The boxes are created
 * before they are placed, as the grid and the tab order need their pointers. Code that fills boxes
 * silences their signals first, and so must itself do what the handlers would have done: enable
 * the right boxes, then read once.
 */
#include "tankinputswidget.h"

#include "formboxes.h"
#include "inputreport.h"
#include "tankreport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

using vorla::TankField;
using vorla::TankInputError;
using vorla::TankInputs;

namespace {

// For the fields measured in centimetres. The tilt, whose unit is chosen in a list, and the safe
// fill, a percentage, take the plain caption instead.
QString centimetresCaption(TankField field)
{
    return vorla::tankFieldCaption(field) + QStringLiteral(" cm");
}

} // namespace

TankInputsWidget::TankInputsWidget(QWidget *parent)
    : QWidget(parent), m_numbers(QLocale())
{
    setObjectName(QStringLiteral("tankInputs"));
    createBoxes();
    placeBoxes();
    // The list already held its first style when its signal was connected, so the end's boxes have
    // not yet been enabled or disabled to match it.
    showEndChoice();
    // Leaves inputs() and tank(), or error(), filled from the start. Nobody can be connected to
    // tankChanged() yet, so the owner has to ask for this first reading itself.
    read();
}

// Sets the starting contents first and connects the signals last: read() uses every box, and a
// default text set after connecting would run it while later pointers are still null.
void TankInputsWidget::createBoxes()
{
    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("nameBox"));
    m_name->setAccessibleName(QStringLiteral("Nama tangki"));
    m_name->setPlaceholderText(QStringLiteral("judul tabel yang dicetak"));

    m_length = numberBox("lengthBox", centimetresCaption(TankField::Length));
    m_length->setText(m_numbers.write(TankInputs::DefaultLength));
    m_radius = numberBox("radiusBox", centimetresCaption(TankField::Radius));
    m_radius->setText(m_numbers.write(TankInputs::DefaultRadius));

    m_ends = new QComboBox;
    m_ends->setObjectName(QStringLiteral("endsBox"));
    m_ends->setAccessibleName(QStringLiteral("Bentuk ujung"));
    // The style goes along as the item's data, and is read and looked up by it, so the order of
    // the list carries no meaning.
    for (const vorla::EndStyleInfo &style : vorla::endStyles())
        m_ends->addItem(style.label, int(style.style));
    // The longest end's name would widen the whole column, leaving the pictures no room.
    m_ends->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // With the policy above, the list asks for room for 14 characters however long its items are.
    m_ends->setMinimumContentsLength(14);
    m_endDepth = numberBox("endDepthBox", centimetresCaption(TankField::EndDepth));
    m_crownRadius = numberBox("crownRadiusBox", centimetresCaption(TankField::CrownRadius));
    m_knuckleRadius = numberBox("knuckleRadiusBox", centimetresCaption(TankField::KnuckleRadius));

    m_tilt = numberBox("tiltBox", vorla::tankFieldCaption(TankField::Tilt));
    // An empty tilt shows 0 in grey; setInputs() likewise leaves the box empty for a tank without
    // tilt.
    m_tilt->setPlaceholderText(m_numbers.write(0));
    m_tiltUnit = new QComboBox;
    m_tiltUnit->setObjectName(QStringLiteral("tiltUnitBox"));
    m_tiltUnit->setAccessibleName(QStringLiteral("Satuan kemiringan"));
    // The order of these two matters: read() and setInputs() take index 0 as a fall in cm and
    // index 1 as an angle.
    m_tiltUnit->addItem(QStringLiteral("cm"));
    m_tiltUnit->addItem(QStringLiteral("derajat"));
    m_tiltUnit->setToolTip(QStringLiteral("cm: turunnya ujung kanan dari ujung kiri; derajat: sudut kemiringan"));
    m_dipAt = numberBox("dipAtBox", centimetresCaption(TankField::DipPoint));
    m_dipAt->setPlaceholderText(QStringLiteral("kosong = tengah"));
    m_dipAt->setToolTip(QStringLiteral("Jarak titik ukur dari ujung kiri silinder; kosong: di tengah silinder"));
    m_outside = new QCheckBox(QStringLiteral("Ukuran luar"));
    m_outside->setObjectName(QStringLiteral("outsideBox"));
    m_wall = numberBox("wallBox", centimetresCaption(TankField::Wall));
    // Matches the check box, which starts unchecked; from here on the two must change together.
    m_wall->setEnabled(false);
    m_safeFill = numberBox("safeFillBox", vorla::tankFieldCaption(TankField::SafeFill));
    m_safeFill->setText(m_numbers.write(TankInputs::DefaultSafeFill));
    m_safeFill->setToolTip(QStringLiteral("Persen isi tangki tempat pengisian berhenti"));

    m_report = new InputReport;
    m_report->setObjectName(QStringLiteral("tankReport"));

    for (QLineEdit *box : {m_name, m_length, m_radius, m_endDepth, m_crownRadius, m_knuckleRadius, m_tilt, m_dipAt,
                           m_wall, m_safeFill})
        connect(box, &QLineEdit::textChanged, this, &TankInputsWidget::read);
    // The boxes are enabled for the new style before read() emits tankChanged(), so a listener
    // finds them in step with the list.
    connect(m_ends, &QComboBox::currentIndexChanged, this, [this] {
        showEndChoice();
        read();
    });
    connect(m_tiltUnit, &QComboBox::currentIndexChanged, this, &TankInputsWidget::read);
    // Unchecking disables the wall box but keeps its text, so checking it again brings the old
    // number back. The check box's state is passed to the reading beside that text.
    connect(m_outside, &QCheckBox::toggled, this, [this](bool outside) {
        m_wall->setEnabled(outside);
        read();
    });
}

// Two halves side by side, each a column of captions and a column of boxes: the dimensions at the
// left, how the tank lies and its safe fill at the right. Adding the boxes to the grid also makes
// them children of this widget.
void TankInputsWidget::placeBoxes()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    const auto addRow = [grid](int row, int column, QWidget *caption, QWidget *box) {
        grid->addWidget(caption, row, column);
        grid->addWidget(box, row, column + 1);
    };
    grid->addWidget(captionOf(m_name), 0, 0);
    grid->addWidget(m_name, 0, 1, 1, 3);
    addRow(1, 0, captionOf(m_length), m_length);
    addRow(2, 0, captionOf(m_radius), m_radius);
    addRow(3, 0, captionOf(m_ends), m_ends);
    addRow(4, 0, captionOf(m_endDepth), m_endDepth);
    addRow(5, 0, captionOf(m_crownRadius), m_crownRadius);
    addRow(6, 0, captionOf(m_knuckleRadius), m_knuckleRadius);

    // The unit's own caption, short and beside it: on Linux a list's name is its current
    // text, so a screen reader finds what it is for only through this label.
    auto *unitCaption = new QLabel(QStringLiteral("satuan"));
    unitCaption->setBuddy(m_tiltUnit);
    m_tilt->setMinimumWidth(fontMetrics().averageCharWidth() * 10);
    auto *tilt = new QHBoxLayout;
    tilt->setContentsMargins(0, 0, 0, 0);
    tilt->addWidget(m_tilt, 1);
    tilt->addWidget(unitCaption);
    tilt->addWidget(m_tiltUnit);
    grid->addWidget(captionOf(m_tilt), 1, 2);
    grid->addLayout(tilt, 1, 3);
    addRow(2, 2, captionOf(m_dipAt), m_dipAt);
    grid->addWidget(m_outside, 3, 2, 1, 2);
    addRow(4, 2, captionOf(m_wall), m_wall);
    addRow(5, 2, captionOf(m_safeFill), m_safeFill);
    // Below the last row of boxes and across all four columns, so a long report has the full
    // width.
    grid->addWidget(m_report, 7, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnMinimumWidth(3, fontMetrics().averageCharWidth() * 24);

    // Down the dimensions, then down how the tank lies.
    const QList<QWidget *> order = {m_name, m_length, m_radius, m_ends, m_endDepth, m_crownRadius, m_knuckleRadius,
                                    m_tilt, m_tiltUnit, m_dipAt, m_outside, m_wall, m_safeFill};
    // Links neighbours in pairs, 12 calls for the 13 boxes. It has to follow the placing, since Qt
    // orders only widgets that share a window.
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
}

// This and lastBox() must agree with the two ends of the tab order set in placeBoxes(), so that a
// form can chain its own boxes before and after.
QWidget *TankInputsWidget::firstBox() const
{
    return m_name;
}

QWidget *TankInputsWidget::lastBox() const
{
    return m_safeFill;
}

void TankInputsWidget::setInputs(const TankInputs &inputs)
{
    {
        // Held until the inner block closes. Without them each setText() would run read() on a mix
        // of old and new values and emit tankChanged() for tanks nobody entered.
        const QSignalBlocker blockers[] = {QSignalBlocker(m_name), QSignalBlocker(m_length), QSignalBlocker(m_radius),
                                           QSignalBlocker(m_ends), QSignalBlocker(m_endDepth),
                                           QSignalBlocker(m_crownRadius), QSignalBlocker(m_knuckleRadius),
                                           QSignalBlocker(m_tilt), QSignalBlocker(m_tiltUnit), QSignalBlocker(m_dipAt),
                                           QSignalBlocker(m_outside), QSignalBlocker(m_wall),
                                           QSignalBlocker(m_safeFill)};
        m_name->setText(inputs.name);
        m_length->setText(m_numbers.write(inputs.length));
        m_radius->setText(m_numbers.write(inputs.radius));
        m_ends->setCurrentIndex(m_ends->findData(int(inputs.ends)));
        const vorla::EndStyleInfo &style = vorla::endStyleInfo(inputs.ends);
        // A number the style has no use for is emptied rather than written, so no leftover of the
        // previous tank stays in a disabled box.
        m_endDepth->setText(style.needsDepth ? m_numbers.write(inputs.endDepth) : QString());
        m_crownRadius->setText(style.needsRadii ? m_numbers.write(inputs.crownRadius) : QString());
        m_knuckleRadius->setText(style.needsRadii ? m_numbers.write(inputs.knuckleRadius) : QString());
        m_tiltUnit->setCurrentIndex(inputs.tiltKind == TankInputs::Tilt::Fall ? 0 : 1);
        m_tilt->setText(inputs.tilt != 0 ? m_numbers.write(inputs.tilt) : QString());
        m_dipAt->setText(inputs.dipAt ? m_numbers.write(*inputs.dipAt) : QString());
        // A wall above zero is what says that the dimensions are outer ones: 0.5 checks the box
        // and fills in the wall, 0 unchecks it and empties the wall.
        m_outside->setChecked(inputs.wall > 0);
        // The check box's own handler is silenced here, so the wall box is enabled by hand.
        m_wall->setEnabled(inputs.wall > 0);
        m_wall->setText(inputs.wall > 0 ? m_numbers.write(inputs.wall) : QString());
        m_safeFill->setText(m_numbers.write(inputs.safeFill));
    }
    // The signals are live again, but nothing has been read yet: these two calls stand in for all
    // the silenced handlers.
    showEndChoice();
    read();
}

// The texts are put in unparsed, so a fault in them is reported here, at the box concerned. Apart
// from the ends, the other boxes keep what they hold.
void TankInputsWidget::setDimensionTexts(const QString &length, const QString &radius)
{
    {
        const QSignalBlocker blockers[] = {QSignalBlocker(m_length), QSignalBlocker(m_radius), QSignalBlocker(m_ends)};
        m_length->setText(length);
        m_radius->setText(radius);
        m_ends->setCurrentIndex(m_ends->findData(int(vorla::EndStyle::HalfSphere)));
    }
    showEndChoice();
    read();
}

// Read-only and enabled are kept apart for the text boxes: showEndChoice() and the check box
// decide which are enabled, so changing one state does not undo the other. Code can still fill
// read-only boxes, so setInputs() goes on working.
void TankInputsWidget::setDimensionsReadOnly(bool readOnly)
{
    m_dimensionsReadOnly = readOnly;
    for (QLineEdit *box : {m_length, m_radius, m_endDepth, m_crownRadius, m_knuckleRadius, m_wall})
        box->setReadOnly(readOnly);
    // A list and a check box cannot be read-only: they are shown as they are, unavailable.
    m_ends->setEnabled(!readOnly);
    m_outside->setEnabled(!readOnly);
}

// Only enables or disables; the texts stay, so going to another style and back loses no numbers.
void TankInputsWidget::showEndChoice()
{
    const vorla::EndStyleInfo &style = vorla::endStyleInfo(vorla::EndStyle(m_ends->currentData().toInt()));
    m_endDepth->setEnabled(style.needsDepth);
    m_crownRadius->setEnabled(style.needsRadii);
    m_knuckleRadius->setEnabled(style.needsRadii);
}

// Ends in one of two states: inputs and tank set with no error, or an error with neither. Every
// box is read on each change, because the fault may lie in another box than the one just edited.
void TankInputsWidget::read()
{
    try {
        const vorla::TankTexts texts{m_length->text(), m_radius->text(), m_endDepth->text(), m_crownRadius->text(),
                                     m_knuckleRadius->text(), m_tilt->text(), m_dipAt->text(), m_wall->text()};
        const auto tiltKind = m_tiltUnit->currentIndex() == 0 ? TankInputs::Tilt::Fall : TankInputs::Tilt::Angle;
        TankInputs inputs = vorla::readTankInputs(texts, vorla::EndStyle(m_ends->currentData().toInt()), tiltKind,
                                                  m_outside->isChecked(), m_numbers);
        inputs.name = m_name->text().trimmed();
        // Read after the dimensions, so when both are at fault the dimension is the one reported:
        // the first exception ends the reading.
        inputs.safeFill = vorla::readField(m_safeFill->text(), TankField::SafeFill, m_numbers);
        vorla::checkSafeFill(inputs.safeFill);
        // The inputs are stored only once the tank is built from them; if the building throws a
        // TankInputError, the handler below clears both.
        m_tank = vorla::buildTank(inputs);
        m_inputs = inputs;
        m_error.reset();
        m_report->setFaults({});
    } catch (const TankInputError &error) {
        // The previous tank is dropped too, so listeners cannot go on showing results that no
        // longer belong to the boxes.
        m_inputs.reset();
        m_tank.reset();
        m_error = error;
        m_report->setFaults({{boxFor(error.field()), vorla::tankInputReport(error, m_numbers)}});
    }
    // Emitted after a failure as well, so that listeners can clear their pictures.
    emit tankChanged();
}

QWidget *TankInputsWidget::boxFor(TankField field) const
{
    switch (field) {
    case TankField::Length: return m_length;
    case TankField::Radius: return m_radius;
    case TankField::EndDepth: return m_endDepth;
    case TankField::CrownRadius: return m_crownRadius;
    case TankField::KnuckleRadius: return m_knuckleRadius;
    case TankField::Tilt: return m_tilt;
    case TankField::DipPoint: return m_dipAt;
    case TankField::Wall: return m_wall;
    case TankField::SafeFill: return m_safeFill;
    // These fields have no box in this widget. They are listed instead of covered by a default, so
    // that a compiler can warn when a new field is left out.
    case TankField::Step:
    case TankField::EveryLitres:
    case TankField::Reverse:
    case TankField::DipHeight: break;
    }
    return nullptr;
}
