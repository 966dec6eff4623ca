// A small HTTP server for tools that drive the running game (the automation server). It
// binds 127.0.0.1 unless told otherwise, answers each request with the handler of the
// longest route prefix that starts the raw request target, caps request heads and bodies,
// and writes every reply with chunked transfer in pieces of a fixed size, one request a
// connection. Each connection is served on a thread of its own (up to a cap), its request
// with one deadline for the whole head and body, so a slow or silent client holds only its
// own thread for a bounded time and never the others. Handlers run on the worker and may block (for example
// until the main thread has done a job), but must give up once their stop token fires: when
// the listener stops or when their client has gone away. Start and Stop from the owning
// thread, never from a handler.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/net/HttpRequestReader.h"

namespace engine {

class HttpListener {
public:
    static constexpr const char* kLoopback = "127.0.0.1";
    static constexpr const char* kAllInterfaces = "0.0.0.0";

    struct Options {
        static constexpr std::size_t kDefaultMaxBodyBytes = 1024 * 1024;
        static constexpr std::size_t kDefaultChunkBytes = 1000;
        static constexpr int kDefaultRequestDeadlineSeconds = 5;
        static constexpr std::size_t kDefaultMaxConnections = 64;

        // kAllInterfaces (or another address) only on purpose.
        std::string host = kLoopback;
        // 0: any free port (read it back with port()).
        int port = 0;
        std::size_t maxBodyBytes = kDefaultMaxBodyBytes;
        std::size_t chunkBytes = kDefaultChunkBytes;
        // How long a client has to send its whole request, and to take the reply.
        int requestDeadlineSeconds = kDefaultRequestDeadlineSeconds;
        // Connections served at once; more are closed as they arrive.
        std::size_t maxConnections = kDefaultMaxConnections;
    };

    using Request = HttpIncomingRequest;

    struct Reply {
        static constexpr int kOk = 200;
        static constexpr const char* kPlainText = "text/plain; charset=utf-8";
        int status = kOk;
        std::string contentType = kPlainText;
        std::string body;
    };

    using Handler = std::function<Reply(const Request&, std::stop_token stopping)>;

    HttpListener();
    explicit HttpListener(Options options);
    ~HttpListener();
    HttpListener(const HttpListener&) = delete;
    HttpListener& operator=(const HttpListener&) = delete;

    // Any method. Routes added while running apply from the next Start.
    void Route(std::string prefix, Handler handler);

    // Binds and starts serving; false (and an error logged) when the address cannot be bound
    // or it is already running.
    bool Start();
    // Wakes blocked handlers through their stop token, drops the connections waiting, ends
    // the threads. Does nothing when stopped.
    void Stop();

    bool running() const { return listenFd_ >= 0; }
    // The bound port while running; 0 when stopped.
    int port() const { return port_; }

private:
    using RouteEntry = std::pair<std::string, Handler>;
    using Clock = std::chrono::steady_clock;

    // A connection whose handler is running, watched for its client hanging up.
    struct Watched {
        int fd;
        // Tells a connection apart from a later one that got the same fd.
        unsigned long long id;
        std::stop_source* cancel;
    };

    int Bind();
    void AcceptLoop();
    void StartConnection(int fd);
    void WatchLoop();
    void ServeConnection(int fd);
    // True when the whole request arrived in time; otherwise the connection is answered (or
    // dropped) here.
    bool ReadRequest(int fd, HttpRequestReader& reader);
    Reply RunHandler(int fd, const Request& request);
    Reply Answer(const Request& request, std::stop_token stopping) const;
    void WriteReply(int fd, const Reply& reply) const;
    void WriteStatus(int fd, int status) const;
    // Waits for `events` on fd until the deadline; false on stop, time-out or error.
    bool WaitFor(int fd, short events, Clock::time_point deadline) const;
    bool WriteAll(int fd, std::string_view bytes, Clock::time_point deadline) const;
    void Watch(int fd, std::stop_source* cancel);
    void Unwatch(int fd);
    void Wake();

    Options options_;
    std::vector<RouteEntry> routes_;
    // What the workers read: the routes at Start, longest prefix first.
    std::vector<RouteEntry> activeRoutes_;
    int listenFd_ = -1;
    // Written once by Stop: every poll of the threads also waits on its read end.
    int wakePipe_[2] = {-1, -1};
    int port_ = 0;
    std::stop_source stopSource_;
    std::thread acceptThread_;
    std::thread watchThread_;

    std::mutex connectionsLock_;
    std::condition_variable connectionsEnded_;
    std::size_t connections_ = 0;

    std::mutex watchLock_;
    std::vector<Watched> watched_;
    unsigned long long nextWatchId_ = 0;
};

}  // namespace engine
