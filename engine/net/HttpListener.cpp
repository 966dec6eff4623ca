#include "engine/net/HttpListener.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <exception>
#include <optional>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Every path: routing is done by prefix here, not by the library's patterns.
constexpr const char* kAnyPath = "/.*";
constexpr int kServerError = 500;
constexpr int kNotFound = 404;
constexpr int kServiceUnavailable = 503;
constexpr int kBadRequest = 400;
constexpr int kPayloadTooLarge = 413;
constexpr int kUnsupportedMediaType = 415;
constexpr auto kStartPollInterval = std::chrono::milliseconds(1);
// One request a connection: every reply ends its connection, so nothing idles on a
// keep-alive socket while Stop waits.
constexpr std::size_t kRequestsPerConnection = 1;
constexpr std::size_t kWorkerThreads = 1;

HttpHeaders HeadersOf(const httplib::Headers& headers)
{
    HttpHeaders out;
    out.reserve(headers.size());
    for (const auto& [name, value] : headers)
        out.push_back({name, value});
    return out;
}

// A Content-Length value as a number; none unless it is plain decimal digits that fit.
std::optional<std::size_t> ParseLength(const std::string& text)
{
    constexpr std::size_t kMaxDigits = 18;
    if (text.empty() || text.size() > kMaxDigits
        || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    return static_cast<std::size_t>(std::stoull(text));
}

// Only SO_REUSEADDR: a restart may take its port back at once, but a second listener can
// never share a port that is in use.
void ReuseAddressOnly(socket_t sock)
{
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
}

}  // namespace

HttpListener::HttpListener() : HttpListener(Options()) {}

HttpListener::HttpListener(Options options) : options_(std::move(options)) {}

HttpListener::~HttpListener() { Stop(); }

void HttpListener::Route(std::string prefix, Handler handler)
{
    routes_.emplace_back(std::move(prefix), std::move(handler));
}

bool HttpListener::Start()
{
    if (running()) {
        Log::Error("HttpListener: already running");
        return false;
    }
    auto server = std::make_unique<httplib::Server>();
    Configure(*server);
    const int port = Bind(*server);
    if (port <= 0) {
        Log::Error("HttpListener: cannot listen on " + options_.host + ":" + std::to_string(options_.port));
        return false;
    }
    activeRoutes_ = routes_;
    std::stable_sort(activeRoutes_.begin(), activeRoutes_.end(),
                     [](const RouteEntry& a, const RouteEntry& b) { return a.first.size() > b.first.size(); });
    stopSource_ = std::stop_source();
    threadEnded_ = false;
    server_ = std::move(server);
    port_ = port;
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        threadEnded_ = true;
    });
    WaitUntilServing();
    return true;
}

void HttpListener::Stop()
{
    if (!running())
        return;
    stopSource_.request_stop();
    server_->stop();
    thread_.join();
    server_.reset();
    port_ = 0;
}

void HttpListener::Configure(httplib::Server& server)
{
    server.new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
    server.set_socket_options(ReuseAddressOnly);
    server.set_keep_alive_max_count(kRequestsPerConnection);
    server.set_keep_alive_timeout(options_.readTimeoutSeconds);
    server.set_read_timeout(options_.readTimeoutSeconds, 0);
    server.set_write_timeout(options_.readTimeoutSeconds, 0);
    server.set_payload_max_length(options_.maxBodyBytes);
    server.set_pre_routing_handler([this](const httplib::Request& raw, httplib::Response& out) {
        return Screen(raw, out) ? httplib::Server::HandlerResponse::Handled : httplib::Server::HandlerResponse::Unhandled;
    });
    const auto serve = [this](const httplib::Request& raw, httplib::Response& out) { Serve(raw, raw.body, out); };
    const auto serveWithBody = [this](const httplib::Request& raw, httplib::Response& out,
                                      const httplib::ContentReader& reader) { ServeWithBody(raw, out, reader); };
    server.Get(kAnyPath, serve);
    server.Options(kAnyPath, serve);
    server.Post(kAnyPath, serveWithBody);
    server.Put(kAnyPath, serveWithBody);
    server.Patch(kAnyPath, serveWithBody);
    server.Delete(kAnyPath, serveWithBody);
}

int HttpListener::Bind(httplib::Server& server) const
{
    if (options_.port == 0)
        return server.bind_to_any_port(options_.host);
    return server.bind_to_port(options_.host, options_.port) ? options_.port : -1;
}

void HttpListener::WaitUntilServing() const
{
    // Stop only reaches a server that is already listening; until then it would be lost.
    while (!server_->is_running() && !threadEnded_)
        std::this_thread::sleep_for(kStartPollInterval);
}

bool HttpListener::Screen(const httplib::Request& raw, httplib::Response& out) const
{
    // Replies go out as written: a compressed reply would not keep the chunk sizes. The
    // library hands its own (non-const) request object to this hook.
    const_cast<httplib::Request&>(raw).headers.erase("Accept-Encoding");
    const bool readsBody = raw.method == "POST" || raw.method == "PUT" || raw.method == "PATCH" || raw.method == "DELETE";
    const bool chunked = raw.has_header("Transfer-Encoding");
    if (raw.is_multipart_form_data()) {
        out.status = kUnsupportedMediaType;
        return true;
    }
    if (chunked && !readsBody) {
        // The library would read such a body whole, with no cap.
        out.status = kBadRequest;
        return true;
    }
    if (!raw.has_header("Content-Length"))
        return false;
    const auto length = ParseLength(raw.get_header_value("Content-Length"));
    if (!length) {
        out.status = kBadRequest;
        return true;
    }
    if (*length > options_.maxBodyBytes) {
        // Refused before a byte of it is read, so a huge body costs nothing.
        out.status = kPayloadTooLarge;
        return true;
    }
    return false;
}

void HttpListener::ServeWithBody(const httplib::Request& raw, httplib::Response& out,
                                 const httplib::ContentReader& reader) const
{
    std::string body;
    bool tooLarge = false;
    const bool complete = reader([&](const char* data, std::size_t size) {
        tooLarge = size > options_.maxBodyBytes - body.size();
        if (!tooLarge)
            body.append(data, size);
        return !tooLarge;
    });
    if (!complete) {
        out.status = tooLarge ? kPayloadTooLarge : kBadRequest;
        return;
    }
    Serve(raw, std::move(body), out);
}

void HttpListener::Serve(const httplib::Request& raw, std::string body, httplib::Response& out) const
{
    const Request request{raw.method, raw.target, raw.path, HeadersOf(raw.headers), std::move(body)};
    const Reply reply = Answer(request);
    out.status = reply.status;
    auto replyBody = std::make_shared<const std::string>(reply.body);
    const std::size_t chunk = std::max<std::size_t>(options_.chunkBytes, 1);
    out.set_chunked_content_provider(
        reply.contentType,
        [replyBody, chunk, stopping = stopSource_.get_token()](std::size_t offset, httplib::DataSink& sink) {
            if (stopping.stop_requested())
                return false;
            if (offset >= replyBody->size()) {
                sink.done();
                return true;
            }
            return sink.write(replyBody->data() + offset, std::min(chunk, replyBody->size() - offset));
        });
}

HttpListener::Reply HttpListener::Answer(const Request& request) const
{
    const auto route = std::find_if(activeRoutes_.begin(), activeRoutes_.end(), [&](const RouteEntry& entry) {
        return request.target.starts_with(entry.first);
    });
    if (route == activeRoutes_.end())
        return Reply{kNotFound, Reply::kPlainText, ""};
    try {
        Reply reply = route->second(request, stopSource_.get_token());
        if (stopSource_.stop_requested())
            return Reply{kServiceUnavailable, Reply::kPlainText, ""};
        return reply;
    } catch (const std::exception& error) {
        Log::Error(std::string("HttpListener: handler of ") + route->first + " failed: " + error.what());
    } catch (...) {
        Log::Error("HttpListener: handler of " + route->first + " failed");
    }
    return Reply{kServerError, Reply::kPlainText, ""};
}

}  // namespace engine
