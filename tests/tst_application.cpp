#include "application.h"
#include "desktop.h"
#include "desktopreach.h"
#include "form1.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QTest>

// Lets the enum be a column of a data table, which carries its values as QVariant.
Q_DECLARE_METATYPE(DesktopReach::Answer)

class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void identity();
    void platform_data();
    void platform();
    void contextMenusAreIndonesian_data();
    void contextMenusAreIndonesian();
};

void TestApplication::initTestCase()
{
    // With US English as the default, the Indonesian menu texts expected further down cannot come
    // from the machine's own locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); // any locale
    setUpApplication(*qApp);
}

// Calls setUpApplication several times on the same application object: each call must replace the
// desktop file name left by the one before.
void TestApplication::identity()
{
    // Wayland finds the window's icon and entry by the desktop file name.
    QCOMPARE(QApplication::desktopFileName(), QString("org.example.vorla"));
    QCOMPARE(QApplication::applicationName(), QString("vorla"));
    // The table shown alone goes by its own desktop entry, and so does "Daftar Tangki".
    setUpApplication(*qApp, DesktopEntry::Table);
    QCOMPARE(QApplication::desktopFileName(), QString("org.example.vorla.table"));
    setUpApplication(*qApp, DesktopEntry::Tanks);
    QCOMPARE(QApplication::desktopFileName(), QString("org.example.vorla.tanks"));
    // Without an entry the main window's name must come back, which also leaves that name in place
    // for the tests that follow.
    setUpApplication(*qApp);
    QCOMPARE(QApplication::desktopFileName(), QString("org.example.vorla"));
}

// An empty display name stands for a variable that names nothing. The two Answer columns say what
// a probe reports when asked about the row's name.
void TestApplication::platform_data()
{
    constexpr DesktopReach::Answer Answers = DesktopReach::Answer::Answers;
    constexpr DesktopReach::Answer Silent = DesktopReach::Answer::Silent;
    constexpr DesktopReach::Answer Refuses = DesktopReach::Answer::Refuses;
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<QByteArray>("chosen"); // by the user
    QTest::addColumn<DesktopReach::Answer>("x11");
    QTest::addColumn<DesktopReach::Answer>("wayland");
    QTest::addColumn<bool>("waylandPlugin");
    QTest::addColumn<bool>("shown"); // false: one line and exit status 1
    // The value QT_QPA_PLATFORM should have after prepareDesktop. Empty means that it is left to
    // the toolkit. Where shown is false, the test expects the user's value instead and does not
    // use this column.
    QTest::addColumn<QByteArray>("used");

    QTest::newRow("X11 and Wayland: through XWayland") << QByteArray(":0") << QByteArray("wayland-0")
        << QByteArray() << Answers << Answers << true << true << QByteArray("xcb");
    QTest::newRow("the user's choice wins") << QByteArray(":0") << QByteArray("wayland-0")
        << QByteArray("wayland") << Answers << Answers << true << true << QByteArray("wayland");
    QTest::newRow("X11 alone: the toolkit's own choice") << QByteArray(":0") << QByteArray()
        << QByteArray() << Answers << Answers << true << true << QByteArray();
    QTest::newRow("Wayland alone: the toolkit's own choice") << QByteArray() << QByteArray("wayland-0")
        << QByteArray() << Answers << Answers << true << true << QByteArray();
    QTest::newRow("X11 does not answer: Wayland") << QByteArray(":99") << QByteArray("wayland-0")
        << QByteArray() << Silent << Answers << true << true << QByteArray("wayland");
    QTest::newRow("Wayland does not answer: X11") << QByteArray(":0") << QByteArray("wayland-9")
        << QByteArray() << Answers << Silent << true << true << QByteArray("xcb");
    QTest::newRow("no Wayland plugin: X11") << QByteArray(":0") << QByteArray("wayland-0")
        << QByteArray() << Answers << Answers << false << true << QByteArray("xcb");
    // The Wayland probe would report Answers here, even for the empty name, so the row also checks
    // that an answer for a display nobody named does not count.
    QTest::newRow("X11 alone, not answering") << QByteArray(":99") << QByteArray()
        << QByteArray() << Silent << Answers << true << false << QByteArray();
    QTest::newRow("neither answers") << QByteArray(":99") << QByteArray("wayland-9")
        << QByteArray() << Silent << Silent << true << false << QByteArray();
    QTest::newRow("Wayland alone, no plugin") << QByteArray() << QByteArray("wayland-0")
        << QByteArray() << Answers << Answers << false << false << QByteArray();
    QTest::newRow("nothing named") << QByteArray() << QByteArray()
        << QByteArray() << Answers << Answers << true << false << QByteArray();
    // A refusal counts like silence: the other display is taken if it answers, and with no other
    // the desktop is unusable.
    QTest::newRow("X11 refuses the program: Wayland") << QByteArray(":0") << QByteArray("wayland-0")
        << QByteArray() << Refuses << Answers << true << true << QByteArray("wayland");
    QTest::newRow("Wayland refuses the program: X11") << QByteArray(":0") << QByteArray("wayland-0")
        << QByteArray() << Answers << Refuses << true << true << QByteArray("xcb");
    QTest::newRow("X11 alone, refusing") << QByteArray(":0") << QByteArray()
        << QByteArray() << Refuses << Answers << true << false << QByteArray();
}

void TestApplication::platform()
{
#ifdef Q_OS_WIN
    // QSKIP returns from the function, so on Windows nothing below it runs.
    QSKIP("Windows has one desktop platform: there is no X11 or Wayland to choose between.");
#endif
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(QByteArray, chosen);
    QFETCH(DesktopReach::Answer, x11);
    QFETCH(DesktopReach::Answer, wayland);
    QFETCH(bool, waylandPlugin);
    QFETCH(bool, shown);
    QFETCH(QByteArray, used);
    const QByteArray saved[] = {qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"), qgetenv("QT_QPA_PLATFORM")};
    // A failed QCOMPARE returns at once, so the variables are put back by a guard that runs on
    // every way out and not by code at the end.
    const auto restore = qScopeGuard([&] {
        qputenv("DISPLAY", saved[0]);
        qputenv("WAYLAND_DISPLAY", saved[1]);
        qputenv("QT_QPA_PLATFORM", saved[2]);
    });
    qputenv("DISPLAY", display);
    qputenv("WAYLAND_DISPLAY", waylandDisplay);
    qputenv("QT_QPA_PLATFORM", chosen);
    // Each probe is asked only about what the environment names.
    using Answer = DesktopReach::Answer;
    // A probe asked about any name but the row's reports Silent, so passing the wrong variable to
    // it shows up as a wrong choice. The lambdas hold references to the row's locals and must not
    // outlive this function.
    const DesktopReach reach{
        [&](const QByteArray &asked) { return asked == display ? x11 : Answer::Silent; },
        [&](const QByteArray &asked) { return asked == waylandDisplay ? wayland : Answer::Silent; },
        [&] { return waylandPlugin; }};
    const Desktop desktop = prepareDesktop(reach);
    QCOMPARE(desktop != Desktop::Unusable, shown);
    QCOMPARE(qgetenv("QT_QPA_PLATFORM"), shown ? used : chosen);
    // PlatformChosen means that the program itself changed the variable. With "xcb" used and
    // nothing chosen it is expected; where the user chose "wayland" and that is used, it is not.
    QCOMPARE(desktop == Desktop::PlatformChosen, shown && used != chosen);
    // The programs that the window starts are left the desktop's choice.
    setUpApplication(*qApp, DesktopEntry::Calculator, desktop == Desktop::PlatformChosen);
    // After "xcb" was set for a row without a user's choice, the variable must read empty again
    // here.
    QCOMPARE(qgetenv("QT_QPA_PLATFORM"), chosen);
}

void TestApplication::contextMenusAreIndonesian_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("actions"); // without their shortcuts

    // An empty text is a separator; "&" marks the letter that works as the keyboard mnemonic.
    QTest::newRow("a text box") << "Text1"
        << QStringList({"&Batalkan", "&Ulangi", "", "&Potong", "&Salin", "&Tempel", "Hapus", "", "Pilih Semua"});
    QTest::newRow("the read-only result") << "Text4" << QStringList({"&Salin", "", "Pilih Semua"});
}

void TestApplication::contextMenusAreIndonesian()
{
    QFETCH(QString, box);
    QFETCH(QStringList, actions);
    Form1 form;
    auto *edit = form.findChild<QLineEdit *>(box);
    edit->setText("12");
    // The caller owns this menu. It is declared after the form and so destroyed before it, while
    // the line edit it was made for still exists.
    std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    QStringList shown;
    // An action's text may carry its shortcut after a tab, so only the part before the tab is
    // compared.
    for (const QAction *action : menu->actions())
        shown << action->text().section('\t', 0, 0);
    QCOMPARE(shown, actions);
}

// Makes a full QApplication, which Form1 needs as a widget and initTestCase reaches through qApp.
QTEST_MAIN(TestApplication)
#include "tst_application.moc"
