// One window driven through a long random session from a fixed seed: whatever
// is typed, the window shows only well-formed results and one box at a time.
#include "form1.h"
#include "localenumbers.h"
#include "rounding.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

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
    const vorla::LocaleNumbers numbers{QLocale()};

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
    auto *volume = form.findChild<QLineEdit *>("Text4");
    auto *status = form.findChild<QLabel *>("Label5");
    auto *hitung = form.findChild<QPushButton *>("Command1");

    QRandomGenerator random(20261222);
    int successes = 0;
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
        if (succeeded) {
            ++successes;
            QCOMPARE(volume->text(), numbers.write(vorla::roundToTenths(form.record().V)));
            numbers.read(volume->text()); // throws unless well-formed
        }
        QVERIFY2(status->text().isEmpty() || status->text() == "Cairan tumpah", qPrintable(status->text()));
        QVERIFY(QApplication::activeModalWidget() == nullptr);

        if (action % 200 == 0) { // the event loop still answers
            bool answered = false;
            QTimer::singleShot(0, &form, [&] { answered = true; });
            QTRY_VERIFY_WITH_TIMEOUT(answered, 2000);
        }
    }
    qInfo("%d volumes, %d failure reports, %d spill warnings", successes, failures, spills);
    QCOMPARE(mostBoxesOpen, 1);
    QVERIFY(spills > 0);
    QVERIFY2(successes > 20, qPrintable(QString::number(successes)));
    QVERIFY2(failures > 20, qPrintable(QString::number(failures)));
    QVERIFY(form.isVisible() && form.isEnabled());
}

QTEST_MAIN(TestRandomSession)
#include "tst_randomsession.moc"
