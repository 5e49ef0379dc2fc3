/*
 * Checks a Form1 window against fixed positions, texts, colours and pixels. Tests build their own
 * form on the stack and reach its child widgets by object name, so renaming a control breaks them.
 * Static properties are read straight after construction, but tests that send keys or compare
 * focus first show the form and wait until it is exposed or active. The application palette and
 * the clipboard outlive a form: tests that darken the palette put it back, and paste tests set the
 * clipboard just before using it.
 */
#include "form1.h"
#include "lineshape.h"
#include "picturebox.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QScopeGuard>
#include <QTest>

#include <cmath>

// Qt Test runs the private slots in the order declared here. A slot ending in _data is not a test
// itself: it fills a table, and the slot of the same name without the suffix then runs once per
// row, reading the row with QFETCH. A new test must be declared here to be run.
class TestForm1Layout : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void window();
    void controls_data();
    void controls();
    void captions_data();
    void captions();
    void fonts_data();
    void fonts();
    void colours_data();
    void colours();
    void backgroundIsTheMarbleTexture();
    void staysLightOnADarkDesktop();
    void labelsAreTransparentAndUnclipped();
    void titleWrapsOntoTwoLines();
    void titleBreaksAtItsBlanks();
    void tooltips_data();
    void tooltips();
    void lengthLimits_data();
    void lengthLimits();
    void millionCharacterPaste_data();
    void millionCharacterPaste();
    void volumeIsReadOnly();
    void enterPressesNothing();
    void tabOrder();
    void pictures();
    void tankPictureShowsTheCapsule();
    void picturesShowFocus();
    void lines();
    void accessibility();
    void homePageLabel();
    void picturesKeepTheirSizeAtAnyScale();
    void noRoleOfADarkDesktopShowsThrough();
    void heldEnterCalculatesOnce_data();
    void heldEnterCalculatesOnce();
    void pictureBoxesShowNoStrip();
};

namespace {

// Finds a child by name and type. QVERIFY cannot be used in a function that returns a value, so a
// miss ends the whole run through qFatal instead of failing one test. A child with the right name
// but another type than Widget counts as a miss too. The caller gets a pointer still owned by the
// form, so it must not outlive it.
template <typename Widget = QWidget>
Widget *control(const Form1 &form, const QString &name)
{
    auto *widget = form.findChild<Widget *>(name);
    if (!widget)
        qFatal("no control %s", qPrintable(name));
    return widget;
}

// WCAG contrast ratio of two colours.
double contrast(const QColor &a, const QColor &b)
{
    // Relative luminance: each channel is first turned from sRGB into linear light, then weighted
    // by how bright the eye finds it. The weights add up to 1, so white gives 1 and black gives 0.
    const auto luminance = [](const QColor &colour) {
        const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
    };
    // The 0.05 keeps the division valid for pure black. Black on white gives 1.05 / 0.05 = 21, the
    // largest ratio there is. Since the larger value is divided by the smaller, the order of the
    // arguments does not matter.
    const double la = luminance(a) + 0.05;
    const double lb = luminance(b) + 0.05;
    return std::max(la, lb) / std::min(la, lb);
}

// A desktop palette like a dark theme's: light text on dark boxes and windows.
QPalette darkPalette()
{
    // This constructor takes the button and window colours and derives the remaining roles from
    // them. The text roles and Base are then set explicitly, for all colour groups at once, so
    // that they don't depend on that derivation.
    QPalette dark(QColor(0x42, 0x42, 0x45), QColor(0x30, 0x2F, 0x2E));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText})
        dark.setColor(role, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x22, 0x20, 0x20));
    return dark;
}

} // namespace

// Qt Test calls this by its name after each test function and each data row. By then the form on
// the test's stack is destroyed, even when a failed check returned early, so a top-level widget
// found here was left behind by the test.
void TestForm1Layout::cleanup()
{
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestForm1Layout::window()
{
    Form1 form;
    QCOMPARE(form.objectName(), QString("Form1"));
    QCOMPARE(form.windowTitle(), QString("Tangki silinder kapsul Horisontal"));
    QCOMPARE(form.size(), QSize(324, 435));
    // Equal minimum and maximum sizes mean that the user cannot resize the window, which the fixed
    // control positions in controls_data rely on.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(form.windowIcon().availableSizes(), QList<QSize>({QSize(64, 64)}));
    // Two sample pixels tell a shaped icon from a plain square: the corner must be fully
    // transparent and a point near the middle fully opaque.
    const QImage icon = form.windowIcon().pixmap(64, 64).toImage();
    QCOMPARE(icon.pixelColor(0, 0).alpha(), 0); // rounded, transparent corner
    QCOMPARE(icon.pixelColor(32, 40).alpha(), 255);
    // Both centres are rounded to whole pixels, so a window and a screen of odd and even sizes can
    // differ by one. The Manhattan length adds the x and y differences, so one pixel is allowed in
    // total, not one in each direction.
    const QPoint offCentre = form.geometry().center() - form.screen()->availableGeometry().center();
    QVERIFY2(offCentre.manhattanLength() <= 1, "not centred on its screen");
}

// Positions are relative to the form and sizes are in its own pixels. The 18 rows leave out the
// two LineShape controls, whose end points are checked in lines() instead.
void TestForm1Layout::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");

    // Twips divided by 15.
    QTest::newRow("Label6") << "Label6" << QRect(24, 8, 273, 33);
    QTest::newRow("Picture1") << "Picture1" << QRect(16, 48, 291, 127);
    QTest::newRow("Picture2") << "Picture2" << QRect(16, 184, 289, 41);
    QTest::newRow("Label1") << "Label1" << QRect(16, 232, 137, 17);
    QTest::newRow("Text1") << "Text1" << QRect(152, 232, 57, 23);
    QTest::newRow("Label2") << "Label2" << QRect(16, 256, 97, 17);
    QTest::newRow("Text2") << "Text2" << QRect(152, 256, 57, 23);
    QTest::newRow("Label7") << "Label7" << QRect(240, 272, 49, 17);
    QTest::newRow("Label3") << "Label3" << QRect(16, 280, 121, 17);
    QTest::newRow("Text3") << "Text3" << QRect(152, 280, 57, 23);
    QTest::newRow("Label9") << "Label9" << QRect(16, 304, 129, 17);
    QTest::newRow("Text5") << "Text5" << QRect(152, 304, 57, 23);
    QTest::newRow("Label4") << "Label4" << QRect(16, 328, 121, 17);
    QTest::newRow("Text4") << "Text4" << QRect(152, 328, 65, 23);
    QTest::newRow("Label8") << "Label8" << QRect(224, 328, 41, 17);
    QTest::newRow("Command1") << "Command1" << QRect(48, 368, 81, 25);
    QTest::newRow("Label5") << "Label5" << QRect(152, 368, 105, 17);
    QTest::newRow("Label22") << "Label22" << QRect(32, 408, 257, 17);
}

void TestForm1Layout::controls()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    Form1 form;
    QCOMPARE(control(form, name)->geometry(), geometry);
}

void TestForm1Layout::captions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    // The runs of blanks belong to the caption and are compared exactly. titleBreaksAtItsBlanks()
    // checks how this same text is laid out on screen.
    QTest::newRow("Label6") << "Label6" << "Hitung Volume cairan Tabung kapsul           ( hemispherical ) Horisontal  ";
    QTest::newRow("Label1") << "Label1" << "Panjang Tangki ( L )";
    QTest::newRow("Label2") << "Label2" << "Jari jari ( R )";
    QTest::newRow("Label7") << "Label7" << "Cm";
    QTest::newRow("Label3") << "Label3" << "Tinggi cairan ( h )";
    QTest::newRow("Label9") << "Label9" << "Jari jari ( R2 ) ujung";
    QTest::newRow("Label4") << "Label4" << "Volume  cairan";
    QTest::newRow("Label8") << "Label8" << "Liter";
    QTest::newRow("Label5") << "Label5" << "";
    // The expected text comes from Form1 itself, so this row checks that the label shows the
    // address, not what the address is. homePageLabel() checks its form.
    QTest::newRow("Label22") << "Label22" << Form1::homePage();
    QTest::newRow("Command1") << "Command1" << "Hitung";
}

void TestForm1Layout::captions()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    Form1 form;
    // Labels and the push button both have a "text" property but no common base class with a
    // text() method, so reading it by property name lets one test serve both.
    QCOMPARE(control(form, name)->property("text").toString(), text);
}

void TestForm1Layout::fonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");
    // The values in this column must be written as doubles, such as 9.0 and not 9, because Qt Test
    // requires the type streamed into a row to match the column's type.
    QTest::addColumn<qreal>("pointSize");

    QTest::newRow("Label6") << "Label6" << "MS Sans Serif" << 9.75;
    for (const char *name : {"Label1", "Text1", "Label2", "Text2", "Label3", "Text3", "Label9", "Text5",
                             "Label4", "Text4", "Command1", "Label5"})
        QTest::newRow(name) << name << "Arial" << 9.75;
    QTest::newRow("Label7") << "Label7" << "Arial" << 9.0;
    QTest::newRow("Label8") << "Label8" << "Arial" << 9.0;
    QTest::newRow("Label22") << "Label22" << "Arial" << 11.25;
}

void TestForm1Layout::fonts()
{
    QFETCH(QString, name);
    QFETCH(QString, family);
    QFETCH(qreal, pointSize);
    Form1 form;
    // QFont returns the family that was asked for, not the one the system substituted, so the test
    // passes on a machine without these fonts. Tests that measure text do depend on the font
    // really used.
    const QFont font = control(form, name)->font();
    QCOMPARE(font.family(), family);
    QCOMPARE(font.pointSizeF(), pointSize);
    QVERIFY(font.bold());
}

void TestForm1Layout::colours_data()
{
    QTest::addColumn<QString>("name");
    // The role is kept as a plain int and cast back in colours(). Labels draw their text with
    // WindowText, while line edits use Text on a ground of Base, so the role to check depends on
    // the type of control.
    QTest::addColumn<int>("role");
    QTest::addColumn<QColor>("colour");

    // "The desktop's colours" are a light desktop's, which suit the light marble.
    const QColor windowText = Qt::black;
    // QColor built from a plain RGB number ignores the alpha byte and is opaque, so 0xFF0000 is
    // solid red and not a transparent one.
    QTest::newRow("Label6 red") << "Label6" << int(QPalette::WindowText) << QColor(0xFF0000);
    QTest::newRow("Label1 default") << "Label1" << int(QPalette::WindowText) << windowText;
    QTest::newRow("Label7 default") << "Label7" << int(QPalette::WindowText) << windowText;
    QTest::newRow("Label4 blue") << "Label4" << int(QPalette::WindowText) << QColor(0x0000FF);
    QTest::newRow("Text4 blue") << "Text4" << int(QPalette::Text) << QColor(0x0000FF);
    QTest::newRow("Text1 default") << "Text1" << int(QPalette::Text) << QColor(Qt::black);
    QTest::newRow("Text1 white box") << "Text1" << int(QPalette::Base) << QColor(Qt::white);
    QTest::newRow("Label8 blue") << "Label8" << int(QPalette::WindowText) << QColor(0x0000FF);
    QTest::newRow("Label5 red") << "Label5" << int(QPalette::WindowText) << QColor(0xFF0000);
    QTest::newRow("Label22 green") << "Label22" << int(QPalette::WindowText) << QColor(0x008000);
}

void TestForm1Layout::colours()
{
    QFETCH(QString, name);
    QFETCH(int, role);
    QFETCH(QColor, colour);
    Form1 form;
    QCOMPARE(control(form, name)->palette().color(QPalette::ColorRole(role)), colour);
}

void TestForm1Layout::backgroundIsTheMarbleTexture()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // A corner with no control on it: light grey, and veined rather than flat.
    const QImage image = form.grab(QRect(270, 350, 50, 50)).toImage();
    QSet<QRgb> shades;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            // Equal channels mean pure grey, and a value above 150 keeps it light. Counting
            // distinct shades then tells a texture from a flat fill, which would leave just one.
            QVERIFY(colour.red() == colour.green() && colour.green() == colour.blue());
            QVERIFY(colour.red() > 150);
            shades.insert(colour.rgb());
        }
    }
    QVERIFY2(shades.size() > 10, qPrintable(QString::number(shades.size())));
}

void TestForm1Layout::staysLightOnADarkDesktop()
{
    const QPalette desktop = QApplication::palette();
    QApplication::setPalette(darkPalette());
    // A failed check returns from the function at once, so the palette is restored by a guard and
    // not by a last statement. The guard is declared before the form and so runs after the form's
    // destruction, which spares the form another palette change.
    auto restore = qScopeGuard([&] { QApplication::setPalette(desktop); });
    Form1 form;

    // The darkest vein of the marble as the window draws it, without its controls.
    QImage marble(form.size(), QImage::Format_RGB32);
    // The empty flags leave out DrawChildren, so captions and boxes don't end up in the picture
    // and get mistaken for dark veins.
    form.render(&marble, QPoint(), QRegion(), {});
    QColor darkest = Qt::white;
    for (int y = 0; y < marble.height(); ++y)
        for (int x = 0; x < marble.width(); ++x)
            if (marble.pixelColor(x, y).lightness() < darkest.lightness())
                darkest = marble.pixelColor(x, y);

    struct Pair { QString name; QColor ink; QColor ground; };
    QList<Pair> pairs;
    // Labels and lines lie on the marble, so they are measured against its darkest pixel, the
    // worst case for dark ink. Text boxes and the button paint their own ground and are measured
    // against that. Inactive is included because a window that loses focus takes its colours from
    // that group.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (const char *name : {"Label1", "Label2", "Label3", "Label7", "Label9", "Line1", "Line2"})
            pairs.append({name, control(form, name)->palette().color(group, QPalette::WindowText), darkest});
        for (const char *name : {"Text1", "Text2", "Text3", "Text4", "Text5"}) {
            const QPalette palette = control(form, name)->palette();
            pairs.append({name, palette.color(group, QPalette::Text), palette.color(group, QPalette::Base)});
        }
        const QPalette button = control(form, "Command1")->palette();
        pairs.append({"Command1", button.color(group, QPalette::ButtonText), button.color(group, QPalette::Button)});
    }
    for (const Pair &pair : pairs) {
        const double ratio = contrast(pair.ink, pair.ground);
        // 4.5 to 1 is the WCAG AA minimum for text of normal size. The message names both colours,
        // since a palette failure is hard to trace from the ratio alone.
        QVERIFY2(ratio >= 4.5, qPrintable(QString("%1: %2 on %3 is %4:1").arg(pair.name, pair.ink.name(),
                                                                              pair.ground.name()).arg(ratio)));
    }
    // The captions with their own colours keep them.
    QCOMPARE(control(form, "Label4")->palette().color(QPalette::WindowText), QColor(0x0000FF));
    QCOMPARE(control(form, "Text4")->palette().color(QPalette::Text), QColor(0x0000FF));
    QCOMPARE(control(form, "Label22")->palette().color(QPalette::WindowText), QColor(0x008000));
}

void TestForm1Layout::labelsAreTransparentAndUnclipped()
{
    Form1 form;
    const QList<QLabel *> labels = form.findChildren<QLabel *>();
    // Label1 to Label9 and Label22. The exact count keeps the loop below from passing on an empty
    // list, or from missing a label added later.
    QCOMPARE(labels.size(), 10);
    for (const QLabel *label : labels) {
        QVERIFY2(!label->autoFillBackground(), qPrintable(label->objectName()));
        // A wrapped label may be narrower than its text, so the one-line measure doesn't apply.
        // The title is such a label and has two tests of its own.
        if (label->wordWrap())
            continue;
        const QFontMetrics metrics(label->font());
        QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->width(), qPrintable(label->objectName()));
        QVERIFY2(metrics.height() <= label->height(), qPrintable(label->objectName()));
    }
    const QPushButton *button = control<QPushButton>(form, "Command1");
    // Strictly less, unlike for the labels, because the button also needs room for its frame.
    QVERIFY(QFontMetrics(button->font()).horizontalAdvance(button->text()) < button->width());
}

void TestForm1Layout::titleWrapsOntoTwoLines()
{
    Form1 form;
    const QLabel *title = control<QLabel>(form, "Label6");
    QVERIFY(title->wordWrap());
    const int lineHeight = QFontMetrics(title->font()).lineSpacing();
    // The height the label needs at its present width must be more than one line yet fit its 33
    // pixels. Three lines would fit only with a line spacing of 11 pixels or less.
    const int needed = title->heightForWidth(title->width());
    QVERIFY2(needed > lineHeight && needed <= title->height(), qPrintable(QString::number(needed)));
}

void TestForm1Layout::titleBreaksAtItsBlanks()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QLabel *title = control<QLabel>(form, "Label6");
    const QString text = "Hitung Volume cairan Tabung kapsul           ( hemispherical ) Horisontal  ";
    QCOMPARE(title->text(), text);
    // The accessible name must keep the caption's blanks too, so a line break can't be forced by
    // changing the text that a screen reader gets.
    QCOMPARE(QAccessible::queryAccessibleInterface(title)->text(QAccessible::Name), text);

    // Ink is where the label's picture differs from the marble under it.
    QImage marble(form.size(), QImage::Format_RGB32);
    form.render(&marble, QPoint(), QRegion(), {});
    // Cutting out the label's rectangle makes the coordinates of both pictures agree: the form's
    // pixel (24, 8) becomes (0, 0), as in the label's own picture.
    marble = marble.copy(title->geometry());
    const QImage shown = title->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QFontMetrics metrics(title->font());
    const QStringList lines = {"Hitung Volume cairan Tabung kapsul", "( hemispherical ) Horisontal"};
    for (int line = 0; line < 2; ++line) {
        // These start values stand for no ink at all. A line with nothing drawn keeps left at the
        // full width and so fails the check below.
        int left = shown.width(), right = -1;
        // Each text line is a band one line spacing high, and the second is cut off at the label's
        // lower edge. Green is compared because the title is red: its ink has no green, while the
        // light grey marble has a lot. The threshold of 60 skips faint edge pixels.
        for (int y = line * metrics.lineSpacing(); y < (line + 1) * metrics.lineSpacing() && y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (qAbs(qGreen(shown.pixel(x, y)) - qGreen(marble.pixel(x, y))) > 60) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        const int width = metrics.horizontalAdvance(lines.at(line));
        // Ink must start at the left edge and end where the expected words end, so a word that
        // moved to the other line shows up as a wrong width. right is a column counted from 0, so
        // right + 1 is the width. Two pixels are allowed because glyphs don't fill their advance
        // exactly.
        QVERIFY2(left <= 2 && qAbs(right + 1 - width) <= 2,
                 qPrintable(QString("line %1 inked from %2 to %3, \"%4\" is %5 wide")
                                .arg(line + 1).arg(left).arg(right).arg(lines.at(line)).arg(width)));
    }
}

void TestForm1Layout::tooltips_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tooltip");

    QTest::newRow("Text3") << "Text3" << "Nilai harus kurang dari  2 x jari jari  Silinder";
    QTest::newRow("Text5") << "Text5" << "Jari jari bola ujung kanan atau kiri";
    // A row for a box without a tooltip shows that the texts aren't set on every box alike.
    QTest::newRow("Text1 has none") << "Text1" << "";
}

void TestForm1Layout::tooltips()
{
    QFETCH(QString, name);
    QFETCH(QString, tooltip);
    Form1 form;
    QCOMPARE(control(form, name)->toolTip(), tooltip);
}

void TestForm1Layout::lengthLimits_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    // Each limit is tested with one character too many: of "1234567" the first six stay and the
    // seventh is dropped.
    QTest::newRow("Text1 takes no seventh character") << "Text1" << "1234567" << "123456";
    QTest::newRow("Text5 takes no third character") << "Text5" << "123" << "12";
    const QString longNumber = QString(40, QLatin1Char('9'));
    QTest::newRow("Text2 takes any length") << "Text2" << longNumber << longNumber;
    QTest::newRow("Text3 takes any length") << "Text3" << longNumber << longNumber;
}

void TestForm1Layout::lengthLimits()
{
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *box = control<QLineEdit>(form, name);
    // The limit counts the characters already in the box, so it must be empty for the typed text
    // to be the whole content.
    box->clear();
    QTest::keyClicks(box, typed);
    QCOMPARE(box->text(), expected);
    QVERIFY(!box->isReadOnly());
    // alignment() also holds a vertical flag, so the value is masked before it is compared with
    // AlignRight.
    QCOMPARE(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

void TestForm1Layout::millionCharacterPaste_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("Text2") << "Text2";
    QTest::newRow("Text3") << "Text3";
}

void TestForm1Layout::millionCharacterPaste()
{
    QFETCH(QString, name);
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *box = control<QLineEdit>(form, name);
    // QLineEdit stops at 32767 characters by default, so a million survive only if the form raises
    // that limit. This goes beyond lengthLimits(), whose 40 digits would fit under the default.
    const QString million(1'000'000, QLatin1Char('7'));
    QApplication::clipboard()->setText(million);
    QElapsedTimer clock;
    clock.start();
    // With everything selected, the paste replaces the old content, so the box must end up equal
    // to the clipboard text.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    // repaint() draws at once instead of queuing an update, which brings the cost of laying out
    // and painting the long text into the measured time.
    box->repaint();
    QCOMPARE(box->text(), million);
    // The window answers again well within a few seconds (0.4 s here, unsanitized).
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
}

void TestForm1Layout::volumeIsReadOnly()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *volume = control<QLineEdit>(form, "Text4");
    // Read-only stops the user but not the program, so setText() still works and gives the keys
    // below something to damage. Typing, deleting and pasting are tried in turn, and the text is
    // compared once after all three.
    volume->setText("1264.2");
    QVERIFY(volume->isReadOnly());
    QTest::keyClicks(volume, "99");
    QTest::keyClick(volume, Qt::Key_Backspace);
    QApplication::clipboard()->setText("123");
    QTest::keyClick(volume, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(volume->text(), QString("1264.2"));
    volume->selectAll(); // its text can still be selected and copied
    QCOMPARE(volume->selectedText(), QString("1264.2"));
    QCOMPARE(volume->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

void TestForm1Layout::enterPressesNothing()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *button = control<QPushButton>(form, "Command1");
    // A default or auto-default button in a dialog can be pressed by Enter while another control
    // has the focus. Both properties must be off, and the key presses below confirm the effect.
    QVERIFY(!button->isDefault());
    QVERIFY(!button->autoDefault());
    QSignalSpy clicks(button, &QPushButton::clicked);
    for (const char *name : {"Text1", "Text2", "Text3", "Text5"}) {
        // Key_Return is the main key and Key_Enter the one on the keypad. Qt reports them as
        // different keys, so both are tried.
        QTest::keyClick(control(form, name), Qt::Key_Return);
        QTest::keyClick(control(form, name), Qt::Key_Enter);
    }
    QCOMPARE(clicks.count(), 0);
    // Text4 is still empty, so no result was written by a route that bypasses the button's clicked
    // signal.
    QCOMPARE(control<QLineEdit>(form, "Text4")->text(), QString());
}

void TestForm1Layout::tabOrder()
{
    Form1 form;
    form.show();
    // Exposed isn't enough here: focusWidget() returns null until the window is active, and the
    // loop below would then send keys to nothing.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(QApplication::focusWidget(), control(form, "Text1"));

    // The focus starts on Text1, so the list begins with the next stop. There are eight stops in
    // the cycle. The eighth Tab returns to Text1, and the ninth shows that the cycle then repeats.
    const QStringList expected = {"Text2", "Text3", "Text5", "Command1", "Text4",
                                  "Picture1", "Picture2", "Text1", "Text2"};
    QStringList visited;
    for (int step = 0; step < expected.size(); ++step) {
        // The key goes to whatever has the focus at that moment, so one wrong stop shifts the
        // names after it. Comparing the complete list at the end shows where the order went
        // astray.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);

    for (const QLabel *label : form.findChildren<QLabel *>())
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
}

void TestForm1Layout::pictures()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *tank = control<PictureBox>(form, "Picture1");
    auto *formula = control<PictureBox>(form, "Picture2");
    // These are the sizes of the drawings, not of the boxes. By controls_data the boxes are 291 by
    // 127 and 289 by 41, so the tank leaves 2 columns free and the formula leaves 4 columns and 7
    // rows.
    QCOMPARE(tank->pictureSize(), QSize(289, 127));
    QCOMPARE(formula->pictureSize(), QSize(285, 34));

    // White on black from the top-left corner; black on white.
    const QImage tankImage = tank->grab().toImage();
    QCOMPARE(tankImage.pixelColor(3, 3), QColor(Qt::black));
    QCOMPARE(tankImage.pixelColor(288, 126), QColor(Qt::black));
    const QImage formulaImage = formula->grab().toImage();
    QCOMPARE(formulaImage.pixelColor(1, 1), QColor(Qt::white));
    // Each comparison adds 0 or 1, so ink counts the pixels darker than mid-grey. The drawing has
    // 285 x 34 = 9690 pixels, so 300 is about 3 percent: enough to show that something is drawn,
    // without fixing what.
    int ink = 0;
    for (int y = 0; y < 34; ++y)
        for (int x = 0; x < 285; ++x)
            ink += formulaImage.pixelColor(x, y).lightness() < 128;
    QVERIFY2(ink > 300, qPrintable(QString::number(ink)));
}

void TestForm1Layout::tankPictureShowsTheCapsule()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QWidget *tank = control(form, "Picture1");
    const QImage image = tank->grab().toImage();
    // The brightest pixel within one of a point, so a line drawn between two rows counts.
    const auto light = [&image](int x, int y) {
        int lightest = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                lightest = qMax(lightest, image.pixelColor(x + dx, y + dy).lightness());
        return lightest;
    };
    // Points on the top, the bottom and both ends of the outline. The ends mirror each other about
    // x = 144, since 12 and 276 are both 132 away from it.
    const QList<QPoint> outline = {{144, 30}, {144, 119}, {12, 60}, {12, 90}, {276, 60}, {276, 90}};
    for (const QPoint &point : outline)
        QVERIFY2(light(point.x(), point.y()) > 128, qPrintable(QString("dark outline at %1,%2").arg(point.x()).arg(point.y())));
    // light() returns the brightest of nine pixels, so a result below 64 means that the whole 3 by
    // 3 patch is dark. This rules out a filled shape, which would pass the outline check.
    for (const QPoint &point : {QPoint(144, 45), QPoint(40, 100), QPoint(3, 3)})
        QVERIFY2(light(point.x(), point.y()) < 64, qPrintable(QString("light at %1,%2").arg(point.x()).arg(point.y())));
    // The drawing is 289 px wide; the box's own colour shows in its last 2 px.
    const QColor own = tank->palette().color(tank->backgroundRole());
    // The box has columns 0 to 290 and the drawing takes 0 to 288, which leaves 289 and 290.
    for (int y = 0; y < image.height(); ++y) {
        QCOMPARE(image.pixelColor(289, y), own);
        QCOMPARE(image.pixelColor(290, y), own);
    }
}

void TestForm1Layout::picturesShowFocus()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    for (const char *name : {"Picture1", "Picture2"}) {
        QWidget *picture = control(form, name);
        const QImage unfocused = picture->grab().toImage();
        // The tab reason matters because many styles draw a focus mark only when the focus came
        // from the keyboard. The picture without focus must be taken before this call.
        picture->setFocus(Qt::TabFocusReason);
        QVERIFY(picture->hasFocus());
        QVERIFY2(picture->grab().toImage() != unfocused, name);
    }
}

void TestForm1Layout::lines()
{
    Form1 form;
    // Both lines end at (232, 280) and start 40 pixels above and below it, so together they form a
    // symmetric bracket. Moving one line alone would open its tip.
    QCOMPARE(control<LineShape>(form, "Line1")->line(), QLine(224, 240, 232, 280));
    QCOMPARE(control<LineShape>(form, "Line2")->line(), QLine(224, 320, 232, 280));
    QCOMPARE(form.findChildren<LineShape *>().size(), 2);
    // Twenty controls in all, each named.
    const QList<QWidget *> controls = form.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    QCOMPARE(controls.size(), 20);
    for (const QWidget *widget : controls)
        QVERIFY(!widget->objectName().isEmpty());
}

void TestForm1Layout::accessibility()
{
    Form1 form;
    // As assistive technology sees them: each box is labelled by its caption and
    // announced with it.
    const QList<QPair<QString, QString>> rows = {
        {"Label1", "Text1"}, {"Label2", "Text2"}, {"Label3", "Text3"}, {"Label9", "Text5"}, {"Label4", "Text4"}};
    for (const auto &[labelName, boxName] : rows) {
        QAccessibleInterface *label = QAccessible::queryAccessibleInterface(control(form, labelName));
        QAccessibleInterface *box = QAccessible::queryAccessibleInterface(control(form, boxName));
        QCOMPARE(box->text(QAccessible::Name), label->text(QAccessible::Name));
        const auto labels = box->relations(QAccessible::Label);
        // Qt keeps one accessible interface per object, so comparing pointers is enough to
        // identify the label. Exactly one label is required, as a second would make the
        // announcement ambiguous.
        QVERIFY2(labels.size() == 1 && labels.first().first == label, qPrintable(boxName));
    }
    // The loop above would also pass if both names were empty, so one name is compared with its
    // literal text.
    QCOMPARE(QAccessible::queryAccessibleInterface(control(form, "Text4"))->text(QAccessible::Name),
             QString("Volume  cairan"));
    for (const char *name : {"Picture1", "Picture2"}) {
        QVERIFY(!control(form, name)->accessibleName().isEmpty());
        QVERIFY(!control(form, name)->accessibleDescription().isEmpty());
    }
}

void TestForm1Layout::homePageLabel()
{
    Form1 form;
    const QWidget *label = control(form, "Label22");
    // BitmapCursor means that the cursor has its own picture and isn't one of the system's shapes.
    // The hot spot is the pixel of that picture that does the pointing, so it has to be checked
    // along with the size.
    QCOMPARE(label->cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(label->cursor().pixmap().size(), QSize(32, 32));
    QCOMPARE(label->cursor().hotSpot(), QPoint(10, 1));
    // Strict mode rejects malformed characters that the default mode would quietly repair, so
    // isValid() judges the address as written.
    const QUrl address(Form1::homePage(), QUrl::StrictMode);
    QVERIFY(address.isValid());
    QVERIFY(address.scheme() == "https" || address.scheme() == "http");
}

void TestForm1Layout::picturesKeepTheirSizeAtAnyScale()
{
    // Run at 100 % and again with QT_SCALE_FACTOR=2: the drawing covers its natural size
    // in the window's own pixels, from a raster as fine as the screen's.
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    for (const char *name : {"Picture1", "Picture2"}) {
        auto *box = control<PictureBox>(form, name);
        const QImage image = box->grab().toImage();
        // grab() returns device pixels, and pixelColor() counts in them too, so sizes taken from
        // the form must be multiplied by this ratio before use.
        const qreal ratio = image.devicePixelRatio();
        QCOMPARE(ratio, form.devicePixelRatioF());
        // The tank is white on black, the formula black on white, each on the box's own colour.
        const QColor ground = QString(name) == "Picture1" ? QColor(Qt::black) : QColor(Qt::white);
        const QColor box_colour = box->palette().color(box->backgroundRole());
        // For the tank this gives 289 at ratio 1 and 578 at ratio 2, in images 291 and 582 wide.
        // The samples at width - 2 and width + 1 thus fall just inside and just outside the
        // drawing at either scale.
        const int width = qRound(box->pictureSize().width() * ratio);
        const int height = qRound(box->pictureSize().height() * ratio);
        QVERIFY2(image.width() >= width + 2 * ratio, qPrintable(QString::number(image.width())));
        QCOMPARE(image.pixelColor(width - 2, 2), ground);
        QCOMPARE(image.pixelColor(2, height - 2), ground);
        for (int y = 0; y < height; y += 5)
            QVERIFY2(image.pixelColor(width + 1, y) == box_colour, qPrintable(QString("%1 at %2,%3").arg(name).arg(width + 1).arg(y)));
    }
}

void TestForm1Layout::noRoleOfADarkDesktopShowsThrough()
{
    // A desktop whose every colour, in every group, is a dark one of its own.
    QPalette desktop;
    // Red encodes the role and green the group, so each pair has a colour of its own. Group 1 with
    // role 10 gives (0x1A, 0x09, 0x30). A match further down therefore means that this very entry
    // came through from the desktop.
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            desktop.setColor(QPalette::ColorGroup(group), QPalette::ColorRole(role),
                             QColor(0x10 + role, 0x08 + group, 0x30));
    const QPalette before = QApplication::palette();
    auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
    // The form meets the dark palette in two ways: already set when the form is built, or arriving
    // while it exists. Colours fixed only in one of these cases would still let the desktop
    // through in the other.
    for (const bool afterwards : {false, true}) {
        if (!afterwards)
            QApplication::setPalette(desktop);
        Form1 form;
        if (afterwards) // a desktop that turns dark while the window is open
            QApplication::setPalette(desktop);
        QList<QWidget *> widgets = form.findChildren<QWidget *>();
        // findChildren() doesn't include the form itself, which has a palette to check as well.
        widgets.prepend(&form);
        for (const QWidget *widget : std::as_const(widgets)) {
            for (int group = 0; group < QPalette::NColorGroups; ++group) {
                for (int role = 0; role < QPalette::NColorRoles; ++role) {
                    // NoRole stands for the absence of a role, so it has no colour that a widget
                    // could show.
                    if (role == QPalette::NoRole)
                        continue;
                    const QColor shown = widget->palette().color(QPalette::ColorGroup(group), QPalette::ColorRole(role));
                    QVERIFY2(shown != desktop.color(QPalette::ColorGroup(group), QPalette::ColorRole(role)),
                             qPrintable(QString("%1: group %2, role %3 is the desktop's")
                                            .arg(widget->objectName()).arg(group).arg(role)));
                }
            }
        }
        // The second round must build its form under the original palette, otherwise both rounds
        // would test the same case. The guard above covers an early return from a failed check.
        QApplication::setPalette(before);
    }
}

void TestForm1Layout::heldEnterCalculatesOnce_data()
{
    QTest::addColumn<int>("key");

    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
}

void TestForm1Layout::heldEnterCalculatesOnce()
{
    QFETCH(int, key);
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto *button = control<QPushButton>(form, "Command1");
    button->setFocus(Qt::TabFocusReason);
    QSignalSpy clicks(button, &QPushButton::clicked);
    // A real keypad Enter carries the keypad modifier, so the event is built with it to match what
    // a button receives from the keyboard.
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    // Held down: one press, then the keyboard's repeats, then one release.
    for (int press = 0; press < 6; ++press) {
        // The events are built by hand to set the auto-repeat flag in the last argument. It is
        // false for press 0 and true for presses 1 to 5, as when a key is held.
        QKeyEvent event(QEvent::KeyPress, key, modifiers, QStringLiteral("\r"), press > 0);
        QApplication::sendEvent(button, &event);
    }
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, QStringLiteral("\r"));
    QApplication::sendEvent(button, &release);
    // Six presses and one release must give a single click. The check of Text4 then shows that
    // this click really calculated, since the box starts empty.
    QCOMPARE(clicks.count(), 1);
    QVERIFY(!control<QLineEdit>(form, "Text4")->text().isEmpty());
}

void TestForm1Layout::pictureBoxesShowNoStrip()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The formula is drawn on white, the boxes' Base: where the box is larger than the
    // drawing, the box's own colour must not show as a strip of another shade.
    auto *formula = control<PictureBox>(form, "Picture2");
    const QImage image = formula->grab().toImage();
    // Scaled to device pixels, because it is compared with the size of the grabbed image.
    const QSize drawing = formula->pictureSize() * image.devicePixelRatio();
    // Without a margin on both sides the loops below would read the drawing itself and prove
    // nothing about the strip.
    QVERIFY(image.width() > drawing.width() && image.height() > drawing.height());
    const QColor ground = image.pixelColor(1, 1);
    QCOMPARE(ground, QColor(Qt::white));
    // The sampled column and row are the last but one. At ratio 1 they are x = 287 and y = 39,
    // beyond the drawing's 285 by 34, so they show the box's own colour and not the formula's
    // ground.
    for (int y = 0; y < image.height(); ++y)
        QCOMPARE(image.pixelColor(image.width() - 2, y), ground);
    for (int x = 0; x < image.width(); ++x)
        QCOMPARE(image.pixelColor(x, image.height() - 2), ground);
    for (const char *name : {"Picture1", "Picture2"}) {
        QWidget *box = control(form, name);
        // Compared with the form's Base and not with a fixed white, so both boxes must keep
        // following the form's palette.
        QCOMPARE(box->palette().color(box->backgroundRole()), form.palette().color(QPalette::Base));
    }
}

// Supplies main() with an application object and runs the class. The .moc file is included after
// it because a Q_OBJECT class defined in a .cpp file needs its generated code in the same file,
// below the class definition.
QTEST_MAIN(TestForm1Layout)
#include "tst_form1layout.moc"
