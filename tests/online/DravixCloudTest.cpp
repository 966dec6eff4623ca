#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "online/DravixCloud.h"
#include "tests/online/GameBackendFixture.h"

namespace Vantrel::testing {
namespace {

using Json = nlohmann::ordered_json;

// LogIn() saves the account with this id.
constexpr const char* kPlayerId = "77";

class DravixCloudTest : public GameBackendFixture {
protected:
    DravixCloudTest() { Start(); }

    std::optional<PResponse> Load()
    {
        std::optional<PResponse> answer;
        DravixCloud::LoadAllData([&answer](const std::optional<Json>&, const PResponse& response) { answer = response; });
        StepUntil([&] { return answer.has_value(); });
        return answer;
    }

    std::optional<bool> Save()
    {
        std::optional<bool> answer;
        DravixCloud::SaveAllData([&answer](bool ok) { answer = ok; });
        StepUntil([&] { return answer.has_value(); });
        return answer;
    }

    std::optional<std::optional<Json>> Variable(const std::string& path)
    {
        std::optional<std::optional<Json>> answer;
        DravixCloud::LoadGameVariable(path, [&answer](const std::optional<Json>& value) { answer = value; });
        StepUntil([&] { return answer.has_value(); });
        return answer;
    }
};

TEST_F(DravixCloudTest, LoadAndSaveUseTheLoggedInAccountsOwnRecord)
{
    LogIn();
    backend.SetRecord(kPlayerId, DravixCloud::RECORD_NAME, { { "coins", 5 } });
    backend.SetRecord("", DravixCloud::RECORD_NAME, { { "coins", 999 } });
    const auto loaded = Load();
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->success);
    EXPECT_TRUE(DravixCloud::IsLoaded());
    EXPECT_EQ(DravixCloud::IntForKey("coins"), 5);

    DravixCloud::SetInt("coins", 6);
    DravixCloud::SetString("name", "Tester");
    DravixCloud::SetString("", "ignored");
    EXPECT_EQ(Save(), true);
    EXPECT_EQ(backend.Record(kPlayerId, DravixCloud::RECORD_NAME), Json({ { "coins", 6 }, { "name", "Tester" } }));
    EXPECT_EQ(backend.Record("", DravixCloud::RECORD_NAME), Json({ { "coins", 999 } }));
    for (const Json& call : backend.accepted())
        EXPECT_EQ(call["playerid"], kPlayerId);
}

TEST_F(DravixCloudTest, WithoutALoginNothingIsSent)
{
    const auto loaded = Load();
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->success);
    EXPECT_FALSE(DravixCloud::IsLoaded());
    EXPECT_EQ(backend.requestCount(), 0u);
    EXPECT_TRUE(LogMentions("DravixCloud.Load fail : DravixCloud: no logged-in account"));
}

TEST_F(DravixCloudTest, ANewPlayersEmptyListLoadsAsAnEmptyStore)
{
    LogIn();
    const auto loaded = Load();
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->success);
    EXPECT_TRUE(DravixCloud::IsLoaded());
    EXPECT_TRUE(DravixCloud::AllKeys().empty());
}

TEST_F(DravixCloudTest, NoSaveBeforeTheLoadHasAnswered)
{
    LogIn();
    backend.SetRecord(kPlayerId, DravixCloud::RECORD_NAME, { { "coins", 5 } });
    // Never loaded: refused at once.
    std::optional<bool> early;
    DravixCloud::SaveUserDataToCloud([&early](bool ok) { early = ok; });
    EXPECT_EQ(early, false);
    EXPECT_FALSE(DravixCloud::IsLoaded());
    // A load under way: refused too, and the record is still the server's.
    DravixCloud::LoadAllData({});
    EXPECT_TRUE(DravixCloud::IsLoading());
    EXPECT_EQ(Save(), false);
    ASSERT_TRUE(StepUntil([] { return !DravixCloud::IsLoading(); }));
    EXPECT_EQ(backend.Record(kPlayerId, DravixCloud::RECORD_NAME), Json({ { "coins", 5 } }));
    for (const Json& call : backend.accepted())
        EXPECT_EQ(call["action"], DravixCloud::SINGLE);
}

TEST_F(DravixCloudTest, ACloudSaveStampsTheDeviceAndAsksBeforeReplacingAnotherSave)
{
    LogIn();
    ASSERT_TRUE(Load());
    std::optional<bool> first;
    DravixCloud::SaveUserDataToCloud([&first](bool ok) { first = ok; });
    ASSERT_TRUE(StepUntil([&] { return first.has_value(); }));
    EXPECT_EQ(first, true);
    const auto record = backend.Record(kPlayerId, DravixCloud::RECORD_NAME);
    ASSERT_TRUE(record);
    EXPECT_TRUE((*record)[DravixCloud::LAST_SAVED_DEVICE].is_string());
    EXPECT_TRUE((*record)[DravixCloud::LAST_SAVED_TIME].is_string());

    // The system alert never answers on this platform: the second save goes no further.
    const std::size_t sent = backend.requestCount();
    bool called = false;
    DravixCloud::SaveUserDataToCloud([&called](bool) { called = true; });
    runtime.StepFrames(20);
    EXPECT_FALSE(called);
    EXPECT_EQ(backend.requestCount(), sent);
}

TEST_F(DravixCloudTest, AFailedLoadLeavesTheStoreUnloaded)
{
    LogIn();
    backend.SetMode(FakeGameBackend::Mode::ErrorCode, 1);
    const auto loaded = Load();
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(DravixCloud::IsLoaded());
    EXPECT_TRUE(LogMentions("DravixCloud.Load fail : " + PResponse::TextOf(1)));
    EXPECT_EQ(Save(), false);
}

TEST_F(DravixCloudTest, SharedValuesAreReadByDottedPath)
{
    backend.SetRecord("admin", "config", { { "speed", { { "max", 9 } } }, { "motd", "hi" } });
    struct Case {
        const char* path;
        std::optional<Json> expected;
    };
    const Case cases[] = {
        { "config", Json({ { "speed", { { "max", 9 } } }, { "motd", "hi" } }) },
        { "config.motd", Json("hi") },
        { "config.speed.max", Json(9) },
        { "config.absent", std::nullopt },
        { "config.motd.deeper", std::nullopt },
        { "other", std::nullopt },
    };
    for (const Case& c : cases) {
        const auto value = Variable(c.path);
        ASSERT_TRUE(value) << c.path;
        EXPECT_EQ(*value, c.expected) << c.path;
    }
    const Json first = backend.accepted().at(0);
    EXPECT_FALSE(first.contains("fields"));
    EXPECT_EQ(first["filter"].dump(), R"({"publickey":"app-5521","playerid":"admin","name":"config"})");
    EXPECT_EQ(backend.accepted().at(2)["fields"], Json({ { "value.speed.max", 1 } }));

    std::optional<std::optional<int>> typed;
    DravixCloud::LoadGameVariable<int>("config.speed.max", [&typed](const std::optional<int>& v) { typed = v; });
    ASSERT_TRUE(StepUntil([&] { return typed.has_value(); }));
    EXPECT_EQ(*typed, 9);
}

TEST_F(DravixCloudTest, PathsWithQueryOrPathCharactersAreRefusedUnsent)
{
    for (const std::string path : { "config$", "$where", "a.$set", "a/b", "config.x/y", "../etc" }) {
        const auto value = Variable(path);
        ASSERT_TRUE(value) << path;
        EXPECT_EQ(*value, std::nullopt) << path;
    }
    EXPECT_EQ(backend.requestCount(), 0u);
}

TEST_F(DravixCloudTest, TheGameNeverWritesSharedValues)
{
    backend.SetRecord("admin", "config", { { "motd", "hi" } });
    std::optional<bool> saved;
    DravixCloud::SaveGameVariable("config.motd", "pwned", [&saved](bool ok) { saved = ok; });
    EXPECT_EQ(saved, false);
    runtime.StepFrames(5);
    EXPECT_EQ(backend.requestCount(), 0u);
    EXPECT_EQ(backend.Record("admin", "config"), Json({ { "motd", "hi" } }));
}

} // namespace
} // namespace Vantrel::testing
