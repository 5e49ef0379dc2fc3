/*
 * Types, clicks and presses keys in a Form1 as a user would, then compares its boxes, labels,
 * messages and opened addresses with what is expected. The Fixture puts recorders in place of the
 * message boxes and the URL opener, so a press returns without waiting for anyone. Two tests use a
 * bare Form1 instead, whose real modal boxes a timer has to close while the click is still
 * running. The default locale is state shared by all tests: a test that needs another one sets it
 * before it builds the form, and cleanup puts it back.
 */
#include "form1.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

const QString Wow = QStringLiteral("Wow ..... nilai tinggi cairan melebihi diameter Tangki");
// Written for h = 150 and the default radius 50, so a test that compares with it has to enter 150
// and leave Text2 alone.
const QString HeightRange = QStringLiteral(
    "Tinggi cairan ( h ) = 150 harus antara 0 dan 2 x jari jari ( R ) = 2 x 50 = 100. "
    "Ketik di kotak \"Tinggi cairan ( h )\" angka antara 0 dan 100.");

// A window whose message boxes and URL opener are recorded instead of shown.
struct Fixture
{
    struct Seen
    {
        Message message;
        QString status; // Label5 when the box came
        QString volume; // Text4 when the box came
    };

    // The members are built before this body runs, so the recorders can refer to them. Both
    // lambdas keep the this pointer, so a Fixture has to stay where it was built.
    Fixture()
    {
        form.setMessageShower([this](const Message &message) {
            // Label5 and Text4 are read during the call, while the form's run is still under way,
            // so a test can tell what was written before the box came.
            seen.append({message, text("Label5"), text("Text4")});
        });
        form.setUrlOpener([this](const QUrl &url) {
            opened.append(url);
            // Read at the time of the click, so a test can change openSucceeds after the form is
            // built.
            return openSucceeds;
        });
    }

    // Looks for a line edit first, then for a label. The name has to belong to one of the two, as
    // the second result is used without a null check.
    QString text(const char *name) const
    {
        if (auto *box = form.findChild<QLineEdit *>(name))
            return box->text();
        return form.findChild<QLabel *>(name)->text();
    }

    // Goes through key events like a user's typing, which setText would bypass. The old text is
    // selected and deleted first, so an empty text leaves the box empty.
    void type(const char *name, const QString &text)
    {
        auto *box = form.findChild<QLineEdit *>(name);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }

    void pressHitung()
    {
        QTest::mouseClick(form.findChild<QPushButton *>("Command1"), Qt::LeftButton);
    }

    QStringList texts() const
    {
        QStringList result;
        for (const Seen &each : seen)
            result << each.message.text;
        return result;
    }

    Form1 form;
    QList<Seen> seen;
    QList<QUrl> opened;
    bool openSucceeds = true;
};

} // namespace

class TestForm1Events : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void loadWritesDefaults();
    void hitungShowsTheVolume();
    void volumeUsesTheSystemLocale();
    void spillWarnsThenReportsTheFailure();
    void statusStaysAfterASpill();
    void conversionFailureComesAlone();
    void fullTankIsNoSpill();
    void failureReports_data();
    void failureReports();
    void homePageOpensItsAddress();
    void homePageFailureIsReported();
    void homePageReleasedElsewhereOpensNothing();
    void contextMenuOpensTheTable_data();
    void contextMenuOpensTheTable();
    void contextMenuCarriesTheHeight_data();
    void contextMenuCarriesTheHeight();
    void realBoxesAreModalAndClose();
    void enterOnTheButtonPressesIt_data();
    void enterOnTheButtonPressesIt();
    void pressDuringARunDoesNothing();
    void longResultShowsItsStart_data();
    void longResultShowsItsStart();
    void doubleClickSelectsTheWholeResult();
};

// QTest calls this slot after each test function and each data row. The test's form, a local
// variable, is gone by then, so a top-level widget that still exists was left behind. The C locale
// gives the next test the decimal point that results such as 1264.2 are written with.
void TestForm1Events::cleanup()
{
    QLocale::setDefault(QLocale::c());
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestForm1Events::loadWritesDefaults()
{
    // Building the form is enough to fill the boxes; it is neither shown nor pressed here. Other
    // tests count on these values in the boxes they leave alone.
    Fixture fixture;
    QCOMPARE(fixture.text("Text1"), QString("200"));
    QCOMPARE(fixture.text("Text2"), QString("50"));
    QCOMPARE(fixture.text("Text3"), QString("75"));
    QCOMPARE(fixture.text("Text4"), QString(""));
    QCOMPARE(fixture.text("Text5"), QString("5"));
    QCOMPARE(fixture.text("Label5"), QString(""));
}

void TestForm1Events::hitungShowsTheVolume()
{
    Fixture fixture;
    fixture.pressHitung();
    QCOMPARE(fixture.text("Text4"), QString("1264.2"));
    QCOMPARE(fixture.text("Label5"), QString(""));
    QVERIFY(fixture.seen.isEmpty());
    // The box shows one decimal while the record keeps the unrounded volume. A record filled from
    // the box's text would be off by 0.0275 and fail.
    QVERIFY(qAbs(fixture.form.record().V - 1264.2275009183) < 1e-8);
}

void TestForm1Events::volumeUsesTheSystemLocale()
{
    // Set before the form is built, because a new default does not reach QLocale objects that
    // already exist.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Fixture fixture;
    fixture.pressHitung();
    QCOMPARE(fixture.text("Text4"), QString("1264,2"));
    // The comma has to work for input as well as for the result; a height the form could not read
    // would leave a report in seen.
    fixture.type("Text3", "75,5");
    fixture.pressHitung();
    QVERIFY(fixture.seen.isEmpty());
    QVERIFY(fixture.text("Text4").contains(','));
}

void TestForm1Events::spillWarnsThenReportsTheFailure()
{
    Fixture fixture;
    fixture.pressHitung();
    fixture.type("Text3", "150");
    fixture.pressHitung();

    // One press gives two boxes in this order: 150 is above 2 x 50 = 100, so the spill warning
    // comes first and the report of the failed calculation follows.
    QCOMPARE(fixture.texts(), QStringList({Wow, HeightRange}));
    const Fixture::Seen &warning = fixture.seen.at(0);
    QCOMPARE(warning.message, (Message{QMessageBox::Question, "Vorla", Wow}));
    QCOMPARE(warning.status, QString("Cairan tumpah")); // set before the box opens
    const Fixture::Seen &report = fixture.seen.at(1);
    QCOMPARE(report.message.icon, QMessageBox::Warning);
    QCOMPARE(report.message.caption, QString("Vorla"));
    // The volume of the first press is still there: a failed run neither clears Text4 nor writes
    // to it.
    QCOMPARE(fixture.text("Text4"), QString("1264.2"));
    QCOMPARE(fixture.text("Label5"), QString("Cairan tumpah"));
}

void TestForm1Events::statusStaysAfterASpill()
{
    Fixture fixture;
    fixture.type("Text3", "150");
    fixture.pressHitung();
    // Forgets the boxes of the spill, so the last check speaks of the second press alone.
    fixture.seen.clear();
    fixture.type("Text3", "75");
    fixture.pressHitung();
    QCOMPARE(fixture.text("Text4"), QString("1264.2"));
    // The good height brings the volume, but the run does not clear the label that the earlier
    // spill has set.
    QCOMPARE(fixture.text("Label5"), QString("Cairan tumpah"));
    QVERIFY(fixture.seen.isEmpty());
}

void TestForm1Events::conversionFailureComesAlone()
{
    Fixture fixture;
    // Two faults at once. The unreadable length ends the run before the height is judged, so
    // neither the spill warning nor its status text may appear.
    fixture.type("Text1", "abc");
    fixture.type("Text3", "150");
    fixture.pressHitung();
    QCOMPARE(fixture.seen.size(), 1);
    QCOMPARE(fixture.seen.at(0).message.icon, QMessageBox::Warning);
    QVERIFY(fixture.seen.at(0).message.text.contains("\"Panjang Tangki ( L )\""));
    QCOMPARE(fixture.text("Label5"), QString(""));
    QCOMPARE(fixture.text("Text4"), QString(""));
}

void TestForm1Events::fullTankIsNoSpill()
{
    Fixture fixture;
    // 100 is exactly 2 x 50, the top of the range, and still belongs to it. A spill test with
    // "greater or equal" would fail here.
    fixture.type("Text3", "100");
    fixture.pressHitung();
    QCOMPARE(fixture.text("Text4"), QString("1571.3"));
    QVERIFY(fixture.seen.isEmpty());
    QCOMPARE(fixture.text("Label5"), QString(""));
}

void TestForm1Events::failureReports_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("atFault"); // the box that has the focus afterwards

    // These helpers spell out the form's wording in full, so a changed report has to be changed
    // here as well.
    const auto notANumber = [](const char *caption, const char *example) {
        return QString("Isi kotak \"%1\" bukan angka. Ketik angka dalam cm, misalnya %2.").arg(caption, example);
    };
    const auto empty = [](const char *caption, const char *example) {
        return QString("Kotak \"%1\" kosong. Ketik angka dalam cm, misalnya %2.").arg(caption, example);
    };
    const auto tooLarge = [](const char *caption) {
        return QString("Angka di kotak \"%1\" terlalu besar. Ketik angka yang lebih kecil.").arg(caption);
    };
    const auto heightRange = [](const char *h, const char *R, const char *D) {
        return QString("Tinggi cairan ( h ) = %1 harus antara 0 dan 2 x jari jari ( R ) = 2 x %2 = %3. "
                       "Ketik di kotak \"Tinggi cairan ( h )\" angka antara 0 dan %3.").arg(h, R, D);
    };

    QTest::newRow("length not a number") << "C" << "Text1" << "x"
        << notANumber("Panjang Tangki ( L )", "12.5") << "Text1";
    QTest::newRow("radius empty") << "C" << "Text2" << ""
        << empty("Jari jari ( R )", "12.5") << "Text2";
    // Blanks count as an empty box, not as a wrong number.
    QTest::newRow("height blanks only") << "C" << "Text3" << "   "
        << empty("Tinggi cairan ( h )", "12.5") << "Text3";
    // The C locale has no decimal comma; the text has to be refused, not read as 7 or 75.
    QTest::newRow("height with a comma") << "C" << "Text3" << "7,5"
        << notANumber("Tinggi cairan ( h )", "12.5") << "Text3";
    // Reports on the end radius give 5 as their example, where the other boxes give 12.5.
    QTest::newRow("end radius a sign alone, an example of two characters") << "C" << "Text5" << "-"
        << notANumber("Jari jari ( R2 ) ujung", "5") << "Text5";
    QTest::newRow("end radius empty") << "C" << "Text5" << ""
        << empty("Jari jari ( R2 ) ujung", "5") << "Text5";
    QTest::newRow("example in the locale") << "de_DE" << "Text1" << "x"
        << notANumber("Panjang Tangki ( L )", "12,5") << "Text1";
    // 1e999 is well formed but above the largest double, about 1.8e308, so it gets a report of its
    // own and not the one for text that is no number.
    QTest::newRow("height beyond a double") << "C" << "Text3" << "1e999"
        << tooLarge("Tinggi cairan ( h )") << "Text3";
    // 1e308 still fits a double, but 2 x R = 2e308 does not. The overflow is in the height's
    // limit, yet the radius is the box to blame.
    QTest::newRow("diameter beyond a double") << "C" << "Text2" << "1e308"
        << tooLarge("Jari jari ( R )") << "Text2";
    QTest::newRow("negative height") << "C" << "Text3" << "-1" << heightRange("-1", "50", "100") << "Text3";
    QTest::newRow("spill quotes h and R in the locale") << "de_DE" << "Text3" << "150,5"
        << heightRange("150,5", "50", "100") << "Text3";
    // The height 75 is above 2 x 0 as well, but the last report has to name the radius and send
    // the focus there.
    QTest::newRow("radius zero") << "C" << "Text2" << "0"
        << "Jari jari ( R ) tidak boleh 0. Ketik di kotak \"Jari jari ( R )\" angka selain 0, misalnya 50."
        << "Text2";
    // Here 2 x R = 2e200 is still a double and the height 75 lies below it, so the range check has
    // nothing to object to. The volume grows with R², and 1e400 is beyond a double.
    QTest::newRow("volume beyond a double") << "C" << "Text2" << "1e200"
        << "Volume terlalu besar untuk dihitung. Ketik angka yang lebih kecil di kotak \"Jari jari ( R )\"."
        << "Text2";
}

void TestForm1Events::failureReports()
{
    QFETCH(QString, locale);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, report);
    QFETCH(QString, atFault);

    QLocale::setDefault(QLocale(locale));
    Fixture fixture;
    fixture.form.show();
    // A widget gets the focus only in an active window, so waiting for exposure would not be
    // enough for the focus check at the end.
    QVERIFY(QTest::qWaitForWindowActive(&fixture.form));
    // A good run with the defaults puts a volume in Text4 first; otherwise the check that a
    // failure leaves it alone would compare two empty texts.
    fixture.pressHitung();
    const QString volume = fixture.text("Text4");
    fixture.type(qPrintable(box), typed);
    fixture.pressHitung();
    QVERIFY(!fixture.seen.isEmpty());
    // A height above the limit brings the spill warning before the report, hence the last entry
    // and not the only one.
    QCOMPARE(fixture.seen.last().message, (Message{QMessageBox::Warning, "Vorla", report}));
    QCOMPARE(fixture.text("Text4"), volume);
    QVERIFY(fixture.form.isEnabled());
    // The user can type the fix at once: the box at fault has the focus, its text selected.
    auto *faulty = fixture.form.findChild<QLineEdit *>(atFault);
    QCOMPARE(QApplication::focusWidget(), faulty);
    QCOMPARE(faulty->selectedText(), faulty->text());
}

void TestForm1Events::homePageOpensItsAddress()
{
    Fixture fixture;
    fixture.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.form));
    auto *label = fixture.form.findChild<QLabel *>("Label22");
    QTest::mouseClick(label, Qt::LeftButton);
    // The expected address is built from the label's own text, which ties what the user reads to
    // what opens.
    QCOMPARE(fixture.opened, QList<QUrl>({QUrl(label->text())}));
    QVERIFY(fixture.seen.isEmpty());
    // The count stays at 1: the right button does not follow the link.
    QTest::mouseClick(label, Qt::RightButton);
    QCOMPARE(fixture.opened.size(), 1);
}

void TestForm1Events::homePageFailureIsReported()
{
    Fixture fixture;
    fixture.openSucceeds = false;
    fixture.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.form));
    QTest::mouseClick(fixture.form.findChild<QLabel *>("Label22"), Qt::LeftButton);
    QCOMPARE(fixture.seen.size(), 1);
    QCOMPARE(fixture.seen.at(0).message.icon, QMessageBox::Warning);
    // The report ends with the address, so the user still has it when nothing could open it.
    QVERIFY(fixture.seen.at(0).message.text.endsWith(Form1::homePage()));
    QVERIFY(fixture.form.isVisible());
}

void TestForm1Events::homePageReleasedElsewhereOpensNothing()
{
    Fixture fixture;
    fixture.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.form));
    auto *label = fixture.form.findChild<QLabel *>("Label22");
    const QPoint inside = label->rect().center();
    QTest::mousePress(label, Qt::LeftButton, {}, inside);
    // The widget that took the press also gets the release, even outside its bounds, so the label
    // has to check the position itself. One label height below the centre is half a height past
    // the lower edge.
    QTest::mouseRelease(label, Qt::LeftButton, {}, inside + QPoint(0, label->height())); // just below it
    QVERIFY(fixture.opened.isEmpty());
    QVERIFY(fixture.seen.isEmpty());
}

void TestForm1Events::contextMenuOpensTheTable_data()
{
    QTest::addColumn<QString>("control"); // empty: the background
    QTest::addColumn<bool>("opener");
    QTest::addColumn<bool>("menu");

    QTest::newRow("the background") << "" << true << true;
    QTest::newRow("the tank's picture") << "Picture1" << true << true;
    QTest::newRow("the formula's picture") << "Picture2" << true << true;
    QTest::newRow("a caption on the background") << "Label1" << true << true;
    // The button and the link are children of the form like the pictures, and a context menu event
    // that nobody accepts travels up to the parent. On these two it must not end in the form's
    // menu.
    QTest::newRow("the button has none") << "Command1" << true << false;
    QTest::newRow("the link has none") << "Label22" << true << false;
    // The same spot as the tank's picture above, so the missing opener alone accounts for the
    // missing menu.
    QTest::newRow("no opener, no menu") << "Picture1" << false << false;
}

void TestForm1Events::contextMenuOpensTheTable()
{
    QFETCH(QString, control);
    QFETCH(bool, opener);
    QFETCH(bool, menu);
    Fixture fixture;
    QList<QStringList> opened;
    if (opener)
        fixture.form.setTableOpener([&](const QString &length, const QString &radius, const QString &) { opened.append({length, radius}); });
    fixture.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.form));
    // 75,5 is no number in the C locale used here, yet the menu has to hand length and radius over
    // exactly as typed.
    fixture.type("Text1", "350");
    fixture.type("Text2", "75,5");

    QWidget *target = control.isEmpty() ? &fixture.form : fixture.form.findChild<QWidget *>(control);
    const QPoint at = control.isEmpty() ? QPoint(4, 4) : target->rect().center();
    // Makes sure that the point lies on the target and not on a control covering it; childAt gives
    // null on the bare background.
    QVERIFY(fixture.form.childAt(target->mapTo(&fixture.form, at)) == (control.isEmpty() ? nullptr : target));
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    // This call has to return with the menu still open. A menu run in an event loop of its own
    // would hold the test here until someone closed it.
    QApplication::sendEvent(target, &event);
    auto *shown = fixture.form.findChild<QMenu *>("tableMenu");
    QCOMPARE(shown != nullptr, menu);
    if (!menu)
        return;
    QTRY_VERIFY(shown->isVisible());
    QCOMPARE(shown->actions().size(), 1);
    QAction *action = shown->actions().first();
    QCOMPARE(action->text(), QString("Buat tabel volume tangki ini…"));
    // Showing the menu opens no table yet; that is left to its action.
    QVERIFY(opened.isEmpty());
    action->trigger();
    QCOMPARE(opened, QList<QStringList>({{"350", "75,5"}}));
    QCOMPARE(fixture.seen.size(), 0);
}

void TestForm1Events::contextMenuCarriesTheHeight_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("height"); // as the table gets it

    QTest::newRow("a whole number") << "C" << "75" << "75";
    // A readable height is passed on in the user's own writing, not converted to 75.5.
    QTest::newRow("a decimal comma in id_ID, as typed") << "id_ID" << "75,5" << "75,5";
    // A height that is no number in the locale becomes an empty text, unlike length and radius,
    // which are passed on unread.
    QTest::newRow("a decimal comma where the locale takes a point") << "C" << "75,5" << "";
    QTest::newRow("not a number") << "C" << "tinggi" << "";
    QTest::newRow("empty") << "C" << "" << "";
}

void TestForm1Events::contextMenuCarriesTheHeight()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QString, height);
    QLocale::setDefault(QLocale(locale));
    Fixture fixture;
    QStringList opened;
    fixture.form.setTableOpener([&](const QString &length, const QString &radius, const QString &h) {
        opened << length << radius << h;
    });
    fixture.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.form));
    fixture.type("Text3", typed);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4), fixture.form.mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(&fixture.form, &event);
    auto *menu = fixture.form.findChild<QMenu *>("tableMenu");
    QVERIFY(menu);
    menu->actions().first()->trigger();
    QCOMPARE(opened, QStringList({"200", "50", height}));
    menu->close();
}

void TestForm1Events::realBoxesAreModalAndClose()
{
    // No message shower is set, so the form opens its real boxes.
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.findChild<QLineEdit *>("Text3")->setText("150");

    struct Shown { QString text; QMessageBox::Icon icon; QString caption; int buttons; int boxes; };
    QList<Shown> shown;
    QTimer closer;
    closer.setInterval(10);
    // The click on Command1 returns only after both boxes are closed. They have to be read and
    // closed by a timer that ticks inside the box's own event loop.
    QObject::connect(&closer, &QTimer::timeout, &form, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // Read before OK is clicked, while the box exists. The last value counts the message boxes
        // under the form: 1 at the second box means that the first was deleted and not just
        // hidden.
        shown.append({box->text(), box->icon(), box->windowTitle(), int(box->buttons().size()),
                      int(form.findChildren<QMessageBox *>().size())});
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    closer.start();
    QTest::mouseClick(form.findChild<QPushButton *>("Command1"), Qt::LeftButton);
    closer.stop();

    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.at(0).text, Wow);
    QCOMPARE(shown.at(0).icon, QMessageBox::Question);
    QCOMPARE(shown.at(0).caption, QString("Vorla"));
    QCOMPARE(shown.at(0).buttons, 1);
    QCOMPARE(shown.at(0).boxes, 1);
    QCOMPARE(shown.at(1).text, HeightRange);
    QCOMPARE(shown.at(1).icon, QMessageBox::Warning);
    QCOMPARE(shown.at(1).boxes, 1);
    QCOMPARE(form.findChild<QLabel *>("Label5")->text(), QString("Cairan tumpah"));
}

void TestForm1Events::enterOnTheButtonPressesIt_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");

    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    // The keypad's key arrives with a modifier, so a handler that insists on no modifiers would
    // miss it.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

void TestForm1Events::enterOnTheButtonPressesIt()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Fixture fixture;
    fixture.form.show();
    QVERIFY(QTest::qWaitForWindowActive(&fixture.form));
    auto *button = fixture.form.findChild<QPushButton *>("Command1");
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(fixture.text("Text4"), QString("1264.2"));
    // Enter has to work although the button is neither default nor auto-default.
    QVERIFY(!button->isDefault());
    QVERIFY(!button->autoDefault());
}

void TestForm1Events::pressDuringARunDoesNothing()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.findChild<QLineEdit *>("Text3")->setText("150");
    // The modal box keeps mouse and keyboard away from the form, but an accessibility action
    // reaches the button directly, so a press can still arrive during a run.
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(form.findChild<QPushButton *>("Command1"));
    QVERIFY(button && button->actionInterface());

    // Each box stays open long enough for a press to take effect, then is closed.
    QStringList shown;
    int mostBoxes = 0;
    QMessageBox *current = nullptr;
    QElapsedTimer openFor;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, &form, [&] {
        // Counted before the early return, so boxes are noticed even while none is active. A run
        // started inside the first would put its box on top of the open one and raise the count to
        // 2.
        mostBoxes = std::max(mostBoxes, int(form.findChildren<QMessageBox *>().size()));
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        if (box != current) {
            current = box;
            openFor.start();
            shown << box->text();
            if (shown.size() == 1) // the button's own "press", as a screen reader sends it
                button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        } else if (openFor.elapsed() > 300) { // longer than the press's animation
            // Forgotten before the box closes: the next box may be allocated at the same address
            // and would then pass for the old one, missing from shown.
            current = nullptr;
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        }
    });
    closer.start();
    QTest::mouseClick(form.findChild<QPushButton *>("Command1"), Qt::LeftButton);
    // The closer still ticks during this wait, so the boxes of a late run would be listed and
    // closed instead of blocking the test.
    QTest::qWait(300); // a press left over would start its run now
    closer.stop();

    // Exactly the two boxes of one run; a second run would add to the list.
    QCOMPARE(shown, QStringList({Wow, HeightRange}));
    QCOMPARE(mostBoxes, 1);
}

void TestForm1Events::longResultShowsItsStart_data()
{
    QTest::addColumn<QStringList>("inputs"); // length, radius, height, end radius
    QTest::addColumn<QString>("start");

    // The height 120 is 2 x 60, a full tank: π x 60² x 999,999 / 1,000 is about 11,309,722, hence
    // the start 113.
    QTest::newRow("eight digits") << QStringList({"999999", "60", "120", "0"}) << "113";
    // At h = R the tank is half full: π / 2 x 1e200 x -99,999 / 1,000 is about -1.57e202. The
    // negative length is calculated with, not refused.
    QTest::newRow("negative with an exponent") << QStringList({"-99999", "1e100", "1e100", "5"}) << "-1.5";
}

void TestForm1Events::longResultShowsItsStart()
{
    QFETCH(QStringList, inputs);
    QFETCH(QString, start);
    Fixture fixture;
    fixture.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.form));
    // The order is that of the inputs column. Text4 is left out because it holds the result.
    const char *boxes[] = {"Text1", "Text2", "Text3", "Text5"};
    for (int i = 0; i < 4; ++i)
        fixture.type(boxes[i], inputs.at(i));
    fixture.pressHitung();

    auto *volume = fixture.form.findChild<QLineEdit *>("Text4");
    const QString text = volume->text();
    QVERIFY2(text.startsWith(start), qPrintable(text));
    // A precondition of the checks below: a text that fits its box shows its start in any case and
    // would prove nothing.
    QVERIFY2(volume->fontMetrics().horizontalAdvance(text) > volume->width(), "the result fits its box");
    volume->grab(); // lays the text out where it is painted
    // The cursor marks the scroll position: at the box's left edge, the text shows from its start.
    QCOMPARE(volume->cursorPosition(), 0);
    const int cursorX = volume->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
    QVERIFY2(cursorX < 10, qPrintable(QString::number(cursorX)));
    volume->selectAll(); // and the whole text can still be copied
    volume->copy();
    QCOMPARE(QApplication::clipboard()->text(), text);
}

void TestForm1Events::doubleClickSelectsTheWholeResult()
{
    Fixture fixture;
    fixture.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.form));
    fixture.pressHitung();
    auto *volume = fixture.form.findChild<QLineEdit *>("Text4");
    QCOMPARE(volume->text(), QString("1264.2"));
    const int right = volume->contentsRect().right();
    for (const int x : {right - 30, right - 12, right - 6}) { // on the digits, the point and the tenths
        // Removes the selection of the round before, which could pass for the result of this
        // double click.
        volume->deselect();
        QTest::mouseDClick(volume, Qt::LeftButton, Qt::NoModifier, QPoint(x, volume->height() / 2));
        QCOMPARE(volume->selectedText(), QString("1264.2"));
    }
}

// Widgets, focus and the clipboard need a full QApplication, which this macro creates.
QTEST_MAIN(TestForm1Events)
#include "tst_form1events.moc"
