// A small HTTP server for tools that drive the running game (the automation server), on an
// event-driven embedded server library. It binds 127.0.0.1 unless told otherwise, answers
// each request with the handler of the longest route prefix that starts the raw request
// target, caps request heads and bodies, and writes every reply with chunked transfer in
// pieces of a fixed size, one request a connection.
//
// One event thread serves every connection, so an idle, slow or half-sent connection costs a
// socket and a little memory, never a thread: each must send its whole request within one
// deadline and take its reply within another, and the number of connections is capped well
// above what a driver opens. A request that arrived whole runs its handler on a thread of its
// own (up to a cap; beyond it the answer is 503) while its connection waits without being
// read; a route marked to answer on the event thread (a liveness probe) takes no thread and
// no place under that cap, so it is answered however busy the handlers are. Handlers may
// block (for example until the main thread has done a job) but must give up once their stop
// token fires: when the listener stops or when their client has gone away. When the
// listening socket fails the error is logged, nothing more is served and failed() turns
// true; the owner then stops it. Start and Stop from the owning thread, never from a handler.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/net/HttpIncomingRequest.h"

struct MHD_Daemon;
struct MHD_Connection;

namespace engine {

class HttpListener {
public:
    static constexpr const char* kLoopback = "127.0.0.1";
    static constexpr const char* kAllInterfaces = "0.0.0.0";

    struct Options {
        static constexpr std::size_t kDefaultMaxBodyBytes = 1024 * 1024;
        static constexpr std::size_t kDefaultChunkBytes = 1000;
        static constexpr int kDefaultRequestDeadlineSeconds = 5;
        static constexpr std::size_t kDefaultMaxConnections = 4096;
        static constexpr std::size_t kDefaultMaxHandlers = 256;

        // kAllInterfaces (or another address) only on purpose.
        std::string host = kLoopback;
        // 0: any free port (read it back with port()).
        int port = 0;
        std::size_t maxBodyBytes = kDefaultMaxBodyBytes;
        std::size_t chunkBytes = kDefaultChunkBytes;
        // How long a client has to send its whole request, and to take the reply.
        int requestDeadlineSeconds = kDefaultRequestDeadlineSeconds;
        // Connections open at once (also bounded by the descriptors the process may open);
        // more wait in the listen queue or are closed.
        std::size_t maxConnections = kDefaultMaxConnections;
        // Handlers running at once; a request beyond them is answered 503 at once.
        std::size_t maxHandlers = kDefaultMaxHandlers;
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
    // Where a route's handler runs: a thread of its own (it may block), or the event thread
    // itself (it must answer at once and never block).
    enum class Dispatch { OwnThread, EventThread };

    HttpListener();
    explicit HttpListener(Options options);
    ~HttpListener();
    HttpListener(const HttpListener&) = delete;
    HttpListener& operator=(const HttpListener&) = delete;

    // Any method. Routes added while running apply from the next Start.
    void Route(std::string prefix, Handler handler, Dispatch dispatch = Dispatch::OwnThread);

    // Binds and starts serving; false (and an error logged) when the address cannot be bound
    // or it is already running.
    bool Start();
    // Wakes blocked handlers through their stop token, drops the connections waiting, ends
    // the threads. Does nothing when stopped.
    void Stop();

    bool running() const { return daemon_ != nullptr; }
    // The bound port while running; 0 when stopped.
    int port() const { return port_; }
    // True once the listening socket failed while running (logged once); Stop() clears it.
    bool failed() const { return failed_; }

private:
    struct RouteEntry {
        std::string prefix;
        Handler handler;
        Dispatch dispatch = Dispatch::OwnThread;
    };
    using Clock = std::chrono::steady_clock;
    struct Exchange;
    struct Connection;

    // The library's callbacks, which reach the members below.
    friend struct HttpListenerCallbacks;

    int Bind();
    bool StartDaemon(int listenFd);
    void EventLoop();
    int PollTimeoutMs() const;
    // Each returns whether the connection goes on.
    bool ServeRequest(Exchange& exchange, const char* upload, std::size_t* uploadSize);
    bool Refuse(Exchange& exchange, int status);
    void StartHandler(Exchange& exchange);
    bool SendReply(Exchange& exchange, const Reply& reply);
    void ResumeFinished();
    void CancelAbandoned(const std::vector<Exchange*>& watched, const std::vector<short>& events);
    void DropOverdue();
    void SetDeadline(Connection& connection);
    void ClearDeadline(Connection& connection);
    // The route of the longest prefix that starts the target; none when no route does.
    const RouteEntry* FindRoute(const std::string& target) const;
    Reply Answer(const Request& request, std::stop_token stopping) const;
    void Wake();
    // What the server library reports of connections, at a bounded rate.
    void LogLibraryMessage(const std::string& text);

    Options options_;
    std::vector<RouteEntry> routes_;
    // What the handlers read: the routes at Start, longest prefix first.
    std::vector<RouteEntry> activeRoutes_;
    MHD_Daemon* daemon_ = nullptr;
    int listenFd_ = -1;
    int daemonFd_ = -1;
    // Written by Stop and by each handler that ends: the event thread also waits on it.
    int wakePipe_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<bool> failed_{false};
    std::stop_source stopSource_;
    std::thread eventThread_;

    // Event thread only: connections by the time they must be done by, the exchanges whose
    // connection waits for a handler, and the rate of the library's log lines.
    std::multimap<Clock::time_point, Connection*> deadlines_;
    std::vector<Exchange*> waiting_;
    std::set<Connection*> open_;
    Clock::time_point logWindowStart_;
    int libraryLines_ = 0;
    int unloggedLines_ = 0;

    std::mutex handlersLock_;
    std::condition_variable handlersEnded_;
    std::size_t handlers_ = 0;
    std::vector<Exchange*> finished_;
};

}  // namespace engine
