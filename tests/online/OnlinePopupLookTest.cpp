// The leaderboard and competition popups as a player sees them: drawn headless over a bare
// scene with rows from the local game server, every button's label inside its button, every
// shown text on the screen, and the pictures written next to the test binary to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <limits>
#include <chrono>
#include <tuple>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Window.h"
#include "framework/DateText.h"
#include "gameplay/PlaySceneServices.h"
#include "online/CompetitionManager.h"
#include "online/CompetitionPopupHandler.h"
#include "online/CompetitionPopupLayout.h"
#include "online/CompetitionIconHandler.h"
#include "online/CompetitionPlayerItemHandler.h"
#include "tests/support/ContrastChecks.h"
#include "online/LeaderBoardCache.h"
#include "online/LeaderBoardInnerPanel.h"
#include "online/LeaderBoardPopupLayout.h"
#include "online/LeaderBoardServerTool.h"
#include "online/PlayerInfoCache.h"
#include "shell/PlaceholderSceneHandler.h"
#include "shell/PopupMotionTable.h"
#include "shell/Scene.h"
#include "shell/ScreenCatalog.h"
#include "tests/online/OnlineFixture.h"

namespace Vantrel::testing {
namespace {

using json = nlohmann::json;

// One row of the ranking reply, with the field names the server uses for it.
json Entry(const std::string& name, int score, int rank, const std::string& country)
{
    return { { "username", name }, { "score", score }, { "ranking", rank }, { "country", country } };
}

// Puts the popups over a bare scene in a headless window, so that tests can measure the laid-out
// objects and also read the drawn pixels. The helpers work on the live scene objects, so they are
// called while the popup is open and after its opening motion has ended.
class OnlinePopupLookTest : public OnlineFixture {
protected:
    OnlinePopupLookTest()
    {
        // The order counts: the scene and both popup layouts go into the catalogue before its
        // containers are built, and a popup needs a current scene to be shown over.
        PlaySceneServices::Install({});
        ScreenCatalog::Add(ScreenKind::Scene, "Stage",
            [](engine::SceneObject& root) { root.AddComponent<PlaceholderSceneHandler>(); });
        LeaderBoardPopupLayout::Register();
        CompetitionPopupLayout::Register();
        ScreenCatalog::BuildContainers();
        Scene::ChangeTo("Stage");
        // Lets the change of scene run its course, so that it does not mix with the opening of a
        // popup in a test.
        runtime.AdvanceSeconds(1.2);
        engine::WindowOptions window;
        window.headless = true;
        // An EXPECT because the ASSERT macros return from the function, which a constructor does
        // not allow.
        EXPECT_TRUE(engine::Window::Open(window));
    }
    // Runs before the base class members are destroyed, so the window closes while the runtime
    // still exists.
    ~OnlinePopupLookTest() override { engine::Window::Close(); }

    // Converts two opposite corners from world units to pixels. That is enough for a camera that
    // is not rotated, where the rectangle stays upright on the screen.
    engine::Rect OnScreen(const engine::Rect& world) const
    {
        const engine::Camera* camera = Scene::PopupCamera();
        const engine::Vec3 low = camera->WorldToScreenPoint({ world.xMin(), world.yMin(), 0 });
        const engine::Vec3 high = camera->WorldToScreenPoint({ world.xMax(), world.yMax(), 0 });
        return engine::Rect::MinMax(low.x, low.y, high.x, high.y);
    }

    // Every shown text under `root` lies on the screen.
    void ExpectTextsOnScreen(engine::SceneObject& root) const
    {
        const auto screenWidth = static_cast<float>(engine::Screen::width());
        const auto screenHeight = static_cast<float>(engine::Screen::height());
        for (const engine::TextRenderer* text : root.GetComponentsInChildren<engine::TextRenderer>()) {
            // Hidden and empty texts are left out because a player cannot see them, wherever they
            // are placed.
            if (!text->sceneObject()->activeInHierarchy() || text->text().empty())
                continue;
            const engine::Rect at = OnScreen(text->worldBounds());
            SCOPED_TRACE(text->text());
            EXPECT_GE(at.xMin(), 0.0f);
            EXPECT_LE(at.xMax(), screenWidth);
            EXPECT_GE(at.yMin(), 0.0f);
            EXPECT_LE(at.yMax(), screenHeight);
        }
    }

    // Both rectangles are in world units, so no camera is needed. Touching edges pass; a label
    // that sticks out on any side fails.
    static void ExpectInside(const engine::TextRenderer& label, const engine::SpriteRenderer& button)
    {
        const engine::Rect text = label.worldBounds();
        const engine::Rect box = button.worldBounds();
        SCOPED_TRACE(label.text());
        EXPECT_GE(text.xMin(), box.xMin());
        EXPECT_LE(text.xMax(), box.xMax());
        EXPECT_GE(text.yMin(), box.yMin());
        EXPECT_LE(text.yMax(), box.yMax());
    }

    // Every shown renderer of `box` draws after every shown renderer of the rest of `page`.
    static void ExpectDrawnAbove(engine::SceneObject& box, engine::SceneObject& page)
    {
        // Looks for the lowest sorting order in the box, which everything else on the page has to
        // stay strictly below. If the lowest is 20, a page renderer at 19 passes and one at 20
        // fails, since equal orders do not settle which is drawn on top.
        const auto inBox = box.GetComponentsInChildren<engine::Renderer>();
        int lowestInBox = std::numeric_limits<int>::max();
        for (const engine::Renderer* renderer : inBox)
            lowestInBox = std::min(lowestInBox, renderer->sortingOrder());
        for (const engine::Renderer* renderer : page.GetComponentsInChildren<engine::Renderer>()) {
            // The page contains the box, so the box's own renderers turn up again here and are
            // recognised by their address.
            if (std::find(inBox.begin(), inBox.end(), renderer) != inBox.end())
                continue;
            EXPECT_LT(renderer->sortingOrder(), lowestInBox) << renderer->sceneObject()->name();
        }
    }

    // The path is relative to root, with a slash between levels, and has to name an object that
    // carries a SpriteRenderer. The reference points into the live scene and must not be used
    // after the popup is closed.
    static const engine::SpriteRenderer& Sprite(engine::SceneObject& root, const char* path)
    {
        engine::Transform* found = root.transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found->sceneObject()->GetComponent<engine::SpriteRenderer>();
    }
    static const engine::TextRenderer& Text(engine::SceneObject& root, const char* path)
    {
        engine::Transform* found = root.transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found->sceneObject()->GetComponent<engine::TextRenderer>();
    }

    // Steps two frames first, so that the latest changes are drawn before the picture is written
    // to the folder of the test binary.
    void Shoot(const char* name)
    {
        runtime.StepFrames(2);
        EXPECT_TRUE(engine::Screenshot::Write(std::string(BP_BINARY_DIR) + "/" + name));
    }
};

TEST_F(OnlinePopupLookTest, TheLeaderboardShowsMedalsAndKeepsItsLabelsInside)
{
    LogIn();
    // Marks the name as already chosen. Otherwise the name editor would open over the list, as the
    // next test shows.
    PlayerInfoCache::INSTANCE().SetHasEditUserName(true);
    // The reply has to be in place before the popup opens and asks for it. The country name is far
    // longer than its code, so a caption that shows it is hard to fit.
    server.SetReply(LeaderBoardServerTool::kRankingPath,
        FakeReply::Envelope(1000,
            json { { "country", { { "code", "KR" }, { "name", "Democratic Republic of the Congo" } } },
                { "my", { { "max_score", 350 }, { "ranking", 4 } } },
                { "list",
                    { Entry("Ada", 900, 1, "US"), Entry("Bo", 800, 2, "KR"), Entry("Cy", 700, 3, "DE"),
                        Entry("Tester", 350, 4, "KR") } } }));
    Scene::ShowPopup(LeaderBoardInnerPanel::kPopupName, std::any {}, nullptr);
    engine::SceneObject* popup = Scene::CurrentPopup();
    ASSERT_NE(popup, nullptr);
    auto* panel = popup->GetComponentInChildren<LeaderBoardInnerPanel>();
    ASSERT_NE(panel, nullptr);
    // Four entries in the list make five rows, because the player's own rank is shown once more at
    // the top.
    ASSERT_TRUE(StepUntil([&] { return panel->rowViews.size() == 5; }));
    // Gives the opening motion time to finish; bounds taken while the popup still moves or grows
    // would not be the final ones.
    runtime.AdvanceSeconds(1.0);
    Shoot("leaderboard_popup.png");

    std::vector<std::string> medals;
    // Reads a row's rank the way it is shown: the picture name if the picture is active, otherwise
    // the number as text. Ranks 1 to 3 have a picture and rank 4 has text, so the player's row
    // gives "4" both at the top and in its own place.
    for (const auto& row : panel->rowViews)
        medals.push_back(row->orderImg->sceneObject()->activeSelf() ? row->orderImg->spriteName() : row->orderTv->text());
    EXPECT_EQ(medals,
        (std::vector<std::string> { "4", "Image/leaderboard/lb_rank_1", "Image/leaderboard/lb_rank_2",
            "Image/leaderboard/lb_rank_3", "4" }));

    // The paths below start at the panel, not at the root of the popup.
    engine::SceneObject& inner = *panel->sceneObject();
    ExpectInside(Text(inner, "CloseBtn/label"), Sprite(inner, "CloseBtn"));
    // Here caption and button are siblings, unlike the close button with its label as a child, so
    // nothing but the layout keeps them together.
    ExpectInside(Text(inner, "TodayText"), Sprite(inner, "TodayBtn"));
    ExpectInside(Text(inner, "TotalText"), Sprite(inner, "TotalBtn"));
    ExpectInside(Text(inner, "LocalBoard/WorldText"), Sprite(inner, "LocalBoard/WorldBtn"));
    ExpectInside(Text(inner, "LocalBoard/CountryUnselectText"), Sprite(inner, "LocalBoard/CountryBtn"));
    ExpectTextsOnScreen(*popup);
    // Like every other popup's: a grey button with a white label, white tab captions.
    EXPECT_EQ(Sprite(inner, "CloseBtn").spriteName(), "button_gray");
    for (const char* caption : { "CloseBtn/label", "TodayText", "TotalText", "LocalBoard/WorldText" })
        EXPECT_EQ(Text(inner, caption).color(), engine::Color::White()) << caption;
}

// The name editor and the error view, each with its button.
TEST_F(OnlinePopupLookTest, TheLeaderboardsEditorAndErrorViewKeepTheirLabelsInside)
{
    // One way to open the popup and what has to appear: whether the player already has a name, the
    // object that becomes active, its button, and the file for the picture.
    struct Case {
        const char* what;
        bool named;
        const char* shown;
        const char* button;
        const char* picture;
    };
    const Case cases[] = {
        { "no name yet: the editor", false, "editNamePopup", "editNamePopup/confirm", "leaderboard_editor.png" },
        { "no reply: the error view", true, "errorText", "retryButton", "leaderboard_error.png" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogIn();
        PlayerInfoCache::INSTANCE().SetHasEditUserName(c.named);
        // The cache is a single instance that lives on between the cases. Without the reset the
        // rows stored for the editor case would still be there in the error case.
        LeaderBoardCache::ResetInstance();
        if (!c.named) {
            // Cached rows show at once, under the editor.
            const LeaderBoardCache::RankList list = { UserRankEntity { 1, 900, "Ada", "US" },
                UserRankEntity { 2, 800, "Bo", "KR" } };
            LeaderBoardCache::INSTANCE().updateTodayGlobalRank(&list);
            LeaderBoardCache::INSTANCE().updateMyTodayGlobalRank(5, 2);
        }
        // Both cases get a failed request with an empty body. The editor case still has rows to
        // show from the cache, while the other has none and falls back to the error view.
        server.SetReply(LeaderBoardServerTool::kRankingPath, FakeReply { 500, "" });
        Scene::ShowPopup(LeaderBoardInnerPanel::kPopupName, std::any {}, nullptr);
        engine::SceneObject* popup = Scene::CurrentPopup();
        ASSERT_NE(popup, nullptr);
        engine::SceneObject& inner = *popup->GetComponentInChildren<LeaderBoardInnerPanel>()->sceneObject();
        // The object exists from the start and is only inactive, so the wait looks it up without a
        // null check and watches its active flag.
        ASSERT_TRUE(StepUntil([&] { return inner.transform().Find(c.shown)->sceneObject()->activeSelf(); }));
        runtime.AdvanceSeconds(1.0);
        Shoot(c.picture);
        const std::string label = std::string(c.button) + "/label";
        ExpectInside(Text(inner, label.c_str()), Sprite(inner, c.button));
        ExpectTextsOnScreen(*popup);
        // Only the editor is laid over visible rows, so only there does the drawing order decide
        // whether the player can read it.
        if (!c.named)
            ExpectDrawnAbove(*inner.transform().Find(c.shown)->sceneObject(), inner);
        // Closes the popup and lets time pass, so that the next case opens a new one instead of
        // finding this one still current.
        Scene::ClosePopup(LeaderBoardInnerPanel::kPopupName);
        runtime.AdvanceSeconds(1.0);
    }
}

TEST_F(OnlinePopupLookTest, TheCompetitionPopupKeepsItsTextsOnScreen)
{
    // Fixes the clock at noon local time, so the result does not depend on when the test runs. A
    // start 5000 seconds earlier is 10:36:40, and with a play time of 600 seconds the competition
    // ended at 10:46:40, well before now.
    runtime.clock().SetUtcNow(DateText::FromLocal({ 2026, 6, 1, 12, 0, 0 }));
    CompetitionBean finished;
    finished.competition_id = 1;
    finished.start_time = DateText::Format(DateText::ToLocal(DateText::Now() - std::chrono::seconds(5000)), DateForm::DateTime);
    finished.max_play_time = 600;
    finished.is_me_finished = true;
    // Only the first element spells out the tuple type; it fixes the type of the whole list, which
    // lets the others be plain braces.
    for (const auto& [sid, name, score, country] : { std::tuple<int, const char*, int, const char*> { 77, "Tester", 800, "KR" },
             { 5, "Ada", 500, "US" }, { 6, "Bo", 300, "DE" } }) {
        CompetitionPlayerBean runner;
        runner.sid = sid;
        runner.username = name;
        runner.score = score;
        runner.play_time = 300;
        runner.country = country;
        // Marks the player's own entry by its sid. Its score of 800 is the highest of the three
        // and therefore also the top score set below.
        runner.is_me = sid == 77;
        finished.list.push_back(runner);
    }
    finished.top_score = 800;
    // Stored before the popup is shown, which gets an empty argument and so has to find the
    // competition in the preferences.
    engine::Preferences::SetString(CompetitionManager::kStoreKey, CompetitionManager::SerializeList({ finished }));
    Scene::ShowPopup(CompetitionPopupHandler::kPopupName, std::any {}, nullptr);
    runtime.AdvanceSeconds(1.0);
    engine::SceneObject* popup = Scene::CurrentPopup();
    ASSERT_NE(popup, nullptr);
    Shoot("competition_popup.png");
    ExpectTextsOnScreen(*popup);
    engine::SceneObject& layout = *PopupMotionTable::Contents(popup);
    ExpectInside(Text(layout, "close/label"), Sprite(layout, "close"));

    // Each runner's train (unless its reward box stands over it at the finish), icon and finish
    // mark stand out from what lies under them on the drawn frame.
    const auto rows = popup->GetComponentsInChildren<CompetitionPlayerItemHandler>();
    // One row for each runner stored above. Without this check an empty list would pass the loop
    // below unnoticed.
    ASSERT_EQ(rows.size(), 3u);
    engine::Camera* camera = Scene::PopupCamera();
    for (CompetitionPlayerItemHandler* row : rows) {
        // Collects the pictures to test in this row. The icon is always among them, the train only
        // while no reward box covers it, and the finish mark only while it is active.
        std::vector<engine::SpriteRenderer*> looks { row->competitionIconObject->countryRoundObject.get() };
        if (!row->rewardObject->activeSelf()) looks.push_back(row->trainImageObject.get());
        if (row->outObject->activeSelf()) looks.push_back(row->outObject->GetComponent<engine::SpriteRenderer>());
        for (engine::SpriteRenderer* look : looks) {
            ASSERT_NE(look, nullptr);
            SCOPED_TRACE(look->sceneObject()->name() + " " + look->spriteName());
            // Measured before the object is hidden, while its bounds are those of the drawn frame.
            const engine::Rect bounds = look->worldBounds();
            // Held by value, so the frames stepped below do not change it.
            const engine::Image shown = engine::Window::frame();
            // Hiding the picture and drawing one more frame reveals what lies under it. The two
            // frames then differ at the picture, and that difference is what gets measured.
            look->sceneObject()->SetActive(false);
            runtime.StepFrames(1);
            const engine::Image hidden = engine::Window::frame();
            // Shown and drawn again before the next picture is examined, because that one's first
            // frame is taken without another step.
            look->sceneObject()->SetActive(true);
            runtime.StepFrames(1);
            // Turns the bounds into pixels. The cast drops the fraction, so one is added at the
            // far edge: a picture from 40.2 to 60.7 gives 40 and 61, which keeps the partly
            // covered last pixel in the range.
            const engine::Vec3 a = camera->WorldToScreenPoint({ bounds.xMin(), bounds.yMin(), 0 });
            const engine::Vec3 b = camera->WorldToScreenPoint({ bounds.xMax(), bounds.yMax(), 0 });
            EXPECT_GE(testsupport::ElementContrast(shown, hidden, static_cast<int>(a.x), static_cast<int>(a.y),
                          static_cast<int>(b.x) + 1, static_cast<int>(b.y) + 1),
                testsupport::kIconContrast);
        }
    }
}

} // namespace
} // namespace Vantrel::testing
