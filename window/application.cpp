#include "application.h"

#include "toolkittranslator.h"

#include <QApplication>

#include <cstdio>
#include <utility>

namespace {

// The program's own name, as the shell and the window system know it.
constexpr char ProgramName[] = "vorla";

bool platformChosenHere = false;

} // namespace

bool prepareDesktop()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true; // the user's choice
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (!x11 && !wayland) {
        // The toolkit would abort here with advice to reinstall.
        std::fprintf(stderr, "%s: program ini memerlukan desktop grafis, tetapi DISPLAY dan "
                             "WAYLAND_DISPLAY tidak diatur.\n", ProgramName);
        return false;
    }
    // On Wayland the toolkit draws its own title bar, with minimise and maximise
    // buttons, and the compositor places the window; through XWayland the window
    // keeps its fixed frame and its place in the centre.
    if (x11 && wayland) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        platformChosenHere = true;
    }
#endif
    return true;
}

void setUpApplication(QApplication &app)
{
    QApplication::setApplicationName(QString::fromLatin1(ProgramName));
    // No display name: the toolkit would append it to the window's title.
    QApplication::setDesktopFileName(QStringLiteral(VORLA_APP_ID));
    app.installTranslator(new ToolkitTranslator(&app));
    if (std::exchange(platformChosenHere, false)) // not for the programs started from here
        qunsetenv("QT_QPA_PLATFORM");
}
