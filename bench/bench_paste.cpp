// How long a paste of a million characters into a text box takes, from the key
// press to the box painted again, and a press of "Hitung" with that text in it.
#include "form1.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Drives a real Form1 with simulated keys and clicks, each test on a form of its own. The form is
// shown and waited for before timing starts, because repaint() paints nothing on a hidden widget.
class BenchPaste : public QObject
{
    Q_OBJECT

private slots:
    void paste_data();
    void paste();
    void typeAfterPaste();
    void hitung();
};

namespace {
const QString Million = QString(1'000'000, QLatin1Char('7'));
}

void BenchPaste::paste_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("Text2") << "Text2";
    QTest::newRow("Text3") << "Text3";
}

void BenchPaste::paste()
{
    QFETCH(QString, box);
    Form1 form;
    form.setMessageShower([](const Message &) {});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *edit = form.findChild<QLineEdit *>(box);
    QApplication::clipboard()->setText(Million);
    // Selecting everything first makes each paste replace the text; otherwise the box could grow
    // with every pass and the size check below would fail.
    QBENCHMARK {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        edit->repaint();
    }
    QCOMPARE(edit->text().size(), Million.size());
}

void BenchPaste::typeAfterPaste()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *edit = form.findChild<QLineEdit *>("Text2");
    edit->setText(Million);
    edit->setFocus();
    // Each pass deletes one character, so the text shrinks, but only by a millionth of its
    // starting length.
    QBENCHMARK {
        QTest::keyClick(edit, Qt::Key_Backspace);
        edit->repaint();
    }
}

void BenchPaste::hitung()
{
    Form1 form;
    // The empty shower keeps a message from stopping the timed click to wait for an answer.
    form.setMessageShower([](const Message &) {});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.findChild<QLineEdit *>("Text3")->setText(Million);
    auto *button = form.findChild<QPushButton *>("Command1");
    QBENCHMARK {
        button->click();
    }
}

QTEST_MAIN(BenchPaste)
#include "bench_paste.moc"
