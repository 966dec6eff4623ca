#include "tests/automation/HttpProbe.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdlib>

namespace automationtest {

namespace {

constexpr int kReceiveTimeoutSeconds = 30;
constexpr std::size_t kReadBytes = 4096;

int Connect(int port)
{
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    if (sock < 0)
        return -1;
    timeval timeout{kReceiveTimeoutSeconds, 0};
    ::setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    if (::connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(sock);
        return -1;
    }
    return sock;
}

}  // namespace

std::string HttpProbe::Exchange(int port, const std::string& request)
{
    const int sock = Connect(port);
    if (sock < 0)
        return "";
    SendAll(sock, request);
    std::string reply;
    char buffer[kReadBytes];
    for (ssize_t n; (n = ::recv(sock, buffer, sizeof buffer, 0)) > 0;)
        reply.append(buffer, static_cast<std::size_t>(n));
    ::close(sock);
    return reply;
}

int HttpProbe::Open(int port) { return Connect(port); }

bool HttpProbe::SendAll(int sock, const std::string& bytes)
{
    for (std::size_t sent = 0; sent < bytes.size();) {
        const ssize_t n = ::send(sock, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

void HttpProbe::Close(int sock)
{
    if (sock >= 0)
        ::close(sock);
}

WireReply HttpProbe::Parse(const std::string& raw)
{
    WireReply reply;
    const std::size_t headEnd = raw.find("\r\n\r\n");
    if (headEnd == std::string::npos)
        return reply;
    reply.head = raw.substr(0, headEnd);
    const std::size_t space = reply.head.find(' ');
    if (space != std::string::npos)
        reply.status = std::atoi(reply.head.c_str() + space + 1);
    reply.chunked = reply.head.find("Transfer-Encoding: chunked") != std::string::npos;
    std::size_t at = headEnd + 4;
    if (!reply.chunked) {
        reply.body = raw.substr(at);
        return reply;
    }
    while (at < raw.size()) {
        const std::size_t lineEnd = raw.find("\r\n", at);
        if (lineEnd == std::string::npos)
            break;
        const std::size_t size = std::strtoul(raw.substr(at, lineEnd - at).c_str(), nullptr, 16);
        at = lineEnd + 2;
        if (size == 0) {
            reply.complete = true;
            break;
        }
        reply.chunkSizes.push_back(size);
        reply.body += raw.substr(at, size);
        at += size + 2;
    }
    return reply;
}

std::string HttpProbe::Get(const std::string& target)
{
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

std::string HttpProbe::Post(const std::string& target, const std::string& body)
{
    return "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: "
           + std::to_string(body.size()) + "\r\n\r\n" + body;
}

}  // namespace automationtest
