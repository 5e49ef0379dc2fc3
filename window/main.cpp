#include "form1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setDesktopFileName(QStringLiteral("org.example.vorla"));
    Form1 window;
    window.show();
    return app.exec();
}
