/*
 * Searches this process's descriptors from 0 upwards and returns the first listening IPv4 socket
 * bound to the given port.
 */
#include "tests/support/ListeningSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace testsupport {
namespace {

constexpr int kHighestDescriptor = 65536;

}  // namespace

int ListeningSocketOn(int port)
{
    for (int fd = 0; fd < kHighestDescriptor; ++fd) {
        int listening = 0;
        socklen_t size = sizeof(listening);
        // Fails for numbers that are closed or not sockets, which are skipped just like sockets
        // that do not listen.
        if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || !listening)
            continue;
        sockaddr_in address{};
        socklen_t addressSize = sizeof(address);
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &addressSize) == 0
            && address.sin_family == AF_INET && ntohs(address.sin_port) == port)
            return fd;
    }
    return -1;
}

}  // namespace testsupport
