#pragma once

#include <QByteArray>

#include <functional>

// Whether the desktops that the environment names can be reached, asked before
// the toolkit starts: it aborts when the display it chose does not answer.
struct DesktopReach
{
    // DISPLAY: the X server's socket answers (a Unix socket for ":n", TCP 6000 + n
    // for "host:n"). It is not asked whether the server lets us in.
    std::function<bool(const QByteArray &display)> x11;
    // WAYLAND_DISPLAY: the compositor's socket, in XDG_RUNTIME_DIR unless a path.
    std::function<bool(const QByteArray &waylandDisplay)> wayland;
    // The toolkit's Wayland platform plugin is installed.
    std::function<bool()> waylandPlugin;

    static DesktopReach real();
};
