// Shows the table window for a look at it: with the boxes named on the command line
// filled in (objectName=text, or ends=INDEX), and with --grab FILE it saves a
// picture of itself once it is painted and exits.
#include "tablewindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TableWindow window;
    QString grabTo;
    const QStringList arguments = app.arguments().mid(1);
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--grab") && i + 1 < arguments.size()) {
            grabTo = arguments[++i];
            continue;
        }
        const QString name = arguments[i].section(QLatin1Char('='), 0, 0);
        const QString value = arguments[i].section(QLatin1Char('='), 1);
        if (auto *box = window.findChild<QLineEdit *>(name))
            box->setText(value);
        else if (auto *choice = window.findChild<QComboBox *>(name))
            choice->setCurrentIndex(value.toInt());
        else
            qFatal("no box %s", qPrintable(name));
    }
    window.show();
    if (!grabTo.isEmpty()) {
        QTimer::singleShot(500, &window, [&] {
            if (!window.grab().save(grabTo))
                qFatal("cannot write %s", qPrintable(grabTo));
            app.quit();
        });
    }
    return app.exec();
}
