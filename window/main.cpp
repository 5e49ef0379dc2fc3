#include "application.h"
#include "commandline.h"
#include "form1.h"
#include "nowindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    const CommandLine command = CommandLine::parse(argc, argv);
    if (const std::optional<int> status = runWithoutWindow(command, argc, argv))
        return *status;
    if (!prepareDesktop())
        return CommandLine::Failed;
    QApplication app(argc, argv);
    setUpApplication(app);
    Form1 window;
    window.show();
    return app.exec();
}
