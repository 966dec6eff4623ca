// The quest list, the quests button's badge, the check-in and the card collection drawn
// headless in the real play scene: each frame is written where a person can look at it, no
// button's caption leaves its button, no text leaves the screen, and the card-won box hides
// the whole detail page it is shown over.
#include "../gameplay/playscene_fixture.h"

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/net/Network.h"
#include "engine/render/Image.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "framework/DateText.h"
#include "framework/Module.h"
#include "gameplay/PausePopupHandler.h"
#include "gameplay/ScoreUtil.h"
#include "progression/CardBoardPopup.h"
#include "progression/CardCollectionCache.h"
#include "progression/CardDetailPannel.h"
#include "progression/CardInnerPannel.h"
#include "progression/CheckInData.h"
#include "progression/CheckInHandler.h"
#include "progression/CheckInHelper.h"
#include "progression/CheckInPopupLayout.h"
#include "progression/ProgressionHooks.h"
#include "progression/QuestBannerButton.h"
#include "progression/QuestItem.h"
#include "progression/QuestManager.h"
#include "progression/QuestPopupHandler.h"
#include "progression/TLQuest.h"
#include "progression/TLQuestTable.h"
#include "progression/TLTargetQuest.h"
#include "shell/PopupMotionTable.h"
#include "tests/progression/screen_checks.h"

namespace {

using namespace Vantrel;
using engine::Preferences;
using engine::SceneObject;
using STATE = Quest::Quest::STATE;

// Draws the quest, check-in and card screens of a loaded play scene into a headless window and
// checks each picture. A test first sets the stored state, then opens the popup so that it is
// built from that state, and passes the popup to Shoot, which writes the frame and looks for
// captions and texts out of place. The clock stands at 15 March 2026, noon UTC, and the stored
// dates in the tests are chosen against it. The last test also compares two frames pixel by pixel
// to show that the card-won box covers what lies under it.
class ProgressionScreensTest : public playscenetest::PlaySceneFixture {
protected:
    ProgressionScreensTest() {
        engine::Audio::Init(true);
        CardCollectionCache::Reset();
        FinishTutorial();
        runtime.clock().SetUtcNow(DateText::FromUtc({2026, 3, 15, 12, 0, 0}));
        ProgressionHooks::Install();
        engine::Network::ForceReachable(true);
        // Has to be stored before Enter, or the check-in would open by itself as the first showing
        // of the day and lie over the screens being drawn.
        Preferences::SetString(CheckInHelper::POPUP_SHOW_TIME_KEY, CheckInHelper::getCurTimeStr());
        Enter();
        runtime.AdvanceSeconds(kPastTransition);
        // The quests live on an object of their own: the manager is added first, then the table
        // fills the object with the quests that QuestOf looks up.
        SceneObject* quests = engine::World::Create("Quests");
        quests->AddComponent<Quest::QuestManager>();
        TLQuestTable::MakeQuests(*quests);
        engine::WindowOptions window;
        window.headless = true;
        EXPECT_TRUE(engine::Window::Open(window));
    }
    ~ProgressionScreensTest() override {
        engine::Window::Close();
        engine::Network::ForceReachable(std::nullopt);
        CardCollectionCache::Reset();
        Module::ClearComponents();
        engine::Audio::Shutdown();
    }

    // The id must be one that the quest table makes, since the result is used without a null
    // check. A quest of another type throws std::bad_cast instead of passing unnoticed.
    static TLQuest& QuestOf(const std::string& id) {
        return dynamic_cast<TLQuest&>(*Quest::QuestManager::GetQuestWithID(id));
    }
    // Returns the popup's root, which also carries the "cam" child that Shoot needs.
    SceneObject* Open(const char* popup) {
        EXPECT_TRUE(Scene::ShowPopup(popup));
        runtime.AdvanceSeconds(kPastTransition);
        return engine::World::Find(popup, true);
    }
    void Close(const char* popup) {
        Scene::ClosePopup(popup);
        runtime.AdvanceSeconds(kPastTransition);
    }
    CardInnerPannel* CardList() {
        SceneObject* popup = PopupMotionTable::Contents(engine::World::Find(CardBoardPopup::kPopupName, true));
        return popup->transform().Find("InnerPannel")->sceneObject()->GetComponent<CardInnerPannel>();
    }
    // Draws, writes the picture and checks the popup's layout.
    void Shoot(const char* name, const SceneObject& popup) {
        // Two frames bring the window up to date with changes made just before the call, such as a
        // newly opened detail page.
        runtime.StepFrames(2);
        EXPECT_TRUE(engine::Screenshot::Write(std::string(BP_BINARY_DIR) + "/" + name)) << name;
        const engine::Camera* camera = popup.transform().Find("cam")->sceneObject()->GetComponent<engine::Camera>();
        // A failed ASSERT leaves Shoot but not the test that called it, so the later steps still
        // run.
        ASSERT_NE(camera, nullptr) << name;
        // Comparing with an empty list, not just a count, makes a failure print the captions at
        // fault.
        EXPECT_EQ(progressiontest::CaptionsOutsideButtons(popup), std::vector<std::string>{}) << name;
        EXPECT_EQ(progressiontest::TextsOffScreen(popup, *camera), std::vector<std::string>{}) << name;
    }
};

TEST_F(ProgressionScreensTest, QuestListAndTheQuestsButtonsBadge) {
    // Puts the quests in different states so that one picture shows them side by side. The
    // achieved one has a reward waiting, which is what the badge announces.
    QuestOf("Collect300Stars").SetState(STATE::ACHIEVED);
    QuestOf("Get1000Points").SetState(STATE::REWARDED);
    QuestOf("Get1000Points").SetIsOnReward(true);
    QuestOf("WatchVideoToTry1").SetIsOnReward(true);
    // One hour before the fixture's noon.
    QuestOf("WatchVideoToTry1").SetWatchedVideoTime("2026/03/15 11:00:00");
    Preferences::SetInt(TLTargetQuest::POINTS_KEY, 800);

    SceneObject* pause = Open(PausePopupHandler::kPopupName);
    const auto buttons = pause->GetComponentsInChildren<QuestBannerButton>();
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_TRUE(buttons.front()->newBadge->activeInHierarchy());
    Shoot("pause_quests_badge.png", *pause);

    // The list opens over the pause popup, which stays open, so the same button can be checked
    // again: its badge must go once the list has been seen.
    SceneObject* list = Open(QuestPopupHandler::kPopupName);
    Shoot("quest_list.png", *list);
    EXPECT_FALSE(buttons.front()->newBadge->activeInHierarchy());
}

TEST_F(ProgressionScreensTest, CheckInGreysClaimedDaysAndMarksToday) {
    // Day 1 was claimed on day 73 of the year, 14 March, and the clock reads day 74, so day 2 is
    // due. Stored before the popup opens, as the day cells are drawn from it.
    Preferences::SetString(CheckInData::KEY,
                           "{\"totalDays\":1,\"boxReceiveStatus\":[],\"dayOfSeven\":1,\"lastCheckInTime\":\"2026_73\"}");
    SceneObject* popup = Open(CheckInHandler::kPopupName);
    Shoot("check_in.png", *popup);
    auto* handler = popup->GetComponent<CheckInHandler>();
    // The day object's own sprite shows its state: orange for the day to claim, dark for one still
    // to come, gray for one already taken.
    const auto ground = [handler](int day) { return handler->DayObject(day)->GetComponent<engine::SpriteRenderer>(); };
    EXPECT_EQ(ground(2)->spriteName(), "button_orange") << "today";
    EXPECT_EQ(ground(3)->spriteName(), "panel_dark");
    EXPECT_EQ(ground(1)->spriteName(), "button_gray") << "claimed day greyed";
    const auto* icon = handler->DayObject(1)->transform().Find("Image")->sceneObject()->GetComponent<engine::SpriteRenderer>();
    EXPECT_LT(icon->color().a, 1.0f) << "a claimed day's reward fades";
}

TEST_F(ProgressionScreensTest, CardCollectionPagesAndTheNewCardBoxOverTheDetail) {
    ScoreUtil::INSTANCE().IncreaseTotalScore(1000);
    auto knight = CardCollectionCache::INSTANCE().Find("Knight");
    // Nine fragments of ten, not yet owned: a single purchase wins the card and brings up the
    // card-won box. The score added above covers its price of 50.
    knight->exchangeInfo = std::make_shared<CardExchangeInfo>(CardExchangeInfo{"Knight", 9, false});
    SceneObject* popup = Open(CardBoardPopup::kPopupName);
    Shoot("card_collection.png", *popup);

    CardInnerPannel* list = CardList();
    list->OpenDetail(CardCollectionCache::INSTANCE().Find("Tyrant"));
    Shoot("card_detail_locked.png", *popup);
    list->OpenDetail(CardCollectionCache::INSTANCE().Find("Archer"));
    Shoot("card_detail_owned.png", *popup);

    list->OpenDetail(knight);
    auto* detail = list->detail->GetComponent<CardDetailPannel>();
    detail->OnclickOneCupExchange();
    SceneObject* won = list->detail->transform().Find("CardRewardPannel")->sceneObject();
    ASSERT_TRUE(won->activeSelf());
    Shoot("card_won.png", *popup);
    // Kept as a copy, because the window's frame is drawn over by the next steps.
    const engine::Image shown = engine::Window::frame();

    // The page under the box, emptied: where the box lies nothing may change.
    for (const char* part : {"DescPannel", "CardStage", "ProgressBar", "close", "ContentBG"}) {
        list->detail->transform().Find(part)->sceneObject()->SetActive(false);
    }
    // Draws the emptied page, so the second frame differs from the copy wherever the hidden parts
    // could be seen.
    runtime.StepFrames(2);
    const engine::Camera* camera = popup->transform().Find("cam")->sceneObject()->GetComponent<engine::Camera>();
    const engine::Rect box = won->GetComponent<engine::SpriteRenderer>()->worldBounds();
    // The box's two opposite corners in world units become screen points; the min and max below
    // make the result independent of which corner projects lower.
    const engine::Vec3 a = camera->WorldToScreenPoint({box.x, box.y, 0});
    const engine::Vec3 b = camera->WorldToScreenPoint({box.xMax(), box.yMax(), 0});
    const engine::Image& frame = engine::Window::frame();
    constexpr int kEdge = 4;  // the box's rounded corners show what lies under them
    const int x0 = static_cast<int>(std::min(a.x, b.x)) + kEdge, x1 = static_cast<int>(std::max(a.x, b.x)) - kEdge;
    // Screen points count upward from the bottom and image rows downward from the top, so y is
    // flipped and the larger y gives the first row. With a height of 1000 and a box from 300 to
    // 700, the rows run from 1000 - 700 + 4 = 304 to 1000 - 300 - 4 = 696.
    const int y0 = frame.height() - static_cast<int>(std::max(a.y, b.y)) + kEdge;
    const int y1 = frame.height() - static_cast<int>(std::min(a.y, b.y)) - kEdge;
    // Guards the comparison below: an empty or tiny rectangle would have no differing pixels and
    // pass without proving anything.
    ASSERT_GT(x1 - x0, 100);
    ASSERT_GT(y1 - y0, 100);
    EXPECT_EQ(progressiontest::DifferentPixels(shown, frame, x0, y0, x1, y1), 0) << "the page shows through the box";
}

}  // namespace
