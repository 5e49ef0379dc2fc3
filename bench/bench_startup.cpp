// Builds and shows the calculator window (or, with "bare", an empty QWidget) and
// quits from the event loop once the first paint is done, for counting the
// instructions of start-up with callgrind.
#include "form1.h"

#include <QApplication>
#include <QTimer>

#include <memory>

namespace {

// Quits the application after the first paint of the watched window.
class QuitAfterFirstPaint : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const bool bare = argc > 1 && qstrcmp(argv[1], "bare") == 0;
    std::unique_ptr<QWidget> window;
    if (bare) {
        window = std::make_unique<QWidget>();
        window->setFixedSize(324, 435);
    } else {
        window = std::make_unique<Form1>();
    }
    QuitAfterFirstPaint quitter;
    window->installEventFilter(&quitter);
    window->show();
    return app.exec();
}
