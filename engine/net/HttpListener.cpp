/*
 * Serves HTTP with libmicrohttpd, driven by one event thread. EventLoop polls the library's epoll
 * descriptor, a wake pipe, the listening socket and the clients whose handlers run, then MHD_run
 * calls back into HttpListenerCallbacks. A complete request is answered in place or on a detached
 * thread; then its connection is suspended until the thread queues the exchange in finished_ and
 * wakes the loop, and ResumeFinished lets the library ask for the reply. handlersLock_ guards
 * handlers_ and finished_; open_, deadlines_ and waiting_ belong to the event thread, and to Stop
 * once it has joined that thread.
 */
#include "engine/net/HttpListener.h"

#include <fcntl.h>
#include <microhttpd.h>
#include <netdb.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/net/HttpRequestIntake.h"

namespace engine {
namespace {

constexpr int kServerError = 500;
constexpr int kNotFound = 404;
constexpr int kServiceUnavailable = 503;
// The library keeps each connection's head and its read and write buffers in a pool of
// this size, so a head too large for it is refused by the library itself.
constexpr std::size_t kConnectionPoolBytes = 64 * 1024;
// Descriptors kept for everything else the process opens.
constexpr rlim_t kReservedDescriptors = 128;
// The longest the event thread sleeps with nothing to do.
constexpr int kLongestWaitMs = 1000;
constexpr std::size_t kLogLineBytes = 512;
constexpr int kLibraryLinesPerSecond = 10;
// DropOverdue writes this straight to the socket, past the library, so it has to be a complete
// reply with its closing blank line.
constexpr std::string_view kRequestTimeout =
    "HTTP/1.1 408 Request Timeout\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";

// Rounds up, so that poll does not wake just before the deadline: 0.2 ms left gives 1. A deadline
// already past gives 0, a distant one 1000.
int RemainingMs(std::chrono::steady_clock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::clamp<long long>(left.count(), 0, kLongestWaitMs));
}

// Connections the descriptors of this process leave room for.
std::size_t ConnectionRoom(std::size_t wanted)
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return wanted;
    // Above 256 descriptors 128 are held back, so a limit of 1024 leaves 896. At 256 or below half
    // are used: 100 gives 50, where subtracting 128 would wrap below zero.
    const rlim_t room = limit.rlim_cur > 2 * kReservedDescriptors ? limit.rlim_cur - kReservedDescriptors
                                                                  : limit.rlim_cur / 2;
    return std::min<std::size_t>(wanted, room);
}

// One body, handed to the library a chunk at a time.
struct ReplyBody {
    std::string bytes;
    std::size_t chunkBytes;
};

// The position counts the bytes already handed out. With 10 bytes, chunks of 4 and enough room,
// the calls give 4, 4 and 2 bytes, and the next one reports the end.
ssize_t ReadReplyBody(void* source, std::uint64_t position, char* buffer, std::size_t room)
{
    const auto* body = static_cast<const ReplyBody*>(source);
    if (position >= body->bytes.size())
        return MHD_CONTENT_READER_END_OF_STREAM;
    const std::size_t size = std::min({room, body->chunkBytes, body->bytes.size() - static_cast<std::size_t>(position)});
    std::memcpy(buffer, body->bytes.data() + position, size);
    return static_cast<ssize_t>(size);
}

// The library calls this when the last reference to the response is gone.
void FreeReplyBody(void* source) { delete static_cast<ReplyBody*>(source); }

MHD_Result CollectHeader(void* headers, MHD_ValueKind, const char* name, const char* value)
{
    // A std::string cannot be built from null, so a missing name or value becomes an empty one.
    // MHD_YES asks for the next header.
    static_cast<HttpHeaders*>(headers)->push_back({name ? name : "", value ? value : ""});
    return MHD_YES;
}

}  // namespace

// What the event thread knows of one open connection.
struct HttpListener::Connection {
    MHD_Connection* library = nullptr;
    // Borrowed from the library, which closes it; -1 when the library could not tell it.
    int fd = -1;
    // The iterator below may be used only while this is set. Multimap iterators stay valid while
    // other entries come and go.
    bool hasDeadline = false;
    std::multimap<Clock::time_point, Connection*>::iterator deadline;
    // A reply is queued: past its deadline the connection is dropped without a word.
    bool replying = false;
    // A handler's thread holds a reference to this, so the connection must stay suspended until
    // the handler has ended.
    std::unique_ptr<Exchange> exchange;
};

// One request on its way through the listener.
struct HttpListener::Exchange {
    explicit Exchange(HttpRequestIntake::Limits limits) : intake(limits) {}

    Connection* connection = nullptr;
    std::string target;
    HttpRequestIntake intake;
    // Set on the library's first call for the request, which brings the headers without any body.
    bool begun = false;
    // Its handler runs, or has run, on a thread of its own.
    bool dispatched = false;
    // Set on the event thread by ResumeFinished; the reply is ready to be read from then on.
    bool finished = false;
    bool replied = false;
    Request request;
    // Requested when the client hangs up or the listener stops; the handler is given its token.
    std::stop_source cancel;
    // Written by the handler's thread under handlersLock_. The event thread reads it only after
    // taking the exchange from finished_ under the same lock.
    Reply reply;
};

// The functions the library calls, with the listener as `self`. OnConnection makes a Connection
// when a client arrives, OnRequestLine gives it a fresh Exchange, and OnRequest gets that exchange
// back through its context on each call for the request.
struct HttpListenerCallbacks {
    // Called once the request line is read and before the headers are. What it returns becomes the
    // first value of `*context` in OnRequest, so a null here makes OnRequest close the connection.
    static void* OnRequestLine(void* self, const char* uri, MHD_Connection* library)
    {
        // The socket context is the pointer that OnConnection stored in `*state`.
        const MHD_ConnectionInfo* info = MHD_get_connection_info(library, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
        auto* connection = info ? static_cast<HttpListener::Connection*>(info->socket_context) : nullptr;
        if (!connection)
            return nullptr;
        const auto* listener = static_cast<HttpListener*>(self);
        HttpRequestIntake::Limits limits;
        limits.maxBodyBytes = listener->options_.maxBodyBytes;
        connection->exchange = std::make_unique<HttpListener::Exchange>(limits);
        connection->exchange->connection = connection;
        connection->exchange->target = uri ? uri : "";
        return connection->exchange.get();
    }

    // The library calls this repeatedly for one request: with the headers alone, with each piece
    // of the body, with a size of 0 once the body is in, and again after a resume. MHD_NO closes
    // the connection.
    static MHD_Result OnRequest(void* self, MHD_Connection* library, const char* url, const char* method,
                                const char*, const char* upload, std::size_t* uploadSize, void** context)
    {
        auto* exchange = static_cast<HttpListener::Exchange*>(*context);
        if (!exchange)
            return MHD_NO;
        auto* listener = static_cast<HttpListener*>(self);
        if (!exchange->begun) {
            exchange->begun = true;
            HttpHeaders headers;
            MHD_get_connection_values(library, MHD_HEADER_KIND, CollectHeader, &headers);
            // Begin judges the request by its head, so a refusal here is queued before any of the
            // body is taken.
            const int refusal =
                exchange->intake.Begin(method ? method : "", exchange->target, url ? url : "", std::move(headers));
            if (refusal != HttpRequestIntake::kAccepted)
                return listener->Refuse(*exchange, refusal) ? MHD_YES : MHD_NO;
            return MHD_YES;
        }
        return listener->ServeRequest(*exchange, upload, uploadSize) ? MHD_YES : MHD_NO;
    }

    static void OnConnection(void* self, MHD_Connection* library, void** state, MHD_ConnectionNotificationCode event)
    {
        auto* listener = static_cast<HttpListener*>(self);
        if (event == MHD_CONNECTION_NOTIFY_STARTED) {
            const MHD_ConnectionInfo* info = MHD_get_connection_info(library, MHD_CONNECTION_INFO_CONNECTION_FD);
            auto* connection = new HttpListener::Connection();
            connection->library = library;
            connection->fd = info ? info->connect_fd : -1;
            // The time runs from the connection's start, so a client that connects and sends
            // nothing is dropped as well.
            listener->SetDeadline(*connection);
            listener->open_.insert(connection);
            *state = connection;
            return;
        }
        auto* connection = static_cast<HttpListener::Connection*>(*state);
        if (!connection)
            return;
        // The deadline's entry points at the connection and has to go before the delete.
        listener->ClearDeadline(*connection);
        listener->open_.erase(connection);
        delete connection;
        *state = nullptr;
    }

    static void OnLibraryMessage(void* self, const char* format, va_list arguments)
    {
        char line[kLogLineBytes];
        std::vsnprintf(line, sizeof(line), format, arguments);
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        static_cast<HttpListener*>(self)->LogLibraryMessage(text);
    }
};

HttpListener::HttpListener() : HttpListener(Options()) {}

HttpListener::HttpListener(Options options) : options_(std::move(options)) {}

HttpListener::~HttpListener() { Stop(); }

// Start works on a copy of the routes, so one added while the listener runs counts from the next
// Start on.
void HttpListener::Route(std::string prefix, Handler handler, Dispatch dispatch)
{
    routes_.push_back(RouteEntry{std::move(prefix), std::move(handler), dispatch});
}

// Takes the socket, the wake pipe and the daemon in turn, and gives back what it already holds
// when a step fails. The event thread starts last, because it reads all that is set up here
// without a lock.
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
    // Neither end may block: the event loop reads until the pipe is empty, and a handler's thread
    // must not hang on a full one.
    if (pipe2(wakePipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
        close(fd);
        Log::Error("HttpListener: cannot make its wake-up pipe");
        return false;
    }
    if (!StartDaemon(fd)) {
        close(fd);
        close(wakePipe_[0]);
        close(wakePipe_[1]);
        wakePipe_[0] = wakePipe_[1] = -1;
        port_ = 0;
        Log::Error("HttpListener: the HTTP server library would not start on " + options_.host + ":"
                   + std::to_string(options_.port));
        return false;
    }
    activeRoutes_ = routes_;
    // Longest prefix first, so the first match is the most specific one: "/a/b" is tried before
    // "/a". The stable sort keeps the order of registration for equal lengths, so of two equal
    // prefixes the first one added wins.
    std::stable_sort(activeRoutes_.begin(), activeRoutes_.end(),
                     [](const RouteEntry& a, const RouteEntry& b) { return a.prefix.size() > b.prefix.size(); });
    // A stop source that was stopped stays stopped, so every run needs a new one.
    stopSource_ = std::stop_source();
    failed_ = false;
    listenFd_ = fd;
    eventThread_ = std::thread([this] { EventLoop(); });
    return true;
}

bool HttpListener::StartDaemon(int listenFd)
{
    const auto connections = static_cast<unsigned int>(ConnectionRoom(options_.maxConnections));
    // Only a backstop: the listener's own deadlines come first (and answer 408).
    const auto idleSeconds = static_cast<unsigned int>(std::max(options_.requestDeadlineSeconds, 1) + 1);
    // No threading flag is given, so the library works only when MHD_run is called. The port is 0
    // because the bound socket is passed as an option, and StartHandler needs the suspend flag. A
    // request deadline of 30 seconds makes an idle time-out of 31.
    daemon_ = MHD_start_daemon(MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME | MHD_USE_ERROR_LOG, 0, nullptr, nullptr,
                               &HttpListenerCallbacks::OnRequest, this,
                               MHD_OPTION_EXTERNAL_LOGGER, &HttpListenerCallbacks::OnLibraryMessage, this,
                               MHD_OPTION_LISTEN_SOCKET, listenFd,
                               MHD_OPTION_CONNECTION_LIMIT, connections,
                               MHD_OPTION_CONNECTION_TIMEOUT, idleSeconds,
                               MHD_OPTION_CONNECTION_MEMORY_LIMIT, kConnectionPoolBytes,
                               MHD_OPTION_URI_LOG_CALLBACK, &HttpListenerCallbacks::OnRequestLine, this,
                               MHD_OPTION_NOTIFY_CONNECTION, &HttpListenerCallbacks::OnConnection, this,
                               MHD_OPTION_END);
    if (!daemon_)
        return false;
    // This one descriptor turns readable when a socket of the library needs work, so the event
    // loop need not know them all.
    const MHD_DaemonInfo* info = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_EPOLL_FD);
    daemonFd_ = info ? info->epoll_fd : -1;
    if (daemonFd_ < 0) {
        // The caller closes the listening socket.
        MHD_quiesce_daemon(daemon_);
        MHD_stop_daemon(daemon_);
        daemon_ = nullptr;
        return false;
    }
    return true;
}

// Joins the event thread, waits for the handlers, and only then winds up the library: handler
// threads use this object and their exchanges until they end. After the join this thread may touch
// the event thread's data. It must not be called from a handler or the event thread, since it
// would wait for itself.
void HttpListener::Stop()
{
    if (!running())
        return;
    stopSource_.request_stop();
    // Without this the event thread could sleep on for up to a second.
    Wake();
    eventThread_.join();
    {
        // Every handler sees its stop token; its connection is then dropped unanswered.
        std::unique_lock lock(handlersLock_);
        handlersEnded_.wait(lock, [this] { return handlers_ == 0; });
    }
    // The library must hold no waiting connection when it stops.
    ResumeFinished();
    // One more turn for the resumed connections: ServeRequest sees the stop request and returns
    // false, which closes them.
    MHD_run(daemon_);
    // The listening socket is ours: taken back from the library, closed here.
    const int returned = MHD_quiesce_daemon(daemon_);
    MHD_stop_daemon(daemon_);
    daemon_ = nullptr;
    // OnConnection takes a connection out of open_ when the library reports it closed, so only
    // unreported ones are left to free.
    for (Connection* connection : open_)
        delete connection;
    open_.clear();
    deadlines_.clear();
    waiting_.clear();
    if (returned >= 0)
        close(returned);
    close(wakePipe_[0]);
    close(wakePipe_[1]);
    listenFd_ = daemonFd_ = -1;
    wakePipe_[0] = wakePipe_[1] = -1;
    port_ = 0;
    failed_ = false;
}

// Tries the addresses the host resolves to until one can be bound and listened on, and returns
// that socket, or -1 when none can. The port is read back into port_, so a configured port of 0
// ends up as the one the system picked.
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
        fd = socket(at->ai_family, at->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, at->ai_protocol);
        if (fd < 0)
            continue;
        // Only SO_REUSEADDR: a restart may take its port back at once, but a second listener
        // can never share a port that is in use.
        int yes = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        if (bind(fd, at->ai_addr, at->ai_addrlen) != 0 || listen(fd, SOMAXCONN) != 0) {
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
    // Asking for the port as digits works for IPv4 and IPv6 alike, without a cast for each address
    // family.
    getnameinfo(reinterpret_cast<sockaddr*>(&bound), size, nullptr, 0, service, sizeof(service), NI_NUMERICSERV);
    port_ = std::atoi(service);
    return fd;
}

void HttpListener::Wake()
{
    const char mark = 1;
    // On a full pipe the write fails, and that may be ignored: the bytes already in it wake the
    // loop just as well.
    [[maybe_unused]] const ssize_t written = write(wakePipe_[1], &mark, 1);
}

void HttpListener::EventLoop()
{
    // Places in the fds list built below; place 0 is the library's epoll descriptor.
    constexpr std::size_t kWake = 1, kListen = 2, kFirstWaiting = 3;
    constexpr short kFailure = POLLERR | POLLHUP | POLLNVAL;
    while (!stopSource_.stop_requested()) {
        // The list of events follows the order of this copy: watched[i] is polled as fds[3 + i].
        const std::vector<Exchange*> watched = waiting_;
        // The listening socket asks for no events, yet poll still reports errors on it; new
        // clients show up through the epoll descriptor.
        std::vector<pollfd> fds = {{daemonFd_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}, {listenFd_, 0, 0}};
        // Only a hang-up is asked for. Unread data from the client would otherwise end each poll
        // at once for as long as the handler runs.
        for (const Exchange* exchange : watched)
            fds.push_back({exchange->connection->fd, POLLRDHUP, 0});
        if (poll(fds.data(), fds.size(), PollTimeoutMs()) < 0 && errno != EINTR) {
            Log::Error(std::string("HttpListener: waiting for connections failed: ") + std::strerror(errno)
                       + "; no more requests are served");
            failed_ = true;
            return;
        }
        if (fds[kWake].revents != 0) {
            // Emptied before ResumeFinished takes the list: a handler that ends in between leaves
            // a new byte, so the next poll returns at once. Several wake-ups may fold into one
            // turn.
            char drained[64];
            while (read(wakePipe_[0], drained, sizeof(drained)) > 0) {
            }
        }
        if (stopSource_.stop_requested())
            return;
        if ((fds[kListen].revents & kFailure) != 0) {
            Log::Error("HttpListener: the listening socket on port " + std::to_string(port_)
                       + " failed; no more requests are served");
            failed_ = true;
            return;
        }
        std::vector<short> events;
        for (std::size_t i = kFirstWaiting; i < fds.size(); ++i)
            events.push_back(fds[i].revents);
        // The order matters. Hang-ups are noted first, so that a finished reply is not sent to a
        // client seen leaving; resumed connections then get their reply in this same MHD_run; and
        // overdue ones are dropped last, after requests that just completed had their deadline
        // renewed or cleared.
        CancelAbandoned(watched, events);
        ResumeFinished();
        MHD_run(daemon_);
        DropOverdue();
    }
}

// The shortest of one second, the library's own wait if it has one, and the time to the earliest
// deadline, which the multimap keeps first. A library wait of 5000 ms and a deadline in 300 ms
// give 300.
int HttpListener::PollTimeoutMs() const
{
    int wait = kLongestWaitMs;
    MHD_UNSIGNED_LONG_LONG libraryWait = 0;
    if (MHD_get_timeout(daemon_, &libraryWait) == MHD_YES)
        wait = static_cast<int>(std::min<MHD_UNSIGNED_LONG_LONG>(libraryWait, kLongestWaitMs));
    if (!deadlines_.empty())
        wait = std::min(wait, RemainingMs(deadlines_.begin()->first));
    return wait;
}

// Tells apart what a call after the headers means: a handler's reply is ready, the request is
// already taken care of, a piece of the body came, or the body is complete. `finished` must be
// tested before `dispatched`, because a finished exchange is still marked as dispatched. False
// closes the connection.
bool HttpListener::ServeRequest(Exchange& exchange, const char* upload, std::size_t* uploadSize)
{
    if (exchange.finished) {
        // A stopping listener or a client that left gets nothing.
        if (stopSource_.stop_requested() || exchange.cancel.stop_requested())
            return false;
        return SendReply(exchange, exchange.reply);
    }
    if (exchange.replied || exchange.dispatched) {
        *uploadSize = 0;
        return true;
    }
    if (*uploadSize > 0) {
        // The library takes a reply only once the body is in: past a refusal the rest of it
        // is read and dropped (within the request's deadline).
        exchange.intake.Append(std::string_view(upload, *uploadSize));
        *uploadSize = 0;
        return true;
    }
    // Size 0 means the body is in, so a refusal the intake reached along the way can be answered
    // now.
    if (exchange.intake.refusal() != HttpRequestIntake::kAccepted)
        return Refuse(exchange, exchange.intake.refusal());
    StartHandler(exchange);
    return true;
}

bool HttpListener::Refuse(Exchange& exchange, int status)
{
    return SendReply(exchange, Reply{status, Reply::kPlainText, ""});
}

// Answers a route marked EventThread in place and runs any other handler on a detached thread,
// with the connection suspended meanwhile. A target without a route takes the thread path too,
// where Answer makes the 404.
void HttpListener::StartHandler(Exchange& exchange)
{
    if (const RouteEntry* route = FindRoute(exchange.target); route && route->dispatch == Dispatch::EventThread) {
        exchange.request = exchange.intake.TakeRequest();
        // This handler holds up every other connection while it runs, and its empty stop token
        // never asks it to stop.
        SendReply(exchange, Answer(exchange.request, std::stop_token()));
        return;
    }
    {
        std::lock_guard lock(handlersLock_);
        // With maxHandlers at 4, a fifth request at the same time gets a 503. The place is counted
        // before the thread exists, since the thread gives it back when it ends.
        if (handlers_ >= options_.maxHandlers) {
            Log::Warning("HttpListener: " + std::to_string(handlers_) + " requests are being served; one more is refused");
            Refuse(exchange, kServiceUnavailable);
            return;
        }
        ++handlers_;
    }
    exchange.request = exchange.intake.TakeRequest();
    exchange.dispatched = true;
    try {
        // Nobody joins this thread; Stop waits for handlers_ to reach 0 instead.
        std::thread([this, &exchange] {
            Reply reply;
            {
                // The listener stopping cancels every handler.
                const std::stop_callback onStop(stopSource_.get_token(), [&exchange] { exchange.cancel.request_stop(); });
                reply = Answer(exchange.request, exchange.cancel.get_token());
            }
            // The stop callback is gone by now, so it cannot touch an exchange already handed
            // over. The wake-up is written with the lock still held, because Stop may close the
            // pipe as soon as it sees no handler left.
            std::lock_guard lock(handlersLock_);
            exchange.reply = std::move(reply);
            finished_.push_back(&exchange);
            --handlers_;
            handlersEnded_.notify_all();
            Wake();
        }).detach();
    } catch (const std::system_error& error) {
        Log::Error(std::string("HttpListener: cannot start a handler: ") + error.what());
        {
            // The thread never ran, so its place is given back here. The connection is not
            // suspended yet, so the refusal can be queued right away.
            std::lock_guard lock(handlersLock_);
            --handlers_;
        }
        exchange.dispatched = false;
        Refuse(exchange, kServiceUnavailable);
        return;
    }
    // Not read while its handler runs: its deadline waits, and a hang-up is watched for here.
    ClearDeadline(*exchange.connection);
    // The handler may have ended already. Its exchange still waits in finished_, which only this
    // thread empties, so the resume cannot come before this suspend and the entry in waiting_.
    MHD_suspend_connection(exchange.connection->library);
    waiting_.push_back(&exchange);
}

// Has to run inside a library call for the request, as ServeRequest and OnRequest do. The size is
// given as unknown, so the library pulls the body through ReadReplyBody until that reports the
// end.
bool HttpListener::SendReply(Exchange& exchange, const Reply& reply)
{
    exchange.replied = true;
    // A chunk size of 0 would make the reader hand out nothing for ever, so the least is 1.
    const std::size_t chunk = std::max<std::size_t>(options_.chunkBytes, 1);
    // Once made, the response owns this body and frees it through FreeReplyBody; it is deleted by
    // hand only when no response was made.
    auto* body = new ReplyBody{reply.body, chunk};
    MHD_Response* response = MHD_create_response_from_callback(MHD_SIZE_UNKNOWN, chunk, ReadReplyBody, body, FreeReplyBody);
    if (!response) {
        delete body;
        return false;
    }
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, reply.contentType.c_str());
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
    const MHD_Result queued =
        MHD_queue_response(exchange.connection->library, static_cast<unsigned int>(reply.status), response);
    // Gives up our own reference; a queued response lives until the library is done with it.
    MHD_destroy_response(response);
    exchange.connection->replying = true;
    // Sending gets a full deadline of its own, whatever was left of the request's.
    SetDeadline(*exchange.connection);
    return queued == MHD_YES;
}

void HttpListener::ResumeFinished()
{
    std::vector<Exchange*> finished;
    {
        std::lock_guard lock(handlersLock_);
        // Swapped out, so that handlers ending now do not wait for the library calls below.
        finished.swap(finished_);
    }
    for (Exchange* exchange : finished) {
        // Set before the resume, because the library then calls OnRequest again and ServeRequest
        // looks at this flag.
        exchange->finished = true;
        std::erase(waiting_, exchange);
        MHD_resume_connection(exchange->connection->library);
    }
}

// Only hang-ups and errors are polled for on these sockets, so any event means the client is gone.
// The handler is merely told; its connection stays suspended until it returns.
void HttpListener::CancelAbandoned(const std::vector<Exchange*>& watched, const std::vector<short>& events)
{
    for (std::size_t i = 0; i < watched.size() && i < events.size(); ++i) {
        if (events[i] != 0)
            watched[i]->cancel.request_stop();
    }
}

void HttpListener::DropOverdue()
{
    const auto now = Clock::now();
    // The entries are sorted by time, so the loop ends at the first deadline still to come.
    while (!deadlines_.empty() && deadlines_.begin()->first <= now) {
        Connection* connection = deadlines_.begin()->second;
        deadlines_.erase(deadlines_.begin());
        // With its entry erased the iterator is dead; the cleared flag keeps ClearDeadline from
        // erasing it again when the connection closes.
        connection->hasDeadline = false;
        // Nothing of a reply has gone out yet, so the client may still learn why.
        if (!connection->replying)
            send(connection->fd, kRequestTimeout.data(), kRequestTimeout.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        // The library sees the connection end and closes it on its next turn.
        shutdown(connection->fd, SHUT_RDWR);
    }
}

void HttpListener::SetDeadline(Connection& connection)
{
    // A connection has at most one entry, so the old one goes before a new one is made.
    ClearDeadline(connection);
    connection.deadline =
        deadlines_.emplace(Clock::now() + std::chrono::seconds(options_.requestDeadlineSeconds), &connection);
    connection.hasDeadline = true;
}

void HttpListener::ClearDeadline(Connection& connection)
{
    if (connection.hasDeadline)
        deadlines_.erase(connection.deadline);
    connection.hasDeadline = false;
}

void HttpListener::LogLibraryMessage(const std::string& text)
{
    // A client that reconnects in a loop makes a message each time: a few a second are enough.
    const auto now = Clock::now();
    if (now - logWindowStart_ >= std::chrono::seconds(1)) {
        logWindowStart_ = now;
        libraryLines_ = 0;
    }
    // Of 25 messages within one second, 10 are logged and 15 only counted; the first line of a
    // later window then reports those 15.
    if (++libraryLines_ > kLibraryLinesPerSecond) {
        ++unloggedLines_;
        return;
    }
    std::string line = "HttpListener: " + text;
    if (unloggedLines_ > 0)
        line += " (" + std::to_string(unloggedLines_) + " more messages of the server library were not logged)";
    unloggedLines_ = 0;
    Log::Info(line);
}

// Compares prefixes as plain text with the raw target, so "/a" also takes "/abc" and "/a?x=1". An
// empty prefix matches everything and is sorted last, which makes it the fallback. The pointer
// stays good while the listener runs, since only Start changes activeRoutes_.
const HttpListener::RouteEntry* HttpListener::FindRoute(const std::string& target) const
{
    const auto route = std::find_if(activeRoutes_.begin(), activeRoutes_.end(),
                                    [&](const RouteEntry& entry) { return target.starts_with(entry.prefix); });
    return route == activeRoutes_.end() ? nullptr : &*route;
}

// Runs on the event thread or on several handler threads at once, without a lock, as the routes do
// not change during a run. No exception may leave it: on a detached thread that would end the
// process, so a throwing handler becomes a 500.
HttpListener::Reply HttpListener::Answer(const Request& request, std::stop_token stopping) const
{
    const RouteEntry* route = FindRoute(request.target);
    if (!route)
        return Reply{kNotFound, Reply::kPlainText, ""};
    try {
        Reply reply = route->handler(request, stopping);
        // A handler told to stop may have returned early, so its reply is replaced instead of
        // passing for a full one.
        if (stopSource_.stop_requested())
            return Reply{kServiceUnavailable, Reply::kPlainText, ""};
        return reply;
    } catch (const std::exception& error) {
        Log::Error(std::string("HttpListener: handler of ") + route->prefix + " failed: " + error.what());
    } catch (...) {
        Log::Error("HttpListener: handler of " + route->prefix + " failed");
    }
    return Reply{kServerError, Reply::kPlainText, ""};
}

}  // namespace engine
