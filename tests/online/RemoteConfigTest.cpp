/*
 * Checks the remote configuration model and the request helper that deciphers replies. The model's
 * test needs no server and covers defaults, version comparison and file checksums. The request
 * tests talk to a fake server: Get sends a request, steps frames until the callback comes and
 * hands back its text. They also read the captured log, where a reply's plain text must not show
 * up.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "framework/Debugger.h"
#include "framework/Encryptor.h"
#include "framework/Platform.h"
#include "framework/TaskRunner.h"
#include "online/RemoteConfigDataModel.h"
#include "online/VantrelRequest.h"
#include "tests/online/OnlineFixture.h"

namespace Vantrel::testing {
namespace {

// Sixty characters long, so the length logged for it is 60; the token inside is what the log is
// searched for.
constexpr const char* kSecretReply = "{\"DataURL\":\"https://cdn.example/data-7\",\"token\":\"s3cr3t-77\"}";
constexpr const char* kPath = "/config";

TEST(RemoteConfigDataModelTest, DefaultsVersionCheckAndChecksum)
{
    RemoteConfigDataModel& model = RemoteConfigDataModel::Instance();
    model.InitializeFirebase();
    EXPECT_TRUE(model.isFirebaseInitialized());
    const std::map<std::string, std::string> expected = { { "AndroidURL", "default local string" },
        { "ApkVersion", "default local string" }, { "DataURL", "default local string" },
        { "DataVersion", "default local string" }, { "checksum", "default local string" } };
    // Compares the whole map, so a missing key fails just as an extra one does.
    EXPECT_EQ(model.defaults(), expected);

    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // Versions match by exact text: a trailing space or a change of case makes a difference, and
    // two empty strings are equal.
    for (const Case& c : { Case { "1.0", "1.0", true }, Case { "1.0", "1.0 ", false }, Case { "V1", "v1", false },
             Case { "", "", true } })
        EXPECT_EQ(RemoteConfigDataModel::VersionCheck(c.a, c.b), c.same) << c.a << "|" << c.b;

    // The process id in the name keeps runs side by side out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("md5-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "empty").close();
    // The temporary stream closes at the end of the statement, so the three bytes are written
    // before they are read. A line break would change the digest.
    std::ofstream(dir / "abc") << "abc";
    EXPECT_EQ(RemoteConfigDataModel::CalculateMD5((dir / "empty").string()), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(RemoteConfigDataModel::CalculateMD5((dir / "abc").string()), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_THROW(RemoteConfigDataModel::CalculateMD5((dir / "absent").string()), std::runtime_error);
    // On Linux a directory can be opened and fails at the read, so this asks for more than a check
    // that the file opens.
    EXPECT_THROW(RemoteConfigDataModel::CalculateMD5(dir.string()), std::runtime_error);
    std::filesystem::remove_all(dir);
}

// The engine's shared HTTP client reads its authority file once, so the suite keeps one
// authority and one server for all its tests.
class VantrelRequestTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The server is built from the authority, so it comes second here and is deleted first.
        authority = new testsupport::TestPki();
        server = new FakeGameServer(authority->trusted());
    }
    static void TearDownTestSuite()
    {
        delete server;
        delete authority;
    }

    VantrelRequestTest()
    {
        // The file is loaded before net.caFile is set, so it cannot overwrite the test's own
        // authority. Local logging is switched on because the tests read the log.
        engine::Settings::LoadFiles(std::string(BP_TEST_DATA_DIR) + "/settings.json", std::nullopt);
        engine::Settings::Set("net.caFile", authority->caFile());
        engine::Preferences::OpenInMemory();
        Diagnostics::Debugger::SetEnableLocalLog(true);
        TaskRunner::Destroy();
    }

    bool LogMentions(const std::string& part) const
    {
        for (const auto& line : log.lines()) {
            if (line.text.find(part) != std::string::npos)
                return true;
        }
        return false;
    }

    std::optional<std::string> Get(const std::string& url, bool decipher)
    {
        // Empty means that no callback came within kMaxFrames, which stays apart from the empty
        // text of a failed request. The sleep gives the reply real time to arrive between frames.
        std::optional<std::string> answer;
        const auto callback = [&answer](const std::string& text) { answer = text; };
        decipher ? VantrelRequest::GET(url, callback) : VantrelRequest::GET_Plain(url, callback);
        for (int frame = 0; frame < kMaxFrames && !answer; ++frame) {
            runtime.StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return answer;
    }
    std::optional<std::string> Get(bool decipher) { return Get(server->origin() + kPath, decipher); }

    static inline testsupport::TestPki* authority = nullptr;
    static inline FakeGameServer* server = nullptr;
    // Declared before runtime, so it is built first and still stands while the runtime is torn
    // down.
    engine::testing::LogCapture log;
    engine::HeadlessRuntime runtime;
};

TEST_F(VantrelRequestTest, AnEncipheredReplyIsReadAndLoggedByLengthOnly)
{
    server->SetReply(kPath, FakeReply { 200, Encryptor::Encrypt(kSecretReply), false });
    EXPECT_EQ(Get(true), kSecretReply);
    EXPECT_TRUE(LogMentions("VantrelRequest.decrypted : " + std::to_string(std::string(kSecretReply).size())));
    EXPECT_FALSE(LogMentions("s3cr3t-77"));
}

TEST_F(VantrelRequestTest, ReplyUnderAnotherKeyOrNotCipherTextGivesEmpty)
{
    const Encryptor::Bytes otherKey = { 'o', 't', 'h', 'e', 'r', '-', 'k', 'e', 'y', '-', '0', '1', '2', '3', '4', '5' };
    const std::string foreign = Encryptor::Encrypt(kSecretReply, otherKey, otherKey);
    // The first body is real cipher text under the wrong key, the second cannot even be decoded;
    // both end in empty text. The log shows the body as received, and as the bodies differ, one
    // round's line cannot satisfy the other's check.
    for (const std::string& body : { foreign, std::string("not base64 at all") }) {
        server->SetReply(kPath, FakeReply { 200, body, false });
        EXPECT_EQ(Get(true), "");
        EXPECT_TRUE(LogMentions("VantrelRequest.decrypt Fail.. text : " + body));
    }
    EXPECT_FALSE(LogMentions("s3cr3t-77"));
}

TEST_F(VantrelRequestTest, WithoutTheKeySettingNothingIsDeciphered)
{
    // Encrypted before the key setting is blanked, so the reply is good cipher text and the
    // missing key alone explains the empty answer.
    const std::string cipher = Encryptor::Encrypt(kSecretReply);
    engine::Settings::Set(Encryptor::KEY_SETTING, "");
    server->SetReply(kPath, FakeReply { 200, cipher, false });
    EXPECT_EQ(Get(true), "");
}

TEST_F(VantrelRequestTest, PlainRepliesPassUnchangedAndTransportErrorsGiveEmpty)
{
    server->SetReply(kPath, FakeReply { 200, "plain text", false });
    EXPECT_EQ(Get(false), "plain text");
    // The test has no server on that port, so the connection fails; the callback must still come,
    // with empty text.
    EXPECT_EQ(Get("https://127.0.0.1:1/none", true), "");
}

} // namespace
} // namespace Vantrel::testing
