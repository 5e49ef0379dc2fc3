// The floor for start-up: an empty Qt window of the calculator's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    window.setFixedSize(324, 435);
    window.show();
    return app.exec();
}
