// The window "Daftar Tangki" driven through its boxes, against a real register file in
// a folder of the test's own: tanks added and changed, readings worked out before they
// are recorded, corrections, what another connection records, the official table, the
// table window of a saved tank, and a register that cannot be used.
#include "tankswindow.h"

#include "dieselfixture.h"
#include "localenumbers.h"
#include "officialfixture.h"
#include "readingform.h"
#include "readinglistmodel.h"
#include "readingrecorder.h"
#include "recordcsv.h"
#include "register.h"
#include "registerfixture.h"
#include "tablewindow.h"
#include "tankgauge.h"
#include "tanklistmodel.h"
#include "widgetdriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace vorla;
using dieseltest::dieselTank;
using dieseltest::dip;

// Lets the kind travel in a QVariant, which the data table of unusableRegisterIsOneLine needs for
// its column of that type and QFETCH for reading it back. It stands at global scope because the
// macro specializes a Qt template.
Q_DECLARE_METATYPE(vorla::RegisterError::Kind)

namespace {

// Both sides use this code: the test's own connection files its tanks under it and the window is
// opened on it, so what one records the other can find.
const QString SiteCode = QStringLiteral("utama");

// A window over a register of the test's own, its modal boxes recorded instead of shown.
struct Fixture
{
    // Nothing touches the disk here. The register file comes into being when reg() or open() first
    // uses the path, which leaves a test free to seed it, spoil it or leave it missing.
    explicit Fixture(const QString &locale = QStringLiteral("id_ID"))
    {
        // The default locale must be set before the window is built, because number() and the
        // comparisons in the tests format with QLocale(), the default. cleanup() puts it back.
        QLocale::setDefault(QLocale(locale));
        path = dir.filePath(QStringLiteral("register.db"));
    }

    // Opened on first use and then kept. Resetting `other` closes this connection, and the next
    // call opens a new one on the same path; tests that alter the file by hand or want it unheld
    // rely on that.
    Register &reg()
    {
        // The test's own connection, as another process would have it.
        if (!other)
            other = std::make_unique<Register>(path);
        return *other;
    }

    // Called before open(), the tank is in the window's list from the start. Called afterwards, it
    // would show up only once the window has polled or refreshed.
    Tank addDiesel(const QString &code = QStringLiteral("T1"))
    {
        return reg().addTank(SiteCode, code, dieselTank(), QStringLiteral("budi"));
    }

    // Builds the window on the path and swaps its dialogs for recorders before it is shown, so no
    // modal box can stop the test run. The lambdas capture this fixture, so it must stay where it
    // is for as long as the window is used.
    void open(const RegisterOptions &options = RegisterOptions())
    {
        window = std::make_unique<TanksWindow>(path, SiteCode, options);
        // The answer is read from the field when the window asks, not when the chooser is
        // installed. A test may therefore set openPath, savePath or answer after open() and still
        // before the click.
        window->setOpenPathChooser([this](const QString &title, const QString &) {
            asked << title;
            return openPath;
        });
        window->setSavePathChooser([this](const QString &title, const QString &, const QString &) {
            asked << title;
            return savePath;
        });
        window->setQuestionAsker([this](const QString &text) {
            questions << text;
            return answer;
        });
        window->setReportShower([this](const QString &text) { reports << text; });
        window->show();
        // A failed check here leaves open() and marks the test as failed, but the calling test
        // function runs on from its next line.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // Dereferences the window, so open() must have run. The plain QWidget default is enough where
    // a test asks just for the enabled state or a property; text, index or row access needs the
    // real type.
    template <typename Widget = QWidget>
    Widget *find(const QString &name) const
    {
        return widgetdriver::find<Widget>(*window, name);
    }

    void type(const QString &name, const QString &text) { widgetdriver::type(find<QLineEdit>(name), text); }

    // Works through QAbstractButton so that one helper serves push buttons and boxes that toggle,
    // such as nowBox and correctionBox. Clicking one of those a second time turns it back.
    void click(const QString &name)
    {
        auto *button = find<QAbstractButton>(name);
        widgetdriver::click(button);
    }

    // The title is the text on the tab as the user reads it, not an object name, so renaming a tab
    // means changing the tests that call this.
    void showPage(const QString &title)
    {
        widgetdriver::showTab(find<QTabWidget>("tankPages"), title);
    }

    QTableView *tankList() const { return find<QTableView>("tankList"); }
    QTableView *readingList() const { return find<QTableView>("readingList"); }
    // Reads through the view's own model, so the row counts as displayed and the text is what the
    // user sees, already formatted.
    QString tankCell(int row, TankListModel::Column column) const
    {
        return tankList()->model()->index(row, int(column)).data().toString();
    }
    QString readingCell(int row, ReadingListModel::Column column) const
    {
        return readingList()->model()->index(row, int(column)).data().toString();
    }
    QString text(const QString &label) const { return find<QLabel>(label)->text(); }
    // The mark is read as a dynamic property. A box that has not been given it yields an invalid
    // QVariant, which reads as false, so an unmarked box and one whose mark was cleared look the
    // same here.
    bool atFault(const QString &box) const { return find(box)->property("atFault").toBool(); }
    const ReadingForm &readingForm() const { return *find<ReadingForm>("readingForm"); }
    // Writes a number as the current default locale does, for typing and for expected text alike:
    // 100.5 with one decimal is "100,5" under id_ID and "100.5" under en_US.
    QString number(double value, int decimals) const { return LocaleNumbers(QLocale()).writeFixed(value, decimals); }

    // Declared first so that it is destroyed last: members go in reverse order, which closes the
    // window's and the test's connections before the folder and the register in it are removed.
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<Register> other;
    std::unique_ptr<TanksWindow> window;
    // Titles from the open and the save chooser together, in the order asked, so its size tells
    // whether a file dialog came up at all.
    QStringList asked;
    // Left empty, it is what the chooser hands back for a cancelled dialog.
    QString openPath;
    QString savePath;
    QStringList questions;
    bool answer = true;
    QStringList reports;
};

// The two locales differ in the decimal mark, comma against point, so a test run over both shows
// that typing, parsing and display agree on it.
void addLocales()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("id_ID") << "id_ID";
    QTest::newRow("en_US") << "en_US";
}

} // namespace

// Each test builds its own Fixture with a fresh folder, so none depends on what an earlier one
// recorded. A slot ending in _data fills the rows for the slot of the same name, which Qt Test
// then runs once per row.
class TestTanksWindow : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void missingRegisterIsCreated();
    void addTankThroughTheForm_data();
    void addTankThroughTheForm();
    void tankFormRefusals_data();
    void tankFormRefusals();
    void changeMakesANewVersion();
    void retireAsksFirst_data();
    void retireAsksFirst();
    void readingIsWorkedOutLive_data();
    void readingIsWorkedOutLive();
    void readingRefusedBesideTheBox_data();
    void readingRefusedBesideTheBox();
    void recordedReadingsNewestFirst_data();
    void recordedReadingsNewestFirst();
    void correctionIsMarked();
    void correctionNeedsAReason();
    void anotherConnectionsReadingAppears();
    void readingsCsv_data();
    void readingsCsv();
    void tableOpensTheSavedTank();
    void officialTableImport_data();
    void officialTableImport();
    void unusableRegisterIsOneLine_data();
    void unusableRegisterIsOneLine();
    void busyRegisterIsOneLineAndPasses();
    void pageOfTheTankFollowsTheSelection();
};

// Qt Test calls this after each test function, and after each row of one with data. The fixture, a
// local of the test, has been destroyed by then, which leaves the table windows as the expected
// survivors.
void TestTanksWindow::cleanup()
{
    QLocale::setDefault(QLocale::c());
    // Table windows opened by "Tabel" close with their test.
    QList<QPointer<QWidget>> tables;
    // The windows are gathered first and deleted afterwards, so the list being walked does not
    // change underfoot. A QPointer turns null if its widget goes along with another one, and
    // deleting null does nothing.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<TableWindow *>(widget))
            tables << widget;
    }
    qDeleteAll(tables);
    // Any other top-level widget still alive means that a test left a window behind, which could
    // mislead a later test that searches the top-level widgets.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestTanksWindow::missingRegisterIsCreated()
{
    Fixture f;
    // Guards the premise: were the file there already, the check after open() would prove nothing.
    QVERIFY(!QFile::exists(f.path));
    f.open();
    QVERIFY(QFile::exists(f.path));
    // Asks isVisibleTo the window rather than isVisible, so the answer is about the line itself
    // and its parents inside the window, not about whether the window is on screen.
    QVERIFY(!f.find<QLabel>("registerLine")->isVisibleTo(f.window.get()));
    QCOMPARE(f.tankList()->model()->rowCount(), 0);
    // A register without tanks begins with the first one.
    QCOMPARE(f.find<QTabWidget>("tankPages")->currentWidget()->objectName(), QStringLiteral("tankForm"));
    // Read through a second connection, so the site has been written to the file and is not just
    // held by the window.
    QCOMPARE(f.reg().site(SiteCode).code, SiteCode);
}

void TestTanksWindow::addTankThroughTheForm_data()
{
    addLocales();
}

void TestTanksWindow::addTankThroughTheForm()
{
    QFETCH(QString, locale);
    Fixture f(locale);
    f.open();
    f.click("newTankButton");
    f.type("codeBox", "T7");
    f.type("productBox", "Solar");
    f.type("nameBox", "Solar cadangan");
    f.type("lengthBox", "300");
    // Fractions go through number() because the box reads them in the locale of the row. Whole
    // numbers such as 300 are typed alike in both.
    f.type("radiusBox", f.number(100.5, 1));
    f.type("dipPlateBox", f.number(1.5, 1));
    f.type("densityBox", "845");
    f.type("referenceHeightBox", "215");
    f.click("saveTankButton");

    // An empty report is the form's sign of success. Checked first, it makes a refusal show up
    // here with its text instead of as a wrong row count below.
    QCOMPARE(f.text("tankFormReport"), QString());
    QCOMPARE(f.tankList()->model()->rowCount(), 1);
    QCOMPARE(f.tankCell(0, TankListModel::Column::Code), QStringLiteral("T7"));
    QCOMPARE(f.tankCell(0, TankListModel::Column::LastReading), QStringLiteral("belum ada"));
    // The stored values are compared as doubles through the other connection, so a decimal mark
    // misread in one locale would come out as a different radius or plate.
    const Tank stored = f.reg().tank(SiteCode, "T7");
    QCOMPARE(stored.version, 1);
    QCOMPARE(stored.settings.inputs.name, QStringLiteral("Solar cadangan"));
    QCOMPARE(stored.settings.inputs.radius, 100.5);
    QCOMPARE(stored.settings.dipPlate, 1.5);
    QCOMPARE(stored.settings.density15, 845.0);
    QCOMPARE(stored.settings.referenceHeight, 215.0);
    QVERIFY(!stored.settings.sensorZero);
    // The new tank is the one shown, ready for its readings.
    QCOMPARE(f.window->currentTank()->id, stored.id);
    QVERIFY(f.find<QLineEdit>("codeBox")->isReadOnly());
}

void TestTanksWindow::tankFormRefusals_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("report"); // a part of it

    // The box of a row is both the one typed into and the one expected to carry the mark. T1
    // counts as taken because the test adds that tank before it opens the window.
    QTest::newRow("a code that is taken") << "codeBox" << "T1" << "Kode tangki T1 sudah dipakai di lokasi utama.";
    QTest::newRow("no code") << "codeBox" << "" << "Kode tangki kosong";
    QTest::newRow("a dip plate that is no number") << "dipPlateBox" << "1x" << "Tinggi meja ukur bukan angka.";
    QTest::newRow("a negative dip plate") << "dipPlateBox" << "-2" << "Tinggi meja ukur tidak boleh negatif";
    QTest::newRow("a reference height of 0") << "referenceHeightBox" << "0" << "Tinggi referensi harus lebih dari 0";
    QTest::newRow("a density that is no number") << "densityBox" << "berat" << "Densitas 15 °C bukan angka.";
}

// Each refusal stands beside its box, and nothing is recorded.
void TestTanksWindow::tankFormRefusals()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, report);
    Fixture f;
    f.addDiesel();
    f.open();
    f.click("newTankButton");
    // The valid code goes in first and the row's text second. In the two codeBox rows the second
    // replaces the first; in the others the code stays good and the row's box is the single fault.
    f.type("codeBox", "T2");
    f.type(box, text);
    f.click("saveTankButton");
    QVERIFY2(f.text("tankFormReport").contains(report), qPrintable(f.text("tankFormReport")));
    QVERIFY(f.atFault(box));
    // The one tank is the T1 seeded at the start, so the refused form has added nothing.
    QCOMPARE(f.reg().tankList(SiteCode).size(), 1);
    // The fault once mended, the tank is added.
    f.type("codeBox", "T2");
    // The value 1 is acceptable to the plate, the reference height and the density alike, so a
    // single mending value serves all the number boxes in the table.
    f.type(box, box == "codeBox" ? "T2" : "1");
    f.click("saveTankButton");
    QCOMPARE(f.text("tankFormReport"), QString());
    QVERIFY(!f.atFault(box));
    QCOMPARE(f.reg().tankList(SiteCode).size(), 2);
}

void TestTanksWindow::changeMakesANewVersion()
{
    Fixture f;
    f.addDiesel();
    // Two tanks, so that the test can also show that changing T2 leaves the history of T1 at one
    // version.
    f.addDiesel("T2");
    f.open();
    f.window->selectTank("T2");
    f.showPage("Tangki");
    QCOMPARE(f.find<QLineEdit>("codeBox")->text(), QStringLiteral("T2"));
    // Saved as it is, it would be a version that changes nothing.
    f.click("saveTankButton");
    QCOMPARE(f.text("tankFormReport"), QStringLiteral("Tidak ada yang berubah; tangki T2 tidak dicatat ulang."));
    QCOMPARE(f.reg().tankHistory(SiteCode, "T2").size(), 1);
    f.type("productBox", "Biosolar");
    f.type("safeFillBox", "90");
    f.type("dipPlateBox", f.number(2.5, 1));
    f.click("saveTankButton");

    const QList<Tank> history = f.reg().tankHistory(SiteCode, "T2");
    QCOMPARE(history.size(), 2);
    // The history runs from oldest to newest. The first entry keeps its old product, which shows
    // that a change adds a version and does not overwrite one.
    QCOMPARE(history[0].settings.product, QStringLiteral("Solar"));
    QCOMPARE(history[1].version, 2);
    QCOMPARE(history[1].settings.product, QStringLiteral("Biosolar"));
    QCOMPARE(history[1].settings.inputs.safeFill, 90.0);
    QCOMPARE(history[1].settings.dipPlate, 2.5);
    QCOMPARE(f.tankCell(1, TankListModel::Column::Product), QStringLiteral("Biosolar"));
    QCOMPARE(f.reg().tankHistory(SiteCode, "T1").size(), 1);
    // Readings are now worked out on the new version: the new plate.
    f.showPage("Bacaan");
    f.type("readingBox", "140");
    QVERIFY(f.readingForm().results());
    // The typed 140 plus the new plate of 2.5 gives 142.5. With the plate of the first version the
    // height would have come out differently.
    QCOMPARE(f.readingForm().results()->height, 142.5);
}

void TestTanksWindow::retireAsksFirst_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("yes: retired, still listed") << true;
    QTest::newRow("no: nothing recorded") << false;
}

void TestTanksWindow::retireAsksFirst()
{
    QFETCH(bool, answer);
    Fixture f;
    f.addDiesel();
    f.open();
    f.answer = answer;
    f.showPage("Tangki");
    f.click("retireTankButton");
    // Exactly one question, whichever way it is answered; the recorded text must name the tank so
    // that the user knows which one is meant.
    QCOMPARE(f.questions.size(), 1);
    QVERIFY(f.questions[0].contains("T1"));
    QCOMPARE(f.reg().tank(SiteCode, "T1").retired, answer);
    // The row stays in both cases, because retiring changes the tank's status and does not remove
    // it.
    QCOMPARE(f.tankList()->model()->rowCount(), 1);
    QCOMPARE(f.tankCell(0, TankListModel::Column::Status), answer ? QStringLiteral("pensiun") : QStringLiteral("aktif"));
    // A retired tank takes no readings.
    QCOMPARE(f.find("readingForm")->isEnabled(), !answer);
}

void TestTanksWindow::readingIsWorkedOutLive_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("kind"); // the list's row
    QTest::addColumn<double>("reading");
    QTest::addColumn<double>("temperature"); // 0: none
    QTest::addColumn<double>("height");

    for (const char *locale : {"id_ID", "en_US"}) {
        // Both rows aim at the same height by different routes: the dip adds the plate, 141.0 +
        // 1.0 = 142.0, and the ullage is taken from the reference height, 215.0 - 73.0 = 142.0.
        QTest::addRow("%s, a wet dip of 141.0 cm on a 1.0 cm plate", locale) << locale << 0 << 141.0 << 31.0 << 142.0;
        QTest::addRow("%s, an ullage of 73.0 cm under a 215.0 cm reference", locale) << locale << 1 << 73.0 << 0.0 << 142.0;
    }
}

// The results before anything is recorded are TankGauge::workOut's, in the locale.
void TestTanksWindow::readingIsWorkedOutLive()
{
    QFETCH(QString, locale);
    QFETCH(int, kind);
    QFETCH(double, reading);
    QFETCH(double, temperature);
    QFETCH(double, height);
    Fixture f(locale);
    const Tank tank = f.addDiesel();
    f.open();
    f.find<QComboBox>("kindBox")->setCurrentIndex(kind);
    f.type("readingBox", f.number(reading, 1));
    if (temperature > 0)
        f.type("temperatureBox", f.number(temperature, 1));

    // dip() builds the reading and the next line overrides its kind, so the ullage rows reuse the
    // same helper. A temperature of 0 in the table becomes an absent value here, not a liquid at 0
    // °C.
    Reading expected = dip(reading, temperature > 0 ? std::optional<double>(temperature) : std::nullopt);
    expected.kind = kind == 0 ? ReadingKind::Dip : ReadingKind::Ullage;
    // The expectation is computed through the test's own connection on the same stored tank, so
    // the form is held against the calculation itself and not against figures copied into the
    // test.
    const ReadingResults worked = TankGauge(f.reg(), tank).workOut(expected);
    QCOMPARE(worked.height, height);
    const std::optional<ReadingResults> &shown = f.readingForm().results();
    QVERIFY(shown);
    QCOMPARE(shown->height, worked.height);
    QCOMPARE(shown->net, worked.net);
    // Without a temperature there is no correction to 15 °C, and it must be absent rather than
    // zero. The text checks below follow the same split.
    QCOMPARE(shown->correction.has_value(), temperature > 0);
    const QString results = f.text("readingResults");
    QVERIFY2(results.contains(QStringLiteral("Tinggi cairan %1 cm").arg(f.number(height, 1))), qPrintable(results));
    QVERIFY2(results.contains(QStringLiteral("bersih %1 L").arg(f.number(worked.net, 1))), qPrintable(results));
    if (temperature > 0)
        QVERIFY2(results.contains(QStringLiteral("Bersih 15 °C %1 L").arg(f.number(worked.correction->net15, 1))),
                 qPrintable(results));
    else
        QVERIFY2(results.contains(QStringLiteral("liter pada 15 °C tidak dihitung")), qPrintable(results));
    // Worked out, not recorded.
    QCOMPARE(f.reg().readings(tank, QDateTime(), QDateTime()).size(), 0);
    // A missing temperature is mentioned among the results but is not a fault, so the report stays
    // empty in both kinds of row.
    QCOMPARE(f.text("readingReport"), QString());
}

void TestTanksWindow::readingRefusedBesideTheBox_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("report"); // a part of it

    // The message gives the height from the tank floor, so the plate is in it: 250 + 1.0 = 251,0.
    // The comma comes from the fixture's default id_ID locale.
    QTest::newRow("a dip above the tank") << "readingBox" << "250" << "tinggi cairan 251,0 cm dari dasar tangki, di luar tangki";
    QTest::newRow("a dip that is no number") << "readingBox" << "14l" << "Bacaan celup bukan angka.";
    // The water stands at 150 + 1.0 = 151,0 cm, above the liquid, which the test's 141 puts at
    // 142,0 cm.
    QTest::newRow("water above the liquid") << "waterBox" << "150" << "Tinggi air 151,0 cm dari dasar tangki berada di atas";
    QTest::newRow("a temperature outside the edition") << "temperatureBox" << "160" << "Suhu cairan 160,0 °C di luar jangkauan";
    QTest::newRow("a hydrometer's temperature without its density") << "densityAtBox" << "30"
                                                                     << "Suhu hidrometer tanpa densitas";
}

void TestTanksWindow::readingRefusedBesideTheBox()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, report);
    Fixture f;
    const Tank tank = f.addDiesel();
    f.open();
    // A good reading and temperature go in first, so the text of the row is the single thing
    // wrong. Where the row names one of these two boxes, its text replaces the good one.
    f.type("readingBox", "141");
    f.type("temperatureBox", "31");
    f.type(box, text);
    QVERIFY2(f.text("readingReport").contains(report), qPrintable(f.text("readingReport")));
    // The box at fault is marked, and only it: density and its temperature, say, share one report.
    QStringList marked;
    for (const char *each : {"readingBox", "waterBox", "temperatureBox", "densityReadingBox", "densityAtBox"}) {
        if (f.atFault(each))
            marked << each;
    }
    // The exception is the hydrometer row: the temperature was typed, but what is missing is the
    // density, so the mark belongs to densityReadingBox.
    QCOMPARE(marked, QStringList{box == "densityAtBox" ? "densityReadingBox" : box});
    QVERIFY(!f.readingForm().results());
    // The button is clicked in spite of the fault, to show that a reading without results is not
    // recorded even when the user asks for it.
    f.click("recordReadingButton");
    QCOMPARE(f.reg().readings(tank, QDateTime(), QDateTime()).size(), 0);
}

void TestTanksWindow::recordedReadingsNewestFirst_data()
{
    addLocales();
}

void TestTanksWindow::recordedReadingsNewestFirst()
{
    QFETCH(QString, locale);
    Fixture f(locale);
    const Tank tank = f.addDiesel();
    const QDateTime yesterday = QDateTime::currentDateTime().addDays(-1);
    // The values in braces are the reading, its time, who took it, the id of the reading it
    // replaces and the reason. The last two are empty for an ordinary reading.
    recordReading(f.reg(), TankGauge(f.reg(), tank), {dip(120.0, 30.0), yesterday, QStringLiteral("sari"), {}, {}});
    f.open();
    QCOMPARE(f.readingList()->model()->rowCount(), 1);

    // One typed two hours ago, then one now.
    f.click("nowBox");
    auto *time = f.find<QDateTimeEdit>("timeBox");
    QVERIFY(time->isEnabled());
    const QDateTime twoHoursAgo = QDateTime::currentDateTime().addSecs(-7200);
    // Cut to the whole minute, the precision at which the time is compared below. Date and time
    // both come from twoHoursAgo, so a run shortly after midnight still lands on the right day.
    time->setDateTime(QDateTime(twoHoursAgo.date(), QTime(twoHoursAgo.time().hour(), twoHoursAgo.time().minute())));
    f.type("readingBox", f.number(141.0, 1));
    f.type("temperatureBox", "31");
    f.type("byBox", "agus");
    f.click("recordReadingButton");
    QCOMPARE(f.text("readingReport"), QString());
    // The reading's own boxes empty for the next one; who took it stays.
    QCOMPARE(f.find<QLineEdit>("readingBox")->text(), QString());
    QCOMPARE(f.find<QLineEdit>("byBox")->text(), QStringLiteral("agus"));
    // Turns "now" on again, so the next reading gets the present time and not the one typed two
    // hours back.
    f.click("nowBox");
    f.type("readingBox", f.number(139.5, 1));
    f.click("recordReadingButton");

    // Null times at both ends set no bounds, so all readings of the tank come back. They are
    // ordered oldest first, the reverse of the window's list: index 1 is the 141 and index 2 the
    // 139.5.
    const QList<ReadingRecord> stored = f.reg().readings(tank, QDateTime(), QDateTime());
    QCOMPARE(stored.size(), 3);
    QCOMPARE(stored[1].input.reading, 141.0);
    QCOMPARE(stored[1].by, QStringLiteral("agus"));
    QCOMPARE(stored[1].at.toLocalTime().toString("yyyy-MM-dd HH:mm"), twoHoursAgo.toString("yyyy-MM-dd HH:mm"));
    QCOMPARE(stored[1].result.height, 142.0);
    QCOMPARE(stored[2].input.reading, 139.5);
    QVERIFY(!stored[2].result.net15); // no temperature typed for it

    using Column = ReadingListModel::Column;
    QCOMPARE(f.readingList()->model()->rowCount(), 3);
    const QStringList readings = {f.readingCell(0, Column::Reading), f.readingCell(1, Column::Reading),
                                  f.readingCell(2, Column::Reading)};
    // A whole reading is shown without decimals, hence "141" and "120" beside a 139.5 written in
    // the locale.
    QCOMPARE(readings, (QStringList{f.number(139.5, 1), "141", "120"}));
    // The list's tank shows its last reading.
    QCOMPARE(f.tankCell(0, TankListModel::Column::Net),
             QStringLiteral("%1 (teramati)").arg(f.number(stored[2].result.net, 1)));
}

void TestTanksWindow::correctionIsMarked()
{
    Fixture f;
    const Tank tank = f.addDiesel();
    // Three hours back, so that the time of the original and the entry time of its correction
    // differ, and mixing them up in the list would show.
    const QDateTime morning = QDateTime::currentDateTime().addSecs(-3 * 3600);
    const RecordedReading original
        = recordReading(f.reg(), TankGauge(f.reg(), tank), {dip(118.0, 30.5), morning, QStringLiteral("budi"), {}, {}});
    f.open();
    QVERIFY(!f.find("correctionBox")->isEnabled());
    // The correction box works on the reading selected in the list, so a row must be current
    // before the box can be used.
    f.readingList()->setCurrentIndex(f.readingList()->model()->index(0, 0));
    QVERIFY(f.find("correctionBox")->isEnabled());
    f.click("correctionBox");
    QVERIFY(f.text("replacedReading").contains("118"));
    QVERIFY(!f.find("timeBox")->isEnabled()); // it stands at the time of the one it replaces
    f.type("readingBox", "114");
    f.type("temperatureBox", f.number(30.5, 1));
    f.type("reasonBox", "salah baca tongkat");
    f.click("recordReadingButton");
    QCOMPARE(f.text("readingReport"), QString());

    const QList<ReadingRecord> stored = f.reg().readings(tank, QDateTime(), QDateTime());
    QCOMPARE(stored.size(), 2);
    // Both records carry the same time, so their order in the result is not relied on; the
    // correction is picked out as the one whose id is not the original's.
    const ReadingRecord &correction = stored[0].id == original.record.id ? stored[1] : stored[0];
    QCOMPARE(correction.replaces, original.record.id);
    QCOMPARE(correction.reason, QStringLiteral("salah baca tongkat"));
    // The correction takes the exact stored time of the original, although it was entered hours
    // later. That is what keeps the two together in a list sorted by time.
    QCOMPARE(correction.at, original.record.at);

    using Column = ReadingListModel::Column;
    QAbstractItemModel *list = f.readingList()->model();
    QCOMPARE(list->rowCount(), 2);
    // The correction above the reading it replaces, at its time, with its own entry time beside it.
    QCOMPARE(f.readingCell(0, Column::Reading), QStringLiteral("114"));
    QCOMPARE(f.readingCell(0, Column::At), f.readingCell(1, Column::At));
    QCOMPARE(f.readingCell(0, Column::EnteredAt), correction.enteredAt.toLocalTime().toString("yyyy-MM-dd HH:mm"));
    QCOMPARE(f.readingCell(0, Column::Note), QStringLiteral("koreksi: salah baca tongkat"));
    QVERIFY(f.readingCell(1, Column::Note).startsWith(QStringLiteral("diganti oleh koreksi")));
    // The strike-out comes through the font role of the model. Both rows are checked, since a font
    // struck out throughout would satisfy the first line alone.
    QVERIFY(list->index(1, int(Column::Reading)).data(Qt::FontRole).value<QFont>().strikeOut());
    QVERIFY(!list->index(0, int(Column::Reading)).data(Qt::FontRole).value<QFont>().strikeOut());
    // A replaced reading is not corrected again: its correction is.
    f.readingList()->setCurrentIndex(list->index(1, 0));
    QVERIFY(!f.find("correctionBox")->isEnabled());
    // The list's tank: the correction's litres, not the replaced reading's.
    QCOMPARE(f.tankCell(0, TankListModel::Column::Net),
             QStringLiteral("%1 (15 °C)").arg(f.number(*correction.result.net15, 1)));
}

void TestTanksWindow::correctionNeedsAReason()
{
    Fixture f;
    const Tank tank = f.addDiesel();
    // No time is given here and none is needed: the test is about the reason, and one reading to
    // select is enough.
    recordReading(f.reg(), TankGauge(f.reg(), tank), {dip(118.0), std::nullopt, QStringLiteral("budi"), {}, {}});
    f.open();
    f.readingList()->setCurrentIndex(f.readingList()->model()->index(0, 0));
    f.click("correctionBox");
    f.type("readingBox", "114");
    f.click("recordReadingButton");
    QVERIFY2(f.text("readingReport").contains("Koreksi perlu alasan"), qPrintable(f.text("readingReport")));
    QVERIFY(f.atFault("reasonBox"));
    // The count is that of the original alone, so the correction without a reason has left no
    // trace.
    QCOMPARE(f.reg().readings(tank, QDateTime(), QDateTime()).size(), 1);
}

// What another connection records, as a second window or a script would, shows within
// a poll or two; a tank it adds as well.
void TestTanksWindow::anotherConnectionsReadingAppears()
{
    Fixture f;
    const Tank tank = f.addDiesel();
    f.open();
    QCOMPARE(f.readingList()->model()->rowCount(), 0);
    // Written after open() and behind the window's back, so nothing but its own poll can bring
    // this reading into the list.
    recordReading(f.reg(), TankGauge(f.reg(), tank), {dip(141.0, 31.0), std::nullopt, QStringLiteral("skrip"), {}, {}});
    f.reg().addTank(SiteCode, QStringLiteral("T9"), dieselTank(), QStringLiteral("skrip"));
    // The spy is in place in time although the writes came first: the poll cannot run before the
    // test returns to the event loop, which happens in the wait below.
    QSignalSpy changed(f.window.get(), &TanksWindow::registerChanged);
    QTRY_COMPARE_WITH_TIMEOUT(f.readingList()->model()->rowCount(), 1, 3 * TanksWindow::PollMilliseconds);
    // One signal for two writes: the reading and the tank were both there before the next poll, so
    // a single pass picks them up.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(f.readingCell(0, ReadingListModel::Column::By), QStringLiteral("skrip"));
    QCOMPARE(f.tankList()->model()->rowCount(), 2);
    QVERIFY(f.tankCell(0, TankListModel::Column::Net).endsWith(QStringLiteral("(15 °C)")));
    // The tank shown stays the one chosen.
    QCOMPARE(f.window->currentTank()->code, QStringLiteral("T1"));
}

void TestTanksWindow::readingsCsv_data()
{
    addLocales();
}

void TestTanksWindow::readingsCsv()
{
    QFETCH(QString, locale);
    Fixture f(locale);
    const Tank tank = f.addDiesel();
    const RecordedReading first = recordReading(f.reg(), TankGauge(f.reg(), tank),
                                                {dip(118.0, 30.5), QDateTime::currentDateTime().addDays(-1),
                                                 QStringLiteral("=budi"), {}, {}});
    recordReading(f.reg(), TankGauge(f.reg(), tank),
                  {dip(114.0, 30.5), std::nullopt, QStringLiteral("sari"), first.record.id, QStringLiteral("salah")});
    f.open();
    // Set after open(), which works because the chooser reads the field when the button is
    // clicked.
    f.savePath = f.dir.filePath("bacaan.csv");
    f.click("saveReadingsCsvButton");
    QCOMPARE(f.asked, QStringList{"Simpan CSV bacaan"});
    QCOMPARE(f.reports, QStringList());
    QFile file(f.savePath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray csv = file.readAll();
    // The qualified name is needed: inside this class a plain readingsCsv would find the test
    // slot, which hides the function of the same name. The file must match that function's output
    // byte for byte.
    QCOMPARE(csv, vorla::readingsCsv(f.reg().readings(tank, QDateTime(), QDateTime()), f.reg().site(SiteCode).zone(),
                              LocaleNumbers(QLocale()), true));
    // Where the comma is the decimal mark it cannot also separate the columns, so id_ID uses a
    // semicolon.
    const QString separator = locale == "id_ID" ? ";" : ",";
    const QStringList lines = QString::fromUtf8(csv).split("\r\n", Qt::SkipEmptyParts);
    // One heading and two readings. The empty part after the final line end is skipped by the
    // split and does not count.
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[0].startsWith("ID" + separator + "Waktu" + separator));
    QVERIFY(lines[0].endsWith(separator + "Diganti oleh"));
    // Oldest first: the replaced reading names its correction; a name is kept from running as a formula.
    QVERIFY(lines[1].startsWith(first.record.id));
    QVERIFY(lines[1].contains("\"'=budi\""));
    // The last column is the one that names the correction, so a line ending in a separator would
    // mean that it was left empty.
    QVERIFY(!lines[1].endsWith(separator));
}

void TestTanksWindow::tableOpensTheSavedTank()
{
    Fixture f;
    const Tank tank = f.addDiesel();
    // An official table 4.0 litres below the geometry of this tank, on its plate of 1.0 cm, whose
    // validity ended three days ago. The known offset makes the difference column predictable, and
    // the past date calls up the warning.
    const OfficialTable official
        = officialtest::tableBelowGeometry(buildTank(tank.settings.inputs), 1.0, 5, 195, 4.0, QDate::currentDate().addDays(-3));
    QList<OfficialRow> rows;
    for (const OfficialTable::Row &row : official.rows())
        rows.append({row.stick, row.litres});
    f.reg().importOfficialTable(tank, {QStringLiteral("UTTP-17/2024"), QStringLiteral("Metrologi Medan"), QDate(2024, 3, 1),
                                       QDate::currentDate().addDays(-3)},
                                rows, QStringLiteral("budi"));
    f.open();
    // The mark in this column is an icon, so it is looked for under the decoration role and not in
    // the cell's text.
    QVERIFY(f.tankList()->model()->index(0, int(TankListModel::Column::OfficialTable)).data(Qt::DecorationRole).isValid());
    f.click("tableButton");

    TableWindow *table = nullptr;
    // The table is a window of its own and not a child of the tanks window, so it is searched for
    // among the top-level widgets; the first match is kept.
    for (QWidget *widget : QApplication::topLevelWidgets())
        table = table ? table : qobject_cast<TableWindow *>(widget);
    QVERIFY(table);
    QVERIFY(table->isVisible());
    QVERIFY(table->windowTitle().contains("T1"));
    // Both windows have boxes with names such as nameBox and lengthBox, so these lookups start
    // from the table window and not from the fixture's find().
    QCOMPARE(table->findChild<QLineEdit *>("nameBox")->text(), QStringLiteral("T1 · Solar utama"));
    for (const char *box : {"lengthBox", "radiusBox"})
        QVERIFY(table->findChild<QLineEdit *>(box)->isReadOnly());
    QCOMPARE(table->findChild<QLineEdit *>("lengthBox")->text(), QStringLiteral("300"));
    auto *step = table->findChild<QComboBox *>("stepBox");
    // The step is chosen by its value, not its position in the list. At 1 cm per row from 0, the
    // row number equals the height in centimetres, which the indexes below depend on.
    step->setCurrentIndex(step->findData(1.0));
    QAbstractItemModel *model = table->findChild<QTableView *>("tableView")->model();
    QStringList heads;
    for (int column = 0; column < model->columnCount(); ++column)
        heads << model->headerData(column, Qt::Horizontal).toString();
    QCOMPARE(heads, (QStringList{"Tinggi (cm)", "Tongkat (cm)", "Volume (L)", "% penuh", "Ruang kosong (L)",
                                 "Tabel tera (L)", "Selisih (L)", "Keterangan"}));
    QCOMPARE(model->index(146, 0).data().toString(), QStringLiteral("146"));
    // The stick stands on the plate, so it reads 146 - 1.0 = 145 where the liquid is 146 cm high.
    QCOMPARE(model->index(146, 1).data().toString(), QStringLiteral("145"));
    QCOMPARE(model->index(146, 6).data().toString(), QStringLiteral("4,0"));
    QVERIFY(table->findChild<QLabel *>("officialWarning")->text().contains("kedaluwarsa"));
    QVERIFY(table->findChild<QLabel *>("summary")->text().contains("Selisih terbesar geometri − tabel tera: +4,0 L"));
}

void TestTanksWindow::officialTableImport_data()
{
    QTest::addColumn<QByteArray>("file");     // empty: the dialog is cancelled
    QTest::addColumn<QString>("validUntil");
    QTest::addColumn<QString>("report");      // empty: imported
    QTest::addColumn<bool>("fileAsked");

    // Semicolons between the columns leave the comma free as decimal mark: the second row is
    // 2500.5 litres. The heading line must be accepted but not counted as a row.
    const QByteArray good = "tongkat;liter\n0;0\n50;2500,5\n100;6800\n150;11000\n";
    QTest::newRow("a table of rising rows") << good << "2027-06-30" << "" << true;
    QTest::newRow("a stick that does not rise, on line 4")
        << QByteArray("tongkat,liter\n0,0\n50,2500\n40,2600\n") << "" << "baris 4 tidak lebih tinggi" << true;
    QTest::newRow("no number on line 3") << QByteArray("0,0\n\nlima puluh,2500\n") << "" << "baris 3 bukan dua angka" << true;
    // The date is expected as year, month and day. It is checked before the chooser, so the user
    // does not pick a file for a form that will be refused anyway.
    QTest::newRow("a date that is no date, asked before the file")
        << good << "31-12-2026" << "Berlaku sampai \"31-12-2026\" bukan tanggal" << false;
    QTest::newRow("the dialog cancelled") << QByteArray() << "" << "" << true;
}

void TestTanksWindow::officialTableImport()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, validUntil);
    QFETCH(QString, report);
    QFETCH(bool, fileAsked);
    Fixture f;
    const Tank tank = f.addDiesel();
    // A row without file content leaves openPath empty, which plays the cancelled dialog. The file
    // object closes at the end of this block, so its content is on disk before the import reads
    // it.
    if (!file.isEmpty()) {
        f.openPath = f.dir.filePath("tera.csv");
        QFile csv(f.openPath);
        QVERIFY(csv.open(QIODevice::WriteOnly));
        csv.write(file);
    }
    f.open();
    f.showPage("Tabel tera");
    f.type("certificateBox", "UTTP-9/2025");
    f.type("officeBox", "Metrologi Legal Kota Medan");
    f.type("issuedBox", "2025-07-01");
    f.type("validUntilBox", validUntil);
    f.click("importOfficialButton");

    QCOMPARE(f.asked.size(), fileAsked ? 1 : 0);
    // For rows with an empty report this holds whatever the text is, so the check that the text is
    // really empty follows below for the imported table.
    QVERIFY2(f.text("officialReport").contains(report), qPrintable(f.text("officialReport")));
    const std::optional<OfficialTableRecord> stored = f.reg().officialTable(tank);
    // A table is stored just when nothing was reported and a file was chosen. A cancelled dialog
    // is no fault, yet it stores nothing either.
    QCOMPARE(stored.has_value(), report.isEmpty() && !file.isEmpty());
    if (!stored)
        return;
    QCOMPARE(f.text("officialReport"), QString());
    QCOMPARE(stored->info.certificate, QStringLiteral("UTTP-9/2025"));
    QCOMPARE(stored->info.validUntil, QDate(2027, 6, 30));
    QCOMPARE(stored->rows.size(), 4);
    QCOMPARE(stored->rows[1].litres, 2500.5);
    QVERIFY(f.text("officialTableNow").contains("UTTP-9/2025"));
    // Readings are now read from it: a dip of 49.0 cm on the 1.0 cm plate is the row at 50 cm... of the stick.
    f.showPage("Bacaan");
    f.type("readingBox", "50");
    QVERIFY(f.readingForm().results());
    // The table is keyed by the stick, so the typed 50 meets the row at 50 directly, and its
    // 2500.5 litres come back without any interpolation.
    QCOMPARE(f.readingForm().results()->gross, 2500.5);
}

void TestTanksWindow::unusableRegisterIsOneLine_data()
{
    QTest::addColumn<QString>("spoil");
    QTest::addColumn<RegisterError::Kind>("kind");
    QTest::newRow("not a register") << "text" << RegisterError::Kind::NotARegister;
    QTest::newRow("from a newer Vorla") << "newer" << RegisterError::Kind::NewerVersion;
    QTest::newRow("damaged") << "damaged" << RegisterError::Kind::Damaged;
}

void TestTanksWindow::unusableRegisterIsOneLine()
{
    QFETCH(QString, spoil);
    QFETCH(RegisterError::Kind, kind);
    Fixture f;
    if (spoil == "text") {
        QFile file(f.path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Repeated so that the file runs to several thousand bytes, well past the length of a
        // database header, and is judged by its content rather than its size.
        file.write(QByteArray("Daftar tangki lama, ditulis tangan.\n").repeated(200));
    } else {
        f.addDiesel();
        for (int i = 0; i < 50; ++i)
            f.reg().recordReading(f.reg().tank(SiteCode, "T1"), registertest::sampleReading(1000 + i));
        // The connection must be closed before the file is altered by hand, or it could hold the
        // file or write to it from its own view of it.
        f.other.reset();
        registertest::RawConnection raw(f.path);
        if (spoil == "newer") {
            // One above the version this program knows, which is the smallest step that makes a
            // register count as newer.
            raw.exec(QStringLiteral("PRAGMA user_version = %1").arg(Register::SchemaVersion + 1));
        } else {
            const qint64 pageSize = raw.exec(QStringLiteral("PRAGMA page_size")).toLongLong();
            const qint64 root = raw.exec(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"),
                                         {QStringLiteral("tank_versions")})
                                    .toLongLong();
            QFile file(f.path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // SQLite numbers its pages from 1, so page n begins at (n - 1) * pageSize: with pages
            // of 4096 bytes, root page 5 would start at byte 16384. The file header on page 1
            // stays intact.
            QVERIFY(file.seek((root - 1) * pageSize));
            file.write(QByteArray(int(pageSize), '\x5a'));
        }
    }
    // Taken after the spoiling and before the window opens, so any write by the window, on opening
    // or on a later poll, would change the hash.
    const QByteArray before = registertest::fileHash(f.path);
    f.open();
    auto *line = f.find<QLabel>("registerLine");
    QVERIFY(line->isVisibleTo(f.window.get()));
    // The extra version argument is passed for all three kinds, so one line of the test can build
    // the expected message for each row.
    QCOMPARE(line->text(), RegisterError(kind, f.path, QString::number(Register::SchemaVersion + 1)).message());
    QVERIFY(!line->text().contains('\n'));
    // The pages must be disabled for a file that is no register or too new. For a damaged one
    // either state is accepted.
    QVERIFY(!f.find("tankPages")->isEnabled() || kind == RegisterError::Kind::Damaged);
    // A poll tries again, and writes nothing either.
    QTest::qWait(TanksWindow::PollMilliseconds + 200);
    QVERIFY(line->isVisibleTo(f.window.get()));
    QCOMPARE(registertest::fileHash(f.path), before);
}

// Another process holds the register past the busy timeout: the reading is not recorded,
// the window says so in one line, and the same reading goes in once the register is free.
void TestTanksWindow::busyRegisterIsOneLineAndPasses()
{
    Fixture f;
    const Tank tank = f.addDiesel();
    // Drops the test's connection so that the lock taken below is the single thing in the window's
    // way. The reg() call near the end opens a new one.
    f.other.reset();
    RegisterOptions quick;
    // A short wait keeps the test quick: the click below blocks for about this long before the
    // window gives up.
    quick.busyTimeoutMs = 100;
    f.open(quick);
    f.type("readingBox", "141");
    {
        registertest::RawConnection raw(f.path);
        // BEGIN IMMEDIATE takes the write lock at once instead of at the first write, so the
        // window's attempt is certain to meet it.
        QCOMPARE(raw.exec(QStringLiteral("BEGIN IMMEDIATE")).toString(), QStringLiteral("done"));
        f.click("recordReadingButton");
        auto *line = f.find<QLabel>("registerLine");
        QVERIFY(line->isVisibleTo(f.window.get()));
        QCOMPARE(line->text(), RegisterError(RegisterError::Kind::Busy, f.path).message());
        // What was typed stays, to be recorded again.
        QCOMPARE(f.find<QLineEdit>("readingBox")->text(), QStringLiteral("141"));
        // Ends the transaction and with it the lock, so the second click finds the register free.
        raw.exec(QStringLiteral("ROLLBACK"));
    }
    f.click("recordReadingButton");
    // One reading after two clicks: the refused attempt was not kept somewhere and recorded later
    // as a second entry.
    QCOMPARE(f.reg().readings(tank, QDateTime(), QDateTime()).size(), 1);
    QVERIFY(!f.find<QLabel>("registerLine")->isVisibleTo(f.window.get()));
}

// A page about the selected tank, such as the stock book, goes beside the window's own
// and learns which tank is selected, and when the register changed.
void TestTanksWindow::pageOfTheTankFollowsTheSelection()
{
    Fixture f;
    const Tank first = f.addDiesel();
    f.addDiesel("T2");
    f.open();
    // Made without a parent; once added, the tab widget owns it and deletes it with the window, so
    // the test does not.
    auto *book = new QLabel(QStringLiteral("buku stok"));
    f.window->addTankPage(book, QStringLiteral("Buku stok"));
    auto *pages = f.find<QTabWidget>("tankPages");
    QCOMPARE(pages->tabText(pages->count() - 1), QStringLiteral("Buku stok"));
    QCOMPARE(pages->widget(pages->count() - 1), book);

    // The spies start after open(), so signals from the first load are not counted and the sizes
    // below belong to the steps of this test.
    QSignalSpy chosen(f.window.get(), &TanksWindow::currentTankChanged);
    QSignalSpy changed(f.window.get(), &TanksWindow::registerChanged);
    QCOMPARE(f.window->currentTank()->code, QStringLiteral("T1"));
    f.tankList()->setCurrentIndex(f.tankList()->model()->index(1, 0));
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(f.window->currentTank()->code, QStringLiteral("T2"));
    QVERIFY(f.window->reg());
    // What a page records through reg() shows once it asks the window to read again.
    recordReading(*f.window->reg(), TankGauge(*f.window->reg(), f.window->reg()->tank(SiteCode, "T2")),
                  {dip(100.0), std::nullopt, QStringLiteral("buku"), {}, {}});
    f.window->refresh();
    // refresh() works at once, so the signal is counted without waiting. The event loop has not
    // run in between, so no poll can have added a second one.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(f.readingList()->model()->rowCount(), 1);
    QCOMPARE(chosen.size(), 1); // the same tank stays chosen
    // The reading went to T2, the selected tank; T1 must still have none.
    QCOMPARE(f.reg().readings(first, QDateTime(), QDateTime()).size(), 0);
}

QTEST_MAIN(TestTanksWindow)
#include "tst_tankswindow.moc"
