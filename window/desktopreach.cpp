/*
 * Finds out whether a display server accepts a connection by opening one and closing it at once.
 * The X11 and Wayland checks turn the variable's value into a socket address, and both end in
 * connects(), which waits a limited time. real() bundles these two with the search for the Wayland
 * plugin; on systems other than Unix it answers yes for both displays without asking.
 */
#include "desktopreach.h"

#include <QDir>
#include <QLibraryInfo>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#endif

namespace {

#if defined(Q_OS_UNIX)

// A remote display may be slow to answer, but a window that waits longer than
// this for its server is no use either.
constexpr int ConnectTimeoutMs = 3000;

bool connects(int family, const sockaddr *address, socklen_t length)
{
    const int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    bool answered = ::connect(fd, address, length) == 0;
    // The socket does not block, so a connection under way is waited for here. poll() also reports
    // a failed attempt as ready, which is why SO_ERROR decides; a timeout counts as no answer.
    if (!answered && errno == EINPROGRESS) {
        pollfd wait = {fd, POLLOUT, 0};
        int error = 0;
        socklen_t size = sizeof error;
        answered = ::poll(&wait, 1, ConnectTimeoutMs) == 1
            && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
    ::close(fd);
    return answered;
}

bool unixSocketAnswers(const QByteArray &path, bool abstract)
{
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const qsizetype offset = abstract ? 1 : 0; // an abstract name starts with a zero byte
    if (path.isEmpty() || path.size() + offset >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path + offset, path.constData(), path.size());
    // An abstract name is exactly as long as stated, while a file's path includes its closing
    // zero. For /tmp/.X11-unix/X0, 17 characters, both come to 18 bytes.
    const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
    return connects(AF_UNIX, reinterpret_cast<const sockaddr *>(&address), length);
}

bool tcpAnswers(const QByteArray &host, int port)
{
    addrinfo hints = {};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (::getaddrinfo(host.constData(), QByteArray::number(port).constData(), &hints, &found) != 0)
        return false;
    // A name can have several addresses, each with its own timeout, so the waits can add up.
    bool answered = false;
    for (const addrinfo *each = found; each && !answered; each = each->ai_next)
        answered = connects(each->ai_family, each->ai_addr, each->ai_addrlen);
    ::freeaddrinfo(found);
    return answered;
}

bool x11Answers(const QByteArray &display)
{
    // [host]:number[.screen], with "unix" or nothing as the host for this machine.
    const qsizetype colon = display.lastIndexOf(':');
    if (colon < 0)
        return false;
    // "localhost:10.0" gives the host "localhost" and display 10, so port 6010; the screen is
    // dropped.
    const QByteArray host = display.left(colon);
    const QByteArray number = display.mid(colon + 1).split('.').first();
    bool isNumber = false;
    const int n = number.toInt(&isNumber);
    if (!isNumber || n < 0)
        return false;
    if (host.isEmpty() || host == "unix") {
        // The server listens on a file, on an abstract name of the same path, or both.
        const QByteArray path = "/tmp/.X11-unix/X" + number;
        return unixSocketAnswers(path, false)
#if defined(Q_OS_LINUX)
            || unixSocketAnswers(path, true)
#endif
            ;
    }
    return tcpAnswers(host, 6000 + n);
}

bool waylandAnswers(const QByteArray &name)
{
    if (name.startsWith('/'))
        return unixSocketAnswers(name, false);
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    // A plain name has no folder to be looked up in without XDG_RUNTIME_DIR, so the answer is no.
    return !runtime.isEmpty() && unixSocketAnswers(runtime + '/' + name, false);
}

#endif

// Looks only for a file of that name and does not load it, so a plugin that fails to start still
// counts.
bool hasWaylandPlugin()
{
    QStringList folders = QString::fromLocal8Bit(qgetenv("QT_PLUGIN_PATH")).split(QDir::listSeparator(),
                                                                                   Qt::SkipEmptyParts);
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath);
    for (const QString &folder : folders) {
        if (!QDir(folder + QStringLiteral("/platforms"))
                 .entryList({QStringLiteral("libqwayland*")}, QDir::Files)
                 .isEmpty())
            return true;
    }
    return false;
}

} // namespace

DesktopReach DesktopReach::real()
{
#if defined(Q_OS_UNIX)
    return {x11Answers, waylandAnswers, hasWaylandPlugin};
#else
    return {[](const QByteArray &) { return true; }, [](const QByteArray &) { return true; }, hasWaylandPlugin};
#endif
}
