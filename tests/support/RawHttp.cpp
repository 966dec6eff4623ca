/*
 * Sends bytes exactly as given over plain IPv4 TCP and picks the replies apart. Connect makes the
 * socket for Exchange, Open and Connects; Exchange and Connects close it themselves, while one
 * from Open belongs to the caller until Close. Exchange reads until the peer closes, an error
 * occurs or the time-out passes, so a connection the peer keeps open delays its return.
 */
#include "tests/support/RawHttp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdlib>

namespace testsupport {
namespace {

constexpr int kReceiveTimeoutSeconds = 30;
constexpr std::size_t kBufferBytes = 4096;
constexpr int kHexBase = 16;

int Connect(const std::string& host, int port)
{
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    if (sock < 0)
        return -1;
    // Limits each single recv, not the whole exchange.
    timeval timeout{kReceiveTimeoutSeconds, 0};
    setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, host.c_str(), &address.sin_addr);
    if (connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        close(sock);
        return -1;
    }
    return sock;
}

}  // namespace

std::string RawHttp::Exchange(const std::string& host, int port, const std::string& request)
{
    const int sock = Connect(host, port);
    if (sock < 0)
        return {};
    Send(sock, request);
    std::string reply;
    char buffer[kBufferBytes];
    while (true) {
        const ssize_t n = recv(sock, buffer, sizeof(buffer), 0);
        if (n <= 0)
            break;
        reply.append(buffer, static_cast<std::size_t>(n));
    }
    close(sock);
    return reply;
}

int RawHttp::Open(const std::string& host, int port) { return Connect(host, port); }

bool RawHttp::Send(int sock, const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return instead of a SIGPIPE that would end the test program.
        const ssize_t n = send(sock, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

void RawHttp::Close(int sock)
{
    if (sock >= 0)
        close(sock);
}

bool RawHttp::Connects(const std::string& host, int port)
{
    const int sock = Connect(host, port);
    if (sock < 0)
        return false;
    close(sock);
    return true;
}

int RawHttp::StatusOf(const std::string& reply)
{
    const auto space = reply.find(' ');
    if (!reply.starts_with("HTTP/") || space == std::string::npos)
        return 0;
    // atoi stops at the next space: "HTTP/1.1 404 Not Found" gives 404.
    return std::atoi(reply.c_str() + space + 1);
}

ChunkedReply RawHttp::ParseChunked(const std::string& reply)
{
    ChunkedReply parsed;
    parsed.status = StatusOf(reply);
    const auto headEnd = reply.find("\r\n\r\n");
    if (headEnd == std::string::npos)
        return parsed;
    parsed.head = reply.substr(0, headEnd);
    std::size_t at = headEnd + 4;
    while (at < reply.size()) {
        const auto lineEnd = reply.find("\r\n", at);
        if (lineEnd == std::string::npos)
            return parsed;
        const std::size_t size = std::strtoul(reply.substr(at, lineEnd - at).c_str(), nullptr, kHexBase);
        if (size == 0) {
            parsed.complete = true;
            return parsed;
        }
        parsed.chunkSizes.push_back(size);
        // substr cuts off at the end of the reply, so a truncated chunk leaves body shorter than
        // its announced size and complete false.
        parsed.body += reply.substr(lineEnd + 2, size);
        // Steps over the size line's CRLF, the data and the CRLF after it. For "5\r\nhello\r\n"
        // starting at 0, lineEnd is 1 and the next chunk starts at 10.
        at = lineEnd + 2 + size + 2;
    }
    return parsed;
}

}  // namespace testsupport
