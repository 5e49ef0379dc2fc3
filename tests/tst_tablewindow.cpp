#include "tablewindow.h"

#include "tankreport.h"
#include "localenumbers.h"
#include "tankdescription.h"
#include "tankinputs.h"
#include "volumetable.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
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

namespace {

// A table window whose modal boxes are recorded instead of shown.
struct Fixture
{
    Fixture()
    {
        window.setReportShower([this](const QString &text) { reports << text; });
        window.setSavePathChooser([this](const QString &title, const QString &, const QString &) {
            asked << title;
            return savePath;
        });
        window.setQuestionAsker([this](const QString &text) {
            questions << text;
            return answer;
        });
    }

    template <typename Widget = QWidget>
    Widget *find(const QString &name) const
    {
        auto *widget = window.findChild<Widget *>(name);
        if (!widget)
            qFatal("no %s", qPrintable(name));
        return widget;
    }

    void type(const QString &name, const QString &text)
    {
        auto *box = find<QLineEdit>(name);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }

    void chooseEnds(EndStyle style)
    {
        auto *ends = find<QComboBox>("endsBox");
        ends->setCurrentIndex(ends->findText(vorla::endStyleInfo(style).label));
    }

    void click(const QString &name)
    {
        // A check box or radio button takes a click on its mark, at its left.
        auto *button = find<QAbstractButton>(name);
        const QPoint at = button->isCheckable() ? QPoint(button->height() / 2, button->height() / 2)
                                                : button->rect().center();
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
    }

    QTableView *view() const { return find<QTableView>("tableView"); }
    int rows() const { return view()->model()->rowCount(); }
    QString cell(int row, int column) const { return view()->model()->index(row, column).data().toString(); }
    QString text(const QString &label) const { return find<QLabel>(label)->text(); }
    // The reports beside the tank's boxes and beside the window's own, as shown.
    QString report() const
    {
        QStringList shown;
        for (const char *name : {"tankReport", "report"}) {
            if (!text(name).isEmpty())
                shown << text(name);
        }
        return shown.join('\n');
    }
    int currentRow() const { return view()->currentIndex().isValid() ? view()->currentIndex().row() : -1; }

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
    bool answer = false;
};

QString reportFor(TankField field, Problem problem, double limit = 0)
{
    return vorla::tankInputReport(TankInputError(field, problem, limit), vorla::LocaleNumbers(QLocale()));
}

// L = 200, R = 50 with half spheres, level: the window's first tank, from the library.
vorla::TankModel referenceTank()
{
    vorla::TankInputs inputs;
    inputs.length = 200;
    inputs.radius = 50;
    return vorla::buildTank(inputs);
}

} // namespace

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
};

void TestTableWindow::cleanup()
{
    QLocale::setDefault(QLocale::c());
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

void TestTableWindow::titleAndCaptions()
{
    QFETCH(QString, box);
    QFETCH(QString, caption);
    Fixture fixture;
    QCOMPARE(fixture.window.windowTitle(), QString("Tabel Volume Tangki"));
    QWidget *widget = fixture.find(box);
    QCOMPARE(widget->accessibleName(), caption);
    QStringList captionsOfTheBox;
    for (const QLabel *label : fixture.window.findChildren<QLabel *>()) {
        if (label->buddy() == widget)
            captionsOfTheBox << label->text();
    }
    QCOMPARE(captionsOfTheBox, QStringList{caption});
}

void TestTableWindow::rowsFollowTheInputs_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<EndStyle>("ends");
    QTest::addColumn<QString>("endDepth");
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<int>("rows");

    QTest::newRow("half spheres in id_ID") << "id_ID" << EndStyle::HalfSphere << "" << "1" << 75
        << QStringList({"75", "1705,5", "81,43", "388,9", ""}) << 101;
    QTest::newRow("half spheres in en_US") << "en_US" << EndStyle::HalfSphere << "" << "1" << 75
        << QStringList({"75", "1705.5", "81.43", "388.9", ""}) << 101;
    QTest::newRow("steps of half a cm") << "id_ID" << EndStyle::HalfSphere << "" << "0,5" << 150
        << QStringList({"75,0", "1705,5", "81,43", "388,9", ""}) << 201;
    QTest::newRow("ellipsoid of depth 25") << "id_ID" << EndStyle::Ellipsoidal << "25" << "1" << 75
        << QStringList({"75", "1484,6", "81,01", "348,0", ""}) << 101;
    QTest::newRow("flat ends") << "en_US" << EndStyle::Flat << "" << "5" << 15
        << QStringList({"75", "1263.7", "80.45", "307.1", ""}) << 21;
    QTest::newRow("the last row is full") << "id_ID" << EndStyle::HalfSphere << "" << "10" << 10
        << QStringList({"100", "2094,4", "100,00", "0,0", ""}) << 11;
}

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
    steps->setCurrentIndex(steps->findText(step));
    QCOMPARE(steps->currentText(), step);

    QCOMPARE(fixture.rows(), rows);
    QStringList shown;
    for (int column = 0; column < cells.size(); ++column)
        shown << fixture.cell(row, column);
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
    QCOMPARE(box->currentText(), QString("1"));
}

void TestTableWindow::endChoicesEnableTheirBoxes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("depth");
    QTest::addColumn<bool>("radii");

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
    QVERIFY2(summary.filter(depth).size() == 1, qPrintable(summary.join(" | ")));
    QVERIFY2(summary.contains(capacity), qPrintable(summary.join(" | ")));
}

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
    QTest::newRow("litres above the capacity") << "id_ID" << "2100" << incomplete << int(Problem::AboveCapacity);
    QTest::newRow("above 100 %") << "id_ID" << "100,5 %" << incomplete << int(Problem::AboveCapacity);
    QTest::newRow("negative litres") << "id_ID" << "-1" << incomplete << int(Problem::Negative);
    QTest::newRow("a negative %") << "en_US" << "-0.5%" << incomplete << int(Problem::Negative);
    QTest::newRow("not a number") << "id_ID" << "banyak" << incomplete << int(Problem::NotANumber);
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
    const QString report = problem < 0 ? QString()
                                       : reportFor(TankField::Reverse, Problem(problem), referenceTank().capacity());
    QCOMPARE(fixture.report(), report);
    QCOMPARE(fixture.find("reverseBox")->property("atFault").toBool(), problem >= 0);
    // A fault of the reverse box clears only its own answer.
    QCOMPARE(fixture.rows(), 101);
    QVERIFY(fixture.text("summary").contains("Kapasitas"));
    QVERIFY(fixture.reports.isEmpty());
}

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
    row("length empty", EndStyle::HalfSphere, {"lengthBox=\b"}, "lengthBox", Problem::Empty);
    row("length negative", EndStyle::HalfSphere, {"lengthBox=-1"}, "lengthBox", Problem::Negative);
    row("radius zero", EndStyle::HalfSphere, {"radiusBox=0"}, "radiusBox", Problem::NotPositive);
    row("radius not a number", EndStyle::HalfSphere, {"radiusBox=5o"}, "radiusBox", Problem::NotANumber);
    row("radius too large", EndStyle::HalfSphere, {"radiusBox=1e999"}, "radiusBox", Problem::TooLarge);
    row("end depth negative", EndStyle::Ellipsoidal, {"endDepthBox=-3"}, "endDepthBox", Problem::Negative);
    row("knuckle as wide as the radius", EndStyle::Torispherical, {"crownRadiusBox=100", "knuckleRadiusBox=50"},
        "knuckleRadiusBox", Problem::KnuckleTooWide, 50);
    row("crown smaller than the radius", EndStyle::Torispherical, {"crownRadiusBox=40", "knuckleRadiusBox=5"},
        "crownRadiusBox", Problem::CrownTooSmall, 50);
    row("dished end deeper than the radius", EndStyle::Dished, {"endDepthBox=60"}, "endDepthBox",
        Problem::DishTooDeep, 50);
    row("conical end without depth", EndStyle::Conical, {"endDepthBox=0"}, "endDepthBox", Problem::NotPositive);
    row("fall beyond a tenth", EndStyle::HalfSphere, {"tiltBox=20,5"}, "tiltBox", Problem::FallTooSteep, 20);
    row("dip point beyond the cylinder", EndStyle::HalfSphere, {"dipAtBox=201"}, "dipAtBox", Problem::DipOutside,
        200);
    row("marks of no litres", EndStyle::HalfSphere, {"marks", "everyLitresBox=0"}, "everyLitresBox",
        Problem::NotPositive);
    row("marks too many", EndStyle::HalfSphere, {"marks", "everyLitresBox=0,001"}, "everyLitresBox",
        Problem::TooManyRows, 0.0210);
    row("wall as thick as the radius", EndStyle::HalfSphere, {"outside", "wallBox=50"}, "wallBox",
        Problem::WallTooThick, 50);
    row("step too small for the radius", EndStyle::HalfSphere, {"stepBox=0", "radiusBox=6000"}, "stepBox",
        Problem::TooManyRows, 0.121);
}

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
    fixture.chooseEnds(ends);
    // Fill the end's boxes with numbers that fit, so that only the row's input is at fault.
    for (const char *name : {"endDepthBox", "crownRadiusBox", "knuckleRadiusBox"})
        fixture.type(name, name == QString("crownRadiusBox") ? "100" : "10");
    // The rows before the row's inputs, and how to undo each input, last first.
    const int rowsBefore = fixture.rows();
    const QString volumeBefore = fixture.cell(rowsBefore / 2, 1);
    QList<std::function<void()>> undo;
    for (const QString &input : typed) {
        if (input == "marks") {
            fixture.click("marksChoice");
            undo.prepend([&] { fixture.click("everyHeightChoice"); });
        } else if (input == "outside") {
            fixture.click("outsideBox");
            undo.prepend([&] { fixture.click("outsideBox"); });
        } else if (input.startsWith("stepBox=")) {
            auto *steps = fixture.find<QComboBox>("stepBox");
            undo.prepend([steps, index = steps->currentIndex()] { steps->setCurrentIndex(index); });
            steps->setCurrentIndex(input.section('=', 1).toInt());
        } else {
            auto *edit = fixture.find<QLineEdit>(input.section('=', 0, 0));
            undo.prepend([&fixture, name = edit->objectName(), text = edit->text()] { fixture.type(name, text); });
            fixture.type(edit->objectName(), QString());
            for (const QChar key : input.section('=', 1))
                QTest::keyClick(edit, key.toLatin1());
        }
    }
    QVERIFY(rowsBefore > 0);

    // While typing: a line beside the boxes, the box marked, and no rows of another input.
    const QString expected = fixture.report();
    QWidget *atFault = fixture.find(box);
    QVERIFY2(atFault->property("atFault").toBool(), qPrintable(expected));
    const TankField fields[] = {TankField::Length, TankField::Radius, TankField::EndDepth, TankField::CrownRadius,
                                TankField::KnuckleRadius, TankField::Tilt, TankField::DipPoint, TankField::Wall,
                                TankField::Step, TankField::EveryLitres};
    const QStringList boxes = {"lengthBox", "radiusBox", "endDepthBox", "crownRadiusBox", "knuckleRadiusBox",
                               "tiltBox", "dipAtBox", "wallBox", "stepBox", "everyLitresBox"};
    QCOMPARE(expected, reportFor(fields[boxes.indexOf(box)], Problem(problem), limit));
    QCOMPARE(atFault->accessibleDescription(), expected);
    QCOMPARE(fixture.rows(), 0);
    QVERIFY(fixture.find("noRows")->isVisible());
    QCOMPARE(fixture.text("noRows"), QString("Masukan belum lengkap"));
    QVERIFY(!fixture.view()->isVisible());
    QVERIFY(fixture.reports.isEmpty());

    // Saving: the report through the seam, and the focus in the box at fault.
    fixture.find("lengthBox")->setFocus();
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

void TestTableWindow::everySaveChecksTheInputsFirst()
{
    QFETCH(QString, button);
    Fixture fixture;
    fixture.showActive();
    QCOMPARE(fixture.find<QPushButton>(button)->text().endsWith(QChar(0x2026)), true);
    fixture.type("radiusBox", "-2");
    fixture.find("tiltBox")->setFocus();
    fixture.click(button);
    QCOMPARE(fixture.reports, QStringList{reportFor(TankField::Radius, Problem::NotPositive)});
    QCOMPARE(QApplication::focusWidget(), fixture.find("radiusBox"));
    QCOMPARE(fixture.find<QLineEdit>("radiusBox")->selectedText(), QString("-2"));
    QVERIFY(fixture.asked.isEmpty());
}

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
    const QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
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
    QVERIFY2(fixture.reports[0].startsWith("Tabel tidak dapat disimpan di \"" + QDir::toNativeSeparators(fixture.savePath)),
             qPrintable(fixture.reports[0]));
    QVERIFY(QFileInfo(fixture.savePath).isDir());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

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
    QTest::newRow("a fall of 4 cm, dipped at the high end") << "4" << 0 << "0" << belowDip << full;
    QTest::newRow("rising to the right, dipped at the high end") << "-4" << 0 << "200" << belowDip << full;
    QTest::newRow("an angle of 1 degree") << "1" << 1 << "0" << belowDip << full;
}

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
    const vorla::LocaleNumbers numbers{QLocale()};
    QCOMPARE(fixture.cell(0, 1), QString("100,0"));
    QCOMPARE(fixture.cell(0, 0), numbers.writeFixed(tank.heightFor(100), 2));
    QCOMPARE(fixture.cell(9, 1), QString("1000,0"));
    QCOMPARE(fixture.cell(9, 0), numbers.writeFixed(tank.heightFor(1000), 2));
}

void TestTableWindow::setDimensionsTakesHalfSpheres()
{
    Fixture fixture;
    fixture.chooseEnds(EndStyle::Conical);
    fixture.window.setDimensions("300", "60");
    QCOMPARE(fixture.find<QLineEdit>("lengthBox")->text(), QString("300"));
    QCOMPARE(fixture.find<QLineEdit>("radiusBox")->text(), QString("60"));
    QCOMPARE(fixture.find<QComboBox>("endsBox")->currentText(), QString("setengah bola"));
    QCOMPARE(fixture.rows(), 121);
    QCOMPARE(fixture.cell(120, 1), QString("4297.7")); // π·60²·300 + 4/3·π·60³ cm³
}

void TestTableWindow::hundredThousandRowsHaveUniformHeights()
{
    Fixture fixture;
    fixture.find<QComboBox>("stepBox")->setCurrentIndex(0);
    fixture.type("radiusBox", "4999.95");
    QCOMPARE(fixture.rows(), vorla::VolumeTable::MaxRows);
    QTableView *view = fixture.view();
    QCOMPARE(view->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    fixture.showActive();
    view->scrollToBottom();
    QCOMPARE(view->rowAt(view->viewport()->height() - 1), vorla::VolumeTable::MaxRows - 1);
    QCOMPARE(fixture.cell(vorla::VolumeTable::MaxRows - 1, 0), QString("9999.9"));
}

QTEST_MAIN(TestTableWindow)
#include "tst_tablewindow.moc"
