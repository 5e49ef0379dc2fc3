/*
 * Drives a TableWindow through its widgets, as a user would, and compares what the labels, table,
 * pictures and saved files show with figures worked out beforehand or taken from the library. A
 * Fixture holds the window and swaps its report box, save dialog and question box for recorders;
 * tests type into boxes found by object name, then read the labels and the table's model back.
 * Functions ending in _data fill columns that the test of the same name reads with QFETCH, one run
 * for each row. The window writes its numbers in the default QLocale, so a test that needs a
 * certain locale sets it before it builds the Fixture, and cleanup() puts the C locale back.
 */
#include "tablewindow.h"

#include "dipreading.h"
#include "localenumbers.h"
#include "officialdescription.h"
#include "officialfixture.h"
#include "tabledocument.h"
#include "tankdescription.h"
#include "tankdrawing.h"
#include "tankinputs.h"
#include "tankreport.h"
#include "volumeplot.h"
#include "volumetable.h"
#include "widgetdriver.h"

#include <QAccessible>
#include <QApplication>
#include <QDateTime>
#include <QPrinter>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>
#include <tuple>

using vorla::EndStyle;
using vorla::TankField;
using vorla::TankInputError;
using Problem = TankInputError::Problem;

// QTest keeps the values of its data columns by metatype. These two library types are columns of
// setRequestFillsEveryBox_data(), and the macro has to stand at global scope, so it comes before
// the unnamed namespace.
Q_DECLARE_METATYPE(vorla::TankInputs)
Q_DECLARE_METATYPE(vorla::VolumeTable::Kind)

namespace {

// A table window whose modal boxes are recorded instead of shown.
struct Fixture
{
    // The window is already built when this body runs, so the recorders see what happens from here
    // on and not what its constructor does. The lambdas hold this, so a Fixture must stay where it
    // was created for as long as its window can call them.
    Fixture()
    {
        window.setReportShower([this](const QString &text) { reports << text; });
        // Records the title, which tells the tests which save asked, and hands back savePath. A
        // test that leaves savePath unset gets a null string back, which plays the part of a
        // cancelled dialog; see cancelledSaveWritesNothing().
        window.setSavePathChooser([this](const QString &title, const QString &, const QString &) {
            asked << title;
            return savePath;
        });
        // The answer is read when the question comes, not when the lambda is installed, so a test
        // can set it at a later point, as longChartIsAskedAbout() does.
        window.setQuestionAsker([this](const QString &text) {
            questions << text;
            return answer;
        });
    }

    // The default type is enough for focus, visibility, properties and accessible texts; a test
    // names the widget's class when it needs more, such as the text of a QLineEdit.
    template <typename Widget = QWidget>
    Widget *find(const QString &name) const
    {
        return widgetdriver::find<Widget>(window, name);
    }

    // Typing replaces what the box held. Tests lean on that when they mend a bad box, as in
    // dipBoxFaultClearsOnlyItsAnswer(), where 50 typed after 100,5 has to read as 50.
    void type(const QString &name, const QString &text) { widgetdriver::type(find<QLineEdit>(name), text); }

    // Looks the style up by its label from the library, so the order of the list doesn't matter
    // here; endChoicesEnableTheirBoxes() is the test that pins the order. A label missing from the
    // list would give index -1 and leave no style chosen.
    void chooseEnds(EndStyle style)
    {
        auto *ends = find<QComboBox>("endsBox");
        ends->setCurrentIndex(ends->findText(vorla::endStyleInfo(style).label));
    }

    // QAbstractButton is the common base of push buttons, check boxes and radio buttons, so the
    // same call serves saveCsvButton, outsideBox and marksChoice.
    void click(const QString &name)
    {
        auto *button = find<QAbstractButton>(name);
        widgetdriver::click(button);
    }

    QTableView *view() const { return find<QTableView>("tableView"); }
    // Counts the model's rows and not the visible ones, so it also works on a window that was not
    // shown, and gives 0 when a bad input has emptied the table.
    int rows() const { return view()->model()->rowCount(); }
    // Reads the text to display from the model, so the row need not be scrolled into view. An
    // invalid index has no data and reads as an empty string, not as an error.
    QString cell(int row, int column) const { return view()->model()->index(row, column).data().toString(); }
    QString text(const QString &label) const { return find<QLabel>(label)->text(); }
    // The reports beside the tank's boxes and beside the window's own, as shown.
    QString report() const
    {
        // Labels without text are left out, so an empty result means that neither place reports a
        // fault, and a single fault equals the text of reportFor() with no line break around it.
        QStringList shown;
        for (const char *name : {"tankReport", "report"}) {
            if (!text(name).isEmpty())
                shown << text(name);
        }
        return shown.join('\n');
    }
    // Gives -1 when no row is current, which is what a dip height below the first dipstick mark
    // should lead to.
    int currentRow() const { return view()->currentIndex().isValid() ? view()->currentIndex().row() : -1; }

    // Tests of focus, of isVisible() and of mouse clicks need this, as a widget isn't visible
    // until its window is shown and takes no keyboard focus until that window is active. The
    // QVERIFY marks the test as failed but returns from this helper alone.
    void showActive()
    {
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    TableWindow window;
    QStringList reports;
    QStringList asked;
    QString savePath;
    QStringList questions;
    // Questions are answered with no unless a test sets this, so a long chart isn't written by
    // accident.
    bool answer = false;
};

// Words the expected report through the library itself, so tests check which field, problem and
// limit were found and not the wording. QLocale() is read at the time of the call; a test that
// compares limits with decimals must have set its locale by then.
QString reportFor(TankField field, Problem problem, double limit = 0)
{
    return vorla::tankInputReport(TankInputError(field, problem, limit), vorla::LocaleNumbers(QLocale()));
}

// L = 200, R = 50 with half spheres, level: the window's first tank, from the library.
vorla::TankModel referenceTank()
{
    // The ends stay at the defaults of TankInputs. The capacity is π·50²·200 + 4/3·π·50³ = 1570796
    // + 523599 cm³, or 2094.4 L, and many expected figures below follow from it. Tests that leave
    // the dimensions alone compare a new window with this tank.
    vorla::TankInputs inputs;
    inputs.length = 200;
    inputs.radius = 50;
    return vorla::buildTank(inputs);
}

} // namespace

// QTest finds tests through the meta-object: a test must be a private slot, and its data function
// must have the same name with _data added. They run in the order of declaration. cleanup is a
// name QTest reserves for the slot it calls after each test run, one for each data row.
class TestTableWindow : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void titleAndCaptions_data();
    void titleAndCaptions();
    void rowsFollowTheInputs_data();
    void rowsFollowTheInputs();
    void stepsAreWrittenInTheLocale_data();
    void stepsAreWrittenInTheLocale();
    void endChoicesEnableTheirBoxes_data();
    void endChoicesEnableTheirBoxes();
    void outsideDimensionsTakeTheWall();
    void presetDepthIsShown_data();
    void presetDepthIsShown();
    void fillHeights();
    void reverseBox_data();
    void reverseBox();
    void badInputIsReportedAndHidesTheRows_data();
    void badInputIsReportedAndHidesTheRows();
    void everySaveChecksTheInputsFirst_data();
    void everySaveChecksTheInputsFirst();
    void csvIsWritten_data();
    void csvIsWritten();
    void pdfIsWritten();
    void failedCsvIsReported();
    void cancelledSaveWritesNothing();
    void tiltedRowsSayWhatTheDipCannot_data();
    void tiltedRowsSayWhatTheDipCannot();
    void dipstickMarks();
    void setDimensionsTakesHalfSpheres();
    void hundredThousandRowsHaveUniformHeights();
    void dipBox_data();
    void dipBox();
    void dipBoxFaultClearsOnlyItsAnswer_data();
    void dipBoxFaultClearsOnlyItsAnswer();
    void choosingARowFillsTheDipBox_data();
    void choosingARowFillsTheDipBox();
    void dipSelectsTheMarkAtOrBelow();
    void safeFillInTheSummary_data();
    void safeFillInTheSummary();
    void badSafeFillIsReported_data();
    void badSafeFillIsReported();
    void noStaleNumbers_data();
    void noStaleNumbers();
    void setRequestFillsEveryBox_data();
    void setRequestFillsEveryBox();
    void setDimensionsWithAHeight_data();
    void setDimensionsWithAHeight();
    void tabGoesRoundEveryControl();
    void screenReadersFindCaptionsAndReports();
    void longChartIsAskedAbout_data();
    void longChartIsAskedAbout();
    void savedTankHasItsOwnColumns_data();
    void savedTankHasItsOwnColumns();
};

// Runs after failed tests too, so a locale set by one test doesn't leak into the next. Tests that
// set none rely on this, such as setDimensionsTakesHalfSpheres(), which expects 4297.7 with a
// decimal point.
void TestTableWindow::cleanup()
{
    QLocale::setDefault(QLocale::c());
    // By now the test's Fixture has gone out of scope. A window still listed here is a dialog or
    // picture that lost its owner, and it could take the focus from later tests.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestTableWindow::titleAndCaptions_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("caption");

    QTest::newRow("length") << "lengthBox" << "Panjang silinder ( L ) cm";
    QTest::newRow("radius") << "radiusBox" << "Jari jari ( R ) cm";
    QTest::newRow("ends") << "endsBox" << "Bentuk ujung";
    QTest::newRow("end depth") << "endDepthBox" << "Kedalaman ujung ( a ) cm";
    QTest::newRow("crown") << "crownRadiusBox" << "Jari jari mahkota cm";
    QTest::newRow("knuckle") << "knuckleRadiusBox" << "Jari jari lekukan cm";
    QTest::newRow("tilt") << "tiltBox" << "Kemiringan";
    QTest::newRow("dip point") << "dipAtBox" << "Titik ukur cm";
    QTest::newRow("wall") << "wallBox" << "Tebal dinding cm";
    QTest::newRow("reverse") << "reverseBox" << "Volume (L) atau %";
}

// The visible caption and the name for screen readers must be the same text, so that a box is
// called alike by everyone who uses it.
void TestTableWindow::titleAndCaptions()
{
    QFETCH(QString, box);
    QFETCH(QString, caption);
    Fixture fixture;
    QCOMPARE(fixture.window.windowTitle(), QString("Tabel Volume Tangki"));
    QWidget *widget = fixture.find(box);
    QCOMPARE(widget->accessibleName(), caption);
    // Gathers the text of each label whose buddy is this box. Comparing with a list of one entry
    // catches a missing caption, a wrong one and a second one alike.
    QStringList captionsOfTheBox;
    for (const QLabel *label : fixture.window.findChildren<QLabel *>()) {
        if (label->buddy() == widget)
            captionsOfTheBox << label->text();
    }
    QCOMPARE(captionsOfTheBox, QStringList{caption});
}

// The row number follows from the step: a height of 75 cm is row 75 at 1 cm, row 150 at 0,5 cm and
// row 15 at 5 cm. The row count is 2R / step + 1, as the empty and the full height both have a
// row: 100 / 0,5 + 1 = 201.
void TestTableWindow::rowsFollowTheInputs_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<EndStyle>("ends");
    QTest::addColumn<QString>("endDepth");
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<int>("rows");

    // At 75 cm the cylinder's circle segment is 6318.5 cm², times 200 cm gives 1263.7 L. The two
    // half spheres fill like one sphere, π·75²·(150 − 75) / 3 = 441.8 L. Together that is 1705.5
    // L, or 81.43 % of 2094.4 L, with 388.9 L left.
    QTest::newRow("half spheres in id_ID") << "id_ID" << EndStyle::HalfSphere << "" << "1" << 75
        << QStringList({"75", "1705,5", "81,43", "388,9", ""}) << 101;
    QTest::newRow("half spheres in en_US") << "en_US" << EndStyle::HalfSphere << "" << "1" << 75
        << QStringList({"75", "1705.5", "81.43", "388.9", ""}) << 101;
    // With a step that has a decimal, the heights are written with one as well, so 75 becomes
    // 75,0; the other cells stay as they are.
    QTest::newRow("steps of half a cm") << "id_ID" << EndStyle::HalfSphere << "" << "0,5" << 150
        << QStringList({"75,0", "1705,5", "81,43", "388,9", ""}) << 201;
    // Ends of depth 25 on a radius of 50 hold half as much as half spheres at the same height:
    // 441.8 / 2 = 220.9 L, and 1263.7 + 220.9 = 1484.6 L. The capacity falls to 1832.6 L in the
    // same way, which gives 81.01 %.
    QTest::newRow("ellipsoid of depth 25") << "id_ID" << EndStyle::Ellipsoidal << "25" << "1" << 75
        << QStringList({"75", "1484,6", "81,01", "348,0", ""}) << 101;
    // Flat ends add nothing, so what stays is the cylinder's part, 1263.7 L of 1570.8 L.
    QTest::newRow("flat ends") << "en_US" << EndStyle::Flat << "" << "5" << 15
        << QStringList({"75", "1263.7", "80.45", "307.1", ""}) << 21;
    QTest::newRow("the last row is full") << "id_ID" << EndStyle::HalfSphere << "" << "10" << 10
        << QStringList({"100", "2094,4", "100,00", "0,0", ""}) << 11;
}

// The end style is chosen before its depth is typed, because the style decides whether the depth
// box is enabled. Rows without a depth leave that box alone.
void TestTableWindow::rowsFollowTheInputs()
{
    QFETCH(QString, locale);
    QFETCH(EndStyle, ends);
    QFETCH(QString, endDepth);
    QFETCH(QString, step);
    QFETCH(int, row);
    QFETCH(QStringList, cells);
    QFETCH(int, rows);
    QLocale::setDefault(QLocale(locale));
    Fixture fixture;
    fixture.type("lengthBox", "200");
    fixture.type("radiusBox", "50");
    fixture.chooseEnds(ends);
    if (!endDepth.isEmpty())
        fixture.type("endDepthBox", endDepth);
    auto *steps = fixture.find<QComboBox>("stepBox");
    // findText() gives -1 when the list doesn't hold the text, for example with the wrong decimal
    // sign. The comparison after it stops the test here, before a wrong step shows up as a
    // puzzling row count.
    steps->setCurrentIndex(steps->findText(step));
    QCOMPARE(steps->currentText(), step);

    QCOMPARE(fixture.rows(), rows);
    QStringList shown;
    for (int column = 0; column < cells.size(); ++column)
        shown << fixture.cell(row, column);
    // Compares the whole row at once, so a failure reports the first cell that differs. The empty
    // fifth cell is the note, which a level tank at these heights doesn't have.
    QCOMPARE(shown, cells);
    QCOMPARE(fixture.report(), QString());
}

void TestTableWindow::stepsAreWrittenInTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("steps");

    QTest::newRow("id_ID") << "id_ID" << QStringList({"0,1", "0,5", "1", "2", "5", "10"});
    QTest::newRow("en_US") << "en_US" << QStringList({"0.1", "0.5", "1", "2", "5", "10"});
}

void TestTableWindow::stepsAreWrittenInTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, steps);
    QLocale::setDefault(QLocale(locale));
    Fixture fixture;
    auto *box = fixture.find<QComboBox>("stepBox");
    QStringList shown;
    for (int i = 0; i < box->count(); ++i)
        shown << box->itemText(i);
    QCOMPARE(shown, steps);
    // A new window starts at a step of 1 cm. Tests that leave the step alone depend on it: they
    // take the row number for the height in cm and expect 101 rows for the first tank.
    QCOMPARE(box->currentText(), QString("1"));
}

void TestTableWindow::endChoicesEnableTheirBoxes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("depth");
    QTest::addColumn<bool>("radii");

    // In the order of the window's list: the label, whether the end depth box is enabled, and
    // whether the crown and knuckle boxes are. The place in this list is the index that the test
    // selects, so an entry inserted in the window must be inserted at the same place here.
    const QList<std::tuple<QString, bool, bool>> choices = {
        {"setengah bola", false, false},
        {"elips 2:1", false, false},
        {"elips, kedalaman lain", true, false},
        {"torisferis ASME F&D", false, false},
        {"torisferis ASME 80/10", false, false},
        {"torisferis ASME 80/6", false, false},
        {"torisferis DIN 28011 (Klöpper)", false, false},
        {"torisferis DIN 28013 (Korbbogen)", false, false},
        {"torisferis, jari jari lain", false, true},
        {"tembereng bola", true, false},
        {"kerucut", true, false},
        {"datar", false, false},
    };
    for (int i = 0; i < choices.size(); ++i) {
        const auto &[label, depth, radii] = choices[i];
        QTest::newRow(qPrintable(label)) << i << label << depth << radii;
    }
}

void TestTableWindow::endChoicesEnableTheirBoxes()
{
    QFETCH(int, index);
    QFETCH(QString, label);
    QFETCH(bool, depth);
    QFETCH(bool, radii);
    Fixture fixture;
    auto *ends = fixture.find<QComboBox>("endsBox");
    // A style added to the window's list fails here in each data row until the table above knows
    // it too.
    QCOMPARE(ends->count(), 12);
    // From another choice, so that this one is a change.
    ends->setCurrentIndex(index == 0 ? 1 : 0);
    ends->setCurrentIndex(index);
    QCOMPARE(ends->currentText(), label);
    QCOMPARE(fixture.find("endDepthBox")->isEnabled(), depth);
    QCOMPARE(fixture.find("crownRadiusBox")->isEnabled(), radii);
    QCOMPARE(fixture.find("knuckleRadiusBox")->isEnabled(), radii);
}

void TestTableWindow::outsideDimensionsTakeTheWall()
{
    QLocale::setDefault(QLocale("id_ID"));
    Fixture fixture;
    fixture.showActive();
    QVERIFY(!fixture.find("wallBox")->isEnabled());
    // The typed radius of 50 now counts as measured outside. With a wall of 0,5 cm the inside
    // radius is 50 − 0,5 = 49,5 cm, and the summary has to name that one. Unchecking the box
    // brings back 50 cm even though the wall box still holds its number.
    fixture.click("outsideBox");
    QVERIFY(fixture.find("wallBox")->isEnabled());
    fixture.type("wallBox", "0,5");
    const QString summary = fixture.text("summary");
    QVERIFY2(summary.contains("jari jari R = 49,5 cm"), qPrintable(summary));
    QVERIFY2(summary.contains("tebal dinding 0,5 cm"), qPrintable(summary));
    fixture.click("outsideBox");
    QVERIFY(!fixture.find("wallBox")->isEnabled());
    QVERIFY2(fixture.text("summary").contains("jari jari R = 50 cm"), qPrintable(fixture.text("summary")));
}

void TestTableWindow::presetDepthIsShown_data()
{
    QTest::addColumn<EndStyle>("ends");
    QTest::addColumn<QString>("depth");
    QTest::addColumn<QString>("capacity");

    // L = 300, R = 60: the full volumes of the reference table of torispherical ends.
    QTest::newRow("DIN 28011") << EndStyle::Din28011 << "kedalaman a = 23,25 cm" << "Kapasitas 3734,9 L";
    // Here the crown is 120 again and the knuckle 7.2, so the depth is 120 − √(112.8² − 52.8²) =
    // 120 − 99.68 = 20.32 cm.
    QTest::newRow("ASME F&D") << EndStyle::AsmeFD << "kedalaman a = 20,32 cm" << "Kapasitas 3672,9 L";
}

void TestTableWindow::presetDepthIsShown()
{
    QFETCH(EndStyle, ends);
    QFETCH(QString, depth);
    QFETCH(QString, capacity);
    QLocale::setDefault(QLocale("id_ID"));
    Fixture fixture;
    fixture.type("lengthBox", "300");
    fixture.type("radiusBox", "60");
    fixture.chooseEnds(ends);
    const QStringList summary = fixture.text("summary").split('\n');
    // filter() looks for the depth inside the lines and wants exactly one that has it. The
    // capacity check after it is stricter: contains() on a list needs a line equal to the whole
    // text.
    QVERIFY2(summary.filter(depth).size() == 1, qPrintable(summary.join(" | ")));
    QVERIFY2(summary.contains(capacity), qPrintable(summary.join(" | ")));
}

// These heights come from the inverse of the volume: 80 % of 2094.4 L is 1675.5 L, which stands
// 73,72 cm high. The pieces are looked for one by one because the line also marks which of them is
// the safe fill.
void TestTableWindow::fillHeights()
{
    QLocale::setDefault(QLocale("id_ID"));
    Fixture fixture;
    fixture.type("lengthBox", "200");
    fixture.type("radiusBox", "50");
    const QString heights = fixture.text("fillHeights");
    QVERIFY2(heights.contains("80 % = 73,72 cm"), qPrintable(heights));
    QVERIFY2(heights.contains("90 % = 83,41 cm"), qPrintable(heights));
    QVERIFY2(heights.contains("95 % = 89,45 cm"), qPrintable(heights));
    QCOMPARE(fixture.text("modelLine"), vorla::tableModelLine());
}

// The box takes litres, or a share of the capacity when a % sign follows. 1047,1975512 is half of
// 2094.3951 L and so must give the middle, 50,00 cm. The bounds themselves are accepted: 0 gives
// the bottom and 100 % the top.
void TestTableWindow::reverseBox_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("height");
    QTest::addColumn<int>("problem"); // -1: none

    QTest::newRow("a % with a blank") << "id_ID" << "80 %" << "Tinggi 73,72 cm" << -1;
    QTest::newRow("a % without a blank") << "id_ID" << "80%" << "Tinggi 73,72 cm" << -1;
    QTest::newRow("a % in en_US") << "en_US" << "80 %" << "Tinggi 73.72 cm" << -1;
    QTest::newRow("half the litres") << "id_ID" << "1047,1975512" << "Tinggi 50,00 cm" << -1;
    QTest::newRow("nothing left") << "id_ID" << "0" << "Tinggi 0,00 cm" << -1;
    QTest::newRow("a full tank") << "id_ID" << "100 %" << "Tinggi 100,00 cm" << -1;
    const QString incomplete = "Masukan belum lengkap";
    // 2100 L is more than the 2094.4 L that the tank holds. The share of 100,5 % in the next row
    // is the same problem, and its report names the same capacity as the limit.
    QTest::newRow("litres above the capacity") << "id_ID" << "2100" << incomplete << int(Problem::AboveCapacity);
    QTest::newRow("above 100 %") << "id_ID" << "100,5 %" << incomplete << int(Problem::AboveCapacity);
    QTest::newRow("negative litres") << "id_ID" << "-1" << incomplete << int(Problem::Negative);
    QTest::newRow("a negative %") << "en_US" << "-0.5%" << incomplete << int(Problem::Negative);
    QTest::newRow("not a number") << "id_ID" << "banyak" << incomplete << int(Problem::NotANumber);
    // Once the sign is taken off nothing is left, so this counts as an empty box and not as text
    // that isn't a number.
    QTest::newRow("a % sign alone") << "id_ID" << "%" << incomplete << int(Problem::Empty);
}

void TestTableWindow::reverseBox()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QString, height);
    QFETCH(int, problem);
    QLocale::setDefault(QLocale(locale));
    Fixture fixture;
    fixture.type("lengthBox", "200");
    fixture.type("radiusBox", "50");
    fixture.type("reverseBox", typed);
    QCOMPARE(fixture.text("reverseHeight"), height);
    // Built after the locale is set, as the capacity in the report is written with that locale's
    // decimal sign. A problem of -1 means that no report may show.
    const QString report = problem < 0 ? QString()
                                       : reportFor(TankField::Reverse, Problem(problem), referenceTank().capacity());
    QCOMPARE(fixture.report(), report);
    QCOMPARE(fixture.find("reverseBox")->property("atFault").toBool(), problem >= 0);
    // A fault of the reverse box clears only its own answer.
    QCOMPARE(fixture.rows(), 101);
    QVERIFY(fixture.text("summary").contains("Kapasitas"));
    // Typing a bad number shows a line beside the box but opens no message box; that waits until
    // the user saves or prints.
    QVERIFY(fixture.reports.isEmpty());
}

// Each row breaks one input of an otherwise sound tank and names the box that must be marked,
// which need not be the one typed in. The limit is the bound that the report states, 0 where there
// is none.
void TestTableWindow::badInputIsReportedAndHidesTheRows_data()
{
    QTest::addColumn<EndStyle>("ends");
    QTest::addColumn<QStringList>("typed"); // box=text, in turn
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("problem");
    QTest::addColumn<double>("limit");

    const auto row = [](const char *name, EndStyle ends, const QStringList &typed, const char *box, Problem problem,
                        double limit = 0) {
        QTest::newRow(name) << ends << typed << QString(box) << int(problem) << limit;
    };
    // The test clears the box and then presses the keys one by one. \b is sent as the Backspace
    // key, so the box stays empty after a real key press.
    row("length empty", EndStyle::HalfSphere, {"lengthBox=\b"}, "lengthBox", Problem::Empty);
    row("length negative", EndStyle::HalfSphere, {"lengthBox=-1"}, "lengthBox", Problem::Negative);
    row("radius zero", EndStyle::HalfSphere, {"radiusBox=0"}, "radiusBox", Problem::NotPositive);
    row("radius not a number", EndStyle::HalfSphere, {"radiusBox=5o"}, "radiusBox", Problem::NotANumber);
    // The text is a well-formed number but overflows a double, which has to be told apart from
    // text that is no number at all.
    row("radius too large", EndStyle::HalfSphere, {"radiusBox=1e999"}, "radiusBox", Problem::TooLarge);
    row("end depth negative", EndStyle::Ellipsoidal, {"endDepthBox=-3"}, "endDepthBox", Problem::Negative);
    // The knuckle must be narrower than the inside radius of 50, so 50 itself is already at fault.
    // The crown of 100 is typed first to keep the other box valid.
    row("knuckle as wide as the radius", EndStyle::Torispherical, {"crownRadiusBox=100", "knuckleRadiusBox=50"},
        "knuckleRadiusBox", Problem::KnuckleTooWide, 50);
    row("crown smaller than the radius", EndStyle::Torispherical, {"crownRadiusBox=40", "knuckleRadiusBox=5"},
        "crownRadiusBox", Problem::CrownTooSmall, 50);
    row("dished end deeper than the radius", EndStyle::Dished, {"endDepthBox=60"}, "endDepthBox",
        Problem::DishTooDeep, 50);
    row("conical end without depth", EndStyle::Conical, {"endDepthBox=0"}, "endDepthBox", Problem::NotPositive);
    // The fall may be at most a tenth of the length: 200 / 10 = 20 cm, and 20,5 is just beyond it.
    row("fall beyond a tenth", EndStyle::HalfSphere, {"tiltBox=20,5"}, "tiltBox", Problem::FallTooSteep, 20);
    row("dip point beyond the cylinder", EndStyle::HalfSphere, {"dipAtBox=201"}, "dipAtBox", Problem::DipOutside,
        200);
    row("marks of no litres", EndStyle::HalfSphere, {"marks", "everyLitresBox=0"}, "everyLitresBox",
        Problem::NotPositive);
    // 2094.4 L in marks of 0,001 L would be about two million rows. With 100000 rows at most the
    // smallest amount is 2094.4 / 100000 = 0.020944 L, and the limit is given as 0.0210, rounded
    // up so that typing it works.
    row("marks too many", EndStyle::HalfSphere, {"marks", "everyLitresBox=0,001"}, "everyLitresBox",
        Problem::TooManyRows, 0.0210);
    // A wall of 50 cm uses up the whole outside radius of 50 cm and leaves no inside.
    row("wall as thick as the radius", EndStyle::HalfSphere, {"outside", "wallBox=50"}, "wallBox",
        Problem::WallTooThick, 50);
    // stepBox=0 picks the first entry of the list, 0,1 cm. A radius of 6000 then needs 12000 / 0,1
    // + 1 = 120001 rows. The smallest step that fits is just over 0.12, given as 0.121. The step
    // box is marked although the radius was typed last.
    row("step too small for the radius", EndStyle::HalfSphere, {"stepBox=0", "radiusBox=6000"}, "stepBox",
        Problem::TooManyRows, 0.121);
}

// Goes through the life of a fault: typed, shown while typing, refused when saving, and mended.
// The window is shown because the test looks at visibility and focus.
void TestTableWindow::badInputIsReportedAndHidesTheRows()
{
    QFETCH(EndStyle, ends);
    QFETCH(QStringList, typed);
    QFETCH(QString, box);
    QFETCH(int, problem);
    QFETCH(double, limit);
    QLocale::setDefault(QLocale("id_ID"));
    Fixture fixture;
    fixture.showActive();
    // The style comes first, as it decides which of the three boxes below count. A crown of 100
    // isn't smaller than the radius of 50, a knuckle of 10 is narrower than it and a depth of 10
    // isn't deeper, so they suit the styles in the table.
    fixture.chooseEnds(ends);
    // Fill the end's boxes with numbers that fit, so that only the row's input is at fault.
    for (const char *name : {"endDepthBox", "crownRadiusBox", "knuckleRadiusBox"})
        fixture.type(name, name == QString("crownRadiusBox") ? "100" : "10");
    // The rows before the row's inputs, and how to undo each input, last first.
    const int rowsBefore = fixture.rows();
    // The volume of the middle row serves as a fingerprint: if it is the same after the undo, the
    // table was built from the same tank again, not just with as many rows.
    const QString volumeBefore = fixture.cell(rowsBefore / 2, 1);
    QList<std::function<void()>> undo;
    for (const QString &input : typed) {
        if (input == "marks") {
            fixture.click("marksChoice");
            // Going back to rows of equal height switches the marks off again. The lambda holds
            // references to this function's locals, which is fine because it is called before the
            // function ends.
            undo.prepend([&] { fixture.click("everyHeightChoice"); });
        } else if (input == "outside") {
            fixture.click("outsideBox");
            undo.prepend([&] { fixture.click("outsideBox"); });
        } else if (input.startsWith("stepBox=")) {
            auto *steps = fixture.find<QComboBox>("stepBox");
            // The index is copied into the lambda before the next line changes it. Built after the
            // change, the undo step would select the bad entry again.
            undo.prepend([steps, index = steps->currentIndex()] { steps->setCurrentIndex(index); });
            steps->setCurrentIndex(input.section('=', 1).toInt());
        } else {
            auto *edit = fixture.find<QLineEdit>(input.section('=', 0, 0));
            undo.prepend([&fixture, name = edit->objectName(), text = edit->text()] { fixture.type(name, text); });
            // The old text was copied into the undo step just before, so clearing is fine here.
            // The keys then go in one at a time, so the window also has to cope with half-typed
            // texts such as a lone minus sign.
            fixture.type(edit->objectName(), QString());
            for (const QChar key : input.section('=', 1))
                QTest::keyClick(edit, key.toLatin1());
        }
    }
    // Without rows at the start, finding none after the bad input would prove nothing.
    QVERIFY(rowsBefore > 0);

    // While typing: a line beside the boxes, the box marked, and no rows of another input.
    const QString expected = fixture.report();
    QWidget *atFault = fixture.find(box);
    QVERIFY2(atFault->property("atFault").toBool(), qPrintable(expected));
    // The two lists belong together by position: boxes.indexOf(box) picks the field. A new box
    // needs an entry at the same place in both, since a name missing from boxes would give index
    // -1.
    const TankField fields[] = {TankField::Length, TankField::Radius, TankField::EndDepth, TankField::CrownRadius,
                                TankField::KnuckleRadius, TankField::Tilt, TankField::DipPoint, TankField::Wall,
                                TankField::Step, TankField::EveryLitres};
    const QStringList boxes = {"lengthBox", "radiusBox", "endDepthBox", "crownRadiusBox", "knuckleRadiusBox",
                               "tiltBox", "dipAtBox", "wallBox", "stepBox", "everyLitresBox"};
    QCOMPARE(expected, reportFor(fields[boxes.indexOf(box)], Problem(problem), limit));
    QCOMPARE(atFault->accessibleDescription(), expected);
    // A number from before the fault must not stay readable, so the rows go and the table makes
    // way for a notice in its place.
    QCOMPARE(fixture.rows(), 0);
    QVERIFY(fixture.find("noRows")->isVisible());
    QCOMPARE(fixture.text("noRows"), QString("Masukan belum lengkap"));
    QVERIFY(!fixture.view()->isVisible());
    QVERIFY(fixture.reports.isEmpty());

    // Saving: the report through the seam, and the focus in the box at fault.
    fixture.find("lengthBox")->setFocus();
    // The focus was put in the length box first, so for the other boxes it has to be the refused
    // save that moves it. One report and no request for a path show that the check comes before
    // the dialog.
    fixture.click("saveCsvButton");
    QCOMPARE(fixture.reports, QStringList{expected});
    QVERIFY(fixture.asked.isEmpty());
    QCOMPARE(QApplication::focusWidget(), atFault);

    // Mended: the rows as they were, the box no longer marked.
    for (const std::function<void()> &step : std::as_const(undo))
        step();
    QCOMPARE(fixture.report(), QString());
    QVERIFY(!atFault->property("atFault").toBool());
    QCOMPARE(atFault->accessibleDescription(), QString());
    QVERIFY(fixture.view()->isVisible());
    // The count and the middle volume together show that mending each input in reverse order leads
    // back to the first table.
    QCOMPARE(fixture.rows(), rowsBefore);
    QCOMPARE(fixture.cell(rowsBefore / 2, 1), volumeBefore);
}

void TestTableWindow::everySaveChecksTheInputsFirst_data()
{
    QTest::addColumn<QString>("button");

    QTest::newRow("Simpan CSV") << "saveCsvButton";
    QTest::newRow("Simpan PDF") << "savePdfButton";
    QTest::newRow("Cetak") << "printButton";
}

// Fixture replaces neither a printer dialog nor the page count, so the row for printing also
// depends on the inputs being checked before a printer is chosen.
void TestTableWindow::everySaveChecksTheInputsFirst()
{
    QFETCH(QString, button);
    Fixture fixture;
    fixture.showActive();
    // The ellipsis, U+2026, is the usual sign on a button that asks for something more before it
    // acts.
    QCOMPARE(fixture.find<QPushButton>(button)->text().endsWith(QChar(0x2026)), true);
    // A radius of -2 is reported as not positive, unlike a negative length, which the test before
    // this one expects as Negative.
    fixture.type("radiusBox", "-2");
    fixture.find("tiltBox")->setFocus();
    fixture.click(button);
    QCOMPARE(fixture.reports, QStringList{reportFor(TankField::Radius, Problem::NotPositive)});
    QCOMPARE(QApplication::focusWidget(), fixture.find("radiusBox"));
    // The whole text is selected along with the focus, so the next key typed replaces the bad
    // number.
    QCOMPARE(fixture.find<QLineEdit>("radiusBox")->selectedText(), QString("-2"));
    QVERIFY(fixture.asked.isEmpty());
}

// Where the decimal sign is a comma, the cells are parted by semicolons; with commas 1705,5 would
// fall apart into two cells. The note column of the window isn't in this file.
void TestTableWindow::csvIsWritten_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("row75");

    QTest::newRow("id_ID, with semicolons") << "id_ID" << "Tinggi (cm);Volume (L);% penuh;Ruang kosong (L)"
                                            << "75;1705,5;81,43;388,9";
    QTest::newRow("en_US, with commas") << "en_US" << "Tinggi (cm),Volume (L),% penuh,Ruang kosong (L)"
                                        << "75,1705.5,81.43,388.9";
}

void TestTableWindow::csvIsWritten()
{
    QFETCH(QString, locale);
    QFETCH(QString, header);
    QFETCH(QString, row75);
    QLocale::setDefault(QLocale(locale));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    Fixture fixture;
    fixture.savePath = folder.filePath("tangki.csv");
    fixture.click("saveCsvButton");
    QCOMPARE(fixture.asked, QStringList{"Simpan CSV"});
    QCOMPARE(fixture.reports, QStringList());
    QFile file(fixture.savePath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Lines end in CR LF. The last one does too, which would leave an empty string at the end of
    // the split, so empty parts are skipped.
    const QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
    // One heading and 101 rows. The heading takes index 0, so the row of h cm is at h + 1 and 75
    // cm is found at 76.
    QCOMPARE(lines.size(), 102);
    QCOMPARE(lines[0], header);
    QCOMPARE(lines[76], row75);
}

void TestTableWindow::pdfIsWritten()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    Fixture fixture;
    fixture.savePath = folder.filePath("tangki.pdf");
    fixture.click("savePdfButton");
    QCOMPARE(fixture.asked, QStringList{"Simpan PDF"});
    QCOMPARE(fixture.reports, QStringList());
    QFile file(fixture.savePath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A PDF file begins with these five bytes, so this tells a real document from an empty or
    // half-started file without looking at its pages.
    QCOMPARE(file.read(5), QByteArray("%PDF-"));
}

void TestTableWindow::failedCsvIsReported()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    Fixture fixture;
    // A folder where the file was to be: nothing can be written there, and it stays.
    fixture.savePath = folder.filePath("tangki.csv");
    QVERIFY(QDir(folder.path()).mkdir("tangki.csv"));
    fixture.click("saveCsvButton");
    QCOMPARE(fixture.reports.size(), 1);
    // The text after the path isn't compared, because the reason for a failed write can differ
    // between systems. The path is expected with the separators of the platform, as a user would
    // see it.
    QVERIFY2(fixture.reports[0].startsWith("Tabel tidak dapat disimpan di \"" + QDir::toNativeSeparators(fixture.savePath)),
             qPrintable(fixture.reports[0]));
    QVERIFY(QFileInfo(fixture.savePath).isDir());
    // Hidden files are listed too, so a partly written or temporary file left beside the target
    // would be found.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// savePath stays unset, so both saves get no path. Each must have asked once, and giving up must
// not be reported as a failure.
void TestTableWindow::cancelledSaveWritesNothing()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    Fixture fixture;
    fixture.click("saveCsvButton");
    fixture.click("savePdfButton");
    QCOMPARE(fixture.asked, QStringList({"Simpan CSV", "Simpan PDF"}));
    QCOMPARE(fixture.reports, QStringList());
}

// The unit is the index in tiltUnitBox: 0 for a fall in cm, 1 for an angle in degrees. The notes
// come from the library, so the test checks where they appear and not how they are worded.
void TestTableWindow::tiltedRowsSayWhatTheDipCannot_data()
{
    QTest::addColumn<QString>("tilt");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("dipAt");
    QTest::addColumn<QString>("firstNote");
    QTest::addColumn<QString>("lastNote");

    const QString belowDip = vorla::rowNoteText(vorla::VolumeTable::Row::Note::LiquidBelowDip);
    const QString full = vorla::rowNoteText(vorla::VolumeTable::Row::Note::Full);
    QTest::newRow("level") << "" << 0 << "0" << "" << "";
    // Dipped in the middle, the high end's top lies above the reading 2R.
    QTest::newRow("a fall of 4 cm, dipped in the middle") << "4" << 0 << "" << belowDip << "";
    // At the high end the dip reads 0 while liquid may still lie at the low end, hence the first
    // note. When it reads 2R there, the highest point of the cylinder is reached as well, so the
    // last row counts as full.
    QTest::newRow("a fall of 4 cm, dipped at the high end") << "4" << 0 << "0" << belowDip << full;
    // A negative fall puts the high end on the right, at 200 cm. Dipping there mirrors the row
    // before it and must give the same notes.
    QTest::newRow("rising to the right, dipped at the high end") << "-4" << 0 << "200" << belowDip << full;
    QTest::newRow("an angle of 1 degree") << "1" << 1 << "0" << belowDip << full;
}

// Checks the first row, the last and the one before it, which shows that the full note doesn't
// start too early. The last comparison ties the first note to the volume: it stands there exactly
// when the volume isn't 0.0. That text has a point because no locale is set here.
void TestTableWindow::tiltedRowsSayWhatTheDipCannot()
{
    QFETCH(QString, tilt);
    QFETCH(int, unit);
    QFETCH(QString, dipAt);
    QFETCH(QString, firstNote);
    QFETCH(QString, lastNote);
    Fixture fixture;
    fixture.find<QComboBox>("tiltUnitBox")->setCurrentIndex(unit);
    fixture.type("tiltBox", tilt);
    fixture.type("dipAtBox", dipAt);
    QCOMPARE(fixture.report(), QString());
    QCOMPARE(fixture.view()->model()->headerData(4, Qt::Horizontal).toString(), QString("Keterangan"));
    QCOMPARE(fixture.cell(0, 4), firstNote);
    QCOMPARE(fixture.cell(fixture.rows() - 1, 4), lastNote);
    QCOMPARE(fixture.cell(fixture.rows() - 2, 4), QString());
    // Liquid at the low end while the dip reads 0; a level tank holds none.
    QCOMPARE(fixture.cell(0, 1) != "0.0", !firstNote.isEmpty());
}

// The two kinds of table exclude each other: marks switch the litre box on and the step box off.
void TestTableWindow::dipstickMarks()
{
    QLocale::setDefault(QLocale("id_ID"));
    Fixture fixture;
    fixture.showActive();
    QVERIFY(!fixture.find("everyLitresBox")->isEnabled());
    fixture.click("marksChoice");
    QVERIFY(fixture.find("everyLitresBox")->isEnabled());
    QVERIFY(!fixture.find("stepBox")->isEnabled());
    fixture.type("everyLitresBox", "100");
    QCOMPARE(fixture.rows(), 20); // 2094.4 L
    const vorla::TankModel tank = referenceTank();
    // The braces matter. With round brackets this line would declare a function named numbers, as
    // QLocale() in brackets can be read as a parameter type.
    const vorla::LocaleNumbers numbers{QLocale()};
    // Marks begin at the first full amount, not at 0, so row n holds (n + 1) · 100 L: row 0 is 100
    // L and row 9 is 1000 L. 2094.4 / 100 gives 20 full marks.
    QCOMPARE(fixture.cell(0, 1), QString("100,0"));
    QCOMPARE(fixture.cell(0, 0), numbers.writeFixed(tank.heightFor(100), 2));
    QCOMPARE(fixture.cell(9, 1), QString("1000,0"));
    QCOMPARE(fixture.cell(9, 0), numbers.writeFixed(tank.heightFor(1000), 2));
}

void TestTableWindow::setDimensionsTakesHalfSpheres()
{
    Fixture fixture;
    // Starts from another style, so that finding half spheres afterwards shows that
    // setDimensions() chose them and didn't just leave the first setting.
    fixture.chooseEnds(EndStyle::Conical);
    fixture.window.setDimensions("300", "60");
    QCOMPARE(fixture.find<QLineEdit>("lengthBox")->text(), QString("300"));
    QCOMPARE(fixture.find<QLineEdit>("radiusBox")->text(), QString("60"));
    QCOMPARE(fixture.find<QComboBox>("endsBox")->currentText(), QString("setengah bola"));
    // 2 · 60 / 1 + 1 = 121 rows, the last of which is the full tank at 120 cm.
    QCOMPARE(fixture.rows(), 121);
    QCOMPARE(fixture.cell(120, 1), QString("4297.7")); // π·60²·300 + 4/3·π·60³ cm³
}

// Fills the table to its limit: the first step of the list is 0.1 cm, and 2 · 4999.95 / 0.1 + 1 =
// 100000 rows, the largest count that isn't refused.
void TestTableWindow::hundredThousandRowsHaveUniformHeights()
{
    Fixture fixture;
    fixture.find<QComboBox>("stepBox")->setCurrentIndex(0);
    fixture.type("radiusBox", "4999.95");
    QCOMPARE(fixture.rows(), vorla::VolumeTable::MaxRows);
    QTableView *view = fixture.view();
    // With fixed sections the view needn't measure the rows one by one, which matters at this
    // size.
    QCOMPARE(view->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    fixture.showActive();
    view->scrollToBottom();
    // After scrolling to the end, the lowest pixel of the viewport has to lie in the last row.
    // rowAt() would give -1 there if the scroll range ran past the rows, and a smaller number if
    // it stopped short.
    QCOMPARE(view->rowAt(view->viewport()->height() - 1), vorla::VolumeTable::MaxRows - 1);
    QCOMPARE(fixture.cell(vorla::VolumeTable::MaxRows - 1, 0), QString("9999.9"));
}

// A litres value of -1 marks a row without an independent figure; the test then compares the
// answer with readDip() alone.
void TestTableWindow::dipBox_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("row");        // the row at or below the height, at a step of 1 cm
    QTest::addColumn<double>("litres");  // an independent integral of 200 cm x R 50 with half spheres
    QTest::addColumn<QString>("answer");

    // 96.4113 / 2094.3951 is 4.60 %, and 2094.4 − 96.4 leaves 1998.0 L. The safe fill of 95 % is
    // 1989.7 L, so 1893.3 L may still go in.
    QTest::newRow("10 cm in id_ID") << "id_ID" << "10" << 10 << 96.4113
        << "96,4 L; 4,60 % penuh; ruang kosong 1998,0 L; sampai batas isi aman 95 %: 1893,3 L";
    QTest::newRow("half full in id_ID") << "id_ID" << "50" << 50 << 1047.1976
        << "1047,2 L; 50,00 % penuh; ruang kosong 1047,2 L; sampai batas isi aman 95 %: 942,5 L";
    QTest::newRow("75 cm in en_US") << "en_US" << "75" << 75 << 1705.4904
        << "1705.5 L; 81.43 % penuh; ruang kosong 388.9 L; sampai batas isi aman 95 %: 284.2 L";
    // Above the safe fill the wording turns round and gives the excess instead of the space:
    // 2094.4 − 1989.7 = 104.7 L.
    QTest::newRow("full, above the safe fill, in en_US") << "en_US" << "100" << 100 << 2094.3951
        << "2094.4 L; 100.00 % penuh; ruang kosong 0.0 L; 104.7 L di atas batas isi aman 95 %";
    QTest::newRow("empty") << "id_ID" << "0" << 0 << 0.0
        << "0,0 L; 0,00 % penuh; ruang kosong 2094,4 L; sampai batas isi aman 95 %: 1989,7 L";
    QTest::newRow("between two rows, with a decimal comma") << "id_ID" << "75,9" << 75 << -1.0 << "";
}

// Follows one typed height to all the places that show it: the answer, the selected row, the
// drawing and the plot.
void TestTableWindow::dipBox()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(int, row);
    QFETCH(double, litres);
    QFETCH(QString, answer);
    QLocale::setDefault(QLocale(locale));
    Fixture fixture;
    fixture.type("dipHeightBox", typed);
    const vorla::LocaleNumbers numbers{QLocale()};
    // Read with the same locale rules as the window uses, so 75,9 in id_ID becomes 75.9 here too.
    const double height = numbers.read(typed);
    // 95 is the safe fill that a new window starts with, so this reading must agree with what the
    // window shows.
    const DipReading reading = readDip(referenceTank(), 95, height);
    if (litres >= 0)
        QVERIFY2(std::fabs(reading.volume - litres) < 1e-4, qPrintable(QString::number(reading.volume, 'f', 6)));
    // The row at or below the height is selected, without rounding to the nearest: 75,9 cm stays
    // at row 75.
    QCOMPARE(fixture.currentRow(), row);
    QCOMPARE(fixture.report(), QString());
    const QString shown = fixture.text("dipAnswer");
    if (!answer.isEmpty())
        QCOMPARE(shown, answer);
    // At a row's height, the answer reads as the row does.
    if (litres >= 0)
        QVERIFY2(shown.startsWith(QString("%1 L; %2 % penuh; ruang kosong %3 L; ")
                                      .arg(fixture.cell(row, 1), fixture.cell(row, 2), fixture.cell(row, 3))),
                 qPrintable(shown));
    else
        QVERIFY2(shown.startsWith(numbers.writeFixed(reading.volume, 1) + " L; "), qPrintable(shown));
    // The pictures show the typed height, not the row's.
    QCOMPARE(fixture.find<TankDrawing>("tankDrawing")->level(), std::optional<double>(height));
    // The plot marks a point of height and volume. It has to lie at the typed height, and its
    // volume may differ from the reading by rounding in the arithmetic at most.
    const std::optional<QPointF> mark = fixture.find<VolumePlot>("volumePlot")->mark();
    QVERIFY(mark);
    QCOMPARE(mark->x(), height);
    QVERIFY(std::fabs(mark->y() - reading.volume) < 1e-9);
}

void TestTableWindow::dipBoxFaultClearsOnlyItsAnswer_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("problem");

    QTest::newRow("below the dip's foot") << "-1" << int(Problem::Negative);
    QTest::newRow("above 2R") << "100,5" << int(Problem::AboveLimit);
    QTest::newRow("not a number") << "tujuh" << int(Problem::NotANumber);
}

void TestTableWindow::dipBoxFaultClearsOnlyItsAnswer()
{
    QFETCH(QString, typed);
    QFETCH(int, problem);
    QLocale::setDefault(QLocale("id_ID"));
    Fixture fixture;
    // The reverse answer and the summary are filled before the bad height is typed, so there is
    // something that the fault could wrongly clear.
    fixture.type("reverseBox", "80 %");
    const QString summary = fixture.text("summary");
    fixture.type("dipHeightBox", typed);

    // The limit is 2R = 100 cm. The same call serves the three problems in the table.
    const QString expected = reportFor(TankField::DipHeight, Problem(problem), 100);
    QCOMPARE(fixture.text("dipAnswer"), QString("Masukan belum lengkap"));
    QCOMPARE(fixture.report(), expected);
    QWidget *box = fixture.find("dipHeightBox");
    QVERIFY(box->property("atFault").toBool());
    QCOMPARE(box->accessibleDescription(), expected);
    // Every other output stays, the pictures at the selected row.
    QCOMPARE(fixture.text("summary"), summary);
    QCOMPARE(fixture.text("reverseHeight"), QString("Tinggi 73,72 cm"));
    QCOMPARE(fixture.rows(), 101);
    // At a step of 1 cm the row number is the height in cm, so the drawing's level can be compared
    // with it directly. With no valid height typed, the pictures fall back to the selected row.
    const int row = fixture.currentRow();
    QVERIFY(row >= 0);
    QCOMPARE(fixture.find<TankDrawing>("tankDrawing")->level(), std::optional<double>(row));
    QVERIFY(fixture.find<VolumePlot>("volumePlot")->mark());

    fixture.type("dipHeightBox", "50");
    QCOMPARE(fixture.report(), QString());
    QVERIFY(!box->property("atFault").toBool());
    QVERIFY(fixture.text("dipAnswer").startsWith("1047,2 L"));
}

// The tilted row is row 0 because its answer carries a note. In the table of marks row 3 is the
// 400 L mark.
void TestTableWindow::choosingARowFillsTheDipBox_data()
{
    QTest::addColumn<bool>("marks");
    QTest::addColumn<QString>("fall");
    QTest::addColumn<int>("row");

    QTest::newRow("a row of every cm") << false << "" << 40;
    QTest::newRow("a row of a tilted tank") << false << "4" << 0;
    QTest::newRow("a mark every 100 L") << true << "" << 3;
}

// The table and the dip box drive each other: choosing a row writes its height into the box, and a
// height in the box selects a row. The test shows that this settles on the chosen row and doesn't
// jump to a neighbour.
void TestTableWindow::choosingARowFillsTheDipBox()
{
    QFETCH(bool, marks);
    QFETCH(QString, fall);
    QFETCH(int, row);
    QLocale::setDefault(QLocale("id_ID"));
    Fixture fixture;
    fixture.showActive();
    fixture.type("tiltBox", fall);
    if (marks)
        fixture.click("marksChoice");
    QTableView *view = fixture.view();
    const QModelIndex index = view->model()->index(row, 2);
    // The row must be in view first, because visualRect() gives no usable place to click for a row
    // outside the viewport. Column 2 is used to show that a click beside the height counts as
    // well.
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(index).center());

    // The row's height in the dip box, and the row stays chosen: the box puts nothing back.
    QCOMPARE(fixture.currentRow(), row);
    QCOMPARE(fixture.find<QLineEdit>("dipHeightBox")->text(), fixture.cell(row, 0));
    const QString answer = fixture.text("dipAnswer");
    // Left out for marks: the box holds the mark's height rounded to two decimals, so the volume
    // read from it needn't be written exactly as the mark's round litres.
    if (!marks)
        QVERIFY2(answer.startsWith(fixture.cell(row, 1) + " L; " + fixture.cell(row, 2) + " % penuh"), qPrintable(answer));
    QVERIFY2(answer.endsWith(fall.isEmpty() ? "L" : ")"), qPrintable(answer)); // a tilted row's note
    QCOMPARE(fixture.report(), QString());

    // And on with the arrow keys, inside the table.
    QTest::keyClick(view, Qt::Key_Down);
    // The key goes to the view itself, and the box follows again. If writing the height had reset
    // the current row, the next row wouldn't be row + 1.
    QCOMPARE(fixture.currentRow(), row + 1);
    QCOMPARE(fixture.find<QLineEdit>("dipHeightBox")->text(), fixture.cell(row + 1, 0));
}

// Marks lie at uneven heights, so the row can't be worked out from the height by a division as it
// can with a fixed step. Row 4 is the 500 L mark and row 5 the 600 L mark.
void TestTableWindow::dipSelectsTheMarkAtOrBelow()
{
    QLocale::setDefault(QLocale("id_ID"));
    Fixture fixture;
    fixture.showActive();
    fixture.click("marksChoice");
    const vorla::LocaleNumbers numbers{QLocale()};
    const vorla::TankModel tank = referenceTank();
    // Between the fifth and sixth marks, at the fifth as written, and below the first.
    fixture.type("dipHeightBox", numbers.writeFixed((tank.heightFor(500) + tank.heightFor(600)) / 2, 2));
    QCOMPARE(fixture.currentRow(), 4);
    // The cell's height is rounded to two decimals and may lie a little below the mark's exact
    // height. It must still select its own row and not the one before.
    fixture.type("dipHeightBox", fixture.cell(5, 0));
    QCOMPARE(fixture.currentRow(), 5);
    fixture.type("dipHeightBox", "1");
    // 1 cm lies below the 100 L mark, so no row fits and the selection is emptied. The drawing and
    // the answer go on showing the typed height.
    QCOMPARE(fixture.currentRow(), -1);
    QVERIFY(fixture.view()->selectionModel()->selectedRows().isEmpty());
    QCOMPARE(fixture.find<TankDrawing>("tankDrawing")->level(), std::optional<double>(1));
    QVERIFY(fixture.text("dipAnswer").startsWith(numbers.writeFixed(tank.volume(1), 1) + " L"));
}

// A dip of 50 cm is half the tank, 1047.2 L. Up to 95 % that leaves 1989.7 − 1047.2 = 942.5 L, up
// to 80 % 1675.5 − 1047.2 = 628.3 L, and up to 85 % 1780.2 − 1047.2 = 733.0 L.
void TestTableWindow::safeFillInTheSummary_data()
{
    QTest::addColumn<QString>("safeFill");
    QTest::addColumn<QString>("heights");
    QTest::addColumn<QString>("spaceToSafeFill"); // at a dip of 50 cm, half the tank

    QTest::newRow("95 %, one of the stops") << "95"
        << "Tinggi untuk 80 % = 73,72 cm, 90 % = 83,41 cm, 95 % = 89,45 cm (batas isi aman)" << "942,5";
    QTest::newRow("80 %, as for LPG") << "80"
        << "Tinggi untuk 80 % = 73,72 cm (batas isi aman), 90 % = 83,41 cm, 95 % = 89,45 cm" << "628,3";
    // A safe fill that isn't among the three fixed shares gets a height of its own at the end of
    // the line. id_ID is named outright because this function runs before the test sets the
    // default locale.
    QTest::newRow("85 %, beside the stops") << "85"
        << "Tinggi untuk 80 % = 73,72 cm, 90 % = 83,41 cm, 95 % = 89,45 cm, batas isi aman 85 % = "
               + vorla::LocaleNumbers(QLocale("id_ID")).writeFixed(referenceTank().heightFor(0.85 * referenceTank().capacity()), 2)
               + " cm"
        << "733,0";
}

void TestTableWindow::safeFillInTheSummary()
{
    QFETCH(QString, safeFill);
    QFETCH(QString, heights);
    QFETCH(QString, spaceToSafeFill);
    QLocale::setDefault(QLocale("id_ID"));
    Fixture fixture;
    fixture.type("safeFillBox", safeFill);
    fixture.type("dipHeightBox", "50");
    // The second line depends on the dip height, which is why the test types one first. The same
    // space must end the answer beside the dip box, so the two places can't contradict each other.
    const QStringList lines = fixture.text("fillHeights").split('\n');
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], heights);
    QCOMPARE(lines[1], QString("Ruang sampai batas isi aman pada tinggi 50 cm: %1 L").arg(spaceToSafeFill));
    QVERIFY2(fixture.text("dipAnswer").endsWith(QString("sampai batas isi aman %1 %: %2 L").arg(safeFill, spaceToSafeFill)),
             qPrintable(fixture.text("dipAnswer")));
}

void TestTableWindow::badSafeFillIsReported_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("problem");
    QTest::addColumn<double>("limit");

    QTest::newRow("empty") << "" << int(Problem::Empty) << 0.0;
    QTest::newRow("zero") << "0" << int(Problem::NotPositive) << 0.0;
    QTest::newRow("above 100") << "101" << int(Problem::AboveLimit) << 100.0;
    QTest::newRow("not a number") << "aman" << int(Problem::NotANumber) << 0.0;
}

// Unlike a fault in the dip or reverse box, a bad safe fill counts as a fault of the tank: it is
// reported beside the tank's boxes, empties the summary and holds back a save.
void TestTableWindow::badSafeFillIsReported()
{
    QFETCH(QString, typed);
    QFETCH(int, problem);
    QFETCH(double, limit);
    Fixture fixture;
    fixture.type("safeFillBox", typed);
    const QString expected = reportFor(TankField::SafeFill, Problem(problem), limit);
    QCOMPARE(fixture.text("tankReport"), expected);
    QCOMPARE(fixture.find("safeFillBox")->accessibleDescription(), expected);
    QCOMPARE(fixture.text("summary"), QString("Masukan belum lengkap"));
    fixture.click("savePdfButton");
    QCOMPARE(fixture.reports, QStringList{expected});
    QVERIFY(fixture.asked.isEmpty());
    // 100 is the bound and is accepted, so the fault begins above it. The height may be written
    // with either decimal sign.
    fixture.type("safeFillBox", "100");
    QCOMPARE(fixture.report(), QString());
    QVERIFY(fixture.text("fillHeights").contains("batas isi aman 100 % = 100,00 cm")
            || fixture.text("fillHeights").contains("batas isi aman 100 % = 100.00 cm"));
}

// The limits follow from the length of 400 that the test types: a fall of at most 40 cm, and a dip
// point from 0 to 400 cm.
void TestTableWindow::noStaleNumbers_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");

    QTest::newRow("a length that is not a number") << "lengthBox" << "4x0";
    QTest::newRow("a tilt too steep for the length") << "tiltBox" << "50";
    QTest::newRow("a dip point beyond the cylinder") << "dipAtBox" << "401";
    QTest::newRow("a safe fill above 100 %") << "safeFillBox" << "120";
}

// Fills every kind of output, breaks one input, and checks that the texts and the pictures look as
// if there were no tank; then it mends the input and expects the same texts and pixels as before.
void TestTableWindow::noStaleNumbers()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QLocale::setDefault(QLocale("id_ID"));
    Fixture fixture;
    fixture.type("lengthBox", "400");
    fixture.type("tiltBox", "5");
    fixture.type("dipHeightBox", "60");
    fixture.type("reverseBox", "1000");
    fixture.showActive();
    auto *drawing = fixture.find<TankDrawing>("tankDrawing");
    auto *plot = fixture.find<VolumePlot>("volumePlot");
    // A lambda, because the same list is taken before the fault and again after mending. Row 60
    // stands for the table's contents next to its row count.
    const auto outputs = [&] {
        return QStringList{fixture.text("summary"), fixture.text("fillHeights"), fixture.text("dipAnswer"),
                           fixture.text("reverseHeight"), QString::number(fixture.rows()), fixture.cell(60, 1)};
    };
    const QStringList before = outputs();
    // As laid out for what the window shows now.
    const auto picture = [&](QWidget *widget) {
        // Showing or hiding a label only schedules a new layout. Activating it now gives the
        // widget its final size, so two pictures of the same state don't differ by a pending
        // resize.
        fixture.window.layout()->activate();
        // Both sides of each comparison go through the same pixel format, so what is compared is
        // the drawn colours.
        return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage drawingBefore = picture(drawing);
    const QImage plotBefore = picture(plot);
    const QString textBefore = fixture.find<QLineEdit>(box)->text();

    fixture.type(box, typed);
    QVERIFY(!fixture.text("tankReport").isEmpty());
    const QString incomplete = "Masukan belum lengkap";
    QCOMPARE(fixture.text("summary"), incomplete);
    // isHidden() tells that the label itself was hidden, which is more exact than asking whether
    // it can be seen.
    QVERIFY(fixture.find("fillHeights")->isHidden());
    QCOMPARE(fixture.text("dipAnswer"), incomplete);
    QCOMPARE(fixture.text("reverseHeight"), incomplete);
    QCOMPARE(fixture.rows(), 0);
    QVERIFY(fixture.find("noRows")->isVisible());
    // The pictures as they are with no tank at all: no outline, no curve, no axis numbers.
    TankDrawing blankDrawing;
    // Braces again, so that this is a variable and not the declaration of a function. Both blank
    // pictures have no parent and are destroyed on leaving the test, before cleanup() looks for
    // leftover windows.
    VolumePlot blankPlot{QLocale()};
    for (QWidget *blank : {static_cast<QWidget *>(&blankDrawing), static_cast<QWidget *>(&blankPlot)}) {
        QWidget *shown = blank == &blankDrawing ? static_cast<QWidget *>(drawing) : plot;
        // Taken before the blank one is resized, because taking it can change the size of the
        // shown widget.
        const QImage image = picture(shown);
        // Palette, font and size are copied from the shown widget, so a difference between the
        // images can come from nothing but what is painted.
        blank->setPalette(shown->palette());
        blank->setFont(shown->font());
        blank->resize(shown->size());
        QCOMPARE(image, blank->grab().toImage().convertToFormat(QImage::Format_RGB32));
    }

    // Typing the old text back must be enough to restore everything, including the answers to the
    // dip and reverse boxes, which weren't touched.
    fixture.type(box, textBefore);
    QCOMPARE(fixture.report(), QString());
    QCOMPARE(outputs(), before);
    QCOMPARE(picture(drawing), drawingBefore);
    QCOMPARE(picture(plot), plotBefore);
}

// Expected texts are in id_ID, so a tilt of 1.5 reads 1,5. The steps column is the length of the
// step list afterwards: six as built, seven when the request brings a step of its own.
void TestTableWindow::setRequestFillsEveryBox_data()
{
    QTest::addColumn<vorla::TankInputs>("tank");
    QTest::addColumn<vorla::VolumeTable::Kind>("kind");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QStringList>("boxes"); // name=text as shown; a list's current text; a check box's 0 or 1
    QTest::addColumn<int>("steps");

    vorla::TankInputs torispherical;
    torispherical.length = 300;
    torispherical.radius = 60;
    torispherical.ends = EndStyle::Torispherical;
    torispherical.crownRadius = 100;
    torispherical.knuckleRadius = 10;
    torispherical.tiltKind = vorla::TankInputs::Tilt::Angle;
    torispherical.tilt = 1.5;
    torispherical.dipAt = 40;
    torispherical.wall = 0.5;
    torispherical.name = "Tangki solar 2";
    torispherical.safeFill = 90;
    QTest::newRow("torispherical, at an angle, outside, in marks") << torispherical
        << vorla::VolumeTable::Kind::DipstickMarks << 250.0
        << QStringList{"nameBox=Tangki solar 2", "lengthBox=300", "radiusBox=60",
                       "endsBox=torisferis, jari jari lain", "crownRadiusBox=100", "knuckleRadiusBox=10",
                       "tiltBox=1,5", "tiltUnitBox=derajat", "dipAtBox=40", "outsideBox=1", "wallBox=0,5",
                       "safeFillBox=90", "marksChoice=1", "everyLitresBox=250"}
        << 6;

    vorla::TankInputs ellipsoidal;
    ellipsoidal.length = 250;
    ellipsoidal.radius = 75.5;
    ellipsoidal.ends = EndStyle::Ellipsoidal;
    ellipsoidal.endDepth = 25;
    ellipsoidal.tilt = -2;
    // 0.25 isn't in the list, so it is added and selected instead of being rounded to a step
    // nearby. This tank has no dip point, and its box must end up empty.
    QTest::newRow("a step that the list lacks") << ellipsoidal << vorla::VolumeTable::Kind::EveryHeight << 0.25
        << QStringList{"nameBox=", "lengthBox=250", "radiusBox=75,5", "endsBox=elips, kedalaman lain",
                       "endDepthBox=25", "tiltBox=-2", "tiltUnitBox=cm", "dipAtBox=", "outsideBox=0",
                       "safeFillBox=95", "everyHeightChoice=1", "stepBox=0,25"}
        << 7;

    vorla::TankInputs flat;
    flat.length = 120;
    flat.radius = 40;
    flat.ends = EndStyle::Flat;
    QTest::newRow("a step of the list") << flat << vorla::VolumeTable::Kind::EveryHeight << 5.0
        << QStringList{"endsBox=datar", "stepBox=5", "everyHeightChoice=1"} << 6;
}

void TestTableWindow::setRequestFillsEveryBox()
{
    QFETCH(vorla::TankInputs, tank);
    QFETCH(vorla::VolumeTable::Kind, kind);
    QFETCH(double, amount);
    QFETCH(QStringList, boxes);
    QFETCH(int, steps);
    QLocale::setDefault(QLocale("id_ID"));
    Fixture fixture;
    fixture.type("dipAtBox", "10"); // a box that the request empties
    // Comes after the 10 typed into the dip point box, so an old entry can't survive: the second
    // row expects that box empty again.
    fixture.window.setRequest(tank, kind, amount);
    for (const QString &expected : std::as_const(boxes)) {
        const QString name = expected.section('=', 0, 0);
        const QString value = expected.section('=', 1);
        QWidget *widget = fixture.find(name);
        QString shown;
        // Tries the line edit, then the list, and takes what is left for a button. A name in the
        // table must belong to one of these three kinds, as the last cast isn't checked.
        if (auto *edit = qobject_cast<QLineEdit *>(widget))
            shown = edit->text();
        else if (auto *list = qobject_cast<QComboBox *>(widget))
            shown = list->currentText();
        else
            shown = qobject_cast<QAbstractButton *>(widget)->isChecked() ? "1" : "0";
        QCOMPARE(name + "=" + shown, expected);
    }
    QCOMPARE(fixture.find<QComboBox>("stepBox")->count(), steps);
    QCOMPARE(fixture.report(), QString());
    // Builds the tank once more from the request itself. The window builds its own from the texts
    // in the boxes, so equal summaries show that nothing was lost on the way into the boxes and
    // back.
    const vorla::TankModel model = vorla::buildTank(tank);
    const vorla::LocaleNumbers numbers{QLocale()};
    QCOMPARE(fixture.text("summary"), vorla::describeTank(tank, model, numbers).join('\n'));
    // For marks the amount is in litres, for rows it is a step in cm; the library's own table
    // gives the count to compare with.
    const int expectedRows = kind == vorla::VolumeTable::Kind::DipstickMarks
        ? vorla::VolumeTable::dipstickMarks(model, amount).rowCount()
        : vorla::VolumeTable::everyHeight(model, amount).rowCount();
    QCOMPARE(fixture.rows(), expectedRows);
}

void TestTableWindow::setDimensionsWithAHeight_data()
{
    QTest::addColumn<QString>("height");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("report");

    QTest::newRow("a height between rows") << "75,5" << 75 << "";
    // Without a height the row stays where the first table had it, three quarters of 100 cm.
    QTest::newRow("no height: the row stays") << "" << 75 << "";
    // 2R is 120 cm here. A height of 130 is reported and selects nothing, so the row stays where
    // it was.
    QTest::newRow("a spill above 2R") << "130" << 75 << reportFor(TankField::DipHeight, Problem::AboveLimit, 120);
}

// A height beyond the tank stays in the box as it was given, and the table keeps its 2 · 60 + 1 =
// 121 rows, since a bad dip height is no fault of the tank.
void TestTableWindow::setDimensionsWithAHeight()
{
    QFETCH(QString, height);
    QFETCH(int, row);
    QFETCH(QString, report);
    QLocale::setDefault(QLocale("id_ID"));
    Fixture fixture;
    fixture.window.setDimensions("300", "60", height);
    QCOMPARE(fixture.find<QLineEdit>("dipHeightBox")->text(), height);
    QCOMPARE(fixture.currentRow(), row);
    QCOMPARE(fixture.report(), report);
    QCOMPARE(fixture.rows(), 121);
    if (!height.isEmpty() && report.isEmpty())
        QCOMPARE(fixture.find<TankDrawing>("tankDrawing")->level(), std::optional<double>(75.5));
}

// Focus needs an active window, so it is shown first. The order of the names is the order on the
// screen, ending where it began.
void TestTableWindow::tabGoesRoundEveryControl()
{
    Fixture fixture;
    fixture.showActive();
    QWidget *first = fixture.find("nameBox");
    first->setFocus(Qt::TabFocusReason);
    QStringList visited;
    // The loop ends on coming back to the first box; 40 is a stop for the case that the round
    // never closes. The full round takes 17 steps.
    for (int step = 0; step < 40; ++step) {
        // The key goes to whatever has the focus now. This also shows that the table lets Tab out
        // and doesn't use it to walk through its cells.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
        if (QApplication::focusWidget() == first)
            break;
    }
    // The boxes of the ends' numbers, the wall and the marks are off for half spheres and rows.
    QCOMPARE(visited, QStringList({"lengthBox", "radiusBox", "endsBox", "tiltBox", "tiltUnitBox", "dipAtBox",
                                   "outsideBox", "safeFillBox", "everyHeightChoice", "stepBox", "dipHeightBox",
                                   "reverseBox", "tableView", "saveCsvButton", "savePdfButton", "printButton",
                                   "nameBox"}));
    // One step back from the first control has to reach the last one, so the round closes in both
    // directions.
    QTest::keyClick(first, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("printButton"));
}

void TestTableWindow::screenReadersFindCaptionsAndReports()
{
    QLocale::setDefault(QLocale("id_ID"));
    Fixture fixture;
    fixture.showActive();
    // Each list is labelled by a caption of its own: on Linux its name is its current text.
    const QList<QPair<QString, QString>> lists = {
        {"stepBox", "Langkah (cm)"}, {"tiltUnitBox", "satuan"}, {"endsBox", "Bentuk ujung"}};
    for (const auto &[name, caption] : lists) {
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(fixture.find(name));
        QVERIFY(list);
        QStringList labels;
        // Asks for the objects that label this list and collects their names. Exactly one is
        // expected, so a list with no label or with two of them fails.
        for (const auto &[label, relation] : list->relations(QAccessible::Label))
            labels << label->text(QAccessible::Name);
        QCOMPARE(labels, QStringList{caption});
    }
    // The visible caption is just the word for unit; the accessible name says which unit, for
    // someone who hears the list away from its row.
    QCOMPARE(fixture.find("tiltUnitBox")->accessibleName(), QString("Satuan kemiringan"));

    // The report beside a bad box reads as its words, and as the box's description.
    for (const auto &[box, typed, label] : {std::tuple<QString, QString, QString>{"radiusBox", "-5", "tankReport"},
                                           {"dipHeightBox", "200", "report"}}) {
        // Kept because a box may have a description of its own when nothing is wrong; the report
        // replaces it for a while and it must come back.
        const QString description = fixture.find(box)->accessibleDescription();
        fixture.type(box, typed);
        const QString report = fixture.text(label);
        QVERIFY(!report.isEmpty());
        QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(fixture.find(label));
        QCOMPARE(shown->text(QAccessible::Name), report);
        QVERIFY(!shown->state().invisible);
        QCOMPARE(QAccessible::queryAccessibleInterface(fixture.find(box))->text(QAccessible::Description), report);
        // 50 is valid in both boxes: as a radius, and as a dip height below 2R = 100. With the
        // fault gone the empty label must also vanish for screen readers, or they would stop at a
        // blank line.
        fixture.type(box, "50");
        QVERIFY(shown->state().invisible);
        QCOMPARE(fixture.find(box)->accessibleDescription(), description);
    }
}

// The counts lie on both sides of the threshold: 50 pages go ahead without a question, 51 ask
// first. With 0 the real count of the chart is used.
void TestTableWindow::longChartIsAskedAbout_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("pages");   // as counted; 0: by the printed chart itself
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("written");

    QTest::newRow("a PDF of its own few pages") << "savePdfButton" << 0 << false << false << true;
    QTest::newRow("a PDF of 50 pages") << "savePdfButton" << 50 << false << false << true;
    QTest::newRow("a PDF of 51 pages, and no") << "savePdfButton" << 51 << false << true << false;
    QTest::newRow("a PDF of 536 pages, and yes") << "savePdfButton" << 536 << true << true << true;
    QTest::newRow("a print of its own few pages") << "printButton" << 0 << false << false << true;
    QTest::newRow("a print of 51 pages, and no") << "printButton" << 51 << false << true << false;
    QTest::newRow("a print of 51 pages, and yes") << "printButton" << 51 << true << true << true;
}

// Returning a made-up page count tests the question without building a long chart; the file
// written is the short one of the first tank.
void TestTableWindow::longChartIsAskedAbout()
{
    QFETCH(QString, button);
    QFETCH(int, pages);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    QFETCH(bool, written);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    Fixture fixture;
    fixture.answer = answer;
    fixture.savePath = folder.filePath("tangki.pdf");
    const bool print = button == "printButton";
    // The print dialog's choice: F4 paper, into a PDF file.
    fixture.window.setPrinterChooser([&](QPrinter &printer) {
        // With an output file name the printer writes a PDF there, so the rows for printing can be
        // checked by the file too. Returning true stands for a dialog that was accepted.
        printer.setOutputFileName(fixture.savePath);
        printer.setPageLayout(vorla::tablePageLayout(vorla::Paper::F4));
        return true;
    });
    QList<QPageSize> counted;
    int countedRows = 0;
    int realPages = 0;
    // Notes the paper and the table it is called with, works out the true page count for the check
    // below, and then gives the window the row's own number if there is one.
    fixture.window.setPageCounter([&](const vorla::TablePrintout &printout, const QPageLayout &layout) {
        counted << layout.pageSize();
        countedRows = printout.table->rowCount();
        realPages = vorla::tablePageCount(printout, layout);
        return pages > 0 ? pages : realPages;
    });
    fixture.click(button);

    // Counted once, on the paper it goes on: the PDF's A4, or the paper chosen for print.
    const QPageSize paper = vorla::tablePageLayout(print ? vorla::Paper::F4 : vorla::Paper::A4).pageSize();
    QCOMPARE(counted.size(), 1);
    QVERIFY(counted[0].isEquivalentTo(paper));
    QCOMPARE(countedRows, fixture.rows());
    // The true count must be positive and within the limit, otherwise the rows with 0 pages would
    // expect the wrong thing.
    QVERIFY(realPages > 0 && realPages <= TableWindow::PagesWithoutAsking);
    QCOMPARE(fixture.questions.size(), asked ? 1 : 0);
    // The blank before the number keeps a longer one from matching, such as 151 for 51.
    if (asked)
        QVERIFY2(fixture.questions[0].contains(QString(" %1 halaman").arg(pages)), qPrintable(fixture.questions[0]));
    // A path is asked for when a PDF goes ahead. After a no there is no such request, so the
    // question about the pages comes before the save dialog; printing asks for no path at all.
    QCOMPARE(fixture.asked.size(), !print && written ? 1 : 0);
    QCOMPARE(QFileInfo::exists(fixture.savePath), written);
}

// The tank has L = 300 and R = 100, so it holds 13613.6 L; 10809.3 L at 146 cm is 79.40 %, with
// 2804.3 L left. A plate of 1 cm makes the stick read 145 at that height. %1 is filled in by the
// test with the official table's litres.
void TestTableWindow::savedTankHasItsOwnColumns_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("plate");
    QTest::addColumn<int>("validFor"); // days from today; 0: no official table
    QTest::addColumn<QStringList>("heads");
    QTest::addColumn<QString>("row146"); // its cells, joined by |
    QTest::addColumn<QString>("warning");

    const QStringList plain = {"Tinggi (cm)", "Volume (L)", "% penuh", "Ruang kosong (L)", "Keterangan"};
    const QStringList stick = {"Tinggi (cm)", "Tongkat (cm)", "Volume (L)", "% penuh", "Ruang kosong (L)", "Keterangan"};
    const QStringList both = {"Tinggi (cm)", "Tongkat (cm)", "Volume (L)", "% penuh", "Ruang kosong (L)",
                              "Tabel tera (L)", "Selisih (L)", "Keterangan"};
    // The row is valid until ten days ago, so it has been expired since the day after, nine days
    // ago. The dates are counted from today, which keeps the rows true whenever the test runs.
    const QString expired = QStringLiteral("Peringatan: tabel tera kedaluwarsa sejak %1, tetapi tetap dipakai; minta tera ulang.")
                                .arg(QDate::currentDate().addDays(-9).toString(Qt::ISODate));
    const QString soon = QStringLiteral("Perhatian: tabel tera berlaku sampai %1 (berakhir dalam 12 hari); minta tera ulang.")
                             .arg(QDate::currentDate().addDays(12).toString(Qt::ISODate));
    QTest::newRow("id_ID, no plate and no official table: the table window's own columns")
        << "id_ID" << 0.0 << 0 << plain << "146|10809,3|79,40|2804,3|" << "";
    QTest::newRow("en_US, a dip plate: the stick beside the height")
        << "en_US" << 1.0 << 0 << stick << "146|145|10809.3|79.40|2804.3|" << "";
    QTest::newRow("id_ID, a dip plate and an official table in force")
        << "id_ID" << 1.0 << 400 << both << "146|145|10809,3|79,40|2804,3|%1|5,0|" << "";
    QTest::newRow("en_US, an official table that expires in 12 days")
        << "en_US" << 1.0 << 12 << both << "146|145|10809.3|79.40|2804.3|%1|5.0|" << soon;
    QTest::newRow("id_ID, an expired official table, still used")
        << "id_ID" << 1.0 << -10 << both << "146|145|10809,3|79,40|2804,3|%1|5,0|" << expired;
}

// A tank of the register: its dimensions read-only, its stick and official table's columns
// in the window, the CSV and the printout, the largest difference in the summary, and an
// expiring or expired table's warning in the window and the printout.
void TestTableWindow::savedTankHasItsOwnColumns()
{
    QFETCH(QString, locale);
    QFETCH(double, plate);
    QFETCH(int, validFor);
    QFETCH(QStringList, heads);
    QFETCH(QString, row146);
    QFETCH(QString, warning);
    QLocale::setDefault(QLocale(locale));
    const vorla::LocaleNumbers numbers{QLocale()};
    vorla::TankInputs inputs;
    inputs.length = 300;
    inputs.radius = 100;
    inputs.name = QStringLiteral("T1 Solar");
    const vorla::TankModel model = vorla::buildTank(inputs);
    std::optional<vorla::OfficialTable> official;
    // Without an official table the optional stays empty, and the checks below take that as the
    // sign that its columns, lines and warning must be absent.
    if (validFor != 0)
        official = officialtest::tableBelowGeometry(model, plate, 5, 195, 5.0, QDate::currentDate().addDays(validFor));

    Fixture fixture;
    fixture.window.setSavedTank(inputs, plate, official);
    // Chosen by value, not by text, as the text depends on the locale. At 1 cm, row 146 is the
    // height of 146 cm.
    fixture.find<QComboBox>("stepBox")->setCurrentIndex(fixture.find<QComboBox>("stepBox")->findData(1.0));
    // A line edit can be read-only and still let its text be copied. A combo box has no such
    // state, so the list of ends is disabled instead.
    for (const char *box : {"lengthBox", "radiusBox"})
        QVERIFY(fixture.find<QLineEdit>(box)->isReadOnly());
    QVERIFY(!fixture.find<QComboBox>("endsBox")->isEnabled());
    QCOMPARE(fixture.find<QLineEdit>("nameBox")->text(), QStringLiteral("T1 Solar"));
    QVERIFY(!fixture.find<QLineEdit>("nameBox")->isReadOnly());

    QAbstractItemModel *rows = fixture.view()->model();
    QStringList shownHeads;
    for (int column = 0; column < rows->columnCount(); ++column)
        shownHeads << rows->headerData(column, Qt::Horizontal).toString();
    QCOMPARE(shownHeads, heads);
    QStringList cells;
    for (int column = 0; column < rows->columnCount(); ++column)
        cells << fixture.cell(146, column);
    // The official table is read by the stick, so the plate is taken off the height: 146 − 1 =
    // 145. The result is an optional and is read without a check, so this height must lie within
    // the table.
    if (official)
        row146 = row146.arg(numbers.writeFixed(*official->litresAt(146 - plate), 1));
    QCOMPARE(cells.join('|'), row146);
    if (plate > 0)
        QCOMPARE(fixture.cell(0, 1), QString()); // below the plate, no stick reads

    const QString summary = fixture.text("summary");
    QCOMPARE(summary.contains(QStringLiteral("Tabel tera: sertifikat UTTP-17/2024")), bool(official));
    // The official table was made 5 L below the geometry throughout, so the largest difference is
    // +5.0 L, or 5 / 13613.6 = 0.04 % of the capacity.
    if (official)
        QVERIFY2(summary.contains(QStringLiteral("Selisih terbesar geometri − tabel tera: +%1 L (+%2 % kapasitas)")
                                      .arg(numbers.writeFixed(5.0, 1), numbers.writeFixed(5.0 / model.capacity() * 100, 2))),
                 qPrintable(summary));
    // The window isn't shown in this test, so isVisible() would be false in any case.
    // isVisibleTo() tells whether the label would be seen if the window were.
    QCOMPARE(fixture.find<QLabel>("officialWarning")->isVisibleTo(&fixture.window), !warning.isEmpty());
    QCOMPARE(fixture.text("officialWarning"), warning);

    // The CSV: the stick beside the height, the official table's columns at the end.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    fixture.savePath = folder.filePath("tangki.csv");
    fixture.click("saveCsvButton");
    QCOMPARE(fixture.reports, QStringList());
    QFile file(fixture.savePath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
    // Follows the rule of csvIsWritten(): semicolons where the decimal sign is a comma, commas
    // elsewhere.
    const QString separator = numbers.decimalPoint() == QLatin1String(",") ? ";" : ",";
    // The note column is dropped for the file. With an official table a status column takes its
    // place at the end.
    QStringList csvHeads = heads.mid(0, heads.size() - 1);
    if (official)
        csvHeads << QStringLiteral("Status tabel tera");
    QCOMPARE(lines[0], csvHeads.join(separator));
    QVERIFY2(lines[147].startsWith(row146.chopped(1).replace('|', separator)), qPrintable(lines[147]));

    // The printout carries the same columns, the table in words and the warning.
    std::optional<vorla::TablePrintout> printed;
    // The page counter is used as a window onto the printout: it keeps a copy of what would be
    // printed, and its count of 1 leads to no question.
    fixture.window.setPageCounter([&](const vorla::TablePrintout &printout, const QPageLayout &) {
        printed = printout;
        return 1;
    });
    fixture.savePath = folder.filePath("tangki.pdf");
    fixture.click("savePdfButton");
    QVERIFY(printed);
    QCOMPARE(printed->references.hasStick(), plate > 0);
    QCOMPARE(printed->references.hasOfficial(), bool(official));
    QCOMPARE(printed->warning, warning);
    // An official table adds two lines of words; a plate alone adds none.
    QCOMPARE(printed->referenceLines.size(), official ? 2 : 0);
    QVERIFY(QFileInfo(fixture.savePath).size() > 0);
}

// Builds main() with an application object that widgets need. The moc file is included after it
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestTableWindow)
#include "tst_tablewindow.moc"
