#include "testboxes.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>

void reportBoxesForTests(const QWidget &window)
{
    const QString path = qEnvironmentVariable("VORLA_TEST_BOXES");
    if (path.isEmpty())
        return;
    // Once the event loop runs: the boxes as shown, after what the window did on showing.
    QTimer::singleShot(0, &window, [&window, path] {
        QByteArray lines;
        const auto add = [&](const QWidget *box, const QString &shown) {
            if (!box->objectName().isEmpty())
                lines += box->objectName().toUtf8() + '\t' + shown.toUtf8() + '\n';
        };
        for (const QLineEdit *box : window.findChildren<QLineEdit *>())
            add(box, box->text());
        for (const QComboBox *box : window.findChildren<QComboBox *>())
            add(box, box->currentText());
        for (const QAbstractButton *box : window.findChildren<QAbstractButton *>()) {
            if (box->isCheckable())
                add(box, box->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked"));
        }
        // Whole or not at all, so that a test that finds the file finds every line.
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(lines);
            file.commit();
        }
    });
}
