/*
 * Runs a real HttpListener on loopback sockets and checks what clients get back and how long it
 * takes. Each test registers its routes, calls Start(), reads port() and then sends raw request
 * text; the bytes of the reply are parsed for status, chunks and body. Helpers build the requests
 * and the usual handlers, while QuietClient plays the client that stalls or hangs up. Handlers,
 * clients and the test run on different threads, so shared results go through atomics, promises or
 * a mutex. Waits for another thread's progress have an upper bound, so that a listener that gets
 * stuck fails a check there.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/socket.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/HttpListener.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/support/ListeningSocket.h"
#include "tests/support/RawHttp.h"

namespace engine {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using testsupport::RawHttp;

using Reply = HttpListener::Reply;
constexpr const char* kLoopback = "127.0.0.1";
// Upper bound for things that should happen soon. The waits end as soon as their event arrives, so
// a large value costs nothing in a passing run and leaves room on a loaded machine.
constexpr auto kGenerousWait = std::chrono::seconds(20);

Reply Text(std::string body) { return {Reply::kOk, Reply::kPlainText, std::move(body)}; }

// Builds a complete HTTP/1.1 request. `extraHeaders` is pasted in as it stands, so each header in
// it must end with its own CRLF, as "Accept-Encoding: gzip, deflate, br\r\n" does.
std::string Request(const std::string& method, const std::string& target, const std::string& body = "",
                    const std::string& extraHeaders = "")
{
    std::string request = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraHeaders;
    // A POST carries a length even when its body is empty ("Content-Length: 0"), so the listener
    // knows where the request ends. Other methods get the header only with a body.
    if (!body.empty() || method == "POST")
        request += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    return request + "\r\n" + body;
}

// Needs a started listener, because the port is read anew for each call and is 0 once the listener
// has stopped. Tests that go on after Stop() keep a copy of the port and call RawHttp directly.
std::string Exchange(const HttpListener& listener, const std::string& request)
{
    return RawHttp::Exchange(kLoopback, listener.port(), request);
}

HttpListener::Handler Answering(std::string body)
{
    // The closure owns the text and passes a copy to Text() for each request, so one route can
    // answer any number of times.
    return [body = std::move(body)](const HttpListener::Request&, std::stop_token) { return Text(body); };
}

// A started listener that answers "/alive" with "alive" and gives each client
// `requestDeadlineSeconds` to send its request (check running() before use).
std::unique_ptr<HttpListener> AliveListener(int requestDeadlineSeconds)
{
    HttpListener::Options options;
    options.requestDeadlineSeconds = requestDeadlineSeconds;
    auto listener = std::make_unique<HttpListener>(options);
    listener->Route("/alive", Answering("alive"));
    // The result of Start() is not passed on; a failed start shows up in the running() check that
    // callers make.
    listener->Start();
    return listener;
}

TEST(HttpListener, BindsTheLoopbackOnlyUnlessWidened)
{
    struct Case {
        const char* host;
        bool reachableOnOtherLoopbackAddress;
    };
    const Case cases[] = {{HttpListener::kLoopback, false}, {HttpListener::kAllInterfaces, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        HttpListener::Options options;
        options.host = c.host;
        HttpListener listener(options);
        ASSERT_TRUE(listener.Start());
        // No port was asked for, so this is the one the listener ended up with; clients can find
        // it only through port().
        EXPECT_GT(listener.port(), 0);
        EXPECT_TRUE(RawHttp::Connects("127.0.0.1", listener.port()));
        EXPECT_EQ(RawHttp::Connects("127.0.0.2", listener.port()), c.reachableOnOtherLoopbackAddress);
    }
    EXPECT_EQ(std::string(HttpListener::Options().host), "127.0.0.1");
}

// Routes "/act" and "/action" overlap on purpose. "/action/" begins with both and must go to the
// longer one, while "/acting" begins with "/act" alone and gets "act".
TEST(HttpListener, RoutesByTheLongestPrefixOfTheRawTarget)
{
    testing::LogCapture quiet;
    HttpListener listener;
    listener.Route("/alive", Answering("alive"));
    listener.Route("/act", Answering("act"));
    listener.Route("/action", [](const HttpListener::Request& request, std::stop_token) {
        return Text("action:" + request.method + ":" + request.body);
    });
    listener.Route("/echo", [](const HttpListener::Request& request, std::stop_token) {
        // Shows both views of the address: for "/echo/a%20b?q=1" the target stays as sent, and the
        // path is "/echo/a b", decoded and without the query.
        return Text(request.target + "|" + request.path);
    });
    // The return type has to be spelled out, since a body that only throws would be deduced as
    // void and not fit the Handler.
    listener.Route("/throw", [](const HttpListener::Request&, std::stop_token) -> Reply {
        throw std::runtime_error("handler broke");
    });
    ASSERT_TRUE(listener.Start());

    struct Case {
        std::string method;
        std::string target;
        std::string body;
        int status;
        std::string reply;
    };
    // The order matters at the end: the request after "/throw" shows that an exception in a
    // handler costs that one request a 500 and leaves the listener serving. The 404 and 500
    // replies are expected to have empty bodies.
    const Case cases[] = {
        {"GET", "/alive/", "", 200, "alive"},
        {"GET", "/alive?probe=1", "", 200, "alive"},
        {"POST", "/action/", R"({"cmd":"action"})", 200, R"(action:POST:{"cmd":"action"})"},
        {"PUT", "/action", "x", 200, "action:PUT:x"},
        {"DELETE", "/action", "", 200, "action:DELETE:"},
        {"GET", "/acting", "", 200, "act"},
        {"GET", "/echo/a%20b?q=1", "", 200, "/echo/a%20b?q=1|/echo/a b"},
        {"GET", "/other", "", 404, ""},
        {"GET", "/throw", "", 500, ""},
        {"GET", "/alive/after-a-failure", "", 200, "alive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method + " " + c.target);
        const auto reply = RawHttp::ParseChunked(Exchange(listener, Request(c.method, c.target, c.body)));
        EXPECT_EQ(reply.status, c.status);
        EXPECT_TRUE(reply.complete);
        EXPECT_EQ(reply.body, c.reply);
    }
}

TEST(HttpListener, WritesRepliesInChunksOfTheGivenSize)
{
    struct Case {
        std::size_t size;
        std::vector<std::size_t> chunks;
    };
    // With 2500 bytes the reply is cut into 1000, 1000 and a rest of 500. An exact 1000 must not
    // be followed by an extra data chunk, and an empty body has no data chunks yet still ends
    // properly.
    const Case cases[] = {
        {2500, {1000, 1000, 500}},
        {1000, {1000}},
        {1, {1}},
        {0, {}},
    };
    HttpListener listener;
    listener.Route("/", [](const HttpListener::Request& request, std::stop_token) {
        // The target names the size: "/2500" loses its slash and yields 2500 letters.
        return Text(std::string(std::stoul(request.target.substr(1)), 'y'));
    });
    ASSERT_TRUE(listener.Start());
    for (const Case& c : cases) {
        // Offering compression must change nothing. A long run of one letter would shrink to a few
        // bytes, so a compressed reply would fail both the chunk sizes and the body comparison.
        for (const char* encodings : {"", "Accept-Encoding: gzip, deflate, br\r\n"}) {
            SCOPED_TRACE(std::to_string(c.size) + " bytes " + encodings);
            const auto reply = RawHttp::ParseChunked(
                Exchange(listener, Request("GET", "/" + std::to_string(c.size), "", encodings)));
            EXPECT_EQ(reply.status, 200);
            EXPECT_THAT(reply.head, HasSubstr("Transfer-Encoding: chunked"));
            EXPECT_THAT(reply.chunkSizes, ElementsAreArray(c.chunks));
            EXPECT_EQ(reply.body, std::string(c.size, 'y'));
            EXPECT_TRUE(reply.complete);
        }
    }
}

// The cap is inclusive: 100 bytes pass and 101 are refused.
TEST(HttpListener, RefusesBodiesOverTheCapWith413)
{
    HttpListener::Options options;
    options.maxBodyBytes = 100;
    HttpListener listener(options);
    std::atomic<int> handled{0};
    listener.Route("/action", [&handled](const HttpListener::Request& request, std::stop_token) {
        ++handled;
        return Text(std::to_string(request.body.size()));
    });
    ASSERT_TRUE(listener.Start());

    // One chunk of hexadecimal 96, which is 150 bytes, then the closing zero chunk. A chunked body
    // announces no total length, so the cap has to be applied to what arrives.
    const std::string chunkedBody = "96\r\n" + std::string(150, 'z') + "\r\n0\r\n\r\n";
    EXPECT_EQ(RawHttp::StatusOf(Exchange(listener, Request("POST", "/action", std::string(100, 'z')))), 200);
    EXPECT_EQ(RawHttp::StatusOf(Exchange(listener, Request("POST", "/action", std::string(101, 'z')))), 413);
    EXPECT_EQ(RawHttp::StatusOf(Exchange(listener, "POST /action HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n"
                                                       + chunkedBody)),
              413);
    // Only the 100-byte request reached the handler; the two refused ones were turned away before
    // it ran.
    EXPECT_EQ(handled, 1);
}

// The handler waits on a condition that is never true, so its stop token is the one way out.
// Stop() can therefore return in time only if it signals the token to handlers that are already
// running.
TEST(HttpListener, StopReturnsWhileAHandlerIsBlocked)
{
    HttpListener listener;
    std::promise<void> entered;
    std::atomic<int> inside{0};
    std::atomic<bool> sawStop{false};
    listener.Route("/wait", [&](const HttpListener::Request&, std::stop_token stopping) {
        std::mutex mutex;
        // The _any variant is needed because plain std::condition_variable has no wait that takes
        // a stop_token.
        std::condition_variable_any never;
        std::unique_lock lock(mutex);
        // Two clients ask for this route, and setting the promise a second time would throw, so
        // just the first one in sets it.
        if (++inside == 1)
            entered.set_value();
        never.wait(lock, stopping, [] { return false; });
        sawStop = stopping.stop_requested();
        return Text("late");
    });
    ASSERT_TRUE(listener.Start());
    // Copied because port() drops to 0 after Stop(), while the last check still needs the number.
    const int port = listener.port();
    std::thread client([port] { RawHttp::Exchange(kLoopback, port, Request("GET", "/wait")); });
    // Makes sure a handler is really blocked before Stop() is called; otherwise the test could
    // pass without cancelling anything.
    ASSERT_EQ(entered.get_future().wait_for(kGenerousWait), std::future_status::ready);
    // Starts as a value no reply would have, so the empty string expected below must come from the
    // exchange itself.
    std::string waitingReply = "unset";
    std::thread waiting([port, &waitingReply] { waitingReply = RawHttp::Exchange(kLoopback, port, Request("GET", "/wait")); });

    listener.Stop();

    // Read before the clients are joined, so Stop() must have waited for the blocked handler to
    // wake and store its flag, not merely have asked it to stop.
    EXPECT_TRUE(sawStop);
    EXPECT_FALSE(listener.running());
    EXPECT_EQ(listener.port(), 0);
    client.join();
    waiting.join();
    EXPECT_EQ(waitingReply, "") << "a request still waiting is dropped, not answered";
    EXPECT_FALSE(RawHttp::Connects(kLoopback, port));
}

// A connected socket that sends `bytes` and then stays open, silent, until closed.
class QuietClient {
public:
    // Opening can fail and leave a negative descriptor, in which case nothing is sent; tests that
    // depend on the connection check fd(). Replies are never read.
    QuietClient(int port, const std::string& bytes) : fd_(RawHttp::Open(kLoopback, port))
    {
        if (fd_ >= 0 && !bytes.empty())
            RawHttp::Send(fd_, bytes);
    }
    // Going out of scope is how a test makes the client hang up.
    ~QuietClient() { RawHttp::Close(fd_); }
    int fd() const { return fd_; }

private:
    // Owned by this object and closed once. Tests keep clients in place or behind a unique_ptr,
    // because a copy would close the same descriptor again.
    int fd_;
};

// Eleven bad clients are connected while good requests are timed. The good ones are asked at
// roughly 0, 0.7 and 1.4 s, when the stalled clients are still within their 2 s deadline, so the
// answers can't depend on those having been dropped first.
TEST(HttpListener, SlowAndSilentClientsNeverHoldTheOthers)
{
    const auto owned = AliveListener(2);
    HttpListener& listener = *owned;
    ASSERT_TRUE(listener.running());
    const int port = listener.port();

    std::vector<std::unique_ptr<QuietClient>> quiet;
    // The first 70 bytes are the whole 61-byte head and 9 of the 50 body bytes, so these clients
    // stall in the middle of a body.
    for (int i = 0; i < 10; ++i)
        quiet.push_back(std::make_unique<QuietClient>(port, Request("POST", "/alive", std::string(50, 'b')).substr(0, 70)));
    std::atomic<bool> dripping{true};
    // Stalls in the head instead: one byte every 100 ms, and once the prepared text is used up the
    // header value just keeps growing, with no line end.
    std::thread drip([&] {
        QuietClient client(port, "");
        const std::string head = "GET /alive HTTP/1.1\r\nX-Slow: ";
        for (std::size_t i = 0; dripping && client.fd() >= 0; ++i) {
            RawHttp::Send(client.fd(), std::string(1, i < head.size() ? head[i] : 'a'));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });

    for (int round = 0; round < 3; ++round) {
        const auto sent = std::chrono::steady_clock::now();
        EXPECT_EQ(RawHttp::ParseChunked(Exchange(listener, Request("GET", "/alive"))).body, "alive");
        // One second is less than the 2 s deadline, so a listener that waited for a stalled client
        // to time out would be caught.
        EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(1)) << "round " << round;
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
    }
    dripping = false;
    drip.join();
}

// The head is sent once without its closing blank line, so the 1 s deadline is what ends the
// exchange. The client must be told 408, not just find the connection closed.
TEST(HttpListener, ARequestNotSentInTimeGets408)
{
    const auto owned = AliveListener(1);
    HttpListener& listener = *owned;
    ASSERT_TRUE(listener.running());
    // The head never ends, though a byte keeps arriving.
    const std::string reply = Exchange(listener, "GET /alive HTTP/1.1\r\nX-Partial: abc");
    EXPECT_EQ(RawHttp::StatusOf(reply), 408);
}

// The listener keeps running here, so the stop token has to be triggered by the closed connection
// of this one request.
TEST(HttpListener, AHandlerIsCancelledWhenItsClientHangsUp)
{
    HttpListener listener;
    std::promise<void> entered;
    std::promise<bool> cancelled;
    listener.Route("/wait", [&](const HttpListener::Request&, std::stop_token stopping) {
        std::mutex mutex;
        std::condition_variable_any never;
        std::unique_lock lock(mutex);
        entered.set_value();
        // The predicate is always false, so wait_for returns false whether it was cancelled or
        // timed out; stop_requested() is what decides the result. Both promises can be set just
        // once, so this route must be asked a single time.
        cancelled.set_value(never.wait_for(lock, stopping, kGenerousWait, [] { return false; }) || stopping.stop_requested());
        return Text("late");
    });
    listener.Route("/alive", Answering("alive"));
    ASSERT_TRUE(listener.Start());
    {
        // Closed at the end of this block, after the handler is known to be inside its wait.
        QuietClient client(listener.port(), Request("GET", "/wait"));
        ASSERT_EQ(entered.get_future().wait_for(kGenerousWait), std::future_status::ready);
    }
    auto outcome = cancelled.get_future();
    // Shorter than the handler's own 20 s wait, so a handler that merely timed out is not mistaken
    // for a cancelled one.
    ASSERT_EQ(outcome.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_TRUE(outcome.get());
    EXPECT_EQ(RawHttp::ParseChunked(Exchange(listener, Request("GET", "/alive"))).body, "alive");
}

TEST(HttpListener, IdleConnectionsAndAReconnectingClientLeaveAliveAnswered)
{
    // Long enough that no idle connection is dropped while the test runs.
    const auto owned = AliveListener(60);
    HttpListener& listener = *owned;
    ASSERT_TRUE(listener.running());
    const int port = listener.port();

    std::vector<std::unique_ptr<QuietClient>> idle;
    // Odd clients send nothing at all; even ones send headers but not the blank line that ends
    // them. Both ends of a connection live in this process, so this loop can take up to 2000
    // descriptors, and a low descriptor limit shows up in the check below.
    for (int i = 0; i < 1000; ++i) {
        idle.push_back(std::make_unique<QuietClient>(port, i % 2 ? "" : "GET /alive HTTP/1.1\r\nHost: x\r\n"));
        ASSERT_GE(idle.back()->fd(), 0) << "connection " << i;
    }
    for (int round = 0; round < 5; ++round)
        EXPECT_EQ(RawHttp::ParseChunked(Exchange(listener, Request("GET", "/alive"))).body, "alive") << round;

    // Created after the idle phase, so the count at the end covers the reconnecting client alone.
    testing::LogCapture log;
    const auto churnStart = std::chrono::steady_clock::now();
    // Bounded, so that the client side's closed sockets never use up the local ports.
    constexpr int kMaxReconnects = 3000;
    // Round r waits for (r + 1) * 50 connections, so the last of the 20 rounds needs 1000. That
    // has to stay below kMaxReconnects, or the client would be finished before the rounds are.
    constexpr int kReconnectsPerRound = 50;
    std::atomic<bool> reconnecting{true};
    std::atomic<int> reconnects{0};
    std::thread churn([&] {
        while (reconnecting && reconnects < kMaxReconnects) {
            // Sends part of a request line and hangs up at once, as the object lasts for one pass
            // of the loop.
            QuietClient client(port, "GET /al");
            ++reconnects;
        }
    });
    for (int round = 0; round < 20; ++round) {
        // Each round is asked while the client is still reconnecting.
        const auto waitUntil = std::chrono::steady_clock::now() + kGenerousWait;
        while (reconnects < (round + 1) * kReconnectsPerRound && std::chrono::steady_clock::now() < waitUntil)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(RawHttp::ParseChunked(Exchange(listener, Request("GET", "/alive"))).body, "alive") << round;
    }
    reconnecting = false;
    churn.join();
    EXPECT_GT(reconnects, 0);
    // Each dropped connection is worth a line of the library, but only a few a second reach the log.
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(std::chrono::steady_clock::now() - churnStart).count();
    // The allowance is ten lines a second, with one second to spare for a part-filled interval at
    // either end. If the phase takes 2.3 s, that rounds up to 3 and permits 40 lines, far fewer
    // than the connections dropped.
    EXPECT_LE(log.Count(LogLevel::Info), 10 * (seconds + 1));
}

// The cap holds for handlers on threads of their own; a route answered on the event thread
// is outside it.
TEST(HttpListener, BlockedHandlersFillTheirCapAndLeaveAnEventThreadRouteAnswered)
{
    // Runs in two steps: 79 of the 80 handlers are blocked first, then one more client takes the
    // last place, and the same routes are asked at each stage to see which of them still answer.
    HttpListener::Options options;
    options.maxHandlers = 80;
    HttpListener listener(options);
    std::mutex mutex;
    std::condition_variable_any released;
    bool release = false;
    std::atomic<int> inside{0};
    // Holds its place until the test sets `release`; the stop token is the second way out, so
    // stopping the listener also frees it.
    listener.Route("/action", [&](const HttpListener::Request&, std::stop_token stopping) {
        ++inside;
        std::unique_lock lock(mutex);
        released.wait(lock, stopping, [&] { return release; });
        return Text("clicked");
    });
    // Differs from "/threaded" just in its dispatch. With all handlers taken, that is why this
    // route still answers and the other gets 503.
    listener.Route("/alive", Answering("alive"), HttpListener::Dispatch::EventThread);
    listener.Route("/threaded", Answering("threaded"));
    ASSERT_TRUE(listener.Start());
    const int port = listener.port();

    constexpr int kBlocked = 79;
    // Sized before the threads start, so each writes to its own element without a lock and nothing
    // is moved under them.
    std::vector<std::string> replies(kBlocked);
    std::vector<std::thread> clicks;
    for (int i = 0; i < kBlocked; ++i)
        clicks.emplace_back([&, i] { replies[i] = RawHttp::Exchange(kLoopback, port, Request("POST", "/action", "{}")); });
    const auto waitUntil = std::chrono::steady_clock::now() + kGenerousWait;
    while (inside < kBlocked && std::chrono::steady_clock::now() < waitUntil)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(inside, kBlocked);

    EXPECT_EQ(RawHttp::ParseChunked(Exchange(listener, Request("GET", "/alive"))).body, "alive");
    {
        // The last free handler is taken; one more request is told so at once.
        QuietClient last(port, Request("POST", "/action", "{}"));
        // Shares the deadline set before the first wait, so both waits together get 20 s. The 503
        // below depends on the 80th handler being in place.
        while (inside < kBlocked + 1 && std::chrono::steady_clock::now() < waitUntil)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(RawHttp::StatusOf(Exchange(listener, Request("GET", "/threaded"))), 503);
        EXPECT_EQ(RawHttp::ParseChunked(Exchange(listener, Request("POST", "/alive/x", "{}"))).body, "alive");
        {
            // The flag is changed under the mutex the handlers wait with; otherwise one could test
            // it, miss the notification and sleep on.
            std::lock_guard lock(mutex);
            release = true;
        }
        released.notify_all();
    }
    for (std::thread& click : clicks)
        click.join();
    // All 79 blocked requests must be answered in full once released; being at the cap must not
    // have cost any of them its reply.
    for (const std::string& reply : replies)
        EXPECT_EQ(RawHttp::ParseChunked(reply).body, "clicked");
    EXPECT_EQ(RawHttp::ParseChunked(Exchange(listener, Request("GET", "/alive"))).body, "alive");
}

// Breaks the listening socket from outside, through its descriptor in this same process, and
// expects the listener to notice by itself.
TEST(HttpListener, AFailedListeningSocketIsLoggedAndReported)
{
    testing::LogCapture log;
    HttpListener listener;
    listener.Route("/alive", Answering("alive"));
    ASSERT_TRUE(listener.Start());
    EXPECT_FALSE(listener.failed());
    const int fd = testsupport::ListeningSocketOn(listener.port());
    ASSERT_GE(fd, 0);

    // Shuts the socket down but leaves the descriptor open, so its number can't be reused for
    // something else while the listener still holds it.
    shutdown(fd, SHUT_RDWR);

    const auto waitUntil = std::chrono::steady_clock::now() + kGenerousWait;
    while (!listener.failed() && std::chrono::steady_clock::now() < waitUntil)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(listener.failed());
    // Counted as soon as failed() turns true, so the error has to be logged before the flag is
    // raised, and once rather than on every attempt to accept.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "listening socket"));
    listener.Stop();
    EXPECT_FALSE(listener.running());
    // Stop() also clears the failure, so failed() speaks of the current run alone.
    EXPECT_FALSE(listener.failed());
}

TEST(HttpListener, MalformedRequestsNeverStopIt)
{
    const auto owned = AliveListener(1);  // for the requests that never end
    HttpListener& listener = *owned;
    ASSERT_TRUE(listener.running());
    // Entries with a NUL inside give their length, since a string built from the bare literal
    // would end at the NUL. The long ones aim at limits on header and target size.
    const std::string garbage[] = {
        "NONSENSE\r\n\r\n",
        "GET\r\n\r\n",
        "GET /alive HTTP/1.1\r\nNo colon here\r\n\r\n",
        "GET /alive HTTP/9.9\r\n\r\n",
        "BREW /alive HTTP/1.1\r\n\r\n",
        "POST /alive HTTP/1.1\r\nContent-Length: -5\r\n\r\n",
        "POST /alive HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n",
        "POST /alive HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 7\r\n\r\nabcde",
        "POST /alive HTTP/1.1\r\nContent-Type: multipart/form-data; boundary=x\r\nContent-Length: 4\r\n\r\n--x-",
        "POST /alive HTTP/1.1\r\nContent-Encoding: gzip\r\nContent-Length: 4\r\n\r\nabcd",
        "GET /alive HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nabcde\r\n0\r\n\r\n",
        "POST /alive HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nabc\r\n",
        "GET /alive HTTP/1.1\r\nX-Long: " + std::string(100000, 'a') + "\r\n\r\n",
        "GET /alive" + std::string(8000, 'a') + " HTTP/1.1\r\n\r\n",
        "GET /alive" + std::string(100000, 'a') + " HTTP/1.1\r\n\r\n",
        std::string("GET /al\0ive HTTP/1.1\r\n\r\n", 24),
        std::string(2000, '\xff'),
        "",
    };
    for (const std::string& request : garbage) {
        SCOPED_TRACE(request.substr(0, 40));
        const std::string reply = Exchange(listener, request);
        const int status = RawHttp::StatusOf(reply);
        // Several outcomes are fine: a connection closed without a reply, an error status, or 200.
        // The last is possible because a target such as "/alive" followed by 8000 letters still
        // begins with the route. What counts is the good request that follows each bad one.
        EXPECT_TRUE(reply.empty() || status >= 400 || status == 200) << reply.substr(0, 80);
        EXPECT_EQ(RawHttp::ParseChunked(Exchange(listener, Request("GET", "/alive"))).body, "alive");
    }
}

// Probes each number with F_GETFD, which fails for a closed one. This opens nothing itself, so
// counting doesn't disturb the count; numbers from 65536 up are not seen.
std::size_t OpenDescriptors()
{
    std::size_t count = 0;
    for (int fd = 0; fd < 65536; ++fd)
        count += fcntl(fd, F_GETFD) != -1 ? 1 : 0;
    return count;
}

// Compares the count before the listener exists with the count after it is gone. The idle client
// is still connected with half a request when Stop() runs, so that connection has to be released
// as well.
TEST(HttpListener, StoppingReleasesEveryDescriptor)
{
    const std::size_t before = OpenDescriptors();
    {
        HttpListener listener;
        listener.Route("/alive", Answering("alive"));
        ASSERT_TRUE(listener.Start());
        QuietClient idle(listener.port(), "GET /al");
        EXPECT_EQ(RawHttp::ParseChunked(Exchange(listener, Request("GET", "/alive"))).body, "alive");
        const int port = listener.port();
        listener.Stop();
        EXPECT_FALSE(RawHttp::Connects(kLoopback, port));
    }
    EXPECT_EQ(OpenDescriptors(), before);
}

// The first listener serves a request before it stops, which may leave a finished connection
// lingering on the port; the second must be able to bind it all the same.
TEST(HttpListener, RestartsOnItsPortAndRefusesABusyOne)
{
    testing::LogCapture quiet;
    HttpListener first;
    first.Route("/alive", Answering("first"));
    ASSERT_TRUE(first.Start());
    const int port = first.port();
    EXPECT_EQ(RawHttp::ParseChunked(Exchange(first, Request("GET", "/alive"))).body, "first");
    first.Stop();

    HttpListener::Options samePort;
    samePort.port = port;
    HttpListener again(samePort);
    again.Route("/alive", Answering("again"));
    ASSERT_TRUE(again.Start());
    EXPECT_EQ(again.port(), port);
    EXPECT_EQ(RawHttp::ParseChunked(Exchange(again, Request("GET", "/alive"))).body, "again");

    // The port is now held by a running listener, so this start must fail instead of sharing it.
    HttpListener busy(samePort);
    EXPECT_FALSE(busy.Start());
    EXPECT_FALSE(busy.running());
    // The capture spans the whole test, so a count of one also shows that the two good starts and
    // the stop logged no error.
    EXPECT_EQ(quiet.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace engine
