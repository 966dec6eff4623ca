/*
 * Drives the play scene's online hooks against a fake server and checks what is sent, what is
 * answered and what the strip shows. PlaySceneOnlineTest calls the PlaySceneServices functions on
 * a bare scene object, with Await and AtOnce turning their callbacks into a value to compare.
 * PlaySceneOnlineEntryTest loads the real scene through the screen catalog, and
 * PlaySceneStripLookTest adds a headless window so that pixels can be measured. Replies have to be
 * set before the call or scene change that sends the request. Settings, player info and the
 * current competition live in process-wide objects, so what one step leaves there is seen by the
 * next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Window.h"
#include "engine/net/Network.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/storage/Settings.h"
#include "engine/storage/SettingsAssets.h"
#include "gameplay/PlaySceneHandler.h"
#include "gameplay/PlaySceneServices.h"
#include "gameplay/PlayScreens.h"
#include "online/AccountServerTool.h"
#include "online/CompetitionIconHandler.h"
#include "online/CompetitionManager.h"
#include "online/CompetitionServerTool.h"
#include "online/LeaderBoardServerTool.h"
#include "online/PlayerInfoCache.h"
#include "online/PlaySceneOnline.h"
#include "puzzle/Data/Root.h"
#include "shell/AppScreens.h"
#include "shell/Scene.h"
#include "shell/ScreenCatalog.h"
#include "tests/online/OnlineFixture.h"
#include "tests/support/ContrastChecks.h"

namespace Vantrel::testing {
namespace {

using json = nlohmann::json;

constexpr const char* kLoginPath = AccountServerTool::kDeviceLoginPath;
constexpr const char* kMatchPath = CompetitionServerTool::kMatchPath;
constexpr const char* kRankingPath = LeaderBoardServerTool::kRankingPath;
// By the rates given in the strip test, ten seconds put JP near 4 * 10 = 40 and BR near 5 * 10 =
// 50, enough to set their icons apart.
constexpr double kStripSeconds = 10.0;

// A login reply and a match with JP running second and BR first.
const json kAccount { { "sid", 5 }, { "username", "New" }, { "token", "tok-new" }, { "country", "KR" } };
// List order is not rank order: JP comes first with 400, BR second with 650. Views and icons keep
// list order, so index 0 is JP and index 1 is BR.
const json kMatch {
    { "competition_id", 9 },
    { "list", json::array({
                  { { "sid", 11 }, { "score", 400 }, { "play_time", 150 }, { "country", "JP" } },
                  { { "sid", 12 }, { "score", 650 }, { "play_time", 210 }, { "country", "BR" } },
              }) },
};

// The play scene's hooks as the installer fills them, over a bare play scene object.
class PlaySceneOnlineTest : public OnlineFixture {
protected:
    // Install fills the hooks, so it has to run before a test calls PlaySceneServices. The scene
    // object is given nothing but a PlaySceneHandler.
    PlaySceneOnlineTest()
    {
        PlaySceneOnline::Install();
        scene = engine::World::Create(PlaySceneHandler::kSceneName);
        scene->AddComponent<PlaySceneHandler>();
        runtime.StepFrames(1);
    }

    // The answer, stepping frames until it comes; none when it never does.
    template <class Call>
    std::optional<bool> Await(Call call)
    {
        // Stays empty until the callback runs, which keeps "no answer" apart from an answer of
        // false: an empty optional is unequal to both true and false.
        std::optional<bool> answer;
        call([&answer](bool ok) { answer = ok; });
        StepUntil([&] { return answer.has_value(); });
        return answer;
    }

    // The answer given before the call returned; none when it did not come at once.
    template <class Call>
    static std::optional<bool> AtOnce(Call call)
    {
        // No frame is stepped here, so an answer that waits for a server reply leaves this empty
        // and fails a comparison with false.
        std::optional<bool> answer;
        call([&answer](bool ok) { answer = ok; });
        return answer;
    }

    // Not owned here: the World creates it, and the last offline case destroys it, so it must not
    // be used after that.
    engine::SceneObject* scene = nullptr;
};

TEST_F(PlaySceneOnlineTest, WithoutAServerAddressANetworkOrAPlaySceneNothingGoesOut)
{
    // networkState is the expected IsOnline, which follows reachable alone: true without an
    // address or a play scene, false without a network.
    struct Case {
        const char* label;
        bool address;
        bool reachable;
        bool playScene;
        bool networkState;
    };
    // The case without a play scene has to stay last, because the loop destroys the scene and does
    // not create it again.
    const Case cases[] = {
        { "no game server address", false, true, true, true },
        { "no network", true, false, true, false },
        { "no play scene", true, true, false, true },
    };
    // Logged in from the start, so a refusal below cannot be put down to a missing login.
    LogIn();
    for (const Case& c : cases) {
        // Address and reachability are set afresh in each round, so one case's missing part does
        // not carry over into the next.
        engine::Settings::Set("server.gameHost", c.address ? server.origin() : "");
        engine::Network::ForceReachable(c.reachable);
        if (!c.playScene)
            engine::World::Destroy(scene);
        runtime.StepFrames(1);
        EXPECT_EQ(PlaySceneServices::IsOnline(), c.networkState) << c.label;
        EXPECT_EQ(AtOnce(&PlaySceneServices::AutoLogin), false) << c.label;
        EXPECT_EQ(AtOnce(&PlaySceneServices::StartCompetition), false) << c.label;
        PlaySceneServices::PreloadRankings();
        // PreloadRankings takes no callback to wait for, so up to 20 frames pass here; a stray
        // request would then show in the count after the loop.
        StepUntil([] { return false; }, 20);
    }
    // The forced state belongs to the Network class and not to this fixture, so it is lifted
    // before the test ends.
    engine::Network::ForceReachable(std::nullopt);
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(PlaySceneOnlineTest, TheDeviceLogsInOnTheSceneAndThePreloadAsksForTheFourViews)
{
    server.SetReply(kLoginPath, FakeReply::Envelope(1000, kAccount));
    server.SetReply(kRankingPath, FakeReply::Envelope(1000, json { { "list", json::array() } }));

    EXPECT_EQ(Await(&PlaySceneServices::AutoLogin), true);
    EXPECT_EQ(PlayerInfoCache::INSTANCE().Token(), "tok-new");
    // The fixture added no such component, so its presence shows that the login put it on the play
    // scene object.
    EXPECT_NE(scene->GetComponent<AccountServerTool>(), nullptr);

    PlaySceneServices::PreloadRankings();
    // Five requests: the login above and the four ranking views.
    StepUntilRequests(5);
    std::vector<std::string> targets;
    for (const CapturedRequest& request : server.requestsTo(kRankingPath))
        targets.push_back(request.target);
    const std::string base = std::string(kRankingPath) + "?rankingType=";
    // All four leave in the same frame, so they may arrive in any order.
    EXPECT_THAT(targets,
        ::testing::UnorderedElementsAre(base + "global&periodType=daily", base + "country&periodType=daily",
            base + "global&periodType=total", base + "country&periodType=total"));
}

TEST_F(PlaySceneOnlineTest, AMatchedCompetitionFeedsTheStripUntilItIsHidden)
{
    LogIn();
    server.SetReply(kMatchPath, FakeReply::Envelope(1000, kMatch));
    EXPECT_EQ(Await(&PlaySceneServices::StartCompetition), true);

    struct Moment {
        int second;
        std::vector<int> scores;
    };
    // JP: 4 a second to 240 at second 60, then straight on; BR: 5 a second to 120.
    const Moment moments[] = { { 0, { 0, 0 } }, { 100, { 311, 500 } }, { 210, { 400, 650 } } };
    // At second 100 JP is past 60 and climbs from 240 to 400 over the 90 seconds up to 150: 240 +
    // 40 * 160 / 90 = 311.1, given as 311. BR is still at 5 * 100 = 500. At 210 JP is past its
    // play time and stays at 400, while BR just reaches 650.
    for (const Moment& m : moments) {
        const std::optional<PlaySceneServices::CompetitionView> view = PlaySceneServices::GetCompetitionView(m.second);
        // Fatal, because the lines below read through the optional.
        ASSERT_TRUE(view) << m.second;
        // The best final score of the match, so it is 650 from second 0 on, before a runner has
        // got that far.
        EXPECT_EQ(view->topScore, 650);
        // The match lists JP and BR, so KR cannot have come from its reply.
        EXPECT_EQ(view->playerCountry, "KR");
        std::vector<std::string> countries;
        std::vector<int> scores;
        for (const PlaySceneServices::CompetitionRunner& runner : view->runners) {
            countries.push_back(runner.country);
            scores.push_back(runner.score);
        }
        EXPECT_THAT(countries, ::testing::ElementsAre("JP", "BR"));
        EXPECT_EQ(scores, m.scores) << m.second;
    }

    // A raise takes effect when it beats the standing best: 700 replaces 650, then 300 leaves 700
    // as it is.
    PlaySceneServices::RaiseCompetitionTopScore(700);
    PlaySceneServices::RaiseCompetitionTopScore(300);
    EXPECT_EQ(CompetitionManager::INSTANCE().currentCompetitionBean()->top_score, 700);

    // Hiding drops the current competition itself, so second 0, which gave a view earlier, now
    // gives none.
    PlaySceneServices::HideCompetition();
    EXPECT_FALSE(CompetitionManager::INSTANCE().currentCompetitionBean());
    EXPECT_FALSE(PlaySceneServices::GetCompetitionView(0));
}

TEST_F(PlaySceneOnlineTest, AServerThatFailsOrHangsAnswersFalse)
{
    struct Case {
        const char* label;
        FakeReply reply;
    };
    // The two cases reach false by different ways: a status 500 comes back as a reply, while a
    // hanging server has to be given up on after the timeout.
    const Case cases[] = {
        { "server error", FakeReply { 500, "", false } },
        { "no answer", FakeReply::Hang() },
    };
    // Shortened so that the hanging case times out while Await is still stepping frames.
    engine::Settings::Set("server.timeoutSeconds", kShortTimeoutSeconds);
    for (const Case& c : cases) {
        server.SetReply(kLoginPath, c.reply);
        server.SetReply(kMatchPath, c.reply);
        // LogIn further down leaves the player logged in, so the status is cleared to let the
        // second round's AutoLogin start logged out as well.
        PlayerInfoCache::INSTANCE().clearLoginStatus();
        EXPECT_EQ(Await(&PlaySceneServices::AutoLogin), false) << c.label;
        // LogIn fills in the login without asking the server, so the match request does not depend
        // on the login that has just failed.
        LogIn();
        EXPECT_EQ(Await(&PlaySceneServices::StartCompetition), false) << c.label;
        EXPECT_FALSE(CompetitionManager::INSTANCE().currentCompetitionBean()) << c.label;
    }
    // One request per case on each path: a failure is not tried again, and LogIn adds none.
    EXPECT_EQ(server.requestsTo(kLoginPath).size(), 2u);
    EXPECT_EQ(server.requestsTo(kMatchPath).size(), 2u);
}

// The real play scene, entered with a finished tutorial, over the fake server.
class PlaySceneOnlineEntryTest : public OnlineFixture {
protected:
    PlaySceneOnlineEntryTest()
    {
        engine::Resources::Reset();
        engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
        engine::Resources::AddSearchDir(BP_BUILD_DATA_DIR);
        engine::SettingsAssets::Clear();
        // An empty save replaces what an earlier test may have left in the shared data root, so
        // the scene is entered with a new game. Without a root there is nothing to replace.
        if (std::shared_ptr<Data::Root> root = Data::Root::Data())
            root->instantSaveData = std::make_shared<Data::InstantSave>();
        // Both registrations have to be in the catalog before BuildContainers works from it.
        PlayScreens::Register();
        AppScreens::Register();
        PlaySceneOnline::Install();
        ScreenCatalog::BuildContainers();
        engine::Preferences::SetInt(PlaySceneHandler::kFinishTutorialKey, 1);
    }

    // Looks the handler up on each call instead of keeping a pointer, as the scene change brings
    // in a new one. It gives null until the scene is there, so waits have to test for that.
    static PlaySceneHandler* Handler() { return engine::World::FindObjectOfType<PlaySceneHandler>(true); }

    // Needs a loaded scene and an index inside competitionObjects; the test asserts the size of 5
    // before calling it.
    static float IconX(std::size_t index) { return Handler()->competitionObjects[index]->transform().localPosition().x; }
};

TEST_F(PlaySceneOnlineEntryTest, ANewGameLogsInPreloadsTheRankingsAndRunsTheStrip)
{
    // The replies are in place before the scene change, since entering the scene is what sets the
    // requests going.
    server.SetReply(kLoginPath, FakeReply::Envelope(1000, kAccount));
    server.SetReply(kRankingPath, FakeReply::Envelope(1000, json { { "list", json::array() } }));
    server.SetReply(kMatchPath, FakeReply::Envelope(1000, kMatch));
    ASSERT_TRUE(Scene::ChangeTo(PlaySceneHandler::kSceneName));
    ASSERT_TRUE(StepUntil([] { return Handler() && Handler()->competitionObject->activeSelf(); }));
    runtime.AdvanceSeconds(kStripSeconds);
    // Seven requests: two logins, four ranking views and one match.
    StepUntilRequests(7);

    // The new game and the entry each log in before either reply has come back.
    EXPECT_EQ(server.requestsTo(kLoginPath).size(), 2u);
    EXPECT_EQ(server.requestsTo(kRankingPath).size(), 4u);
    EXPECT_EQ(server.requestsTo(kMatchPath).size(), 1u);
    ASSERT_EQ(Handler()->competitionObjects.size(), 5u);
    // BR, the best, is ahead of JP; the player has not scored yet.
    EXPECT_GT(IconX(1), IconX(0));
    EXPECT_GT(IconX(0), 0.0f);
    // The fifth icon is the player's; without a score it stands at exactly 0.
    EXPECT_EQ(IconX(4), 0.0f);
}

// The strip as drawn in the top bar a hundred seconds into a competition: JP and BR stand
// where their scores put them along it, apart and inside it, every shown runner reads on the
// strip and the player's label is large enough to read.
class PlaySceneStripLookTest : public PlaySceneOnlineEntryTest {
protected:
    // The window opens after the base fixture is built and closes before the base is torn down.
    // EXPECT is used because a fatal googletest assertion cannot stand in a constructor.
    PlaySceneStripLookTest()
    {
        engine::WindowOptions window;
        window.headless = true;
        EXPECT_TRUE(engine::Window::Open(window));
    }
    ~PlaySceneStripLookTest() override { engine::Window::Close(); }

    // Two opposite corners are enough as long as the box stays upright on the screen.
    static engine::Rect OnScreen(const engine::Rect& world)
    {
        const engine::Camera* camera = Handler()->cam.get();
        const engine::Vec3 low = camera->WorldToScreenPoint({ world.xMin(), world.yMin(), 0 });
        const engine::Vec3 high = camera->WorldToScreenPoint({ world.xMax(), world.yMax(), 0 });
        return engine::Rect::MinMax(low.x, low.y, high.x, high.y);
    }

    // The strongest contrast of `object`'s pixels against the frame drawn without it.
    double ContrastOf(engine::SceneObject& object, const engine::Rect& screen)
    {
        // One frame with the object and one without differ just where it is drawn, so the
        // background needs no separate measuring. The object is shown again before returning, for
        // the next measurement. Edges are cut to whole pixels and the far ones moved out by one:
        // 100.4 to 131.7 becomes 100 to 132.
        runtime.StepFrames(1);
        const engine::Image shown = engine::Window::frame();
        object.SetActive(false);
        runtime.StepFrames(1);
        const engine::Image hidden = engine::Window::frame();
        object.SetActive(true);
        runtime.StepFrames(1);
        return testsupport::ElementContrast(shown, hidden, static_cast<int>(screen.xMin()),
            static_cast<int>(screen.yMin()), static_cast<int>(screen.xMax()) + 1, static_cast<int>(screen.yMax()) + 1);
    }
};

TEST_F(PlaySceneStripLookTest, RunnersStandApartAlongTheStripAndReadOnIt)
{
    constexpr double kCompetitionSeconds = 100.0;
    constexpr float kLabelMinPixels = 15.0f;
    server.SetReply(kLoginPath, FakeReply::Envelope(1000, kAccount));
    server.SetReply(kRankingPath, FakeReply::Envelope(1000, json { { "list", json::array() } }));
    server.SetReply(kMatchPath, FakeReply::Envelope(1000, kMatch));
    ASSERT_TRUE(Scene::ChangeTo(PlaySceneHandler::kSceneName));
    ASSERT_TRUE(StepUntil([] { return Handler() && Handler()->competitionObject->activeSelf(); }));
    runtime.AdvanceSeconds(kCompetitionSeconds);
    runtime.StepFrames(2);
    EXPECT_TRUE(engine::Screenshot::Write(std::string(BP_BINARY_DIR) + "/playscene_competition_strip.png"));

    const auto& icons = Handler()->competitionObjects;
    ASSERT_EQ(icons.size(), 5u);
    // Strip and runners are compared in screen pixels, so both go through OnScreen; the bounds
    // below allow one pixel of slack.
    const engine::Rect strip = OnScreen(Handler()->competitionObject->GetComponent<engine::SpriteRenderer>()->worldBounds());
    // JP (icon 0), BR (icon 1) and the player (icon 4) run; icons 2 and 3 have no runner.
    const std::size_t running[] = { 0, 1, 4 };
    // Filled in the order of running, so runners[2] is the player's icon 4 and not icon 2.
    std::vector<engine::Rect> runners;
    for (std::size_t index : running) {
        SCOPED_TRACE("icon " + std::to_string(index));
        auto* handler = icons[index]->GetComponent<CompetitionIconHandler>();
        ASSERT_NE(handler, nullptr);
        engine::SpriteRenderer& runner = *handler->countryRoundObject;
        const engine::Rect drawn = OnScreen(runner.worldBounds());
        EXPECT_GE(drawn.xMin(), strip.xMin() - 1);
        EXPECT_LE(drawn.xMax(), strip.xMax() + 1);
        EXPECT_GE(drawn.yMin(), strip.yMin() - 1);
        EXPECT_LE(drawn.yMax(), strip.yMax() + 1);
        EXPECT_GE(ContrastOf(*runner.sceneObject(), drawn), testsupport::kIconContrast);
        runners.push_back(drawn);
    }
    EXPECT_FALSE(icons[2]->activeInHierarchy());
    EXPECT_FALSE(icons[3]->activeInHierarchy());

    // JP at 311 of 650 is near the middle, BR at 500 further on, each clear of the other and
    // of the player, who has not scored and stands at the start.
    const float track = strip.width;
    // JP's share is 311 / 650, about 0.48, so 0.35 leaves room for how the icon is placed and
    // still fails when JP lags near the start.
    EXPECT_GT(runners[0].center().x - strip.xMin(), 0.35f * track);
    // Comparing edge with edge rules out an overlap, which comparing centres would not.
    EXPECT_GT(runners[1].xMin(), runners[0].xMax());
    EXPECT_GT(runners[0].xMin(), runners[2].xMax());

    engine::SceneObject* me = icons[4]->GetComponent<CompetitionIconHandler>()->textObject.get();
    ASSERT_NE(me, nullptr);
    auto* label = me->GetComponent<engine::TextRenderer>();
    ASSERT_NE(label, nullptr);
    // ContrastOf sets the object active before it returns, so a hidden label has to be caught
    // before it is measured.
    ASSERT_TRUE(label->sceneObject()->activeInHierarchy());
    const engine::Rect text = OnScreen(label->worldBounds());
    EXPECT_GE(text.height, kLabelMinPixels);
    EXPECT_GE(ContrastOf(*label->sceneObject(), text), testsupport::kSmallTextContrast);
}

} // namespace
} // namespace Vantrel::testing
