// A stand-in for a Wayland compositor, for the tests of how the program meets one:
// it listens on a Unix socket and either answers each wl_display.sync, as a
// compositor that lets a client in does, or cuts every connection off at once, as
// one that refuses the client does. It writes "ready" on standard output once it
// listens, and runs until it is killed.
//
//   waylandstub answer|refuse SOCKET
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// A message: the object, then its size in bytes (upper 16 bits) and opcode; then
// 32-bit arguments. The display is object 1; its sync is request 0 and makes a
// callback whose done is event 0; the display's delete_id is its event 1.
struct Message
{
    uint32_t object;
    uint32_t sizeAndOpcode;
    uint32_t argument;
};

bool sendEvent(int fd, uint32_t object, uint32_t opcode, uint32_t argument)
{
    const Message event{object, uint32_t(sizeof(Message)) << 16 | opcode, argument};
    return ::write(fd, &event, sizeof event) == ssize_t(sizeof event);
}

void answer(int fd)
{
    Message request;
    uint32_t serial = 1;
    while (::read(fd, &request, sizeof request) == ssize_t(sizeof request)) {
        const uint32_t size = request.sizeAndOpcode >> 16, opcode = request.sizeAndOpcode & 0xffff;
        if (request.object != 1 || opcode != 0 || size != sizeof(Message))
            return; // anything else than a sync is more than this stand-in answers
        if (!sendEvent(fd, request.argument, 0, serial++) || !sendEvent(fd, 1, 1, request.argument))
            return;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3 || (std::strcmp(argv[1], "answer") != 0 && std::strcmp(argv[1], "refuse") != 0)) {
        std::fprintf(stderr, "usage: waylandstub answer|refuse SOCKET\n");
        return 2;
    }
    const bool answers = std::strcmp(argv[1], "answer") == 0;
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (std::strlen(argv[2]) >= sizeof address.sun_path)
        return 2;
    std::strcpy(address.sun_path, argv[2]);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ::unlink(argv[2]);
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(listener, 8) != 0) {
        std::perror("waylandstub");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        const int client = ::accept(listener, nullptr, nullptr);
        if (client < 0)
            continue;
        if (answers)
            answer(client);
        ::close(client);
    }
}
