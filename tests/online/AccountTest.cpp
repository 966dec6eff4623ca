/*
 * Runs the account tools against a fake server and checks what ends up in the preferences, the
 * credential store and the in-memory PlayerInfoCache. A test sets the reply for a path, starts a
 * tool call, steps frames until the callback has fired, then reads the stores and the captured
 * requests. Code 1000 in the reply envelope is the one that counts as success here. The tools
 * share PlayerInfoCache::INSTANCE(), so a login made through one tool decides whether the next one
 * sends a request.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/storage/FileCredentialStore.h"
#include "online/AccountServerTool.h"
#include "online/LoginServer.h"
#include "online/PlayerInfoCache.h"
#include "tests/online/OnlineFixture.h"

namespace Vantrel::testing {
namespace {

using engine::Preferences;

// The sid is 2^53 + 1, the first whole number a double cannot hold. Read as a double it would
// become 9007199254740992, so comparing it exactly shows that the id stays an integer all the way.
const nlohmann::json kLoginResult = {
    { "sid", 9007199254740993LL },
    { "username", "Guest_4711" },
    { "token", "access-5b1e" },
    { "refresh", "refresh-77c0" },
    { "expires", 1735689600 },
    { "country", "KR" },
};

class AccountTest : public OnlineFixture {
protected:
    // Runs autoLogin; the callback's answer, or none when it never came.
    std::optional<bool> AutoLogin()
    {
        // Stays empty until the callback runs, so a missing answer differs from false: comparing
        // the result with either true or false fails when nothing came.
        std::optional<bool> answer;
        MakeTool<AccountServerTool>()->autoLogin([&answer](bool ok) { answer = ok; });
        StepUntil([&] { return answer.has_value(); });
        return answer;
    }

    static std::optional<std::string> StoredCredential(const char* key)
    {
        return engine::CredentialStore::Current()->Get(key);
    }
};

TEST_F(AccountTest, WithATokenAutoLoginAnswersAtOnceAndSendsNothing)
{
    LogIn();
    bool answered = false;
    MakeTool<AccountServerTool>()->autoLogin([&answered](bool ok) { answered = ok; });
    // No frame has been stepped yet, so the callback must have run inside autoLogin itself.
    EXPECT_TRUE(answered);
    // Ten frames give a request that was merely queued the chance to go out before the count is
    // read.
    runtime.StepFrames(10);
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(AccountTest, DeviceLoginStoresTheAccountWithTokensOnlyInTheCredentialStore)
{
    server.SetReply(AccountServerTool::kDeviceLoginPath, FakeReply::Envelope(1000, kLoginResult));
    EXPECT_EQ(AutoLogin(), true);

    // The preferences keep the id and the expiry as decimal text, hence the string comparisons.
    EXPECT_EQ(Preferences::GetString(PlayerInfoCache::kSidKey), "9007199254740993");
    EXPECT_EQ(Preferences::GetString(PlayerInfoCache::kUserNameKey), "Guest_4711");
    EXPECT_EQ(Preferences::GetString(PlayerInfoCache::kExpiresTimeKey), "1735689600");
    EXPECT_EQ(Preferences::GetString(PlayerInfoCache::kCountryKey), "KR");
    EXPECT_EQ(StoredCredential(PlayerInfoCache::kTokenKey), "access-5b1e");
    EXPECT_EQ(StoredCredential(PlayerInfoCache::kRefreshTokenKey), "refresh-77c0");
    EXPECT_FALSE(Preferences::HasKey(PlayerInfoCache::kTokenKey));
    EXPECT_FALSE(Preferences::HasKey(PlayerInfoCache::kRefreshTokenKey));
    EXPECT_FALSE(LogMentions("access-5b1e"));
    EXPECT_FALSE(LogMentions("refresh-77c0"));

    // The next request carries the new token itself.
    server.SetReply(AccountServerTool::kInfoPath, FakeReply::Envelope(1000));
    MakeTool<AccountServerTool>()->QueryUserName({});
    // Two requests in all: the device login above and this query. The query was given no callback,
    // so the request count is what the test waits for.
    StepUntilRequests(2);
    ASSERT_FALSE(server.requests().empty());
    EXPECT_EQ(server.requests().back().Header("Authorization"), "access-5b1e");
}

TEST_F(AccountTest, LoginReplyMembersThatAreMissingStoreZeroOrEmpty)
{
    // Copied because the shared result is const.
    nlohmann::json partial = kLoginResult;
    partial.erase("expires");
    partial.erase("country");
    server.SetReply(AccountServerTool::kDeviceLoginPath, FakeReply::Envelope(1000, partial));
    EXPECT_EQ(AutoLogin(), true);
    // A missing expiry becomes 0, whereas a session end writes -1, so the two states can be told
    // apart in storage.
    EXPECT_EQ(Preferences::GetString(PlayerInfoCache::kExpiresTimeKey), "0");
    EXPECT_EQ(Preferences::GetString(PlayerInfoCache::kCountryKey), "");
}

TEST_F(AccountTest, AFailedLoginStoresNothing)
{
    // Three kinds of failure: a well-formed envelope whose code is not 1000 although it carries a
    // full result, a 500 status, and a 200 whose body is not JSON.
    const FakeReply failures[] = {
        FakeReply::Envelope(4001, kLoginResult, "no"),
        FakeReply { 500, "", false },
        FakeReply { 200, "garbage", false },
    };
    // The rounds share one account. Had a round left a token behind, the next autoLogin would
    // answer true without a request and fail the check.
    for (const FakeReply& failure : failures) {
        server.SetReply(AccountServerTool::kDeviceLoginPath, failure);
        EXPECT_EQ(AutoLogin(), false);
        EXPECT_FALSE(PlayerInfoCache::INSTANCE().isLogin());
        EXPECT_FALSE(Preferences::HasKey(PlayerInfoCache::kSidKey));
        EXPECT_FALSE(StoredCredential(PlayerInfoCache::kTokenKey));
    }
}

TEST_F(AccountTest, ASessionEndingCodeForgetsTheLoginButKeepsNameAndCountry)
{
    server.SetReply(AccountServerTool::kDeviceLoginPath, FakeReply::Envelope(1000, kLoginResult));
    ASSERT_EQ(AutoLogin(), true);
    // Set first so that the reset to false below is a real change and not the initial state.
    PlayerInfoCache::INSTANCE().SetHasEditUserName(true);

    // Code 5658 ends the session: the query answers false and the login is dropped. Compare the
    // failed name change with code 4100, which leaves the name as it was.
    server.SetReply(AccountServerTool::kInfoPath, FakeReply::Envelope(5658, std::nullopt, "expired"));
    std::optional<bool> answer;
    MakeTool<AccountServerTool>()->QueryUserName([&answer](bool ok) { answer = ok; });
    ASSERT_TRUE(StepUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(*answer);

    PlayerInfoCache& account = PlayerInfoCache::INSTANCE();
    EXPECT_FALSE(account.isLogin());
    EXPECT_FALSE(account.HasEditUserName());
    EXPECT_EQ(account.Sid(), -1);
    EXPECT_EQ(Preferences::GetString(PlayerInfoCache::kSidKey), "-1");
    EXPECT_EQ(Preferences::GetString(PlayerInfoCache::kExpiresTimeKey), "-1");
    // The default of 99 tells a stored 0 from a missing key, which would read as 99.
    EXPECT_EQ(Preferences::GetInt(PlayerInfoCache::kHasEditUserNameKey, 99), 0);
    EXPECT_EQ(Preferences::GetString(PlayerInfoCache::kUserNameKey), "Guest_4711");
    EXPECT_EQ(Preferences::GetString(PlayerInfoCache::kCountryKey), "KR");
    // The entries still exist after the session ends; with no entry the optional would be empty
    // and the comparison would fail.
    EXPECT_EQ(StoredCredential(PlayerInfoCache::kTokenKey), "");
    EXPECT_EQ(StoredCredential(PlayerInfoCache::kRefreshTokenKey), "");

    // The next online action logs in again.
    EXPECT_EQ(AutoLogin(), true);
    // Two device logins, the first one and the one after the session ended, show that the second
    // autoLogin asked the server again instead of reusing the old login.
    EXPECT_EQ(server.requestsTo(AccountServerTool::kDeviceLoginPath).size(), 2u);
}

TEST_F(AccountTest, TheLoginIsKeptAcrossARestart)
{
    // The process id keeps test processes running at the same time out of each other's files.
    const std::filesystem::path dir
        = std::filesystem::temp_directory_path() / ("bp-online-restart-" + std::to_string(getpid()));
    // Clears what an earlier run with the same process id may have left, so the stores start
    // empty.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto prefsFile = dir / "prefs.sqlite";
    const auto credentialFile = dir / "credentials.json";
    Preferences::Open(prefsFile);
    engine::CredentialStore::Install(std::make_shared<engine::FileCredentialStore>(credentialFile));

    server.SetReply(AccountServerTool::kDeviceLoginPath, FakeReply::Envelope(1000, kLoginResult));
    ASSERT_EQ(AutoLogin(), true);
    PlayerInfoCache::INSTANCE().SetHasEditUserName(true);

    // A new run: the stores reopened from their files and nothing read yet.
    Preferences::Close();
    Preferences::Open(prefsFile);
    // A new store object on the same file has to load the tokens from disk and cannot rely on the
    // first object's memory.
    engine::CredentialStore::Install(std::make_shared<engine::FileCredentialStore>(credentialFile));
    // A separate cache object, because INSTANCE() took part in the login and could answer from
    // memory without reading the stores.
    PlayerInfoCache restarted;
    EXPECT_TRUE(restarted.isLogin());
    EXPECT_EQ(restarted.Token(), "access-5b1e");
    EXPECT_EQ(restarted.RefreshToken(), "refresh-77c0");
    EXPECT_EQ(restarted.Sid(), 9007199254740993LL);
    EXPECT_EQ(restarted.UserName(), "Guest_4711");
    EXPECT_EQ(restarted.ExpiresTime(), 1735689600);
    EXPECT_EQ(restarted.Country(), "KR");
    EXPECT_TRUE(restarted.HasEditUserName());
    EXPECT_FALSE(Preferences::HasKey(PlayerInfoCache::kTokenKey));

    // Closed first so the database file is no longer in use when the directory is removed.
    Preferences::Close();
    std::filesystem::remove_all(dir);
}

TEST_F(AccountTest, AStoredIdThatIsNotANumberReadsAsUnknown)
{
    // A lenient parser would take 12 from the first value; the second is all digits but exceeds
    // the 64-bit maximum of about 9.2e18. Both have to read as -1.
    Preferences::SetString(PlayerInfoCache::kSidKey, "12abc");
    Preferences::SetString(PlayerInfoCache::kExpiresTimeKey, "99999999999999999999999");
    PlayerInfoCache account;
    EXPECT_EQ(account.Sid(), -1);
    EXPECT_EQ(account.ExpiresTime(), -1);
}

TEST_F(AccountTest, EditNameStoresTheNameAndTheChosenFlag)
{
    LogIn();
    server.SetReply(AccountServerTool::kModifyPath, FakeReply::Envelope(1000));
    MakeTool<AccountServerTool>()->EditName("Nova \"N\"", {});
    // No callback was passed, so the flag in the cache is the sign that the reply was handled.
    ASSERT_TRUE(StepUntil([] { return PlayerInfoCache::INSTANCE().HasEditUserName(); }));

    const CapturedRequest request = server.requests().back();
    EXPECT_EQ(request.method, "POST");
    // Parsed before comparing, so the spacing and the way the quotes are escaped in the body do
    // not matter. The extra parentheses keep the commas inside the braces from being split into
    // macro arguments.
    EXPECT_EQ(nlohmann::json::parse(request.body), (nlohmann::json { { "username", "Nova \"N\"" } }));
    EXPECT_EQ(request.Header("Authorization"), kToken);
    EXPECT_EQ(request.Header("Content-Type"), "application/json;charset=utf-8");
    EXPECT_EQ(Preferences::GetString(PlayerInfoCache::kUserNameKey), "Nova \"N\"");
    EXPECT_EQ(Preferences::GetInt(PlayerInfoCache::kHasEditUserNameKey), 1);
}

TEST_F(AccountTest, AFailedNameChangeChangesNothing)
{
    LogIn();
    server.SetReply(AccountServerTool::kModifyPath, FakeReply::Envelope(4100, std::nullopt, "taken"));
    std::optional<bool> answer;
    MakeTool<AccountServerTool>()->EditName("Taken", [&answer](bool ok) { answer = ok; });
    ASSERT_TRUE(StepUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(*answer);
    EXPECT_EQ(PlayerInfoCache::INSTANCE().UserName(), "Tester");
    // The key stays missing altogether; a refused name change does not write a 0 or -1 either.
    EXPECT_FALSE(Preferences::HasKey(PlayerInfoCache::kHasEditUserNameKey));
}

TEST_F(AccountTest, LoggedOutNameChangeAndQuerySendNothingAndNeverCallBack)
{
    bool called = false;
    AccountServerTool* tool = MakeTool<AccountServerTool>();
    tool->EditName("Someone", [&called](bool) { called = true; });
    tool->QueryUserName([&called](bool) { called = true; });
    // Nobody is logged in here. Thirty frames leave room for a late request or callback before
    // checking that neither came.
    runtime.StepFrames(30);
    EXPECT_FALSE(called);
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(AccountTest, QueryUserNameStoresTheNameAndWhetherItWasChosen)
{
    struct Case {
        bool nameValid;
        int stored;
    };
    // A false name_valid is stored as -1 and a true one as 1; both -1 and the 0 written at a
    // session end read back as not chosen. False goes first, so the second round also has to
    // change a stored value.
    for (const Case c : { Case { false, -1 }, Case { true, 1 } }) {
        SCOPED_TRACE(c.nameValid);
        LogIn();
        server.SetReply(AccountServerTool::kInfoPath,
            FakeReply::Envelope(1000, nlohmann::json { { "sid", 77 }, { "username", "Orla" }, { "name_valid", c.nameValid } }));
        std::optional<bool> answer;
        MakeTool<AccountServerTool>()->QueryUserName([&answer](bool ok) { answer = ok; });
        ASSERT_TRUE(StepUntil([&] { return answer.has_value(); }));
        EXPECT_TRUE(*answer);
        ASSERT_FALSE(server.requests().empty());
        EXPECT_EQ(server.requests().back().method, "GET");
        EXPECT_EQ(server.requests().back().Header("Authorization"), kToken);
        // A GET has no body here, so it carries no Content-Type, unlike the POST of EditName.
        EXPECT_FALSE(server.requests().back().Header("Content-Type"));
        EXPECT_EQ(Preferences::GetString(PlayerInfoCache::kUserNameKey), "Orla");
        EXPECT_EQ(Preferences::GetInt(PlayerInfoCache::kHasEditUserNameKey), c.stored);
        EXPECT_EQ(PlayerInfoCache::INSTANCE().HasEditUserName(), c.nameValid);
    }
}

TEST_F(AccountTest, TheOlderLoginComponentKeepsItsOwnFlagAndStoresNothing)
{
    server.SetReply(AccountServerTool::kDeviceLoginPath, FakeReply::Envelope(1000, kLoginResult));
    LoginServer* login = MakeTool<LoginServer>();
    std::optional<bool> answer;
    login->autoLogin([&answer](bool ok) { answer = ok; });
    ASSERT_TRUE(StepUntil([&] { return answer.has_value(); }));
    EXPECT_TRUE(*answer);
    EXPECT_TRUE(login->isLogin());
    // The shared cache stays logged out although this component reports a login: the two keep
    // separate states.
    EXPECT_FALSE(PlayerInfoCache::INSTANCE().isLogin());

    bool again = false;
    login->autoLogin([&again](bool ok) { again = ok; });
    // No frame was stepped since the second call, so it was answered at once from the component's
    // own flag, and the request count below stays at 1.
    EXPECT_TRUE(again);
    EXPECT_EQ(server.requestCount(), 1u);
}

} // namespace
} // namespace Vantrel::testing
