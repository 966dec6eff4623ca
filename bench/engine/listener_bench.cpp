// An "/alive" round trip to the HTTP listener while it holds a number of idle connections
// (none, or a thousand that never send a byte), as the automation server meets them.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/HttpListener.h"

namespace {

// Times a full exchange per iteration, from opening a fresh TCP connection to the listener's close
// of it. The idle connections are opened before the timed loop and closed after it, and the
// listener is stopped last. A failed exchange comes back as an empty string, which lacks the ready
// text and so ends the run as skipped.
constexpr const char* kAlive = "GET /alive/ HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
constexpr const char* kReady = "ready";

int Connect(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// The whole reply, read until the listener closes the connection.
std::string Exchange(int port)
{
    const int fd = Connect(port);
    if (fd < 0)
        return {};
    const std::string request = kAlive;
    // MSG_NOSIGNAL makes a send to a closed peer return an error instead of raising SIGPIPE, which
    // would by default end the whole benchmark process. A short send counts as a failure too.
    if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) {
        close(fd);
        return {};
    }
    std::string reply;
    char buffer[4096];
    // Joins a reply that arrives in several reads; zero (closed) or a negative result (error) ends
    // it. A connection kept open after the reply would block here.
    for (ssize_t n; (n = recv(fd, buffer, sizeof(buffer), 0)) > 0;)
        reply.append(buffer, static_cast<std::size_t>(n));
    close(fd);
    return reply;
}

void BM_AliveWhileIdleConnectionsAreHeld(benchmark::State& state)
{
    engine::Log::SetEcho(false);
    engine::HttpListener::Options options;
    options.requestDeadlineSeconds = 600;
    engine::HttpListener listener(options);
    listener.Route("/alive", [](const engine::HttpListener::Request&, std::stop_token) {
        return engine::HttpListener::Reply{engine::HttpListener::Reply::kOk, engine::HttpListener::Reply::kPlainText, kReady};
    });
    if (!listener.Start()) {
        state.SkipWithError("the listener would not start");
        return;
    }
    std::vector<int> idle;
    for (int64_t i = 0; i < state.range(0); ++i)
        idle.push_back(Connect(listener.port()));
    for (auto _ : state) {
        const std::string reply = Exchange(listener.port());
        if (reply.find(kReady) == std::string::npos) {
            state.SkipWithError("/alive was not answered");
            // Leaves only the loop, so the idle sockets and the listener are still cleaned up
            // below.
            break;
        }
    }
    for (int fd : idle)
        close(fd);
    listener.Stop();
}
BENCHMARK(BM_AliveWhileIdleConnectionsAreHeld)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
