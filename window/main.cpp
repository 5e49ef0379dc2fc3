#include "application.h"
#include "form1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    if (!prepareDesktop())
        return 1;
    QApplication app(argc, argv);
    setUpApplication(app);
    Form1 window;
    window.show();
    return app.exec();
}
