/*
 * Settles the command line first and starts the desktop application only when a window is wanted:
 * the volume table alone, or the calculator, which can open tables of its own.
 */
#include "application.h"
#include "commandline.h"
#include "form1.h"
#include "nowindow.h"
#include "tablewindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    const CommandLine command = CommandLine::parse(argc, argv);
    // This must come before the QApplication below, since writing a table creates an application
    // object of its own and Qt allows one at a time.
    if (const std::optional<int> status = runWithoutWindow(command, argc, argv))
        return *status;
    if (!prepareDesktop())
        return CommandLine::Failed;
    const bool tableAlone = command.action() == CommandLine::Action::TableWindow;
    if (tableAlone)
        nameTableWindow();
    QApplication app(argc, argv);
    setUpApplication(app, tableAlone);
    if (tableAlone) {
        TableWindow table;
        if (!command.lengthText().isEmpty())
            table.setDimensions(command.lengthText(), command.radiusText());
        table.show();
        return app.exec();
    }
    Form1 window;
    window.setTableOpener([](const QString &length, const QString &radius, const QString &height) {
        auto *table = new TableWindow;
        // No pointer to the table is kept, so closing it has to free it.
        table->setAttribute(Qt::WA_DeleteOnClose);
        table->setDimensions(length, radius, height);
        table->show();
    });
    window.show();
    return app.exec();
}
