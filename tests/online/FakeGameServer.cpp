/*
 * Accepts loopback connections, reads one HTTP request from each, answers it from tables the test
 * fills and keeps a copy for the test to inspect. The accept thread hands a connection to its own
 * worker, which goes through Serve, Exchange, Receive and ReplyFor; Serve hides TLS or plain
 * sockets behind a read and a write function, so the later steps are the same for both. mutex_
 * guards the reply tables, the recorded requests and the worker list. The destructor raises
 * stopping_, wakes hung workers, and joins the accept thread before the workers.
 */
#include "tests/online/FakeGameServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <stdexcept>

namespace Vantrel::testing {
namespace {

// Longest sleep of the accept loop between two looks at stopping_, so it bounds how long the
// destructor waits for that thread.
constexpr int kPollMillis = 10;
constexpr int kReceiveTimeoutSeconds = 5;
constexpr int kBacklog = 16;
constexpr std::size_t kBufferBytes = 4096;
constexpr std::size_t kMaxRequestBytes = 1 << 20;
constexpr int kNotFound = 404;

std::string Lower(std::string text)
{
    // The cast keeps bytes above 127 from reaching tolower as negative numbers, which is
    // undefined.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    // Blank text has no first character to keep and gives an empty string. For " a b " first is 1
    // and last is 3, so three characters are kept.
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

const char* Reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

// Splits the request line at its first two spaces: "GET /v1?x=1 HTTP/1.1" gives method GET, target
// "/v1?x=1" and path "/v1". Headers keep their order, spelling and duplicates; a line without a
// colon is dropped.
void ParseHead(const std::string& head, CapturedRequest& request)
{
    std::size_t lineStart = 0;
    bool first = true;
    while (lineStart < head.size()) {
        std::size_t lineEnd = head.find("\r\n", lineStart);
        // The caller cuts the head before its blank line, so the last line has no line break;
        // lineEnd + 2 then lies past the end and stops the loop.
        if (lineEnd == std::string::npos)
            lineEnd = head.size();
        const std::string line = head.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 2;
        if (first) {
            first = false;
            const auto space = line.find(' ');
            const auto secondSpace = line.find(' ', space + 1);
            request.method = line.substr(0, space);
            request.target = line.substr(space + 1, secondSpace - space - 1);
            request.path = request.target.substr(0, request.target.find('?'));
            continue;
        }
        const auto colon = line.find(':');
        if (colon != std::string::npos)
            request.headers.emplace_back(line.substr(0, colon), Trim(line.substr(colon + 1)));
    }
}

} // namespace

std::optional<std::string> CapturedRequest::Header(const std::string& name) const
{
    for (const auto& [headerName, value] : headers) {
        if (Lower(headerName) == Lower(name))
            return value;
    }
    return std::nullopt;
}

std::vector<std::string> CapturedRequest::HeaderNames() const
{
    std::vector<std::string> names;
    for (const auto& header : headers)
        names.push_back(header.first);
    return names;
}

FakeReply FakeReply::Envelope(nlohmann::json code, std::optional<nlohmann::json> result, std::optional<std::string> message)
{
    // A message or result that was not given leaves its key out altogether instead of writing
    // null.
    nlohmann::json envelope = { { "code", std::move(code) } };
    if (message)
        envelope["message"] = *message;
    if (result)
        envelope["resultMap"] = std::move(*result);
    return FakeReply { 200, envelope.dump(), false };
}

FakeReply FakeReply::Hang() { return FakeReply { 200, "", true }; }

FakeGameServer::FakeGameServer(const testsupport::TestPki::ServerFiles& identity)
{
    context_ = SSL_CTX_new(TLS_server_method());
    if (!context_ || SSL_CTX_use_certificate_file(context_, identity.cert.c_str(), SSL_FILETYPE_PEM) != 1
        || SSL_CTX_use_PrivateKey_file(context_, identity.key.c_str(), SSL_FILETYPE_PEM) != 1)
        throw std::runtime_error("FakeGameServer: certificate not accepted");
    // Comes last because it starts the accept thread, whose workers take a null context_ to mean
    // plain HTTP.
    Listen();
}

FakeGameServer::FakeGameServer(PlainHttp) { Listen(); }

void FakeGameServer::Listen()
{
    // Process-wide: SSL_write has no flag like MSG_NOSIGNAL, so a client that hangs up early would
    // otherwise kill the test process.
    std::signal(SIGPIPE, SIG_IGN);
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // The zeroed address asks for port 0, so the system picks a free one; getsockname then reads
    // back which, and origin() reports it.
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(listener_, kBacklog) != 0
        || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("FakeGameServer: cannot listen");
    port_ = ntohs(address.sin_port);
    acceptThread_ = std::thread([this] { AcceptLoop(); });
}

FakeGameServer::~FakeGameServer()
{
    {
        // Set under the mutex so that a worker between testing stopping_ and going to sleep cannot
        // miss the wake-up.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Once this thread has ended nobody adds to workers_, so the loop below can walk it without
    // the lock.
    acceptThread_.join();
    for (std::thread& worker : workers_)
        worker.join();
    close(listener_);
    SSL_CTX_free(context_);
}

std::string FakeGameServer::origin() const
{
    return (context_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_);
}

void FakeGameServer::SetReply(const std::string& path, FakeReply reply)
{
    std::lock_guard lock(mutex_);
    replies_[path] = std::move(reply);
}

std::vector<CapturedRequest> FakeGameServer::requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<CapturedRequest> FakeGameServer::requestsTo(const std::string& path) const
{
    std::vector<CapturedRequest> matching;
    // requests() returns a copy, so moving out of it leaves the record itself intact.
    for (CapturedRequest& request : requests()) {
        if (request.path == path)
            matching.push_back(std::move(request));
    }
    return matching;
}

std::size_t FakeGameServer::requestCount() const
{
    std::lock_guard lock(mutex_);
    return requests_.size();
}

FakeReply FakeGameServer::ReplyFor(const CapturedRequest& request) const
{
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        // A handler takes precedence over a fixed reply set for the same path.
        if (const auto found = handlers_.find(request.path); found != handlers_.end())
            handler = found->second;
        else if (const auto it = replies_.find(request.path); it != replies_.end())
            return it->second;
        else
            return FakeReply { kNotFound, "", false };
    }
    // Runs on a copy and outside the lock, so a handler may call SetReply or requestCount on this
    // server without deadlock, and slow handlers do not hold up other connections.
    return handler(request);
}

void FakeGameServer::SetHandler(const std::string& path, Handler handler)
{
    std::lock_guard lock(mutex_);
    handlers_[path] = std::move(handler);
}

void FakeGameServer::WaitUntilStopping()
{
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return stopping_.load(); });
}

void FakeGameServer::AcceptLoop()
{
    while (!stopping_) {
        pollfd waiting { listener_, POLLIN, 0 };
        // Covers both a time-out (0) and an interrupted poll (-1); either way stopping_ is tested
        // again.
        if (poll(&waiting, 1, kPollMillis) <= 0)
            continue;
        const int connection = accept(listener_, nullptr, nullptr);
        if (connection < 0)
            continue;
        std::lock_guard lock(mutex_);
        workers_.emplace_back([this, connection] { Serve(connection); });
    }
}

std::optional<CapturedRequest> FakeGameServer::Receive(const std::function<int(char*, int)>& read)
{
    std::string data;
    char buffer[kBufferBytes];
    std::size_t headEnd = std::string::npos;
    std::size_t wanted = 0;
    // Reads until the blank line is found and then until the whole body is there. With the head
    // ending at offset 60 and Content-Length 20, wanted is 60 + 4 + 20 = 84 bytes; without that
    // header the body counts as empty and the loop ends at once.
    while (headEnd == std::string::npos || data.size() < wanted) {
        const int n = read(buffer, static_cast<int>(sizeof(buffer)));
        // A closed connection, a read error or time-out, or more than 1 MiB gathered with the
        // request still incomplete gives no request, and Exchange then sends no reply.
        if (n <= 0 || data.size() > kMaxRequestBytes)
            return std::nullopt;
        data.append(buffer, static_cast<std::size_t>(n));
        if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
            CapturedRequest probe;
            ParseHead(data.substr(0, headEnd), probe);
            const auto length = probe.Header("Content-Length");
            wanted = headEnd + 4 + (length ? std::strtoul(length->c_str(), nullptr, 10) : 0);
        }
    }
    CapturedRequest request;
    ParseHead(data.substr(0, headEnd), request);
    request.body = data.substr(headEnd + 4);
    return request;
}

void FakeGameServer::Serve(int connection)
{
    timeval timeout { kReceiveTimeoutSeconds, 0 };
    // Limits each single read, not the whole request, so a client that falls silent cannot keep
    // its worker, and with it the destructor's join, waiting forever.
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    if (!context_) {
        Exchange([connection](char* buffer, int size) { return static_cast<int>(recv(connection, buffer, size, 0)); },
            [connection](const std::string& out) { send(connection, out.data(), out.size(), MSG_NOSIGNAL); });
        close(connection);
        return;
    }
    SSL* ssl = SSL_new(context_);
    SSL_set_fd(ssl, connection);
    // A failed handshake, such as a client rejecting the certificate, never reaches Exchange and
    // so leaves no recorded request.
    if (SSL_accept(ssl) == 1) {
        Exchange([ssl](char* buffer, int size) { return SSL_read(ssl, buffer, size); },
            [ssl](const std::string& out) {
                SSL_write(ssl, out.data(), static_cast<int>(out.size()));
                SSL_shutdown(ssl);
            });
    }
    // SSL_set_fd leaves the socket owned by the caller, so it is closed separately, after the SSL
    // object that uses it is gone.
    SSL_free(ssl);
    close(connection);
    ERR_clear_error();
}

void FakeGameServer::Exchange(const std::function<int(char*, int)>& read, const std::function<void(const std::string&)>& write)
{
    std::optional<CapturedRequest> request = Receive(read);
    if (!request)
        return;
    // The reply is made before the request is recorded, so a handler that asks for requestCount()
    // does not find its own request counted yet.
    const FakeReply reply = ReplyFor(*request);
    {
        // Recorded before anything is written, so a client that has its answer can rely on finding
        // the request here; hung requests are recorded too.
        std::lock_guard lock(mutex_);
        requests_.push_back(std::move(*request));
    }
    if (reply.hang) {
        WaitUntilStopping();
        return;
    }
    write("HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status)
        + "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(reply.body.size())
        + "\r\nConnection: close\r\n\r\n" + reply.body);
}

} // namespace Vantrel::testing
