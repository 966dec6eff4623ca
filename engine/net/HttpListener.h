// A small HTTP server for tools that drive the running game (the automation server). It
// binds 127.0.0.1 unless told otherwise, answers each request with the handler of the
// longest route prefix that starts the raw request target, caps request bodies (larger ones
// get 413), and writes every reply with chunked transfer in pieces of a fixed size. It serves
// one request at a time on its own thread; the next connection waits. Handlers run on that
// thread and may block (for example until the main thread has done a job), but must give
// up once their stop token says the listener is stopping, so Stop never hangs. Start and
// Stop from the owning thread, never from a handler.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/net/HttpHeader.h"

namespace httplib {
class ContentReader;
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace engine {

class HttpListener {
public:
    static constexpr const char* kLoopback = "127.0.0.1";
    static constexpr const char* kAllInterfaces = "0.0.0.0";

    struct Options {
        static constexpr std::size_t kDefaultMaxBodyBytes = 1024 * 1024;
        static constexpr std::size_t kDefaultChunkBytes = 1000;
        static constexpr int kDefaultReadTimeoutSeconds = 5;

        // kAllInterfaces (or another address) only on purpose.
        std::string host = kLoopback;
        // 0: any free port (read it back with port()).
        int port = 0;
        std::size_t maxBodyBytes = kDefaultMaxBodyBytes;
        std::size_t chunkBytes = kDefaultChunkBytes;
        // How long a connection may stay silent before it is dropped.
        int readTimeoutSeconds = kDefaultReadTimeoutSeconds;
    };

    struct Request {
        std::string method;
        // The raw request target: path and query as sent.
        std::string target;
        // The decoded path without the query.
        std::string path;
        // Sorted by name (the server library does not keep the sent order).
        HttpHeaders headers;
        std::string body;
    };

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
    // the serving thread. Does nothing when stopped.
    void Stop();

    bool running() const { return server_ != nullptr; }
    // The bound port while running; 0 when stopped.
    int port() const { return port_; }

private:
    using RouteEntry = std::pair<std::string, Handler>;

    void Configure(httplib::Server& server);
    // Refuses what must not reach a handler before any of its body is read; true when it did.
    bool Screen(const httplib::Request& raw, httplib::Response& out) const;
    void ServeWithBody(const httplib::Request& raw, httplib::Response& out, const httplib::ContentReader& reader) const;
    void Serve(const httplib::Request& raw, std::string body, httplib::Response& out) const;
    Reply Answer(const Request& request) const;
    int Bind(httplib::Server& server) const;
    void WaitUntilServing() const;

    Options options_;
    std::vector<RouteEntry> routes_;
    // What the serving thread reads: the routes at Start, longest prefix first.
    std::vector<RouteEntry> activeRoutes_;
    std::unique_ptr<httplib::Server> server_;
    std::stop_source stopSource_;
    std::thread thread_;
    std::atomic<bool> threadEnded_{false};
    int port_ = 0;
};

}  // namespace engine
