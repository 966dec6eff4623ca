/*
 * Runs the cloud store against a fake backend that verifies each request's hash and keeps records
 * per player. The helpers start a static DravixCloud call, then step frames until its callback has
 * run. A player's own values travel as one record under the player id from the preferences, while
 * shared values live in records of "admin" and are addressed by dotted paths. The tests look both
 * at the local store and at what the backend accepted or recorded, because a call can succeed
 * locally and still carry the wrong text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/storage/Resources.h"
#include "framework/Base64.h"
#include "framework/Locale.h"
#include "framework/Native/AndroidExt.h"
#include "online/DravixCloud.h"
#include "online/DravixFileSystem.h"
#include "tests/online/GameBackendFixture.h"

namespace Vantrel::testing {
namespace {

using Json = nlohmann::ordered_json;

// The player id that the own requests carry.
constexpr const char* kPlayerId = "fb-77";

// The "data" field of a request, decoded: the JSON text that was signed.
std::string SignedText(const CapturedRequest& request)
{
    return Base64::Decode(FakeGameBackend::FormFields(request.body).at("data"));
}

class DravixCloudTest : public GameBackendFixture {
protected:
    DravixCloudTest() { Start(); }

    static void UsePlayerId() { engine::Preferences::SetString(DravixCloud::PLAYER_ID_KEY, kPlayerId); }

    // Keeps only the response; the loaded values are read from the store afterwards. An empty
    // result means the callback never ran, which differs from a response that reports failure.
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

    // The two optionals answer different questions: the outer one is set once the callback has
    // run, the inner one holds a value only if the path led to something.
    std::optional<std::optional<Json>> Variable(const std::string& path)
    {
        std::optional<std::optional<Json>> answer;
        DravixCloud::LoadGameVariable(path, [&answer](const std::optional<Json>& value) { answer = value; });
        StepUntil([&] { return answer.has_value(); });
        return answer;
    }
};

TEST_F(DravixCloudTest, LoadAndSaveUseTheStoredPlayerIdsOwnRecord)
{
    UsePlayerId();
    LogIn(); // an account of the game server is not the backend's player
    backend.SetRecord(kPlayerId, DravixCloud::RECORD_NAME, { { "coins", 5 } });
    // A decoy under the logged-in account's id: a load with the wrong id would give 999 coins, and
    // a save would overwrite this record.
    backend.SetRecord("77", DravixCloud::RECORD_NAME, { { "coins", 999 } });
    const auto loaded = Load();
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->success);
    EXPECT_TRUE(DravixCloud::IsLoaded());
    EXPECT_EQ(DravixCloud::IntForKey("coins"), 5);

    DravixCloud::SetInt("coins", 6);
    DravixCloud::SetString("name", "Tester");
    // An empty key is not stored, so the saved record below has just two members.
    DravixCloud::SetString("", "ignored");
    EXPECT_EQ(Save(), true);
    EXPECT_EQ(backend.Record(kPlayerId, DravixCloud::RECORD_NAME), Json({ { "coins", 6 }, { "name", "Tester" } }));
    EXPECT_EQ(backend.Record("77", DravixCloud::RECORD_NAME), Json({ { "coins", 999 } }));
    for (const Json& call : backend.accepted())
        EXPECT_EQ(call["playerid"], kPlayerId);
}

TEST_F(DravixCloudTest, RequestBodiesAreThePackagesLayoutOfThePostedValues)
{
    UsePlayerId();
    ASSERT_TRUE(Load());
    DravixCloud::SetString("tag", "<b>\xC3\xA9");
    DravixCloud::SetObject("ratio", -0.0);
    DravixCloud::SetObject("whole", 3.0);
    EXPECT_EQ(Save(), true);
    const auto requests = backend.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(SignedText(requests[0]),
        "{\n\t\"name\": \"gameData\",\n\t\"playerid\": \"fb-77\",\n\t\"publickey\": \"app-5521\",\n"
        "\t\"section\": \"playervars\",\n\t\"action\": \"single\"\n}");
    EXPECT_EQ(SignedText(requests[1]),
        "{\n\t\"name\": \"gameData\",\n\t\"value\": \n\t\t{\n\t\t\t\"tag\": \"\\u003Cb>\\u00E9\",\n"
        "\t\t\t\"ratio\": -0,\n\t\t\t\"whole\": 3\n\t\t},\n\t\"playerid\": \"fb-77\",\n"
        "\t\"publickey\": \"app-5521\",\n\t\"section\": \"playervars\",\n\t\"action\": \"save\"\n}");
    EXPECT_EQ(backend.accepted().size(), 2u) << "the backend checks the hash over that text";
}

TEST_F(DravixCloudTest, WithoutAStoredPlayerIdTheRequestCarriesAnEmptyOne)
{
    const auto loaded = Load();
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->success);
    EXPECT_EQ(loaded->errorcode, 501);
    // The request counts as accepted because its hash and keys are right; the 501 comes later,
    // when the backend looks at the empty player id.
    ASSERT_EQ(backend.accepted().size(), 1u);
    EXPECT_EQ(backend.accepted()[0]["playerid"], "");
}

TEST_F(DravixCloudTest, ANewPlayersEmptyListLoadsAsAnEmptyStore)
{
    UsePlayerId();
    // No record was set, so the backend reports success with an empty list. That must count as
    // loaded, or a new player would look like a failed load.
    const auto loaded = Load();
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->success);
    EXPECT_TRUE(DravixCloud::IsLoaded());
    EXPECT_TRUE(DravixCloud::AllKeys().empty());
}

TEST_F(DravixCloudTest, ASaveBeforeALoadIsSent)
{
    UsePlayerId();
    DravixCloud::SetInt("coins", 1);
    EXPECT_EQ(Save(), true);
    EXPECT_EQ(backend.Record(kPlayerId, DravixCloud::RECORD_NAME), Json({ { "coins", 1 } }));
    // Saving does not mark the store as loaded; a load is still needed for that.
    EXPECT_FALSE(DravixCloud::IsLoaded());
}

TEST_F(DravixCloudTest, ACloudSaveStampsTheDeviceAndAsksBeforeReplacingAnotherSave)
{
    UsePlayerId();
    // The alert message is built from the string table, so the table must be loaded before the
    // second save asks its question.
    engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
    Locale::LoadStringTable(Locale::kCommonTable);
    // An upload needs no load first.
    std::optional<bool> first;
    // The backend holds no record yet, so nothing has to be confirmed and the upload goes straight
    // out with the device and time stamps added.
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
    // The first save left its stamps behind, so this one has to ask. The request count stays the
    // same, which shows that the question is raised without contacting the backend.
    DravixCloud::SaveUserDataToCloud([&called](bool) { called = true; });
    runtime.StepFrames(20);
    EXPECT_FALSE(called);
    EXPECT_EQ(backend.requestCount(), sent);
    const auto alert = Native::AndroidExt::HeldAlertInfo();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, DravixCloud::ALERT_TITLE);
    EXPECT_EQ(alert->message,
        "The cloud data was saved from " + (*record)[DravixCloud::LAST_SAVED_DEVICE].get<std::string>() + " at "
            + (*record)[DravixCloud::LAST_SAVED_TIME].get<std::string>() + ". Replace it with this device's data?");
}

TEST_F(DravixCloudTest, AFailedLoadLeavesTheStoreUnloaded)
{
    UsePlayerId();
    backend.SetMode(FakeGameBackend::Mode::ErrorCode, 1);
    const auto loaded = Load();
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(DravixCloud::IsLoaded());
    EXPECT_TRUE(LogMentions("DravixCloud.Load fail : " + PResponse::TextOf(1)));
    // The error mode is still on, so the save is answered with error 1 as well.
    EXPECT_EQ(Save(), false);
}

TEST_F(DravixCloudTest, SharedValuesAreReadByDottedPath)
{
    backend.SetRecord("admin", "config", { { "speed", { { "max", 9 } } }, { "motd", "hi" } });
    struct Case {
        const char* path;
        std::optional<Json> expected;
    };
    // The first part names the record and the rest walks down inside its value.
    // "config.motd.deeper" finds nothing because "hi" is text and has no members; "other" finds
    // nothing because there is no such record.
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
    // Index 2 is the third row, "config.speed.max". A deeper path asks for just that field, but
    // the fake backend returns the whole value anyway, so the client still has to walk down to the
    // 9 itself.
    EXPECT_EQ(backend.accepted().at(2)["fields"], Json({ { "value.speed.max", 1 } }));

    std::optional<std::optional<int>> typed;
    DravixCloud::LoadGameVariable<int>("config.speed.max", [&typed](const std::optional<int>& v) { typed = v; });
    ASSERT_TRUE(StepUntil([&] { return typed.has_value(); }));
    EXPECT_EQ(*typed, 9);
}

TEST_F(DravixCloudTest, PathsWithQueryOrPathCharactersAreRefusedUnsent)
{
    // The callback must still run, with no value, or a caller would wait forever for a request
    // that was never sent.
    for (const std::string path : { "config$", "$where", "a.$set", "a/b", "config.x/y", "../etc" }) {
        const auto value = Variable(path);
        ASSERT_TRUE(value) << path;
        EXPECT_EQ(*value, std::nullopt) << path;
    }
    EXPECT_EQ(backend.requestCount(), 0u);
}

TEST_F(DravixCloudTest, SharedValuesAreUpdatedByDottedPath)
{
    backend.SetRecord("admin", "config", { { "speed", { { "max", 9 } } }, { "motd", "hi" } });
    std::optional<bool> saved;
    // Only the addressed member may change: max goes from 9 to 12 and motd stays.
    DravixCloud::SaveGameVariable("config.speed.max", 12, [&saved](bool ok) { saved = ok; });
    ASSERT_TRUE(StepUntil([&] { return saved.has_value(); }));
    EXPECT_EQ(saved, true);
    EXPECT_EQ(backend.Record("admin", "config"), Json({ { "speed", { { "max", 12 } } }, { "motd", "hi" } }));
    EXPECT_EQ(backend.accepted().at(0).dump(),
        R"({"method":"update","filter":{"publickey":"app-5521","playerid":"admin","name":"config"},)"
        R"("doc":{"$set":{"value.speed.max":12}},"playerid":"admin","publickey":"app-5521","section":"playervars",)"
        R"("action":"query"})");
    EXPECT_TRUE(LogMentions("value.speed.max"));

    // One part: an update without a change.
    saved.reset();
    // With no path below the record there is no field to set, so the value is left out. The call
    // still reports success and the record keeps its content.
    DravixCloud::SaveGameVariable("config", "ignored", [&saved](bool ok) { saved = ok; });
    ASSERT_TRUE(StepUntil([&] { return saved.has_value(); }));
    EXPECT_FALSE(backend.accepted().at(1).contains("doc"));
    EXPECT_EQ(backend.Record("admin", "config"), Json({ { "speed", { { "max", 12 } } }, { "motd", "hi" } }));

    // A path that would reach the query language is refused unsent.
    saved.reset();
    DravixCloud::SaveGameVariable("config.$where", 1, [&saved](bool ok) { saved = ok; });
    // The refusal arrives inside the call itself, before a frame is stepped.
    EXPECT_EQ(saved, false);
    runtime.StepFrames(5);
    EXPECT_EQ(backend.requestCount(), 2u);
}

TEST_F(DravixCloudTest, TheCloudFileSystemStoresOnlyRecordsThePreferencesHold)
{
    UsePlayerId();
    ASSERT_TRUE(Load());
    // The preferences key is what allows the save; its content is replaced in the cloud store by
    // the saved text. "unknown" has no such key, so it is skipped even though its JSON is valid.
    engine::Preferences::SetString("held", "{}");
    DravixFileSystem fs;
    fs.SaveContext("held", R"({"level":3})");
    fs.SaveContext("unknown", R"({"level":4})");
    fs.SaveContext("held2", "not json");
    EXPECT_EQ(DravixCloud::ObjectForKey("held"), Json({ { "level", 3 } }));
    EXPECT_FALSE(DravixCloud::HasKey("unknown"));
    // The text is written anew from the stored object, so it comes back indented with tabs and not
    // as it was passed in.
    EXPECT_EQ(fs.LoadContext("held"), "{\n\t\"level\": 3\n}");
    EXPECT_EQ(fs.LoadContext("unknown"), "");
}

} // namespace
} // namespace Vantrel::testing
