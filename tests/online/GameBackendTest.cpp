/*
 * Checks the game-backend client, from its encoding helpers up to whole calls against a local
 * server. The plain tests feed the helpers and PRequest::Process made-up input and need no server.
 * Those on GameBackendTest run the client beside the fixture's FakeGameBackend, which verifies
 * signatures, and step frames until an answer arrives or long enough to show that no request went
 * out. A typical one sets variables or a mode on the backend, calls Start, loads through LoadAll,
 * and compares the response with what the backend accepted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/net/HttpCall.h"
#include "online/DravixLegacyUtil.h"
#include "online/GameVar.h"
#include "online/PDictionary.h"
#include "online/PEncode.h"
#include "online/PGameVars.h"
#include "online/PResponse.h"
#include "shell/OnlineBootServices.h"
#include "tests/online/GameBackendFixture.h"

namespace Vantrel::testing {
namespace {

using Json = nlohmann::ordered_json;

// Both arguments of the load-all callback, copied so that they outlive the call.
struct AllVars {
    std::map<std::string, GameVar> vars;
    PResponse response;
};

class GameBackendTest : public GameBackendFixture {
protected:
    // Loads every variable and steps frames until the callback has run. The result is empty if
    // StepUntil returned without an answer, which is why callers assert on it before reading the
    // response.
    std::optional<AllVars> LoadAll()
    {
        std::optional<AllVars> answer;
        Dravix::GameVars()->Load([&answer](const std::map<std::string, GameVar>& vars, const PResponse& response) {
            answer = AllVars { vars, response };
        });
        StepUntil([&] { return answer.has_value(); });
        return answer;
    }
};

// A finished request as the HTTP client leaves it.
std::optional<engine::HttpCall> Finished(std::string body, std::string error = {})
{
    auto state = std::make_shared<engine::HttpCall::State>();
    // A transport failure has no HTTP status, so an error text goes with 0; an empty body without
    // an error still counts as a 200 reply.
    state->response.status = error.empty() ? 200 : 0;
    state->response.body = std::move(body);
    state->response.error = std::move(error);
    state->done = true;
    return engine::HttpCall(state);
}

TEST(PEncodeTest, DigestAndBase64OfKnownTexts)
{
    EXPECT_EQ(PEncode::MD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(PEncode::MD5("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(PEncode::Base64("ab"), "YWI=");
    // The input is five UTF-8 bytes, three and then two, so the output is two groups of four with
    // one padding sign. It shows that bytes above 127 are encoded as they are.
    EXPECT_EQ(PEncode::Base64("\xC3\xA9t\xC3\xA9"), "w6l0w6k=");
}

TEST(PResponseTest, ErrorTextsByCodeAndOverride)
{
    const std::map<int, std::string> cases = {
        { 0, "Nothing went wrong!" },
        { 1, "General error, this typically means the player is unable to connect to the server" },
        { 2, "Invalid game credentials. Make sure you use the right public and private keys" },
        { 3, "Request timed out" },
        { 300, "GameVars API has been disabled for this game" },
        { 506, "Player already had the achievement and it was overwritten or a duplicate was saved successfully" },
        { 602, "MailChimp API returned an error" },
        { -1, "Unknown error..." },
        { 202, "Unknown error..." },
        { 205, "Unknown error..." },
    };
    // The last three codes have no text of their own and must fall back to the unknown-error text;
    // the code is printed on failure because several cases share that text.
    for (const auto& [code, text] : cases)
        EXPECT_EQ(PResponse::Error(code).errormessage(), text) << code;
    // An override text replaces the table's text and comes with code 1, while a general error
    // without a text carries -1.
    EXPECT_EQ(PResponse::GeneralError("refused").errormessage(), "refused");
    EXPECT_EQ(PResponse::GeneralError("refused").errorcode, 1);
    EXPECT_EQ(PResponse::GeneralError().errorcode, -1);
}

TEST(PDictionaryTest, TypedReadsNeverFail)
{
    // Most numbers are given as strings, since the typed reads must convert them; "bad" starts
    // with a digit but is not a number as a whole.
    const PDictionary dict(Json::parse(R"({"s":"text","n":"42","big":"9000000000","f":"2.5","b":"true",
        "num":7,"m":{"name":"inner"},"bad":"4x"})"));
    EXPECT_EQ(dict.GetString("s"), "text");
    EXPECT_EQ(dict.GetString("num"), "7");
    EXPECT_EQ(dict.GetString("absent"), "");
    EXPECT_EQ(dict.GetInt("n"), 42);
    EXPECT_EQ(dict.GetInt("num"), 7);
    EXPECT_EQ(dict.GetInt("bad"), 0);
    // 9000000000 is above the 32-bit limit of 2147483647, so the int read gives 0 instead of a
    // cut-off value, while GetLong reads it in full.
    EXPECT_EQ(dict.GetInt("big"), 0);
    EXPECT_EQ(dict.GetLong("big"), 9000000000LL);
    EXPECT_FLOAT_EQ(dict.GetFloat("f"), 2.5f);
    EXPECT_TRUE(dict.GetBool("b"));
    EXPECT_FALSE(dict.GetBool("s"));
    EXPECT_EQ(dict.GetDictionary("m").ToString(), "inner");
    // Asking for a dictionary where a text is stored gives an empty one, so reads can be chained
    // without checks.
    EXPECT_EQ(dict.GetDictionary("s").entries(), Json::object());
    EXPECT_EQ(dict.ToString(), "No name field for type: PDictionary");
    EXPECT_EQ(GameVar().ToString(), "No name field for type: GameVar");
}

TEST(DravixLegacyUtilTest, AnUntypedMapBecomesTypedOrTheConversionFails)
{
    // A null becomes the type's zero value, but a value of the wrong kind throws; unlike
    // PDictionary, this conversion does not fall back to a default.
    const auto typed = DravixLegacyUtil::HashtableToDictionary<std::string, int>(Json::parse(R"({"a":1,"b":null})"));
    EXPECT_EQ(typed, (std::map<std::string, int> { { "a", 1 }, { "b", 0 } }));
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument.
    EXPECT_THROW((DravixLegacyUtil::HashtableToDictionary<std::string, int>(Json::parse(R"({"a":"x"})"))),
        nlohmann::json::exception);
}

TEST(PRequestProcessTest, RepliesThatAreNotAResultAreGeneralErrors)
{
    struct Case {
        const char* body;
        int code;
        bool success;
    };
    // A result needs a boolean success and a numeric errorcode that fits an int; 99999999999 does
    // not, and neither "true" nor "0" in quotes is converted. A well-formed refusal keeps its own
    // code (300), anything else that has a body gives -1, and an empty body gives 1.
    const Case cases[] = {
        { R"({"success":true,"errorcode":0,"x":1})", 0, true },
        { R"({"success":false,"errorcode":300})", 300, false },
        { "{}", -1, false },
        { R"({"success":true})", -1, false },
        { R"({"success":"true","errorcode":0})", -1, false },
        { R"({"success":true,"errorcode":"0"})", -1, false },
        { R"({"success":true,"errorcode":99999999999})", -1, false },
        { "[1,2]", -1, false },
        { "<html>", -1, false },
        { "", 1, false },
    };
    for (const Case& c : cases) {
        const PResponse response = PRequest::Process(Finished(c.body));
        EXPECT_EQ(response.errorcode, c.code) << c.body;
        EXPECT_EQ(response.success, c.success) << c.body;
    }
    // No call at all is a general error as well, so the result of a refused Prepare can go
    // straight to Process.
    EXPECT_EQ(PRequest::Process(std::nullopt).errorcode, -1);
    const PResponse transport = PRequest::Process(Finished("", "Connection refused"));
    EXPECT_EQ(transport.errorcode, 1);
    EXPECT_EQ(transport.errormessage(), "Connection refused");
}

// A successful reply nested `levels` deep as the game's JSON reader counts it (the envelope is
// one level, its "x" member two, each further array one), padded to `bytes` when given.
std::string DeepReply(int levels, std::size_t bytes = 0)
{
    constexpr int kEnvelopeAndMemberLevels = 2;
    // Five levels give three arrays inside the envelope and its member. At least one array is
    // always written, so asking for fewer than three levels still gives three.
    const std::size_t arrays = static_cast<std::size_t>(std::max(levels - kEnvelopeAndMemberLevels, 1));
    std::string text = R"({"success":true,"errorcode":0,"x":)" + std::string(arrays, '[') + std::string(arrays, ']');
    // The 8 counts what surrounds the padding: six characters of key and opening quote, the
    // closing quote and the final brace. The text with one array is 36 characters without that
    // brace, so for 100 bytes 56 letters are added: 36 + 6 + 56 + 1 + 1 = 100.
    if (bytes > text.size() + 8)
        text += R"(,"p":")" + std::string(bytes - text.size() - 8, 'p') + "\"";
    return text + "}";
}

TEST(PRequestProcessTest, RepliesAreBoundedInDepthAndSize)
{
    struct Case {
        std::string body;
        bool success;
    };
    // Both limits are inclusive: a reply exactly at the limit passes and one step more fails. The
    // 1,900,000-level body must be refused without a call per level, which would exhaust the
    // stack.
    const Case cases[] = {
        { DeepReply(PRequest::kMaxReplyDepth), true },
        { DeepReply(PRequest::kMaxReplyDepth + 1), false },
        { DeepReply(1'900'000), false },
        { DeepReply(3, PRequest::kMaxReplyBytes), true },
        { DeepReply(3, PRequest::kMaxReplyBytes + 1), false },
    };
    for (const Case& c : cases) {
        // Names the case by its size, since the bodies are too long to print.
        SCOPED_TRACE(std::to_string(c.body.size()) + " bytes");
        const PResponse response = PRequest::Process(Finished(c.body));
        EXPECT_EQ(response.success, c.success);
        EXPECT_EQ(response.errorcode, c.success ? 0 : PResponse::kGeneralErrorCode);
    }
}

TEST_F(GameBackendTest, TheAddressEndsInTheVersionAndPublicKeyWithOrWithoutASlash)
{
    // With or without the closing slash, exactly one slash must stand before the version.
    for (const std::string root : { "https://backend.example:3000", "https://backend.example:3000/" }) {
        PRequest::Initialise(kAppId, kSigningKey, root);
        EXPECT_EQ(PRequest::APIURL(), "https://backend.example:3000/v1?publickey=app-5521") << root;
    }
    // The scheme is recognised in capitals too and kept as it was written.
    PRequest::Initialise(kAppId, kSigningKey, "HTTP://backend.example:3000");
    EXPECT_EQ(PRequest::APIURL(), "HTTP://backend.example:3000/v1?publickey=app-5521");
    // A scheme without a host, a scheme other than http or https, and a host without a scheme all
    // leave the address empty, which is how the client stays offline.
    for (const std::string offline : { "", "http://", "ftp://x/", "backend.example:3000" }) {
        PRequest::Initialise(kAppId, kSigningKey, offline);
        EXPECT_EQ(PRequest::APIURL(), "") << offline;
    }
}

TEST_F(GameBackendTest, APlainHttpBackendIsAnsweredAndWarnedAboutOnce)
{
    // A second backend beside the fixture's TLS one; the client is started against this one, so
    // Start() is not used.
    FakeGameBackend plain(FakeGameServer::PlainHttp {}, kAppId, kSigningKey);
    plain.SetGameVar("speed", "12");
    Dravix::Initialize(kAppId, kSigningKey, plain.apiUrl());
    ASSERT_EQ(plain.apiUrl().rfind("http://", 0), 0u);
    for (int call = 0; call < 2; ++call) {
        const auto all = LoadAll();
        ASSERT_TRUE(all);
        EXPECT_TRUE(all->response.success) << all->response.errormessage();
        EXPECT_EQ(all->vars.at("speed").value(), "12");
    }
    EXPECT_EQ(plain.accepted().size(), 2u);
    EXPECT_EQ(plain.requests().at(0).target, "/v1?publickey=app-5521");
    // Comparing the whole list proves two things: two loads gave a single warning, and nothing
    // else was logged as a warning or error.
    EXPECT_EQ(Errors(), std::vector<std::string> { "PRequest: the game-backend address is plain http; its requests are not encrypted" });
}

TEST_F(GameBackendTest, SignedRequestsAreAcceptedAndGameVariablesRead)
{
    backend.SetGameVar("speed", "12");
    backend.SetGameVar("motd", "hello");
    Start();
    const auto all = LoadAll();
    ASSERT_TRUE(all);
    EXPECT_TRUE(all->response.success);
    ASSERT_EQ(all->vars.size(), 2u);
    EXPECT_EQ(all->vars.at("speed").value(), "12");
    EXPECT_EQ(all->vars.at("motd").name(), "motd");

    std::optional<GameVar> one;
    Dravix::GameVars()->Load("motd", [&one](const GameVar& var, const PResponse&) { one = var; });
    ASSERT_TRUE(StepUntil([&] { return one.has_value(); }));
    EXPECT_EQ(one->value(), "hello");
    ASSERT_EQ(backend.accepted().size(), 2u);
    // The second accepted request is the single load. The texts are compared with their key order,
    // which ordered_json keeps: the caller's name first, then the fields the client adds.
    EXPECT_EQ(backend.accepted()[1].dump(),
        R"({"name":"motd","publickey":"app-5521","section":"gamevars","action":"single"})");
}

TEST_F(GameBackendTest, ACallersOwnSectionIsReplacedAndTheSignatureCoversTheSentText)
{
    Start();
    // The caller's section and action stand first and last and both carry wrong values. Assigning
    // to an existing key of an ordered_json keeps its place, so the expected order, with section
    // after publickey, shows that the old entry was removed and a new one appended.
    Json posted = { { "section", "mine" }, { "name", "x" }, { "action", "drop" } };
    const auto call = PRequest::Prepare("gamevars", "single", posted);
    ASSERT_TRUE(call);
    // Prepare changes the caller's object itself, so posted now holds what was sent.
    EXPECT_EQ(posted.dump(), R"({"name":"x","publickey":"app-5521","section":"gamevars","action":"single"})");
    ASSERT_TRUE(StepUntil([&] { return call->done(); }));
    // The signature covers these exact characters, tabs and line breaks included, followed by the
    // private key. Any other layout of the same JSON would give another MD5 and be refused.
    const std::string text
        = "{\n\t\"name\": \"x\",\n\t\"publickey\": \"app-5521\",\n\t\"section\": \"gamevars\",\n\t\"action\": \"single\"\n}";
    EXPECT_EQ(PRequest::SignedText(posted), text);
    const auto fields = FakeGameBackend::FormFields(backend.requests().at(0).body);
    EXPECT_EQ(fields.at("data"), PEncode::Base64(text));
    EXPECT_EQ(fields.at("hash"), PEncode::MD5(text + kSigningKey));
    EXPECT_TRUE(PRequest::Process(call).success);
}

TEST_F(GameBackendTest, AWrongSigningKeyIsRefusedByTheServer)
{
    // The public key stays right, so only the signature can make the backend refuse.
    Start("app-5521-guessed");
    const auto all = LoadAll();
    ASSERT_TRUE(all);
    EXPECT_FALSE(all->response.success);
    EXPECT_EQ(all->response.errorcode, 2);
    EXPECT_EQ(all->response.errormessage(), PResponse::TextOf(2));
    // accepted() lists only requests whose signature matched, so an empty list shows the refusal
    // came from that check and not from a later one.
    EXPECT_TRUE(backend.accepted().empty());
}

TEST_F(GameBackendTest, ServerErrorsGarbageAndSilenceBecomeFailures)
{
    Start();
    // 202 has no text of its own, so it also shows that an unknown code is passed on unchanged.
    for (const int code : { 1, 3, 300, 202 }) {
        backend.SetMode(FakeGameBackend::Mode::ErrorCode, code);
        const auto all = LoadAll();
        ASSERT_TRUE(all) << code;
        EXPECT_EQ(all->response.errorcode, code);
        EXPECT_EQ(all->response.errormessage(), PResponse::TextOf(code));
        EXPECT_TRUE(all->vars.empty());
    }
    backend.SetMode(FakeGameBackend::Mode::Garbage);
    auto garbage = LoadAll();
    ASSERT_TRUE(garbage);
    EXPECT_EQ(garbage->response.errorcode, -1);

    // Relies on the fixture's short time-out setting. Silence ends as a transport failure with
    // code 1 and its own message, unlike garbage, which is a reply that cannot be read and gives
    // -1.
    backend.SetMode(FakeGameBackend::Mode::Hang);
    const auto hung = LoadAll();
    ASSERT_TRUE(hung) << "a hanging server must end in the time-out";
    EXPECT_EQ(hung->response.errorcode, 1);
    EXPECT_FALSE(hung->response.overridemessage.empty());
}

TEST_F(GameBackendTest, LenientRepliesAreReadAsTheGamesOwnJsonReadsThem)
{
    struct Case {
        const char* form;
        const char* reply;
    };
    // Each reply departs from strict JSON in one way but holds the same variable, so the checks in
    // the loop are the same for all of them.
    const Case cases[] = {
        { "single quotes", R"({'success':true,'errorcode':0,'speed':{'name':'speed','value':'12'}})" },
        { "trailing commas", R"({"success":true,"errorcode":0,"speed":{"name":"speed","value":"12",},})" },
        { "unquoted keys", R"({success:true,errorcode:0,speed:{name:"speed",value:"12"}})" },
        { "leading comment", "/* served by the backend */ {\"success\":true,\"errorcode\":0,"
                             "\"speed\":{\"name\":\"speed\",\"value\":\"12\"}}" },
        { "trailing text", R"({"success":true,"errorcode":0,"speed":{"name":"speed","value":"12"}} <!-- cached -->)" },
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        backend.AnswerVerbatim(c.reply);
        const auto all = LoadAll();
        ASSERT_TRUE(all);
        EXPECT_TRUE(all->response.success);
        EXPECT_EQ(all->response.errorcode, 0);
        ASSERT_EQ(all->vars.count("speed"), 1u);
        EXPECT_EQ(all->vars.at("speed").value(), "12");
    }
    // Leniency ends at a missing closing brace: the reply is cut short and gives the general
    // error.
    backend.AnswerVerbatim("{'success':true,'errorcode':0");
    const auto unterminated = LoadAll();
    ASSERT_TRUE(unterminated);
    EXPECT_EQ(unterminated->response.errorcode, -1);
    // Neither the lenient replies nor the broken one may write a warning or error to the log.
    EXPECT_EQ(Errors(), std::vector<std::string> {});
}

TEST_F(GameBackendTest, APlayerInTheEuSendsNothingAndGetsErrorOne)
{
    // Set before Start so that the country is in place whenever the client asks for it; the
    // fixture's destructor removes the class again, so later tests are not affected.
    PoseAsCountry("DE");
    Start();
    const auto all = LoadAll();
    ASSERT_TRUE(all);
    EXPECT_EQ(all->response.errorcode, 1);
    EXPECT_EQ(all->response.errormessage(), PResponse::TextOf(1));
    // The answer comes without any request; the extra frames give one sent late the chance to show
    // up in the count.
    runtime.StepFrames(5);
    EXPECT_EQ(backend.requestCount(), 0u);
}

TEST_F(GameBackendTest, InitializeIsOncePerRunAndMakesTheKeptClientObject)
{
    Start();
    Dravix* first = Dravix::API();
    ASSERT_NE(first, nullptr);
    // The second call must change nothing: the client object and the public key stay those of the
    // first.
    Dravix::Initialize("other", "other-key", "https://elsewhere.example/");
    EXPECT_EQ(Dravix::API(), first);
    EXPECT_EQ(PRequest::PUBLICKEY(), kAppId);
    EXPECT_EQ(first->sceneObject()->name(), Dravix::kObjectName);
    // A braced list needs one element type, so the game-variables section, which has its own type,
    // is cast to the common base.
    for (PSection* section : { Dravix::Leaderboards(), Dravix::PlayerLevels(), Dravix::GeoIP(),
             static_cast<PSection*>(Dravix::GameVars()), Dravix::Achievements(), Dravix::Newsletter() })
        EXPECT_NE(section, nullptr);
}

TEST_F(GameBackendTest, TheBootInitializesTheClientAndSendsNothing)
{
    Dravix::Install();
    OnlineBootServices::GameBackendInitialize(kAppId, kSigningKey, backend.apiUrl());
    runtime.StepFrames(10);
    // apiUrl() already ends in a slash, so the version is added without one.
    EXPECT_EQ(PRequest::APIURL(), backend.apiUrl() + "v1?publickey=app-5521");
    EXPECT_EQ(backend.requestCount(), 0u);
    EXPECT_EQ(Errors(), std::vector<std::string> {});
}

TEST_F(GameBackendTest, TooDeepPostedValuesAreNotSent)
{
    Start();
    Json posted = Json::object();
    Json* level = &posted;
    // Each round puts an empty object inside the last one and moves the pointer into it, which
    // gives 31 levels with the outermost.
    for (int depth = 0; depth < 30; ++depth)
        level = &((*level)["n"] = Json::object());
    // Prepare returns no call, and Process turns that into an ordinary failure, so a caller needs
    // no separate check.
    EXPECT_FALSE(PRequest::Prepare("gamevars", "single", posted));
    EXPECT_EQ(PRequest::Process(std::nullopt).errorcode, -1);
    runtime.StepFrames(5);
    EXPECT_EQ(backend.requestCount(), 0u);
}

TEST_F(GameBackendTest, WithoutAnAddressTheBootStaysOfflineWithoutErrors)
{
    Dravix::Install();
    OnlineBootServices::GameBackendInitialize(kAppId, kSigningKey, "");
    runtime.StepFrames(10);
    // The client object is made even without an address, so code that uses it finds it in place.
    EXPECT_NE(Dravix::API(), nullptr);
    // The note must be logged at info level, because Errors() collects every other level and has
    // to stay empty.
    EXPECT_TRUE(LogMentions("the backend is offline"));
    EXPECT_EQ(Errors(), std::vector<std::string> {});
    EXPECT_EQ(backend.requestCount(), 0u);
}

} // namespace
} // namespace Vantrel::testing
