/*
 * Runs a one-thread HTTP server that takes connections in turn and reads one request from each.
 * The constructor has the listening socket ready before it starts the thread, so a client may
 * connect as soon as the object exists. Run() polls for connections and passes each to Serve(),
 * which stores the bytes, sends a fixed reply and leaves the closing to Run(). The server thread
 * and the test share the request list under the mutex, and the stop flag and connection count as
 * atomics.
 */
#include "tests/engine/net/RawCaptureServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <string_view>
#include <stdexcept>

namespace engine::testing {
namespace {

// Bounds how long an idle Run() takes to notice stopping_, and so how long the destructor waits
// for it.
constexpr int kPollMillis = 20;
constexpr int kReceiveTimeoutSeconds = 5;
constexpr std::size_t kBufferBytes = 4096;
constexpr const char* kReply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";

// The Content-Length of a request head, 0 when it has none.
std::size_t ContentLength(const std::string& head)
{
    // The leading line break ties the match to the start of a header line, so the name inside
    // another header's value is not taken for it.
    constexpr std::string_view kName = "\r\ncontent-length:";
    std::string lower = head;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto at = lower.find(kName);
    // Lowercasing keeps the length, so a position found in the copy also fits the original head.
    // strtoul skips the space after the colon and stops at the line's end.
    return at == std::string::npos ? 0 : std::strtoul(head.c_str() + at + kName.size(), nullptr, 10);
}

}  // namespace

RawCaptureServer::RawCaptureServer()
{
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, which lets the system pick a free one; getsockname() then reads back which
    // it was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(listener_, 8) != 0
        || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("RawCaptureServer: cannot listen");
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Run(); });
}

RawCaptureServer::~RawCaptureServer()
{
    // The thread must have ended before the listener closes, since Run() polls and accepts on it.
    stopping_ = true;
    thread_.join();
    close(listener_);
}

std::string RawCaptureServer::origin() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::vector<std::string> RawCaptureServer::requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

void RawCaptureServer::Run()
{
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        if (poll(&waiting, 1, kPollMillis) <= 0)
            continue;
        const int connection = accept(listener_, nullptr, nullptr);
        if (connection < 0)
            continue;
        ++connections_;
        Serve(connection);
        close(connection);
    }
}

void RawCaptureServer::Serve(int connection)
{
    timeval timeout{kReceiveTimeoutSeconds, 0};
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    std::string request;
    char buffer[kBufferBytes];
    std::size_t headEnd = std::string::npos;
    // headEnd is where the blank line's four bytes begin. With a head of 100 bytes and
    // Content-Length: 20, reading goes on until 124 bytes are there.
    while (headEnd == std::string::npos || request.size() < headEnd + 4 + ContentLength(request.substr(0, headEnd))) {
        const ssize_t n = recv(connection, buffer, sizeof(buffer), 0);
        // Closing, an error or the receive timeout ends the reading; what came until then is still
        // stored and answered.
        if (n <= 0)
            break;
        request.append(buffer, static_cast<std::size_t>(n));
        headEnd = request.find("\r\n\r\n");
    }
    {
        // Stored before the reply goes out, so a client that has its answer will find its request
        // in requests().
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
    }
    // MSG_NOSIGNAL turns a connection the client has already closed into a failed send instead of
    // a SIGPIPE that would end the test process.
    send(connection, kReply, std::char_traits<char>::length(kReply), MSG_NOSIGNAL);
}

}  // namespace engine::testing
