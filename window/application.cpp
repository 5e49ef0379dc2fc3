#include "application.h"

#include "toolkittranslator.h"

#include <QApplication>

namespace {

// The program's own name, as the shell and the window system know it.
constexpr char ProgramName[] = "vorla";

} // namespace

void nameTableWindow()
{
    if (!qEnvironmentVariableIsSet("RESOURCE_NAME"))
        qputenv("RESOURCE_NAME", QByteArray(ProgramName) + "-table");
}

void nameTanksWindow()
{
    if (!qEnvironmentVariableIsSet("RESOURCE_NAME"))
        qputenv("RESOURCE_NAME", QByteArray(ProgramName) + "-tanks");
}

void setUpApplication(QApplication &app, DesktopEntry entry, bool forgetPlatform)
{
    QApplication::setApplicationName(QString::fromLatin1(ProgramName));
    // No display name: the toolkit would append it to the window's title.
    QApplication::setDesktopFileName(entry == DesktopEntry::Table   ? QStringLiteral(VORLA_APP_ID ".table")
                                     : entry == DesktopEntry::Tanks ? QStringLiteral(VORLA_APP_ID ".tanks")
                                                                    : QStringLiteral(VORLA_APP_ID));
    app.installTranslator(new ToolkitTranslator(&app));
    if (forgetPlatform)
        qunsetenv("QT_QPA_PLATFORM");
}
