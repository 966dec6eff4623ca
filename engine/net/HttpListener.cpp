#include "engine/net/HttpListener.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <optional>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kServerError = 500;
constexpr int kNotFound = 404;
constexpr int kRequestTimeout = 408;
constexpr int kServiceUnavailable = 503;
constexpr int kListenBacklog = 64;
constexpr std::size_t kReadBytes = 4096;
// How soon a client that hung up is noticed while its handler runs.
constexpr int kWatchIntervalMs = 50;

const char* ReasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 408: return "Request Timeout";
    case 413: return "Payload Too Large";
    case 415: return "Unsupported Media Type";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    case 505: return "HTTP Version Not Supported";
    default: return "Status";
    }
}

std::string HexOf(std::size_t value)
{
    char text[2 * sizeof(std::size_t) + 1];
    std::snprintf(text, sizeof(text), "%zx", value);
    return text;
}

int RemainingMs(std::chrono::steady_clock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<long long>(0, left.count()));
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
    const int fd = Bind();
    if (fd < 0) {
        Log::Error("HttpListener: cannot listen on " + options_.host + ":" + std::to_string(options_.port));
        return false;
    }
    if (pipe2(wakePipe_, O_CLOEXEC) != 0) {
        close(fd);
        Log::Error("HttpListener: cannot make its wake-up pipe");
        return false;
    }
    activeRoutes_ = routes_;
    std::stable_sort(activeRoutes_.begin(), activeRoutes_.end(),
                     [](const RouteEntry& a, const RouteEntry& b) { return a.first.size() > b.first.size(); });
    stopSource_ = std::stop_source();
    listenFd_ = fd;
    acceptThread_ = std::thread([this] { AcceptLoop(); });
    watchThread_ = std::thread([this] { WatchLoop(); });
    return true;
}

void HttpListener::Stop()
{
    if (!running())
        return;
    stopSource_.request_stop();
    Wake();
    acceptThread_.join();
    watchThread_.join();
    {
        // Every connection thread sees the wake-up or its stop token and ends unserved.
        std::unique_lock lock(connectionsLock_);
        connectionsEnded_.wait(lock, [this] { return connections_ == 0; });
    }
    close(listenFd_);
    close(wakePipe_[0]);
    close(wakePipe_[1]);
    listenFd_ = -1;
    wakePipe_[0] = wakePipe_[1] = -1;
    port_ = 0;
}

int HttpListener::Bind()
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (getaddrinfo(options_.host.c_str(), std::to_string(options_.port).c_str(), &hints, &found) != 0 || !found)
        return -1;
    int fd = -1;
    for (addrinfo* at = found; at && fd < 0; at = at->ai_next) {
        fd = socket(at->ai_family, at->ai_socktype | SOCK_CLOEXEC, at->ai_protocol);
        if (fd < 0)
            continue;
        // Only SO_REUSEADDR: a restart may take its port back at once, but a second listener
        // can never share a port that is in use.
        int yes = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        if (bind(fd, at->ai_addr, at->ai_addrlen) != 0 || listen(fd, kListenBacklog) != 0) {
            close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    if (fd < 0)
        return -1;
    sockaddr_storage bound{};
    socklen_t size = sizeof(bound);
    getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &size);
    char service[NI_MAXSERV] = {};
    getnameinfo(reinterpret_cast<sockaddr*>(&bound), size, nullptr, 0, service, sizeof(service), NI_NUMERICSERV);
    port_ = std::atoi(service);
    return fd;
}

void HttpListener::Wake()
{
    const char mark = 1;
    [[maybe_unused]] const ssize_t written = write(wakePipe_[1], &mark, 1);
}

void HttpListener::AcceptLoop()
{
    while (!stopSource_.stop_requested()) {
        pollfd fds[] = {{listenFd_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0 && errno != EINTR)
            break;
        if (fds[1].revents != 0)
            break;
        if ((fds[0].revents & POLLIN) == 0)
            continue;
        const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0)
            StartConnection(fd);
    }
}

void HttpListener::StartConnection(int fd)
{
    {
        std::lock_guard lock(connectionsLock_);
        if (connections_ >= options_.maxConnections) {
            close(fd);
            return;
        }
        ++connections_;
    }
    std::thread([this, fd] {
        ServeConnection(fd);
        close(fd);
        std::lock_guard lock(connectionsLock_);
        --connections_;
        connectionsEnded_.notify_all();
    }).detach();
}

void HttpListener::ServeConnection(int fd)
{
    HttpRequestReader::Limits limits;
    limits.maxBodyBytes = options_.maxBodyBytes;
    HttpRequestReader reader(limits);
    if (!ReadRequest(fd, reader))
        return;
    const Request request = reader.TakeRequest();
    std::stop_source cancel;
    // The listener stopping cancels every handler.
    const std::stop_callback onStop(stopSource_.get_token(), [&cancel] { cancel.request_stop(); });
    Watch(fd, &cancel);
    Reply reply = Answer(request, cancel.get_token());
    Unwatch(fd);
    // A stopping listener or a client that left gets nothing.
    if (!cancel.stop_requested())
        WriteReply(fd, reply);
}

bool HttpListener::ReadRequest(int fd, HttpRequestReader& reader)
{
    const auto deadline = Clock::now() + std::chrono::seconds(options_.requestDeadlineSeconds);
    char buffer[kReadBytes];
    while (reader.state() == HttpRequestReader::State::Reading) {
        if (!WaitFor(fd, POLLIN, deadline)) {
            if (!stopSource_.stop_requested() && Clock::now() >= deadline)
                WriteStatus(fd, kRequestTimeout);
            return false;
        }
        const ssize_t got = recv(fd, buffer, sizeof(buffer), MSG_DONTWAIT);
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (got <= 0)
            return false;
        reader.Feed(std::string_view(buffer, static_cast<std::size_t>(got)));
    }
    if (reader.state() == HttpRequestReader::State::Failed) {
        WriteStatus(fd, reader.errorStatus());
        return false;
    }
    return true;
}

HttpListener::Reply HttpListener::Answer(const Request& request, std::stop_token stopping) const
{
    const auto route = std::find_if(activeRoutes_.begin(), activeRoutes_.end(), [&](const RouteEntry& entry) {
        return request.target.starts_with(entry.first);
    });
    if (route == activeRoutes_.end())
        return Reply{kNotFound, Reply::kPlainText, ""};
    try {
        Reply reply = route->second(request, stopping);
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

void HttpListener::WriteReply(int fd, const Reply& reply) const
{
    const auto deadline = Clock::now() + std::chrono::seconds(options_.requestDeadlineSeconds);
    const std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + ReasonOf(reply.status)
                             + "\r\nContent-Type: " + reply.contentType
                             + "\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
    if (!WriteAll(fd, head, deadline))
        return;
    const std::size_t chunk = std::max<std::size_t>(options_.chunkBytes, 1);
    for (std::size_t offset = 0; offset < reply.body.size(); offset += chunk) {
        const std::string_view piece = std::string_view(reply.body).substr(offset, chunk);
        if (!WriteAll(fd, HexOf(piece.size()) + "\r\n", deadline) || !WriteAll(fd, piece, deadline)
            || !WriteAll(fd, "\r\n", deadline))
            return;
    }
    WriteAll(fd, "0\r\n\r\n", deadline);
}

void HttpListener::WriteStatus(int fd, int status) const { WriteReply(fd, Reply{status, Reply::kPlainText, ""}); }

bool HttpListener::WaitFor(int fd, short events, Clock::time_point deadline) const
{
    for (;;) {
        pollfd fds[] = {{fd, events, 0}, {wakePipe_[0], POLLIN, 0}};
        const int ready = poll(fds, 2, RemainingMs(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0 || fds[1].revents != 0)
            return false;
        if (fds[0].revents & events)
            return true;
        return false;  // hung up or in error
    }
}

bool HttpListener::WriteAll(int fd, std::string_view bytes, Clock::time_point deadline) const
{
    while (!bytes.empty()) {
        if (!WaitFor(fd, POLLOUT, deadline))
            return false;
        const ssize_t sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (sent <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

void HttpListener::Watch(int fd, std::stop_source* cancel)
{
    std::lock_guard lock(watchLock_);
    watched_.push_back({fd, ++nextWatchId_, cancel});
}

void HttpListener::Unwatch(int fd)
{
    std::lock_guard lock(watchLock_);
    std::erase_if(watched_, [fd](const Watched& entry) { return entry.fd == fd; });
}

void HttpListener::WatchLoop()
{
    while (!stopSource_.stop_requested()) {
        std::vector<pollfd> fds{{wakePipe_[0], POLLIN, 0}};
        std::vector<unsigned long long> ids{0};
        {
            std::lock_guard lock(watchLock_);
            for (const Watched& entry : watched_) {
                fds.push_back({entry.fd, POLLRDHUP, 0});
                ids.push_back(entry.id);
            }
        }
        if (poll(fds.data(), fds.size(), kWatchIntervalMs) <= 0)
            continue;
        if (fds[0].revents != 0)
            return;
        std::lock_guard lock(watchLock_);
        for (std::size_t i = 1; i < fds.size(); ++i) {
            if (fds[i].revents == 0)
                continue;
            // Only the connection that was polled, if it is still watched.
            for (const Watched& entry : watched_) {
                if (entry.id == ids[i])
                    entry.cancel->request_stop();
            }
        }
    }
}

}  // namespace engine
