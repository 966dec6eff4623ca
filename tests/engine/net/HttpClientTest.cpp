/*
 * Exercises HttpClient against local servers: certificate checks, exact bytes sent, time-outs,
 * size caps, redirects, offline handling and callback delivery. Send returns an HttpCall handle at
 * once, and the reply shows up on it only as the runtime steps frames, so the tests pump frames
 * with StepUntil before reading a response. TestHttpsServer answers with certificates from
 * TestPki, while RawCaptureServer keeps the raw request text for byte-level checks. Reachability
 * and settings are reached through static calls, so tests that change them must not let the change
 * leak into the next case.
 */
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/World.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Network.h"
#include "engine/net/UrlEncoding.h"
#include "engine/routine/Routines.h"
#include "engine/storage/Settings.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/net/NetTestSupport.h"
#include "tests/engine/net/RawCaptureServer.h"
#include "tests/engine/net/TestHttpsServer.h"
#include "tests/support/TestPki.h"

namespace engine {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::RawCaptureServer;
using testing::StepUntil;
using testing::TestHttpsServer;
using testsupport::TestPki;

// Extra frames run after an expected event, so that a late or repeated callback has a chance to
// show itself.
constexpr int kFewFrames = 5;

class HttpClientTest : public ::testing::Test {
protected:
    // Forced reachability is static and outlives the fixture; without this reset a test that
    // forced it would decide the outcome of later ones.
    ~HttpClientTest() override { Network::ForceReachable(std::nullopt); }

    // Makes the client accept certificates signed by this fixture's own authority; the local HTTPS
    // server's certificate would otherwise be rejected.
    HttpClient::Options TrustingTestAuthority() const
    {
        HttpClient::Options options;
        options.caFile = pki.caFile();
        return options;
    }

    // Sends on the caller's client and steps frames until the call is done, since nothing would
    // complete while the test simply waited.
    HttpResponse Fetch(HttpClient& client, HttpRequest request)
    {
        const HttpCall call = client.Send(std::move(request));
        EXPECT_TRUE(StepUntil(runtime, [&] { return call.done(); })) << "request never finished";
        return call.response();
    }

    // Uses a new client for this one request. It lives until the inner Fetch returns, because
    // destroying a client abandons its transfers.
    HttpResponse Fetch(HttpRequest request)
    {
        HttpClient client(TrustingTestAuthority());
        return Fetch(client, std::move(request));
    }

    // Declared first, so it is built before and destroyed after the other members and can capture
    // what they log.
    testing::LogCapture log;
    TestPki pki;
    HeadlessRuntime runtime;
};

// A port with nothing listening on it for as long as this lives.
class ClosedPort {
public:
    // The socket is bound but listen is never called: the port stays reserved, so no other program
    // can take it, yet connections to it are refused.
    ClosedPort() : sock_(socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        bind(sock_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        // The port was left at 0, which lets the kernel pick a free one; the number it chose has
        // to be read back.
        getsockname(sock_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~ClosedPort() { close(sock_); }
    int port() const { return port_; }

private:
    int sock_;
    int port_ = 0;
};

TEST_F(HttpClientTest, VerifiesTheServerCertificate)
{
    struct Case {
        const char* label;
        const TestPki::ServerFiles& identity;
        bool accepted;
    };
    // The third case has a valid signature but the wrong host name, so it shows that the name is
    // checked separately from the signing authority.
    const Case cases[] = {
        {"signed by the trusted authority", pki.trusted(), true},
        {"signed by an unknown authority", pki.untrusted(), false},
        {"trusted authority, other host name", pki.wrongName(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TestHttpsServer server(c.identity);
        const HttpResponse response = Fetch(HttpRequest::Get(server.origin() + "/empty"));
        EXPECT_EQ(response.isNetworkError(), !c.accepted) << response.error;
        // A failed handshake never gets as far as a reply, so the status stays 0.
        EXPECT_EQ(response.status, c.accepted ? 200 : 0);
    }
}

TEST_F(HttpClientTest, GetSendsTheEncodedQueryInOrder)
{
    TestHttpsServer server(pki.trusted());
    const std::string url =
        UrlEncoding::AppendQuery(server.origin() + "/echo", {{"rankingType", "global"}, {"q", "a b&c=d/\xC3\xA9"}});

    const HttpResponse response = Fetch(HttpRequest::Get(url));

    ASSERT_FALSE(response.isNetworkError()) << response.error;
    const auto echo = nlohmann::json::parse(response.body);
    EXPECT_EQ(echo["method"], "GET");
    // Space becomes %20, & becomes %26, = becomes %3D, / becomes %2F, and the two bytes of é
    // become %C3%A9, so the value cannot be mistaken for further parameters.
    EXPECT_EQ(echo["target"], "/echo?rankingType=global&q=a%20b%26c%3Dd%2F%C3%A9");
    EXPECT_EQ(echo["params"]["rankingType"], "global");
    EXPECT_EQ(echo["params"]["q"], "a b&c=d/\xC3\xA9");
}

TEST_F(HttpClientTest, PostSendsTheBodyAndHeaders)
{
    TestHttpsServer server(pki.trusted());
    const std::string body = R"({"score":1200,"timestamp":1700000000})";
    HttpRequest request = HttpRequest::Post(server.origin() + "/echo", body);
    request.AddHeader("Content-Type", "application/json;charset=utf-8").AddHeader("Authorization", "token-abc");

    const HttpResponse response = Fetch(std::move(request));

    ASSERT_FALSE(response.isNetworkError()) << response.error;
    EXPECT_EQ(response.status, 200);
    // This is the reply's own content type, not the one sent; the sent headers are checked through
    // the echo below.
    EXPECT_EQ(FindHeader(response.headers, "content-type"), "application/json");
    const auto echo = nlohmann::json::parse(response.body);
    EXPECT_EQ(echo["method"], "POST");
    EXPECT_EQ(echo["body"], body);
    const auto& headers = echo["headers"];
    // The echo lists headers as name and value pairs among others added on the way, so the pair is
    // searched for and not expected at a fixed place.
    EXPECT_NE(std::find(headers.begin(), headers.end(), nlohmann::json{"Content-Type", "application/json;charset=utf-8"}),
              headers.end());
    EXPECT_NE(std::find(headers.begin(), headers.end(), nlohmann::json{"Authorization", "token-abc"}), headers.end());
}

// What went over the wire, minus the lines curl always sends (Host, Accept).
std::vector<std::string> HeaderLines(const std::string& rawRequest)
{
    std::vector<std::string> lines;
    const auto headEnd = rawRequest.find("\r\n\r\n");
    // Skips the request line and its two-byte line end. With no headers at all this lands past
    // headEnd, and the loop does not run.
    std::size_t at = rawRequest.find("\r\n") + 2;
    while (at < headEnd) {
        const auto end = rawRequest.find("\r\n", at);
        const std::string line = rawRequest.substr(at, end - at);
        if (!line.starts_with("Host:") && !line.starts_with("Accept:"))
            lines.push_back(line);
        // The last header's line end is where headEnd points, so stepping over it moves past
        // headEnd and ends the loop.
        at = end + 2;
    }
    return lines;
}

TEST_F(HttpClientTest, HeadersGoOutInTheirOrderWithNothingAdded)
{
    struct Case {
        const char* label;
        HttpRequest request;
        std::string requestLine;
        std::vector<std::string> headerLines;
        std::string body;
    };
    // A plain server that keeps the raw text is needed here, because order and stray headers would
    // be lost in a parsed view.
    RawCaptureServer server;
    const std::string url = server.origin() + "/game-app/user/info";
    // Not const, because each request is moved out when sent. The cases cover what curl would do
    // by itself: drop a header with an empty value, and add a form content type to a POST.
    std::vector<Case> cases = {
        {"GET with headers",
         HttpRequest::Get(url).AddHeader("X-First", "1").AddHeader("Authorization", "t").AddHeader("X-Empty", "").AddHeader("A-Last", "z"),
         "GET /game-app/user/info HTTP/1.1",
         {"X-First: 1", "Authorization: t", "X-Empty:", "A-Last: z"},
         ""},
        {"POST with a body and no content type",
         HttpRequest::Post(url, "{}").AddHeader("uuid", "u1"),
         "POST /game-app/user/info HTTP/1.1",
         {"uuid: u1", "Content-Length: 2"},
         "{}"},
        {"POST with no body", HttpRequest::Post(url), "POST /game-app/user/info HTTP/1.1", {"Content-Length: 0"}, ""},
    };
    // One client serves all the cases, so a header left over from an earlier request would show up
    // in the next one's lines.
    HttpClient client(TrustingTestAuthority());
    for (Case& c : cases) {
        SCOPED_TRACE(c.label);
        const HttpResponse response = Fetch(client, std::move(c.request));
        ASSERT_FALSE(response.isNetworkError()) << response.error;
        const std::string raw = server.requests().back();
        EXPECT_TRUE(raw.starts_with(c.requestLine + "\r\n")) << raw;
        EXPECT_EQ(HeaderLines(raw), c.headerLines) << raw;
        // The four skipped bytes are the blank line that ends the headers; the rest must be
        // exactly the body.
        EXPECT_EQ(raw.substr(raw.find("\r\n\r\n") + 4), c.body);
    }
}

TEST_F(HttpClientTest, AnErrorStatusIsAReplyNotANetworkError)
{
    struct Case {
        const char* path;
        int status;
        std::string body;
        bool httpError;
    };
    // A 500 still delivers its status and body and counts as an HTTP error only, while an empty
    // 200 is an ordinary success.
    const Case cases[] = {
        {"/status/500", 500, "server broke", true},
        {"/empty", 200, "", false},
    };
    TestHttpsServer server(pki.trusted());
    HttpClient client(TrustingTestAuthority());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const HttpResponse response = Fetch(client, HttpRequest::Get(server.origin() + c.path));
        EXPECT_FALSE(response.isNetworkError()) << response.error;
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.body, c.body);
        EXPECT_EQ(response.isHttpError(), c.httpError);
        EXPECT_FALSE(response.timedOut);
    }
}

TEST_F(HttpClientTest, ARefusedConnectionFailsWithoutAStatus)
{
    const ClosedPort closed;
    for (const char* scheme : {"http", "https"}) {
        SCOPED_TRACE(scheme);
        // The address is loopback and the port is closed, so the failure comes from connecting,
        // before TLS matters; both schemes must report it alike.
        const HttpResponse response =
            Fetch(HttpRequest::Get(std::string(scheme) + "://127.0.0.1:" + std::to_string(closed.port()) + "/"));
        EXPECT_TRUE(response.isNetworkError());
        EXPECT_EQ(response.status, 0);
        EXPECT_FALSE(response.timedOut);
    }
}

TEST_F(HttpClientTest, AStalledServerEndsInTheTimeOut)
{
    TestHttpsServer server(pki.trusted());
    HttpClient::Options options = TrustingTestAuthority();
    // The client-wide limit is 0.5 seconds; the second request below carries its own limit of 0.3
    // seconds.
    options.timeoutSeconds = 0.5;
    HttpClient client(options);
    HttpRequest ownTimeOut = HttpRequest::Get(server.origin() + "/hang");
    ownTimeOut.timeoutSeconds = 0.3;

    const HttpCall byDefault = client.Send(HttpRequest::Get(server.origin() + "/hang"));
    const HttpCall byRequest = client.Send(std::move(ownTimeOut));
    // Both calls hang on the server together, so each must end through its own limit without
    // holding up the other.
    ASSERT_TRUE(StepUntil(runtime, [&] { return byDefault.done() && byRequest.done(); }));

    for (const HttpCall* call : {&byDefault, &byRequest}) {
        EXPECT_TRUE(call->response().timedOut);
        EXPECT_TRUE(call->response().isNetworkError());
        EXPECT_EQ(call->response().status, 0);
        EXPECT_THAT(call->response().body, IsEmpty());
    }
}

TEST_F(HttpClientTest, AnUnsafeRequestIsRefusedAndNothingIsSent)
{
    struct Case {
        std::string url;
        HttpHeader header;
        const char* reason;
    };
    RawCaptureServer server;
    // Each case breaks one rule: line breaks or a zero byte in a value, a malformed or empty
    // header name, a foreign scheme, or a space or line break in the URL. The string built with
    // length 3 keeps its embedded zero byte, which a plain literal would cut off.
    const Case cases[] = {
        {server.origin() + "/", {"X-Evil", "a\r\nInjected: 1"}, "line break in the value of header \"X-Evil\""},
        {server.origin() + "/", {"X-Evil", "a\nInjected: 1"}, "line break"},
        {server.origin() + "/", {"X-Evil", "a\rInjected: 1"}, "line break"},
        {server.origin() + "/", {"X-Evil", std::string("a\0b", 3)}, "control character"},
        {server.origin() + "/", {"Bad Name", "v"}, "invalid header name"},
        {server.origin() + "/", {"", "v"}, "invalid header name"},
        {server.origin() + "/", {"X-Name\r\nInjected", "v"}, "invalid header name"},
        {"ftp://127.0.0.1/", {"X-Ok", "v"}, "not an http or https URL"},
        {server.origin() + "/a b", {"X-Ok", "v"}, "space or control character"},
        {server.origin() + "/a\r\nInjected: 1", {"X-Ok", "v"}, "space or control character"},
    };
    HttpClient client(TrustingTestAuthority());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        int callbacks = 0;
        const HttpCall call = client.Send(HttpRequest::Get(c.url).AddHeader(c.header.name, c.header.value),
                                          [&callbacks](const HttpResponse&) { ++callbacks; });
        // A refused call is already done when Send returns, but its callback still waits for a
        // frame, so callers see one delivery order for failures and successes.
        EXPECT_TRUE(call.done());
        EXPECT_EQ(callbacks, 0) << "callbacks run from the frame hook, not inside Send";
        EXPECT_THAT(call.response().error, HasSubstr(c.reason));
        runtime.StepFrames(kFewFrames);
        EXPECT_EQ(callbacks, 1);
    }
    // The count covers all the cases: the refusal comes before any connection is opened.
    EXPECT_EQ(server.connectionCount(), 0);
    // The refused text must not reach the log either, where its line break could start a false
    // entry.
    for (const auto& line : log.lines())
        EXPECT_THAT(line.text, ::testing::Not(HasSubstr("Injected")));
}

TEST_F(HttpClientTest, OfflineRequestsFailAtOnce)
{
    struct Case {
        const char* label;
        std::optional<bool> forced;
        bool offlineSetting;
        bool sent;
    };
    // A forced value wins over the setting, and nullopt leaves the decision to the setting. So
    // forced true with the offline setting on still sends.
    const Case cases[] = {
        {"forced offline", false, false, false},
        {"offline setting", std::nullopt, true, false},
        {"forced online over the setting", true, true, true},
        {"online by default", std::nullopt, false, true},
    };
    RawCaptureServer server;
    HttpClient client(TrustingTestAuthority());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Network::ForceReachable(c.forced);
        Settings::Set(Network::kOfflineSetting, c.offlineSetting);
        EXPECT_EQ(Network::IsReachable(), c.sent);
        // The server's count runs on across the cases, so each one compares against its own
        // starting value.
        const int before = server.connectionCount();

        const HttpCall call = client.Send(HttpRequest::Get(server.origin() + "/"));
        // An offline call is finished on return from Send; a sent one cannot be, since no frame
        // has been stepped yet.
        EXPECT_EQ(call.done(), !c.sent);
        ASSERT_TRUE(StepUntil(runtime, [&] { return call.done(); }));

        EXPECT_EQ(call.response().error, c.sent ? "" : Network::kOfflineError);
        EXPECT_EQ(server.connectionCount() - before, c.sent ? 1 : 0);
    }
}

TEST_F(HttpClientTest, RepliesOverTheSizeCapAreDropped)
{
    struct Case {
        const char* path;
        bool accepted;
    };
    // The cap is inclusive: 1000 bytes pass and 1001 fail. A chunked reply announces no length up
    // front, so its cap has to be enforced on the bytes as they arrive.
    const Case cases[] = {
        {"/big?n=1000", true},
        {"/big?n=1001", false},
        {"/big?n=1000&chunked=1", true},
        {"/big?n=50000&chunked=1", false},
    };
    TestHttpsServer server(pki.trusted());
    HttpClient::Options options = TrustingTestAuthority();
    options.maxResponseBytes = 1000;
    HttpClient client(options);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const HttpResponse response = Fetch(client, HttpRequest::Get(server.origin() + c.path));
        if (c.accepted) {
            EXPECT_FALSE(response.isNetworkError()) << response.error;
            EXPECT_EQ(response.body, std::string(1000, 'x'));
        } else {
            EXPECT_THAT(response.error, HasSubstr("reply larger than 1000 bytes"));
            // An oversized reply is dropped whole; the caller does not get the first 1000 bytes.
            EXPECT_THAT(response.body, IsEmpty());
        }
    }
}

TEST_F(HttpClientTest, ARedirectIsNeverFollowedAndFailsLogged)
{
    TestHttpsServer server(pki.trusted());
    HttpClient client(TrustingTestAuthority());
    for (const char* path : {"/redirect", "/loop", "/elsewhere"}) {
        SCOPED_TRACE(path);
        // Hides the fixture's log on purpose of counting: a new capture for each path makes the
        // expected one warning apply to that path alone.
        testing::LogCapture log;
        const int before = server.requestCount();
        const HttpResponse response = Fetch(
            client, HttpRequest::Post(server.origin() + path + "?uuid=secret-id", "form=1").AddHeader("dpid", "device-7"));
        EXPECT_EQ(server.requestCount(), before + 1) << "only the request itself reached a server";
        // The status is kept although the call counts as a network error, so a redirect differs
        // from a refused connection, where it is 0.
        EXPECT_EQ(response.status, 302);
        EXPECT_TRUE(response.isNetworkError());
        EXPECT_THAT(response.error, HasSubstr("redirect"));
        EXPECT_THAT(response.body, IsEmpty());
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "127.0.0.1"));
        // The warning names the host but must leave out the query, which can carry user
        // identifiers.
        for (const auto& line : log.lines())
            EXPECT_THAT(line.text, ::testing::Not(HasSubstr("secret-id")));
    }
}

// An empty component, needed because a routine is started on one.
class Host : public Component {};

// url is taken by value so the coroutine frame owns its copy; a reference to the caller's
// temporary would dangle after the first suspension. client and status are plain pointers and must
// outlive the routine.
Routine FetchStatus(HttpClient* client, std::string url, int* status)
{
    const HttpCall call = client->Send(HttpRequest::Get(std::move(url)));
    co_await call.Wait();
    *status = call.response().status;
}

TEST_F(HttpClientTest, ARoutineAwaitsTheResponse)
{
    TestHttpsServer server(pki.trusted());
    HttpClient client(TrustingTestAuthority());
    Host* host = World::Create("host")->AddComponent<Host>();
    // -1 is never a real status, so it marks that the routine has not finished; a failed request
    // would leave 0.
    int status = -1;

    Routines::Start(host, FetchStatus(&client, server.origin() + "/status/500", &status));

    // Start returns while the routine is still suspended on the call, so the status is untouched
    // until frames are stepped.
    EXPECT_EQ(status, -1);
    ASSERT_TRUE(StepUntil(runtime, [&] { return status != -1; }));
    EXPECT_EQ(status, 500);
}

TEST_F(HttpClientTest, TheCallbackRunsOnceOnTheMainThread)
{
    TestHttpsServer server(pki.trusted());
    HttpClient client(TrustingTestAuthority());
    // Collecting thread ids checks two things at once: one entry means one call, and its value
    // tells which thread made it.
    std::vector<std::thread::id> callers;
    const HttpCall call = client.Send(HttpRequest::Get(server.origin() + "/empty"),
                                      [&callers](const HttpResponse&) { callers.push_back(std::this_thread::get_id()); });

    ASSERT_TRUE(StepUntil(runtime, [&] { return !callers.empty(); }));
    runtime.StepFrames(kFewFrames);

    EXPECT_TRUE(call.done());
    EXPECT_EQ(callers, std::vector<std::thread::id>{std::this_thread::get_id()});
    // A finished transfer must leave the client's pending list, or it would be counted forever.
    EXPECT_EQ(client.pendingCount(), 0u);
}

TEST_F(HttpClientTest, DestroyingTheClientAbandonsItsTransfers)
{
    TestHttpsServer server(pki.trusted());
    auto client = std::make_unique<HttpClient>(TrustingTestAuthority());
    int callbacks = 0;
    const HttpCall call =
        client->Send(HttpRequest::Get(server.origin() + "/hang"), [&callbacks](const HttpResponse&) { ++callbacks; });
    // Waits until the server has the request, so the client is destroyed with a transfer really
    // under way and not merely queued.
    ASSERT_TRUE(StepUntil(runtime, [&] { return server.requestCount() == 1; }));
    EXPECT_EQ(client->pendingCount(), 1u);

    client.reset();
    runtime.StepFrames(kFewFrames);

    EXPECT_EQ(callbacks, 0);
    // The handle outlives its client and can still be asked, but an abandoned call never becomes
    // done and its callback never runs.
    EXPECT_FALSE(call.done());
}

TEST(HttpClientOptions, ComeFromTheSettingsWithSafeDefaults)
{
    struct Case {
        const char* key;
        nlohmann::json value;
        HttpClient::Options expected;
    };
    const HttpClient::Options defaults;
    // Copies the defaults and applies one change, so each expected value differs from them in a
    // single field.
    auto with = [&defaults](auto change) {
        HttpClient::Options options = defaults;
        change(options);
        return options;
    };
    // Usable values are taken over; a negative time-out, text in place of a number and a zero size
    // cap each fall back to the default.
    const Case cases[] = {
        {"net.timeoutSeconds", 2.5, with([](auto& o) { o.timeoutSeconds = 2.5; })},
        {"net.timeoutSeconds", -1, defaults},
        {"net.timeoutSeconds", "soon", defaults},
        {"net.caFile", "/etc/test-ca.pem", with([](auto& o) { o.caFile = "/etc/test-ca.pem"; })},
        {"net.maxResponseBytes", 4096, with([](auto& o) { o.maxResponseBytes = 4096; })},
        {"net.maxResponseBytes", 0, defaults},
    };
    testing::LogCapture quiet;
    EXPECT_EQ(defaults.timeoutSeconds, 15.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump());
        Settings::Set(c.key, c.value);
        const HttpClient::Options options = HttpClient::Options::FromSettings();
        EXPECT_EQ(options.timeoutSeconds, c.expected.timeoutSeconds);
        EXPECT_EQ(options.caFile, c.expected.caFile);
        EXPECT_EQ(options.maxResponseBytes, c.expected.maxResponseBytes);
        // Replaces the whole net group with an empty object, so a value set by one case does not
        // carry over into the next.
        Settings::Set("net", nlohmann::json::object());
    }
}

}  // namespace
}  // namespace engine
