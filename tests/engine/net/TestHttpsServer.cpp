/*
 * Serves a fixed set of HTTPS routes from httplib on a thread of its own, so that client tests can
 * meet echoes, errors, hangs, large bodies and redirects. The constructor checks the certificate,
 * adds the routes, binds a port and returns once the server is running. Handlers run on httplib's
 * threads, so the request count is atomic, and the stop flag is guarded by a mutex with a
 * condition variable to wake waiting handlers. The destructor releases those handlers before it
 * stops the server and joins the thread.
 */
#include "tests/engine/net/TestHttpsServer.h"

#include <httplib.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine::testing {
namespace {

constexpr int kServerError = 500;
constexpr int kFound = 302;

// Headers become an array of [name, value] pairs so that repeated names all survive. Params become
// an object, where a repeated name keeps the last value.
nlohmann::json Echo(const httplib::Request& request)
{
    nlohmann::json headers = nlohmann::json::array();
    for (const auto& [name, value] : request.headers)
        headers.push_back({name, value});
    nlohmann::json params = nlohmann::json::object();
    for (const auto& [name, value] : request.params)
        params[name] = value;
    return {{"method", request.method}, {"target", request.target}, {"body", request.body},
            {"headers", headers},       {"params", params}};
}

// The n parameter must be a number, as std::stoul throws on anything else.
void SendBig(const httplib::Request& request, httplib::Response& response)
{
    const auto size = static_cast<std::size_t>(std::stoul(request.get_param_value("n")));
    if (request.get_param_value("chunked") != "1") {
        response.set_content(std::string(size, 'x'), "text/plain");
        return;
    }
    // httplib calls the provider again and again with the offset reached so far. For n=10000 it
    // writes 4096, 4096 and 1808 bytes, then finds offset 10000 and calls done(). The size is
    // captured by value because the provider runs after this function has returned.
    response.set_chunked_content_provider("text/plain", [size](std::size_t offset, httplib::DataSink& sink) {
        constexpr std::size_t kPiece = 4096;
        if (offset >= size) {
            sink.done();
            return true;
        }
        const std::string piece(std::min(kPiece, size - offset), 'x');
        return sink.write(piece.data(), piece.size());
    });
}

}  // namespace

TestHttpsServer::TestHttpsServer(const testsupport::TestPki::ServerFiles& identity)
    : server_(std::make_unique<httplib::SSLServer>(identity.cert.c_str(), identity.key.c_str()))
{
    if (!server_->is_valid())
        throw std::runtime_error("TestHttpsServer: certificate not accepted");
    AddRoutes();
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0)
        throw std::runtime_error("TestHttpsServer: cannot bind");
    // The port is already bound here, so port_ is final before the thread starts.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Waiting until it runs also keeps a quick destructor from calling stop() before the listening
    // loop has begun.
    while (!server_->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TestHttpsServer::~TestHttpsServer()
{
    {
        // Set under the mutex so that a handler between testing the flag and going to sleep cannot
        // miss the wake-up.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Handlers held in /hang have to return first: the listening thread waits for its workers when
    // it ends, so join() would otherwise block for good.
    wake_.notify_all();
    server_->stop();
    thread_.join();
}

std::string TestHttpsServer::origin() const { return "https://127.0.0.1:" + std::to_string(port_); }

void TestHttpsServer::WaitUntilStopping()
{
    std::unique_lock lock(mutex_);
    // The predicate covers spurious wake-ups and a handler that arrives after stopping_ was set,
    // which returns at once.
    wake_.wait(lock, [this] { return stopping_; });
}

void TestHttpsServer::AddRoutes()
{
    // Runs ahead of routing, so requests to unknown paths count too, as does each redirect a
    // client follows. Unhandled lets the normal routing go on.
    server_->set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
        ++requests_;
        return httplib::Server::HandlerResponse::Unhandled;
    });
    const auto echo = [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(Echo(request).dump(), "application/json");
    };
    server_->Get("/echo", echo);
    server_->Post("/echo", echo);
    server_->Get("/status/500", [](const httplib::Request&, httplib::Response& response) {
        response.status = kServerError;
        response.set_content("server broke", "text/plain");
    });
    server_->Get("/empty", [](const httplib::Request&, httplib::Response&) {});
    server_->Get("/hang", [this](const httplib::Request&, httplib::Response&) { WaitUntilStopping(); });
    server_->Get("/big", SendBig);
    // Keeps only the pointer to the location, so it must be given strings that outlive the server,
    // as the literals below do.
    const auto redirect = [](const char* location) {
        return [location](const httplib::Request&, httplib::Response& response) {
            response.set_redirect(location, kFound);
        };
    };
    for (const auto& [path, location] : {std::pair{"/loop", "/loop"}, std::pair{"/redirect", "/empty"},
                                         std::pair{"/elsewhere", "https://localhost:9/echo"}}) {
        server_->Get(path, redirect(location));
        server_->Post(path, redirect(location));
    }
}

}  // namespace engine::testing
