#include "desktop.h"

#include "desktopreach.h"

#include <QByteArrayList>
#include <QtGlobal>

#include <cstdio>

Desktop prepareDesktop()
{
    return prepareDesktop(DesktopReach::real());
}

Desktop prepareDesktop(const DesktopReach &reach)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    using Answer = DesktopReach::Answer;
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return Desktop::AsFound; // the user's choice
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray waylandDisplay = qgetenv("WAYLAND_DISPLAY");
    if (display.isEmpty() && waylandDisplay.isEmpty()) {
        // The toolkit would abort here with advice to reinstall.
        std::fputs("vorla: program ini memerlukan desktop grafis, tetapi DISPLAY dan WAYLAND_DISPLAY tidak "
                   "diatur.\n", stderr);
        return Desktop::Unusable;
    }
    // The toolkit aborts, too, on a display that does not answer or does not let it in.
    const Answer x11 = display.isEmpty() ? Answer::Silent : reach.x11(display);
    const Answer wayland = waylandDisplay.isEmpty() ? Answer::Silent : reach.wayland(waylandDisplay);
    const bool x11Usable = !display.isEmpty() && x11 == Answer::Answers;
    const bool waylandUsable = !waylandDisplay.isEmpty() && wayland == Answer::Answers && reach.waylandPlugin();
    if (!x11Usable && !waylandUsable) {
        const QByteArray x11Named = "DISPLAY=" + display;
        const QByteArray waylandNamed = "WAYLAND_DISPLAY=" + waylandDisplay;
        QByteArray why;
        if (!waylandDisplay.isEmpty() && wayland == Answer::Answers) {
            why = "untuk desktop Wayland di " + waylandNamed
                + " modul Wayland dari Qt (paket qt6-wayland) tidak terpasang";
        } else {
            // Each named desktop with its fate; two of one fate in one phrase.
            QByteArrayList silent, refusing;
            if (!display.isEmpty())
                (x11 == Answer::Refuses ? refusing : silent) << x11Named;
            if (!waylandDisplay.isEmpty())
                (wayland == Answer::Refuses ? refusing : silent) << waylandNamed;
            QByteArrayList phrases;
            if (!silent.isEmpty())
                phrases << "desktop di " + silent.join(" dan ") + " tidak dapat dihubungi";
            if (!refusing.isEmpty())
                phrases << "desktop di " + refusing.join(" dan ") + " menolak sambungan"
                        + (x11 == Answer::Refuses ? " (izin X dari XAUTHORITY salah atau tidak ada)" : "");
            why = phrases.join("; ");
        }
        std::fprintf(stderr, "vorla: program ini memerlukan desktop grafis, tetapi %s.\n", why.constData());
        return Desktop::Unusable;
    }
    // On Wayland the toolkit draws its own title bar, with minimise and maximise
    // buttons, and the compositor places the window; through XWayland the window
    // keeps its fixed frame and its place in the centre. Where one of the two is
    // named but cannot be used, the other is chosen.
    if (x11Usable && !waylandDisplay.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        return Desktop::PlatformChosen;
    }
    if (waylandUsable && !display.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "wayland");
        return Desktop::PlatformChosen;
    }
#else
    Q_UNUSED(reach);
#endif
    return Desktop::AsFound;
}
