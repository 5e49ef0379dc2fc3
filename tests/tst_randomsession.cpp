// One window driven through a long random session from a fixed seed: whatever
// is typed, the window shows only the volume a reference works out and one box
// at a time.
#include "form1.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <cstdlib>
#include <optional>

class TestRandomSession : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void session_data();
    void session();
};

namespace {

QString randomText(QRandomGenerator &random)
{
    static const QStringList pieces = {
        "0", "1", "2", "5", "7", "9", "50", "75", "100", "150", "200", "-", "+", ".", ",", "e", "E",
        "e+", "e-", " ", "x", "abc", "inf", "nan", "1e400", "1e-400", "99999999999999999999999999999",
        "0.0000000000000000001", "\u0660\u0665", "\u00a0"};
    QString text;
    const int count = random.bounded(1, 6);
    for (int i = 0; i < count; ++i)
        text += pieces.at(random.bounded(qsizetype(pieces.size())));
    return text;
}

// QTest::keyClicks takes ASCII only; other characters go in as the text of a key.
void typeText(QWidget *box, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(box, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// The number in a box as the C library reads it, or nothing for a text that is
// not a plain number in the locale.
std::optional<double> referenceNumber(const QString &text, const QLocale &locale)
{
    const QRegularExpression plain(QStringLiteral("^[-+]?[0-9]*(%1[0-9]*)?([eE][-+]?[0-9]+)?$")
                                       .arg(QRegularExpression::escape(locale.decimalPoint())));
    if (!plain.match(text.trimmed()).hasMatch())
        return std::nullopt;
    const QByteArray ascii = text.trimmed().replace(locale.decimalPoint(), QLatin1String(".")).toLatin1();
    char *end = nullptr;
    const double value = std::strtod(ascii.constData(), &end);
    if (ascii.isEmpty() || end != ascii.constData() + ascii.size())
        return std::nullopt;
    return value;
}

// The volume in litres worked out apart from the program, in long double with
// acosl and 4/3 pi r^3 written out. For dimensions up to 10^4 cm the program's
// double arithmetic and short constants stay within 10^-5 litres of it.
long double referenceVolume(long double L, long double R, long double h, long double R2)
{
    const long double segment = R * R * std::acos((R - h) / R) - (R - h) * std::sqrt(2 * R * h - h * h);
    return segment * L / 1000 + 4 * 3.14159265358979L * R2 * R2 * R2 / 3 / 1000;
}

// Rounded to tenths and written as digits, a decimal separator and one more
// digit unless it is 0.
QString referenceText(long double volume, const QLocale &locale)
{
    const long long tenths = std::llround(volume * 10);
    QString text = QString::number(std::llabs(tenths) / 10);
    if (tenths % 10 != 0)
        text += locale.decimalPoint() + QString::number(std::llabs(tenths) % 10);
    return tenths < 0 ? locale.negativeSign() + text : text;
}

} // namespace

void TestRandomSession::cleanup()
{
    QLocale::setDefault(QLocale::c());
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestRandomSession::session_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("full-stop decimals") << "en_US";
    QTest::newRow("comma decimals") << "id_ID";
}

void TestRandomSession::session()
{
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    const QLocale theLocale;

    Form1 form;
    int boxesOpen = 0;
    int mostBoxesOpen = 0;
    int failures = 0;
    int spills = 0;
    form.setMessageShower([&](const Message &message) {
        ++boxesOpen;
        mostBoxesOpen = qMax(mostBoxesOpen, boxesOpen);
        if (message.icon == QMessageBox::Warning)
            ++failures;
        else
            ++spills;
        --boxesOpen; // answered at once, as a user pressing OK
    });
    form.setUrlOpener([](const QUrl &) { return true; });
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    const QList<QLineEdit *> boxes = {form.findChild<QLineEdit *>("Text1"), form.findChild<QLineEdit *>("Text2"),
                                      form.findChild<QLineEdit *>("Text3"), form.findChild<QLineEdit *>("Text5"),
                                      form.findChild<QLineEdit *>("Text4")};
    const QList<QLineEdit *> inputs = boxes.mid(0, 4);
    auto *volume = form.findChild<QLineEdit *>("Text4");
    auto *status = form.findChild<QLabel *>("Label5");
    auto *hitung = form.findChild<QPushButton *>("Command1");

    QRandomGenerator random(20261222);
    int successes = 0;
    int checked = 0; // against the reference
    for (int action = 0; action < 2000; ++action) {
        const QString before = volume->text();
        const int failuresBefore = failures;
        bool pressed = false;
        switch (random.bounded(5)) {
        case 0: { // a plausible dimension, as most users type
            QLineEdit *box = boxes.at(random.bounded(qsizetype(boxes.size())));
            box->selectAll();
            QString number = QString::number(random.bounded(0, 250));
            if (random.bounded(3) == 0)
                number += QLocale().decimalPoint() + QString::number(random.bounded(10));
            typeText(box, number);
            break;
        }
        case 1: {
            QLineEdit *box = boxes.at(random.bounded(qsizetype(boxes.size())));
            if (random.bounded(2))
                box->selectAll();
            typeText(box, randomText(random));
            break;
        }
        case 2:
        case 3:
            QTest::mouseClick(hitung, Qt::LeftButton);
            pressed = true;
            break;
        case 4:
            QTest::keyClick(boxes.at(random.bounded(qsizetype(boxes.size()))),
                            random.bounded(2) ? Qt::Key_Return : Qt::Key_Backspace);
            break;
        }

        const bool succeeded = pressed && failures == failuresBefore;
        if (volume->text() != before)
            QVERIFY2(succeeded, qPrintable(QString("action %1 changed Text4 to %2").arg(action).arg(volume->text())));
        std::optional<double> numbers[4];
        for (int i = 0; pressed && i < 4; ++i)
            numbers[i] = referenceNumber(inputs.at(i)->text(), theLocale);
        const bool allNumbers = numbers[0] && numbers[1] && numbers[2] && numbers[3];
        const bool ordinary = allNumbers && std::fabs(*numbers[0]) <= 1e4 && std::fabs(*numbers[1]) <= 1e4
            && std::fabs(*numbers[2]) <= 1e4 && std::fabs(*numbers[3]) <= 1e4;
        if (succeeded) {
            ++successes;
            QVERIFY2(allNumbers, qPrintable(QString("action %1 accepted a text that is no number").arg(action)));
            if (ordinary) {
                ++checked;
                QCOMPARE(volume->text(), referenceText(referenceVolume(*numbers[0], *numbers[1], *numbers[2],
                                                                       *numbers[3]), theLocale));
            } else {
                QVERIFY2(referenceNumber(volume->text(), theLocale), qPrintable(volume->text()));
            }
        } else if (pressed && ordinary) { // a tank filled at most to the top has a volume
            const double R = *numbers[1];
            const double h = *numbers[2];
            QVERIFY2(!(R > 0 && h >= 0 && h <= 2 * R),
                     qPrintable(QString("action %1 refused a tank it can work out").arg(action)));
        }
        QVERIFY2(status->text().isEmpty() || status->text() == "Cairan tumpah", qPrintable(status->text()));
        QVERIFY(QApplication::activeModalWidget() == nullptr);

        if (action % 200 == 0) { // the event loop still answers
            bool answered = false;
            QTimer::singleShot(0, &form, [&] { answered = true; });
            QTRY_VERIFY_WITH_TIMEOUT(answered, 2000);
        }
    }
    qInfo("%d volumes (%d against the reference), %d failure reports, %d spill warnings", successes, checked,
          failures, spills);
    QCOMPARE(mostBoxesOpen, 1);
    QVERIFY(spills > 0);
    QVERIFY2(checked > 20, qPrintable(QString::number(checked)));
    QVERIFY2(failures > 20, qPrintable(QString::number(failures)));
    QVERIFY(form.isVisible() && form.isEnabled());
}

QTEST_MAIN(TestRandomSession)
#include "tst_randomsession.moc"
