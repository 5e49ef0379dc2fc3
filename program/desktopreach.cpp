#include "desktopreach.h"

#include <QDir>
#include <QLibraryInfo>

#if defined(Q_OS_UNIX)
#include <dlfcn.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstddef>
#include <cstdio>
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
    return !runtime.isEmpty() && unixSocketAnswers(runtime + '/' + name, false);
}

// A library of the window system, loaded when it is first asked for and kept for
// the toolkit, which loads it again; nullptr where it is not installed, and the
// socket's answer then stands.
void *windowSystemLibrary(const char *name)
{
    return ::dlopen(name, RTLD_LAZY | RTLD_LOCAL);
}

template <typename Function>
Function *symbol(void *library, const char *name)
{
    return reinterpret_cast<Function *>(::dlsym(library, name));
}

using Answer = DesktopReach::Answer;

// The X server lets in only a client that shows it the cookie of its Xauthority
// file, or one that its access list names; libxcb does that as the toolkit will.
Answer x11Reach(const QByteArray &display)
{
    // A server on another machine may not answer at all: its socket is asked first,
    // in a time of our own, where libxcb would wait as long as TCP does. On this
    // machine libxcb's own connection is the only one, as start-up counts each.
    const QByteArray host = display.left(display.lastIndexOf(':'));
    const bool local = host.isEmpty() || host == "unix";
    if (!local && !x11Answers(display))
        return Answer::Silent;
    static void *const xcb = windowSystemLibrary("libxcb.so.1");
    struct Connection;
    const auto connect = xcb ? symbol<Connection *(const char *, int *)>(xcb, "xcb_connect") : nullptr;
    const auto hasError = xcb ? symbol<int(Connection *)>(xcb, "xcb_connection_has_error") : nullptr;
    const auto disconnect = xcb ? symbol<void(Connection *)>(xcb, "xcb_disconnect") : nullptr;
    if (!connect || !hasError || !disconnect)
        return local && !x11Answers(display) ? Answer::Silent : Answer::Answers;
    // libxcb writes the server's refusal to standard error; the program says it in a line of its own.
    std::fflush(stderr);
    const int savedError = ::dup(STDERR_FILENO);
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (savedError >= 0 && nowhere >= 0)
        ::dup2(nowhere, STDERR_FILENO);
    Connection *connection = connect(display.constData(), nullptr);
    const bool letIn = hasError(connection) == 0;
    disconnect(connection);
    if (savedError >= 0 && nowhere >= 0)
        ::dup2(savedError, STDERR_FILENO);
    for (const int fd : {savedError, nowhere}) {
        if (fd >= 0)
            ::close(fd);
    }
    if (letIn)
        return Answer::Answers;
    // libxcb fails alike where nothing listens and where the server refuses; the socket tells them apart.
    return local && !x11Answers(display) ? Answer::Silent : Answer::Refuses;
}

// A compositor that refuses a client closes the connection, or sends an error and
// closes it, at the first request; one that lets it in answers a sync.
Answer waylandReach(const QByteArray &name)
{
    if (!waylandAnswers(name))
        return Answer::Silent;
    static void *const wayland = windowSystemLibrary("libwayland-client.so.0");
    if (!wayland)
        return Answer::Answers;
    struct Display;
    struct Proxy;
    struct Interface;
    const auto connect = symbol<Display *(const char *)>(wayland, "wl_display_connect");
    const auto fileOf = symbol<int(Display *)>(wayland, "wl_display_get_fd");
    const auto flush = symbol<int(Display *)>(wayland, "wl_display_flush");
    const auto dispatch = symbol<int(Display *)>(wayland, "wl_display_dispatch");
    const auto disconnect = symbol<void(Display *)>(wayland, "wl_display_disconnect");
    const auto marshal = symbol<Proxy *(Proxy *, uint32_t, const Interface *, ...)>(wayland, "wl_proxy_marshal_constructor");
    const auto destroy = symbol<void(Proxy *)>(wayland, "wl_proxy_destroy");
    const auto callbackInterface = symbol<const Interface>(wayland, "wl_callback_interface");
    if (!connect || !fileOf || !flush || !dispatch || !disconnect || !marshal || !destroy || !callbackInterface)
        return Answer::Answers;
    Display *display = connect(name.constData());
    if (!display)
        return Answer::Refuses;
    // wl_display.sync, request 0 of the display, whose callback the compositor fires at once.
    constexpr uint32_t Sync = 0;
    Proxy *callback = marshal(reinterpret_cast<Proxy *>(display), Sync, callbackInterface, nullptr);
    Answer answer = Answer::Refuses;
    if (callback && flush(display) >= 0) {
        pollfd wait = {fileOf(display), POLLIN, 0};
        const int ready = ::poll(&wait, 1, ConnectTimeoutMs);
        answer = ready == 0 ? Answer::Silent : ready == 1 && dispatch(display) >= 0 ? Answer::Answers : Answer::Refuses;
    }
    if (callback)
        destroy(callback);
    disconnect(display);
    return answer;
}

#endif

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
    return {x11Reach, waylandReach, hasWaylandPlugin};
#else
    const auto answers = [](const QByteArray &) { return DesktopReach::Answer::Answers; };
    return {answers, answers, hasWaylandPlugin};
#endif
}
