/*
 * Works the tank form both as a user and as a program does: keys go into boxes found by object
 * name, or whole TankInputs go in through setInputs, and the result comes back through inputs(),
 * tank() and error(). The checks treat these three as one state: either inputs and a tank are
 * there, or an error is. Boxes show and read numbers in the default QLocale, so a test that needs
 * a certain locale sets it before it builds the widget.
 */
#include "tankinputswidget.h"

#include "localenumbers.h"
#include "tankreport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using vorla::EndStyle;
using vorla::TankField;
using vorla::TankInputError;
using vorla::TankInputs;
using Problem = TankInputError::Problem;

Q_DECLARE_METATYPE(vorla::TankInputs)

namespace {

// Stops the run when no child has both this name and this type, so callers use the pointer without
// a check.
template <typename Widget = QWidget>
Widget *child(const TankInputsWidget &widget, const char *name)
{
    auto *found = widget.findChild<Widget *>(QLatin1String(name));
    if (!found)
        qFatal("no %s", name);
    return found;
}

// Sends key events, so a read-only box keeps its old text. The form passes through an empty box
// and each beginning of the new text before it holds the whole of it.
void type(const TankInputsWidget &widget, const char *name, const QString &text)
{
    auto *box = child<QLineEdit>(widget, name);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// Compares the doubles exactly, since a value must survive being written into a box and read back.
// A field added to TankInputs belongs here too, or its loss goes unnoticed.
bool same(const TankInputs &a, const TankInputs &b)
{
    return a.length == b.length && a.radius == b.radius && a.ends == b.ends && a.endDepth == b.endDepth
        && a.crownRadius == b.crownRadius && a.knuckleRadius == b.knuckleRadius && a.tiltKind == b.tiltKind
        && a.tilt == b.tilt && a.dipAt == b.dipAt && a.wall == b.wall && a.name == b.name && a.safeFill == b.safeFill;
}

} // namespace

class TestTankInputsWidget : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function and each data row. Without it id_ID would still
    // be the default in faultNamesItsBox, where 100.5 is typed with a point although Indonesian
    // writes a decimal comma.
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void opensWithTheDefaults();
    void setInputsReadsBack_data();
    void setInputsReadsBack();
    void faultNamesItsBox_data();
    void faultNamesItsBox();
    void dimensionsCanBeReadOnly();
};

void TestTankInputsWidget::opensWithTheDefaults()
{
    TankInputsWidget widget;
    QVERIFY(widget.inputs() && widget.tank() && !widget.error());
    QCOMPARE(widget.inputs()->length, TankInputs::DefaultLength);
    QCOMPARE(widget.inputs()->radius, TankInputs::DefaultRadius);
    QCOMPARE(widget.inputs()->safeFill, TankInputs::DefaultSafeFill);
    QCOMPARE(widget.inputs()->ends, EndStyle::HalfSphere);
    QCOMPARE(widget.tank()->capacity(), vorla::buildTank(*widget.inputs()).capacity());
}

// The rows describe an end in three ways: by crown and knuckle radii, by a depth, and by a named
// style alone. In id_ID, 60.25 and 0.5 also need a decimal comma.
void TestTankInputsWidget::setInputsReadsBack_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<vorla::TankInputs>("inputs");

    TankInputs torispherical;
    torispherical.length = 300;
    torispherical.radius = 60.25;
    torispherical.ends = EndStyle::Torispherical;
    torispherical.crownRadius = 100;
    torispherical.knuckleRadius = 10;
    torispherical.tiltKind = TankInputs::Tilt::Angle;
    torispherical.tilt = -1.5;
    torispherical.dipAt = 0;
    torispherical.wall = 0.5;
    torispherical.name = "Tangki solar 2";
    torispherical.safeFill = 90;
    QTest::newRow("torispherical, at an angle, outside, in id_ID") << "id_ID" << torispherical;
    TankInputs dished;
    dished.length = 150;
    dished.radius = 45;
    dished.ends = EndStyle::Dished;
    dished.endDepth = 12.5;
    dished.tilt = 3;
    dished.safeFill = 85.5;
    QTest::newRow("dished, falling 3 cm, in en_US") << "en_US" << dished;
    TankInputs preset;
    preset.length = 400;
    preset.radius = 80;
    preset.ends = EndStyle::Asme80_6;
    QTest::newRow("a torispherical preset") << "id_ID" << preset;
}

void TestTankInputsWidget::setInputsReadsBack()
{
    QFETCH(QString, locale);
    QFETCH(vorla::TankInputs, inputs);
    QLocale::setDefault(QLocale(locale));
    TankInputsWidget widget;
    QSignalSpy changed(&widget, &TankInputsWidget::tankChanged);
    widget.setInputs(inputs);
    // One call fills many boxes but must announce the new tank once, not once for each box.
    QCOMPARE(changed.size(), 1);
    QVERIFY(widget.inputs());
    QVERIFY2(same(*widget.inputs(), inputs), qPrintable(widget.error() ? QString::number(int(widget.error()->field())) : ""));
    // In the locale, as a person types them.
    const vorla::LocaleNumbers numbers{QLocale()};
    QCOMPARE(child<QLineEdit>(widget, "radiusBox")->text(), numbers.write(inputs.radius));
    QCOMPARE(child<QLineEdit>(widget, "safeFillBox")->text(), numbers.write(inputs.safeFill));
    QCOMPARE(child<QCheckBox>(widget, "outsideBox")->isChecked(), inputs.wall > 0);
    QCOMPARE(child(widget, "wallBox")->isEnabled(), inputs.wall > 0);
}

void TestTankInputsWidget::faultNamesItsBox_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("problem");

    QTest::newRow("a length with a letter") << "lengthBox" << "4x0" << int(TankField::Length) << int(Problem::NotANumber);
    // The other boxes keep their defaults, so 250 is past the cylinder only while DefaultLength is
    // below it.
    QTest::newRow("a dip point past the cylinder") << "dipAtBox" << "250" << int(TankField::DipPoint)
                                                   << int(Problem::DipOutside);
    QTest::newRow("a safe fill of 0") << "safeFillBox" << "0" << int(TankField::SafeFill) << int(Problem::NotPositive);
    QTest::newRow("a safe fill above 100") << "safeFillBox" << "100.5" << int(TankField::SafeFill)
                                           << int(Problem::AboveLimit);
}

void TestTankInputsWidget::faultNamesItsBox()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(int, field);
    QFETCH(int, problem);
    TankInputsWidget widget;
    QSignalSpy changed(&widget, &TankInputsWidget::tankChanged);
    type(widget, qPrintable(box), typed);
    QVERIFY(changed.size() >= 1);
    QVERIFY(!widget.inputs() && !widget.tank());
    QVERIFY(widget.error());
    QCOMPARE(int(widget.error()->field()), field);
    QCOMPARE(int(widget.error()->problem()), problem);
    // The field must lead back to its box, and the same sentence must stand in the report label
    // and in the box's accessible description, where a screen reader finds it.
    QWidget *atFault = widget.boxFor(TankField(field));
    QCOMPARE(atFault->objectName(), box);
    QVERIFY(atFault->property("atFault").toBool());
    const QString report = vorla::tankInputReport(*widget.error(), vorla::LocaleNumbers(QLocale()));
    QCOMPARE(child<QLabel>(widget, "tankReport")->text(), report);
    QCOMPARE(atFault->accessibleDescription(), report);
    // These two fields have no box in this form, so boxFor gives null for them and a caller must
    // check.
    QVERIFY(!widget.boxFor(TankField::Step) && !widget.boxFor(TankField::DipHeight));
}

void TestTankInputsWidget::dimensionsCanBeReadOnly()
{
    TankInputsWidget widget;
    widget.setDimensionsReadOnly(true);
    QVERIFY(widget.dimensionsReadOnly());
    // A line edit can be read-only and still let its text be selected and copied. A check box has
    // no such state in Qt, so outsideBox is disabled instead, and so is endsBox.
    for (const char *name : {"lengthBox", "radiusBox", "endDepthBox", "crownRadiusBox", "knuckleRadiusBox", "wallBox"})
        QVERIFY2(child<QLineEdit>(widget, name)->isReadOnly(), name);
    QVERIFY(!child(widget, "endsBox")->isEnabled());
    QVERIFY(!child(widget, "outsideBox")->isEnabled());
    for (const char *name : {"nameBox", "tiltBox", "dipAtBox", "safeFillBox"})
        QVERIFY2(!child<QLineEdit>(widget, name)->isReadOnly(), name);
    QVERIFY(child(widget, "tiltUnitBox")->isEnabled());

    // Keys change no dimension; the tilt still takes them. A program may still fill it.
    QTest::keyClicks(child(widget, "lengthBox"), "9");
    QCOMPARE(widget.inputs()->length, TankInputs::DefaultLength);
    type(widget, "tiltBox", "2");
    QCOMPARE(widget.inputs()->tilt, 2.0);
    TankInputs saved;
    saved.length = 320;
    saved.radius = 70;
    // Called while the dimensions are still read-only: the lock holds back the keyboard, not
    // setInputs.
    widget.setInputs(saved);
    QCOMPARE(widget.inputs()->length, 320.0);

    widget.setDimensionsReadOnly(false);
    QVERIFY(!child<QLineEdit>(widget, "lengthBox")->isReadOnly());
    QVERIFY(child(widget, "endsBox")->isEnabled());
}

QTEST_MAIN(TestTankInputsWidget)
#include "tst_tankinputswidget.moc"
