/*
 * Sends GET and POST requests through ServerRequestTool to a fake game server and checks both
 * ends: what the callback is given and what the server captured. Start launches the request as a
 * routine on a runner object, and Run steps the runtime until the callback has come and returns a
 * copy of what it got. A test sets the server's reply before it starts the request, then compares
 * the outcome or the last captured request with a table. The settings, the bridge header and the
 * login are shared state that one table row leaves behind for the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine/Routines.h"
#include "online/AccountServerTool.h"
#include "online/CommonClientHeader.h"
#include "online/GameServerConfig.h"
#include "online/PlayerInfoCache.h"
#include "online/ServerReply.h"
#include "online/ServerRequestTool.h"
#include "tests/online/OnlineFixture.h"
#include "tests/online/RoutineRunner.h"

namespace Vantrel::testing {
namespace {

using ::testing::ElementsAre;

constexpr const char* kPath = "/game-app/probe";
// The two fixed messages for failures that have no envelope to take a message from: kTransport
// when no acceptable HTTP reply arrived, kResponseError when a 200 reply had a body that is not
// JSON, an empty one included.
constexpr const char* kTransport = ServerReply::kTransportFailure;
constexpr const char* kResponseError = ServerReply::kResponseError;

// The callback's arguments, copied. ok is false both before the callback and after a failure, so
// only called tells the two apart. An empty message means that the callback passed none, which is
// not the same as an empty text.
struct Outcome {
    bool called = false;
    bool ok = false;
    std::optional<std::string> message;
    std::optional<nlohmann::json> result;
};

enum class Method { Get, Post };

// A port with nothing listening on it while this lives.
class ClosedPort {
public:
    // The zeroed port in the address makes bind pick a free one. listen is never called, so a
    // connection is refused, while the bound socket keeps the number from being given to another
    // program.
    ClosedPort()
        : sock_(socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        bind(sock_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        // Reads back the port that bind chose; it comes in network byte order, hence ntohs.
        getsockname(sock_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~ClosedPort() { close(sock_); }
    std::string origin() const { return "https://127.0.0.1:" + std::to_string(port_); }

private:
    int sock_;
    int port_ = 0;
};

class ServerRequestToolTest : public OnlineFixture {
protected:
    // Starts one request on a fresh runner object; the outcome fills in when it calls back.
    std::shared_ptr<Outcome> Start(Method method, const std::string& url, RequestHeaderMap headers = {},
        std::optional<std::string> body = std::nullopt, std::optional<engine::QueryPairs> query = std::nullopt)
    {
        // Shared with the callback, which may run long after Start has returned, or not at all.
        auto outcome = std::make_shared<Outcome>();
        ServerCallback callback = [outcome](bool ok, const std::optional<std::string>& message,
                                      const std::optional<nlohmann::json>& result) {
            outcome->called = true;
            outcome->ok = ok;
            outcome->message = message;
            outcome->result = result;
        };
        ServerRequestTool& tool = ServerRequestTool::Instance();
        // Only the chosen branch is evaluated, so headers and callback are moved once. A query
        // given with Post, or a body given with Get, is dropped without notice.
        engine::Routine routine = method == Method::Post
            ? tool.Post(url, std::move(body), std::move(headers), std::move(callback))
            : tool.Get(url, std::move(query), std::move(headers), std::move(callback));
        // The runner component owns the routine: once its object is deactivated the callback no
        // longer comes, as the last test checks.
        engine::Routines::Start(MakeTool<RoutineRunner>(), std::move(routine));
        return outcome;
    }

    // Waits for the callback of one request. If none comes, the expectation fails but the test
    // goes on with a default Outcome, whose ok is false.
    Outcome Run(Method method, const std::string& url, RequestHeaderMap headers = {},
        std::optional<std::string> body = std::nullopt, std::optional<engine::QueryPairs> query = std::nullopt)
    {
        auto outcome = Start(method, url, std::move(headers), std::move(body), std::move(query));
        EXPECT_TRUE(StepUntil([&] { return outcome->called; })) << "no callback";
        return *outcome;
    }

    std::string Url() const { return server.origin() + kPath; }
};

// Runs each of the 17 rows with GET and again with POST, since both must treat a reply alike.
TEST_F(ServerRequestToolTest, RepliesGiveTheOutcomeTableAndSessionEndingCodesClearTheLogin)
{
    struct Case {
        const char* label;
        FakeReply reply;
        bool ok;
        std::optional<std::string> message;
        std::optional<nlohmann::json> result;
        // Whether the login must be gone after the reply; in the other rows it must still be
        // there.
        bool endsLogin;
    };
    const nlohmann::json resultMap = { { "max_score", 120 } };
    // The code counts only as a number: 1000 and 1000.0 succeed, the text "1000" fails and the
    // text "5658" leaves the login alone. A failure passes no result even if the envelope has a
    // resultMap, as with 4001. The HTTP status goes before the body, so a 500 around a success
    // envelope is a transport failure. A message of 42 arrives as the text "42", and an array is
    // valid JSON without a code, so it fails with no message.
    const Case cases[] = {
        { "1000 with resultMap", FakeReply::Envelope(1000, resultMap), true, std::nullopt, resultMap, false },
        { "1000 without resultMap", FakeReply::Envelope(1000), true, std::nullopt, std::nullopt, false },
        { "1000 as a float", FakeReply::Envelope(1000.0, resultMap), true, std::nullopt, resultMap, false },
        { "code as text", FakeReply::Envelope("1000", resultMap, "as text"), false, "as text", std::nullopt, false },
        { "code as text, no message", FakeReply::Envelope("1000"), false, std::nullopt, std::nullopt, false },
        { "5002", FakeReply::Envelope(5002, std::nullopt, "over"), false, "over", std::nullopt, true },
        { "5657", FakeReply::Envelope(5657, std::nullopt, "over"), false, "over", std::nullopt, true },
        { "5658", FakeReply::Envelope(5658, std::nullopt, "over"), false, "over", std::nullopt, true },
        { "5659", FakeReply::Envelope(5659), false, std::nullopt, std::nullopt, true },
        { "5658 as text keeps the login", FakeReply::Envelope("5658", std::nullopt, "t"), false, "t", std::nullopt, false },
        { "another code", FakeReply::Envelope(4001, resultMap, "bad"), false, "bad", std::nullopt, false },
        { "message not a text", FakeReply { 200, R"({"code":4001,"message":42})", false }, false, "42", std::nullopt, false },
        { "HTTP 500 with a success envelope", FakeReply { 500, FakeReply::Envelope(1000, resultMap).body, false }, false,
            kTransport, std::nullopt, false },
        { "HTTP 404", FakeReply { 404, "", false }, false, kTransport, std::nullopt, false },
        { "empty body", FakeReply { 200, "", false }, false, kResponseError, std::nullopt, false },
        { "not JSON", FakeReply { 200, "<html>busy</html>", false }, false, kResponseError, std::nullopt, false },
        { "JSON array", FakeReply { 200, "[1000]", false }, false, std::nullopt, std::nullopt, false },
    };
    for (Method method : { Method::Get, Method::Post }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.label) + (method == Method::Get ? " (GET)" : " (POST)"));
            // Needed for each row: after 5002 the login is gone, so 5657 would pass without
            // clearing anything and a row that keeps the login would fail.
            LogIn();
            server.SetReply(kPath, c.reply);
            const Outcome outcome = Run(method, Url());
            EXPECT_EQ(outcome.ok, c.ok);
            EXPECT_EQ(outcome.message, c.message);
            EXPECT_EQ(outcome.result, c.result);
            EXPECT_EQ(PlayerInfoCache::INSTANCE().isLogin(), !c.endsLogin);
        }
    }
}

// Four different causes must all look the same to the caller: ok is false and the message is the
// transport one.
TEST_F(ServerRequestToolTest, NoReachableTrustedServerFailsAsATransportError)
{
    ClosedPort closed;
    FakeGameServer impostor(authority.untrusted());
    FakeGameServer plain(FakeGameServer::PlainHttp {});
    // Set before the array below is built, because the "no server set" row calls
    // GameServerConfig::Url while it is initialised.
    engine::Settings::Set(GameServerConfig::kHostSetting, "");
    // Both servers would answer with success, so a connection that was wrongly accepted would show
    // as ok.
    impostor.SetReply(kPath, FakeReply::Envelope(1000));
    plain.SetReply(kPath, FakeReply::Envelope(1000));
    struct Case {
        const char* label;
        std::string url;
    };
    const Case cases[] = {
        { "refused connection", closed.origin() + kPath },
        { "certificate of an unknown authority", impostor.origin() + kPath },
        { "no server set", GameServerConfig::Url(kPath) },
        { "plain http", plain.origin() + kPath },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Outcome outcome = Run(Method::Post, c.url);
        EXPECT_FALSE(outcome.ok);
        // An empty optional never equals a text, so this also proves that a message was passed.
        EXPECT_EQ(outcome.message, kTransport);
    }
    // The failure has to come before the request, with its headers, reaches either server.
    EXPECT_EQ(impostor.requestCount(), 0u);
    EXPECT_EQ(plain.requestCount(), 0u);
}

TEST_F(ServerRequestToolTest, AStalledServerEndsInTheTimeOut)
{
    // The server never replies, so only the time-out can bring the callback that Run waits for.
    // The caller gets the same message as for a refused connection.
    engine::Settings::Set(GameServerConfig::kTimeoutSetting, kShortTimeoutSeconds);
    server.SetReply(kPath, FakeReply::Hang());
    const Outcome outcome = Run(Method::Get, Url());
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, kTransport);
}

TEST_F(ServerRequestToolTest, GetAppendsEncodedParametersInInsertionOrder)
{
    server.SetReply(kPath, FakeReply::Envelope(1000));
    struct Case {
        engine::QueryPairs query;
        std::string target;
    };
    // The same two pairs in both orders give two targets, so sorting them would fail. In "a b&c=d"
    // the space becomes %20, & becomes %26 and = becomes %3D, which keeps the value one parameter.
    // An empty list adds no question mark.
    const Case cases[] = {
        { { { "rankingType", "global" }, { "periodType", "daily" } }, "/game-app/probe?rankingType=global&periodType=daily" },
        { { { "periodType", "daily" }, { "rankingType", "global" } }, "/game-app/probe?periodType=daily&rankingType=global" },
        { { { "name", "a b&c=d" } }, "/game-app/probe?name=a%20b%26c%3Dd" },
        { {}, "/game-app/probe" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        Run(Method::Get, Url(), {}, std::nullopt, c.query);
        ASSERT_FALSE(server.requests().empty());
        EXPECT_EQ(server.requests().back().target, c.target);
    }
    // No query at all must give the same bare path as an empty list.
    Run(Method::Get, Url());
    ASSERT_FALSE(server.requests().empty());
    EXPECT_EQ(server.requests().back().target, kPath);
}

TEST_F(ServerRequestToolTest, HeadersGoOutInOrderCallerFirstThenTheWellFormedCommonPairs)
{
    server.SetReply(kPath, FakeReply::Envelope(1000));
    Run(Method::Post, Url(), { { "Authorization", kToken }, { "Content-Type", "application/json;charset=utf-8" } }, "{}");
    const CapturedRequest request = server.requests().back();
    std::vector<std::string> ours;
    // Leaves out four general HTTP headers, so that the order of the rest can be compared exactly.
    for (const std::string& name : request.HeaderNames()) {
        if (name != "Host" && name != "Accept" && name != "Content-Length" && name != "Accept-Encoding")
            ours.push_back(name);
    }
    // ElementsAre checks the order and allows no extra name: the caller's two first, then four
    // from the common header.
    EXPECT_THAT(ours, ElementsAre("Authorization", "Content-Type", "clientVersionName", "uuid", "packageName", "gaid"));
    EXPECT_EQ(request.Header("Authorization"), kToken);
    EXPECT_EQ(request.Header("uuid"), "device-uuid-7f3a");
    EXPECT_EQ(request.Header("Content-Type"), "application/json;charset=utf-8");
}

TEST_F(ServerRequestToolTest, PostSendsTheBodyTextOrNoBodyAtAll)
{
    server.SetReply(kPath, FakeReply::Envelope(1000));
    Run(Method::Post, Url());
    ASSERT_FALSE(server.requests().empty());
    EXPECT_EQ(server.requests().back().method, "POST");
    // A POST without a body still has to state a length of zero.
    EXPECT_EQ(server.requests().back().Header("Content-Length"), "0");
    EXPECT_EQ(server.requests().back().body, "");

    // The two escaped bytes are one UTF-8 letter. The body is compared byte for byte, so sending
    // it as a JSON escape or in another encoding would fail.
    const std::string body = "{\"username\":\"J\xC3\xBCrgen\"}";
    Run(Method::Post, Url(), {}, body);
    ASSERT_FALSE(server.requests().empty());
    EXPECT_EQ(server.requests().back().body, body);

    Run(Method::Get, Url());
    EXPECT_EQ(server.requests().back().method, "GET");
    EXPECT_EQ(server.requests().back().body, "");
}

TEST_F(ServerRequestToolTest, TheDeviceLoginCarriesOnlyTheCommonPairsAndNoBody)
{
    server.SetReply(AccountServerTool::kDeviceLoginPath, FakeReply::Envelope(1000, nlohmann::json { { "token", "t" } }));
    MakeTool<AccountServerTool>()->autoLogin({});
    // autoLogin gives no outcome to wait for here, so the test steps until the server has captured
    // the request.
    StepUntilRequests(1);
    const CapturedRequest request = server.requests().back();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, AccountServerTool::kDeviceLoginPath);
    EXPECT_EQ(request.body, "");
    EXPECT_EQ(request.Header("Content-Length"), "0");
    // A false value from Header means that the header was not sent.
    EXPECT_FALSE(request.Header("Authorization"));
    EXPECT_FALSE(request.Header("Content-Type"));
    EXPECT_EQ(request.Header("clientVersionName"), "1.1.21");
    EXPECT_EQ(request.Header("gaid"), "ad-id-42");
}

TEST_F(ServerRequestToolTest, RequestsThatCannotGoOutSafelyAreRefusedUnsent)
{
    server.SetReply(kPath, FakeReply::Envelope(1000));
    struct Case {
        const char* label;
        RequestHeaderMap headers;
        std::string bridgeHeader;
        std::string testHeader;
        const char* message;
    };
    // The line break would begin a header line of its own. "UUID" clashes with the common "uuid",
    // so names are compared without regard to case. In the last row neither the bridge nor the
    // settings supply a common header.
    const Case cases[] = {
        { "line break in a header value", { { "Authorization", "tok\r\nX-Injected: 1" } }, kBridgeHeader, "", kTransport },
        { "header also in the common header", { { "UUID", "mine" } }, kBridgeHeader, "", ServerRequestTool::kHeaderConflict },
        { "no common header anywhere", {}, "", "", ServerRequestTool::kHeaderUnavailable },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Both sources are set for every row, because the values of the row before would otherwise
        // still apply.
        SetBridgeHeader(c.bridgeHeader);
        engine::Settings::Set(GameServerConfig::kTestHeaderSetting, c.testHeader);
        const Outcome outcome = Run(Method::Post, Url(), c.headers);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.message, c.message);
    }
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(ServerRequestToolTest, WithoutTheBridgeTheTestDeviceHeaderFromTheSettingsIsSent)
{
    engine::NativeRegistry::Unregister(ServerAndroidBridge::CLASS_NAME);
    server.SetReply(kPath, FakeReply::Envelope(1000));
    Run(Method::Get, Url());
    const CapturedRequest request = server.requests().back();
    // Uses the tool's own pair parser on the settings text, so this checks which source is sent,
    // not how it is parsed.
    const auto expected = CommonClientHeader::Pairs(GameServerConfig::TestHeader());
    // With no pairs the loop below would check nothing and pass.
    ASSERT_FALSE(expected.empty());
    for (const auto& [name, value] : expected)
        EXPECT_EQ(request.Header(name), value) << name;
    // The bridge header has no such pair, so its presence shows that the settings were the source.
    EXPECT_TRUE(request.Header("androidVersion"));
}

TEST_F(ServerRequestToolTest, LogsHideIdentifiersAndTokens)
{
    server.SetReply(kPath, FakeReply::Envelope(1000, nlohmann::json { { "note", "plain" } }));
    Run(Method::Get, Url(), { { "Authorization", kToken } });
    Run(Method::Post, Url(), { { "Authorization", kToken } }, "{}");
    // These three show that the header was logged at all; without them the checks for absent
    // values would also pass on an empty log.
    EXPECT_TRUE(LogMentions("uuid#***"));
    EXPECT_TRUE(LogMentions("gaid#***"));
    EXPECT_TRUE(LogMentions("clientVersionName#1.1.21"));
    EXPECT_FALSE(LogMentions("device-uuid-7f3a"));
    EXPECT_FALSE(LogMentions("ad-id-42"));
    EXPECT_FALSE(LogMentions(kToken));
}

TEST_F(ServerRequestToolTest, ARequestWhoseOwnerIsGoneNeverCallsBack)
{
    server.SetReply(kPath, FakeReply::Envelope(1000));
    auto outcome = Start(Method::Get, Url());
    // Deactivated before any frame is stepped. The request still reaches the server, and the 30
    // frames after that give the reply time to arrive, so what is tested is that the callback is
    // dropped.
    engine::World::Find("tool")->SetActive(false);
    StepUntilRequests(1);
    runtime.StepFrames(30);
    EXPECT_FALSE(outcome->called);
}

} // namespace
} // namespace Vantrel::testing
