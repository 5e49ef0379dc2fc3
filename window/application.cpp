#include "application.h"

#include "desktopreach.h"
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
    return prepareDesktop(DesktopReach::real());
}

bool prepareDesktop(const DesktopReach &reach)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true; // the user's choice
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray waylandDisplay = qgetenv("WAYLAND_DISPLAY");
    if (display.isEmpty() && waylandDisplay.isEmpty()) {
        // The toolkit would abort here with advice to reinstall.
        std::fprintf(stderr, "%s: program ini memerlukan desktop grafis, tetapi DISPLAY dan "
                             "WAYLAND_DISPLAY tidak diatur.\n", ProgramName);
        return false;
    }
    // The toolkit aborts, too, on a display that does not answer.
    const bool x11 = !display.isEmpty() && reach.x11(display);
    const bool waylandAnswers = !waylandDisplay.isEmpty() && reach.wayland(waylandDisplay);
    const bool wayland = waylandAnswers && reach.waylandPlugin();
    if (!x11 && !wayland) {
        QByteArray named;
        if (!display.isEmpty())
            named += "DISPLAY=" + display;
        if (!waylandDisplay.isEmpty())
            named += (named.isEmpty() ? "" : " dan ") + QByteArray("WAYLAND_DISPLAY=") + waylandDisplay;
        if (waylandAnswers)
            std::fprintf(stderr, "%s: program ini memerlukan desktop grafis, tetapi untuk desktop Wayland di %s "
                                 "modul Wayland dari Qt (paket qt6-wayland) tidak terpasang.\n",
                         ProgramName, named.constData());
        else
            std::fprintf(stderr, "%s: program ini memerlukan desktop grafis, tetapi desktop di %s tidak "
                                 "dapat dihubungi.\n", ProgramName, named.constData());
        return false;
    }
    // On Wayland the toolkit draws its own title bar, with minimise and maximise
    // buttons, and the compositor places the window; through XWayland the window
    // keeps its fixed frame and its place in the centre. Where one of the two is
    // named but does not answer, the other is chosen.
    if (x11 && !waylandDisplay.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        platformChosenHere = true;
    } else if (wayland && !display.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "wayland");
        platformChosenHere = true;
    }
#else
    Q_UNUSED(reach);
#endif
    return true;
}

void nameTableWindow()
{
    if (!qEnvironmentVariableIsSet("RESOURCE_NAME"))
        qputenv("RESOURCE_NAME", QByteArray(ProgramName) + "-table");
}

void setUpApplication(QApplication &app, bool tableAlone)
{
    QApplication::setApplicationName(QString::fromLatin1(ProgramName));
    // No display name: the toolkit would append it to the window's title.
    QApplication::setDesktopFileName(tableAlone ? QStringLiteral(VORLA_APP_ID ".table") : QStringLiteral(VORLA_APP_ID));
    app.installTranslator(new ToolkitTranslator(&app));
    if (std::exchange(platformChosenHere, false)) // not for the programs started from here
        qunsetenv("QT_QPA_PLATFORM");
}
