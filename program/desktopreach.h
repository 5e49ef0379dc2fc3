#pragma once

#include <QByteArray>

#include <functional>

// Whether the desktops that the environment names can be reached, asked before
// the toolkit starts: it aborts when the display it chose does not answer, or
// does not let the program in.
struct DesktopReach
{
    enum class Answer {
        Answers,
        Silent,  // nothing listens, or it does not answer in time
        Refuses, // it answers but does not let the program in (an X server's Xauthority)
    };

    // DISPLAY, [host]:number[.screen]: the X server's socket answers (a Unix socket
    // for ":n", TCP 6000 + n for "host:n"), and then a real connection through
    // libxcb, loaded at run time, is let in.
    std::function<Answer(const QByteArray &display)> x11;
    // WAYLAND_DISPLAY: the compositor's socket, in XDG_RUNTIME_DIR unless a path,
    // answers, and then a round trip through libwayland-client, loaded at run time,
    // is answered rather than cut off.
    std::function<Answer(const QByteArray &waylandDisplay)> wayland;
    // The toolkit's Wayland platform plugin is installed.
    std::function<bool()> waylandPlugin;

    static DesktopReach real();
};
