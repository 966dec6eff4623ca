// A driver opens the real result popup with ChangeScene and the result as the JSON array the
// popup takes, over real HTTP; the popup shows that score and uploads it to a local game
// server. A result it cannot read is refused and nothing goes to the server.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/native/NativeClass.h"
#include "engine/native/NativeRegistry.h"
#include "engine/native/Toasts.h"
#include "engine/storage/CredentialStore.h"
#include "engine/storage/MemoryCredentialStore.h"
#include "engine/storage/Resources.h"
#include "engine/storage/Settings.h"
#include "framework/ServerAndroidBridge.h"
#include "gameplay/ResultPopupLayout.h"
#include "gameplay/ResultPopupParam.h"
#include "online/LeaderBoardServerTool.h"
#include "online/PlayerInfoCache.h"
#include "online/ResultPopupOnline.h"
#include "shell/PlaceholderSceneHandler.h"
#include "shell/Scene.h"
#include "shell/ScreenCatalog.h"
#include "tests/automation/AutomationFixture.h"
#include "tests/online/FakeGameServer.h"
#include "tests/support/TestPki.h"

namespace automationtest {
namespace {

using Json = nlohmann::json;
using Vantrel::testing::CapturedRequest;
using Vantrel::testing::FakeGameServer;
using Vantrel::testing::FakeReply;

constexpr const char* kUploadPath = Vantrel::LeaderBoardServerTool::kUploadScorePath;
constexpr const char* kRankingPath = Vantrel::LeaderBoardServerTool::kRankingPath;
constexpr const char* kBridgeHeader = "clientVersionName#1.1.21;uuid#device-uuid-7f3a;packageName#com.vantrel.unknown";
// Past the popup's 1.4 s count-up and the server's replies.
constexpr double kSettleSeconds = 2.0;
// With the 1 ms sleep after each frame, 300 frames give at least 0.3 s of real time.
constexpr int kQuietFrames = 300;

// Prepares what the popup uses before it opens: a fake game server with a test certificate, a
// native bridge with a fixed header, a saved player and a scene to open the popup over.
class ResultPopupParamTest : public AutomationFixture {
protected:
    ResultPopupParamTest()
    {
        engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
        // The CA file and the origin come from the two members at the end of the class, which are
        // already built when this body runs.
        engine::Settings::Set("net.caFile", authority.caFile());
        engine::Settings::Set("server.gameHost", server.origin());
        engine::CredentialStore::Install(std::make_shared<engine::MemoryCredentialStore>());
        auto bridge = engine::NativeClass::Create(Vantrel::ServerAndroidBridge::CLASS_NAME);
        bridge->DefineMethod("buildServerRequestHeader",
                             [](const engine::NativeArgs&) -> engine::NativeValue { return std::string(kBridgeHeader); });
        engine::NativeRegistry::Register(bridge);
        engine::NativeRegistry::Register(engine::Toasts::CreateClass());
        Vantrel::PlayerInfoCache::INSTANCE().Save(77, "Tester", "tok-3f9a1c", "refresh-1", 1700000000, "KR");
        // Both replies are in place before a screen opens, so the first request already finds its
        // answer.
        server.SetReply(kUploadPath, FakeReply::Envelope(1000, Json{{"max_score", 500}}));
        server.SetReply(kRankingPath, FakeReply::Envelope(1000, Json::object()));

        Vantrel::ResultPopupOnline::Install();
        Vantrel::ScreenCatalog::Add(Vantrel::ScreenKind::Scene, "Stage", [](engine::SceneObject& root) {
            root.AddComponent<Vantrel::PlaceholderSceneHandler>();
        });
        Vantrel::ResultPopupLayout::Register();
        // Stage and the popup are in the catalog by now; a screen added later would come after the
        // containers were built.
        Vantrel::ScreenCatalog::BuildContainers();
        Vantrel::Scene::ChangeTo("Stage");
        runtime.AdvanceSeconds(1.2);
    }

    // The popup opened by the driver, once it has counted up and the server has seen the
    // requests expected.
    void OpenByDriver(const Json& param, std::size_t requests)
    {
        EXPECT_EQ(Action("ChangeScene", {{"scene", Vantrel::ResultPopupParam::kPopupName}, {"param", param}}).dump(),
                  R"({"status":"0","value":""})");
        // The reply above only says that the request was taken; the popup may open in a later
        // frame, so frames are run until it does.
        ASSERT_TRUE(StepUntil([] { return Vantrel::Scene::IsPopupOpen(); }));
        runtime.AdvanceSeconds(kSettleSeconds);
        // The count is a minimum: with 0 this holds at once, and it is the quiet frames below that
        // give an unwanted request its chance to show.
        EXPECT_TRUE(StepUntil([this, requests] { return server.requestCount() >= requests; }));
        // Time enough for a request that should not come to arrive all the same.
        for (int frame = 0; frame < kQuietFrames; ++frame) {
            runtime.StepFrames(1);
            // The server answers in real time, not game time, so frames run without a pause could
            // be over before a request arrives.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Reads the label through the driver's own requests: one finds the element id, the other reads
    // its text property.
    std::string ScoreShown()
    {
        const Json reply = Action("ElementReflection", {{"elementId", FindId("name", "currentScoreLabel:TextRenderer")},
                                                        {"name", "text"},
                                                        {"type", "property"}});
        EXPECT_EQ(reply["status"], "0") << reply.dump();
        return reply["value"].get<std::string>();
    }

    // One entry for each upload received, so a score sent twice shows up as a longer list and
    // fails the comparison.
    std::vector<Json> Uploads() const
    {
        std::vector<Json> scores;
        for (const CapturedRequest& request : server.requestsTo(kUploadPath))
            scores.push_back(Json::parse(request.body)["score"]);
        return scores;
    }

    // Must stay above the server, which is built from it: members are built in the order of
    // declaration and destroyed in reverse.
    testsupport::TestPki authority;
    FakeGameServer server{authority.trusted()};
};

TEST_F(ResultPopupParamTest, TheResultSentAsJsonIsShownAndUploaded)
{
    // An ASSERT inside the helper only leaves the helper, so the macro is needed to end the test
    // as well. The 2 matches the two paths that the fixture gave a reply.
    ASSERT_NO_FATAL_FAILURE(OpenByDriver(Json::parse("[120, 500, false]"), 2));
    EXPECT_EQ(ScoreShown(), "120");
    EXPECT_EQ(Uploads(), std::vector<Json>{120});
    // An accepted result must not leave the refusal line that the next test looks for.
    for (const std::string& line : infos)
        EXPECT_EQ(line.find("refused"), std::string::npos) << line;
}

TEST_F(ResultPopupParamTest, AResultThatCannotBeReadUploadsNothing)
{
    // The same score as an object instead of an array. The popup still opens, as the helper waits
    // for it, but no request may follow.
    ASSERT_NO_FATAL_FAILURE(OpenByDriver(Json::parse(R"({"score": 120})"), 0));
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_TRUE(Logged(R"(ResultPopupHandler: refused an entry parameter it cannot read: {"score":120})"));
}

} // namespace
} // namespace automationtest
