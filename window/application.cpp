#include "application.h"

#include "toolkittranslator.h"

#include <QApplication>

#include <cstdio>

bool prepareDesktop()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    // With neither variable set, the toolkit would abort with advice to reinstall.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fputs("vorla: program ini memerlukan desktop grafis, tetapi DISPLAY dan WAYLAND_DISPLAY "
                   "tidak diatur.\n",
                   stderr);
        return false;
    }
#endif
    return true;
}

void setUpApplication(QApplication &app)
{
    QApplication::setApplicationName(QStringLiteral("vorla"));
    // No display name: the toolkit would append it to the window's title.
    QApplication::setDesktopFileName(QStringLiteral("org.example.vorla"));
    app.installTranslator(new ToolkitTranslator(&app));
}
