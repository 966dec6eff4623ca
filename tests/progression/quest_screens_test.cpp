// The quest list and the reward popup in the real play scene: the rows' order and counter,
// the parts each state shows, the progress past the goal, collecting an achieved quest, the
// watch and try videos with and without a video that can be shown, and the quests button's
// badge on the pause and result popups.
#include "../gameplay/playscene_fixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/ClipRect.h"
#include "engine/native/NativeRegistry.h"
#include "engine/native/Toasts.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "engine/net/Network.h"
#include "engine/storage/Preferences.h"
#include "framework/DateText.h"
#include "framework/Module.h"
#include "gameplay/ResultPopupServices.h"
#include "gameplay/TavlorServices.h"
#include "gameplay/PausePopupHandler.h"
#include "gameplay/ResultPopupHandler.h"
#include "progression/ProgressionHooks.h"
#include "progression/QuestBanner.h"
#include "progression/QuestBannerButton.h"
#include "progression/QuestBannerHandler.h"
#include "progression/QuestItem.h"
#include "progression/QuestManager.h"
#include "progression/QuestPopupHandler.h"
#include "progression/QuestRewardPopupHandler.h"
#include "progression/TLQuestEvents.h"
#include "progression/TLQuestTable.h"
#include "progression/TLTargetQuest.h"
#include "puzzle/board/Block.h"
#include "shell/AdsShellServices.h"
#include "tests/support/ContrastChecks.h"

namespace {

using namespace Vantrel;
using engine::Preferences;
using STATE = Quest::Quest::STATE;
using Strings = std::vector<std::string>;

// Drives the quest list, the reward popup and the drop-in banners inside the real play scene, with
// the ad and log services replaced by lambdas that record into the members below. A test puts
// quests into a state, either directly or through the quest events, opens the list, acts on a row
// and lets enough time run for the popups to settle before it checks. Rows are set up when the
// list opens, so a state changed from outside while the list stands needs a close and a new
// opening to be seen. Rewarded videos finish only when the test calls the stored callback.
class QuestScreensTest : public playscenetest::PlaySceneFixture {
protected:
    // The ad, network and log hooks go in before Enter(), so the scene starts with them in place.
    // The quest objects follow once the scene's transition is over: the manager and the banner
    // handler are put on the holder first, and then MakeQuests() gets that holder.
    QuestScreensTest() {
        engine::Audio::Init(true);
        FinishTutorial();
        // The time is given as local wall time and converted, so that texts written in local time,
        // such as the watched time "2026/04/02 10:00:00", come out the same in whatever time zone
        // the test runs.
        runtime.clock().SetUtcNow(DateText::FromLocal({2026, 4, 2, 10, 0, 0}));
        ProgressionHooks::Install();
        TavlorServices::Hooks ads;
        // Reads the member at each call, so a test can make videos ready or not ready halfway
        // through.
        ads.canShowRewardAd = [this] { return videoReady; };
        // Keeps the earned callback instead of running it: the click and the end of the video are
        // two separate steps, and a test ends the video by calling earned(). The second callback
        // is dropped, so no test here goes through it.
        ads.showRewardAd = [this](std::function<void()> onEarned, std::function<void()>, const std::string& event) {
            earned = std::move(onEarned);
            earnedEvent = event;
        };
        TavlorServices::Install(std::move(ads));
        // Pins the answer to reachable whatever the machine's real connection is; the destructor
        // hands the decision back with nullopt.
        engine::Network::ForceReachable(true);
        AdsShellServices::Hooks shell;
        // Flattens an event into one list, the name first and its values after it, so a check can
        // compare a whole log line with a single Strings value.
        shell.logEvent = [this](const std::string& name, const AdsShellServices::Values& values) {
            Strings line{name};
            line.insert(line.end(), values.begin(), values.end());
            logged.push_back(line);
        };
        AdsShellServices::Install(std::move(shell));
        Enter();
        runtime.AdvanceSeconds(kPastTransition);
        engine::SceneObject* holder = engine::World::Create("Quests");
        holder->AddComponent<Quest::QuestManager>();
        banners = holder->AddComponent<QuestBannerHandler>();
        TLQuestTable::MakeQuests(*holder);
        // This handler captures the fixture and the event is static, so the destructor has to
        // clear the event before the next test makes a fixture of its own.
        QuestItem::OnClickGetEvent.Add([this] { ++collections; });
    }
    // Undoes what outlives the fixture: static events and service hooks hold lambdas that capture
    // this, and a call after destruction would reach a dead object.
    ~QuestScreensTest() override {
        QuestItem::ResetEvents();
        QuestPopupHandler::ResetEvents();
        engine::Network::ForceReachable(std::nullopt);
        TavlorServices::Reset();
        AdsShellServices::Reset();
        Module::ClearComponents();
        engine::Audio::Shutdown();
    }

    // The id must be one the quest table made, as the result is dereferenced at once. A quest of
    // another class makes the reference cast throw, which fails the test at that spot.
    static TLQuest& QuestOf(const std::string& id) {
        return dynamic_cast<TLQuest&>(*Quest::QuestManager::GetQuestWithID(id));
    }
    // Gives null both when no object has the name and when it lacks the component, so a caller
    // needs one check for the two cases.
    template <class T>
    static T* Handler(const char* name) {
        engine::SceneObject* popup = engine::World::Find(name, true);
        return popup ? popup->GetComponent<T>() : nullptr;
    }
    // Opens the list through the service the game uses and waits out its transition. When the list
    // already stands it is returned untouched, so repeated calls within a test do not set the rows
    // up again.
    QuestPopupHandler* Open() {
        if (!Scene::IsPopupOpen(QuestPopupHandler::kPopupName)) {
            ResultPopupServices::OpenQuests();
            runtime.AdvanceSeconds(kPastTransition);
        }
        return Handler<QuestPopupHandler>(QuestPopupHandler::kPopupName);
    }
    // The reward pieces a row shows (those it gave back stay hidden under the holder).
    static std::vector<puzzle::Block*> ShownPieces(const QuestItem& row) {
        std::vector<puzzle::Block*> pieces;
        for (engine::Transform* child : row.blockHolder->transform().children()) {
            auto* piece = child->sceneObject()->GetComponent<puzzle::Block>();
            // Looks at the piece's own active flag, not at its parents', so the answer does not
            // depend on whether the popup itself is showing.
            if (piece && child->sceneObject()->activeSelf()) pieces.push_back(piece);
        }
        return pieces;
    }
    // Opens the list when it is closed, so asking for a row can by itself set up all rows and
    // advance the time. Gives null when no row shows the quest.
    QuestItem* Row(const std::string& id) {
        for (QuestItem* row : Open()->Rows()) {
            if (row->Quest() && row->Quest()->ID() == id) return row;
        }
        return nullptr;
    }
    // The parts of a row that show, in a fixed order.
    static std::string Shown(const QuestItem& row) {
        std::string parts;
        // The order here fixes the order of the words in the result, and each name ends in a
        // space. An achieved row therefore reads exactly "outline badge mask get ", and the
        // expected strings in the tests must keep both the order and the last space.
        const std::pair<const char*, const engine::Handle<engine::SceneObject>*> named[] = {
            {"outline ", &row.outline}, {"badge ", &row.newBadge},   {"mask ", &row.maskBg},
            {"get ", &row.button},      {"video ", &row.videoButton}, {"switch ", &row.toggle},
            {"timer ", &row.timer},     {"bar ", &row.progressBar}};
        for (const auto& [name, part] : named) {
            if ((*part)->activeSelf()) parts += name;
        }
        return parts;
    }
    // Collects a row's reward: the reward popup once it stands, or none when it shows no shape.
    QuestRewardPopupHandler* CollectReward(const std::string& id) {
        QuestItem* row = Row(id);
        if (!row) return nullptr;
        row->OnClickGet();
        runtime.AdvanceSeconds(kPastTransition);
        auto* reward = Handler<QuestRewardPopupHandler>(QuestRewardPopupHandler::kPopupName);
        // The popup's object can be found while it holds no piece, so finding the handler is not
        // enough to say that a reward is on show.
        return reward && reward->Piece() ? reward : nullptr;
    }
    // Pressing OK is the step that completes a collection; until then the quest is still ACHIEVED.
    // A failed ASSERT in here leaves this helper alone, and the calling test runs on.
    void CloseReward() {
        QuestRewardPopupHandler* reward = Handler<QuestRewardPopupHandler>(QuestRewardPopupHandler::kPopupName);
        ASSERT_NE(reward, nullptr);
        reward->OnClickOK();
        runtime.AdvanceSeconds(kPastTransition);
    }

    // Gives an empty string when no banner is down, so a timeline can state "no banner" as an
    // expected title like the others.
    std::string BannerTitle() const {
        engine::SceneObject* banner = banners->Banner();
        if (!banner) return "";
        return banner->transform().Find("title")->sceneObject()->GetComponent<engine::TextRenderer>()->text();
    }

    // Points to the component on the "Quests" holder made in the constructor; the scene object
    // owns it.
    QuestBannerHandler* banners = nullptr;
    bool videoReady = true;
    // Empty until a click gets as far as showing a video, so testing it as a bool tells whether
    // one was played.
    std::function<void()> earned;
    std::string earnedEvent;
    // One entry per logged event in the order they came; the checks mostly look at the last one.
    std::vector<Strings> logged;
    // Counts how often QuestItem::OnClickGetEvent was raised.
    int collections = 0;
};

TEST_F(QuestScreensTest, RowsReadAchievedVideosOffTrackingThenShapesOn) {
    // These states give one quest for each place in the order: an achieved one to lead, a rewarded
    // one switched off to follow the video quests, and a rewarded one switched on to close the
    // list. The quests left alone supply the video and the tracking rows.
    QuestOf("Collect300Stars").SetState(STATE::ACHIEVED);
    QuestOf("Get700Points").SetState(STATE::REWARDED);
    QuestOf("Get1000Points").SetState(STATE::REWARDED);
    QuestOf("Get1000Points").SetIsOnReward(true);
    // Written straight to the stored counter, so no points event runs and no quest changes state.
    // It serves the half-full bar of Get2000Points further down.
    Preferences::SetInt(TLTargetQuest::POINTS_KEY, 1000);
    // The flag reads 1, here through the default, until the list has been opened once; the opening
    // below must store 0.
    EXPECT_EQ(Preferences::GetInt(QuestPopupHandler::IS_FIRST_QUEST_KEY, 1), 1);

    QuestPopupHandler* popup = Open();
    ASSERT_NE(popup, nullptr);
    Strings ids;
    for (QuestItem* row : popup->Rows()) ids.push_back(row->Quest()->ID());
    const Strings expected = {
        "Collect300Stars",  "WatchVideos5Times", "WatchVideoToTry1", "WatchVideoToTry2",  "WatchVideoToTry3",
        "Get700Points",     "Get2000Points",     "Get3000Points",    "Get5000Points",     "Get10000Points",
        "Get30000Points",   "Get50000Points",    "Collect500Stars",  "Collect1000Stars",  "Collect3000Stars",
        "Collect5000Stars", "Collect10000Stars", "Use50Rotates",     "Use100Rotates",     "Use300Rotates",
        "Use500Rotates",    "Get1000Points"};
    EXPECT_EQ(ids, expected);
    // Counts achieved and rewarded quests together: one achieved plus two rewarded make 3. The 22
    // are 1 achieved, 4 video, 1 switched off, 15 tracking and 1 switched on.
    EXPECT_EQ(popup->textAchievedCount->text(), "3/22");
    EXPECT_EQ(Preferences::GetInt(QuestPopupHandler::IS_FIRST_QUEST_KEY, 1), 0);
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.back(), (Strings{"Quest", "QuestPopup"}));

    struct Case {
        const char* id;
        std::string parts;
        const char* background;
    };
    // One row for each look. The two rewarded rows show the same parts, so what tells them apart
    // here is the background, which follows whether the shape is in use.
    const Case cases[] = {
        {"Collect300Stars", "outline badge mask get ", QuestItem::kBlockBg},
        {"WatchVideos5Times", "video ", QuestItem::kBlockBg},
        {"WatchVideoToTry1", "video ", QuestItem::kBlockBg},
        {"Get700Points", "mask switch ", QuestItem::kBlockBg},
        {"Get1000Points", "mask switch ", QuestItem::kBlockBgOn},
        {"Get2000Points", "bar ", QuestItem::kBlockBg},
    };
    for (const Case& c : cases) {
        QuestItem* row = Row(c.id);
        ASSERT_NE(row, nullptr) << c.id;
        EXPECT_EQ(Shown(*row), c.parts) << c.id;
        EXPECT_EQ(row->blockHolderBG->spriteName(), c.background) << c.id;
    }
    // Halfway to 2,000 points: a bar 84 of 168 long.
    EXPECT_NEAR(Row("Get2000Points")->progress->size().x, 0.84f, 1e-4f);
    // 1000 of 2000 points is 0.5, which gives the text 50% and puts the bar at half of its full
    // 1.68.
    EXPECT_EQ(Row("Get2000Points")->progressText->text(), "50%");
    // No video has been watched yet, so all five remain in the caption, while a try quest has a
    // caption without a count.
    EXPECT_EQ(Row("WatchVideos5Times")->videoCaption, "text_x5");
    EXPECT_EQ(Row("WatchVideoToTry1")->videoCaption, "text_try");
    EXPECT_TRUE(Row("Get1000Points")->toggleOn);
    EXPECT_FALSE(Row("Get700Points")->toggleOn);
}

// A list opened again sets up the rows it made before for the quests' new order: the same
// objects, each with the parts and the one reward piece of the quest it now shows.
TEST_F(QuestScreensTest, AListOpenedAgainSetsItsRowsUpForTheNewOrder) {
    // The instance ids in row order, taken before any state changes, are the proof of reuse: a row
    // made anew would bring an id that is not in this list.
    std::vector<int> made;
    for (QuestItem* row : Open()->Rows()) made.push_back(row->sceneObject()->GetInstanceID());
    // The list has to close before the states change, since Open() hands back a standing list as
    // it is and the new order would not be applied.
    Scene::ClosePopup(QuestPopupHandler::kPopupName);
    runtime.AdvanceSeconds(kPastTransition);
    QuestOf("Get2000Points").SetState(STATE::ACHIEVED);
    QuestOf("Get700Points").SetState(STATE::REWARDED);

    QuestPopupHandler* popup = Open();
    ASSERT_NE(popup, nullptr);
    std::vector<int> shown;
    for (QuestItem* row : popup->Rows()) shown.push_back(row->sceneObject()->GetInstanceID());
    // Ids and order both match, so the row objects keep their places and it is the quests that
    // move between them.
    EXPECT_EQ(shown, made);
    // Counts the children under the root as well, which would show extra rows that Rows() does not
    // report.
    EXPECT_EQ(popup->questRoot->transform().childCount(), 22);
    ASSERT_FALSE(popup->Rows().empty());
    EXPECT_EQ(popup->Rows().front()->Quest()->ID(), "Get2000Points");
    EXPECT_EQ(popup->textAchievedCount->text(), "2/22");
    struct Case {
        const char* id;
        std::string parts;
    };
    // Get2000Points turned from a bar row into an achieved one and Get700Points from a bar row
    // into a switch row, so parts left over from the earlier setup would show up in these strings.
    const Case cases[] = {
        {"Get2000Points", "outline badge mask get "},
        {"WatchVideos5Times", "video "},
        {"Get700Points", "mask switch "},
        {"Get1000Points", "bar "},
    };
    for (const Case& c : cases) {
        QuestItem* row = Row(c.id);
        ASSERT_NE(row, nullptr) << c.id;
        EXPECT_EQ(Shown(*row), c.parts) << c.id;
    }
    // A row that has changed its quest must have hidden the piece of the quest before. Two shown
    // pieces would mean the old one stayed, and a wrong type would mean it was never exchanged.
    for (QuestItem* row : popup->Rows()) {
        const std::vector<puzzle::Block*> pieces = ShownPieces(*row);
        ASSERT_EQ(pieces.size(), 1u) << row->Quest()->ID();
        EXPECT_EQ(pieces.front(), row->RewardBlock()) << row->Quest()->ID();
        EXPECT_EQ(pieces.front()->Type(), row->Quest()->RewardBlockType()) << row->Quest()->ID();
    }
}

// The reward pieces go back to their pool when the rows are set up again, and a later
// opening is lent those instead of making new ones.
TEST_F(QuestScreensTest, RewardPiecesReturnedByOneOpeningAreLentToALaterOne) {
    // A set, so a piece that is lent again does not count twice and the size is the number of
    // different pieces seen so far.
    std::set<int> earlier;
    const auto openAndClose = [&] {
        for (QuestItem* row : Open()->Rows()) {
            for (puzzle::Block* piece : ShownPieces(*row)) earlier.insert(piece->sceneObject()->GetInstanceID());
        }
        Scene::ClosePopup(QuestPopupHandler::kPopupName);
        runtime.AdvanceSeconds(kPastTransition);
    };
    openAndClose();
    openAndClose();
    const std::size_t made = earlier.size();
    // 22 rows over two openings give 44 different pieces, so the second opening shares none with
    // the first. From the third on the pool has enough to lend, and the number must stay at 44.
    EXPECT_EQ(made, 44u);
    openAndClose();
    EXPECT_EQ(earlier.size(), made);
}

TEST_F(QuestScreensTest, TheListScrollsToItsLastRowWhoseSwitchThenAnswers) {
    // Rewarded and switched on sorts this quest to the very end, which puts a working switch into
    // the row that is out of view at first.
    QuestOf("Get1000Points").SetState(STATE::REWARDED);
    QuestOf("Get1000Points").SetIsOnReward(true);
    engine::Input::Install();
    // Starts from a clean input state, as the touches below run through the real input path; the
    // test resets it again at its end.
    engine::Input::Reset();
    QuestPopupHandler* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->Rows().size(), 22u);
    QuestItem* last = popup->Rows().back();
    ASSERT_EQ(last->Quest()->ID(), "Get1000Points");
    engine::Camera* camera = Scene::PopupCamera();
    ASSERT_NE(camera, nullptr);
    // Turns a world position into the screen point that scripted touches take, dropping the depth.
    const auto screen = [&](engine::Vec3 world) {
        const engine::Vec3 at = camera->WorldToScreenPoint(world);
        return engine::Vec2{at.x, at.y};
    };
    // Works out the switch's position at the moment of the tap, so it follows the row after
    // scrolling. The frames after it let the press and the release be handled.
    const auto tapSwitch = [&] {
        engine::ScriptedInput::Tap(screen(last->toggle->transform().position()));
        runtime.StepFrames(3);
    };
    EXPECT_FLOAT_EQ(popup->scrollArea->Value(), 0);
    EXPECT_TRUE(last->toggleOn);

    // Drag the list up by its middle until it stops.
    const engine::Vec3 middle = popup->scrollArea->transform().position() - engine::Vec3{0, 3.5f, 0};
    // Each pass drags 5 units upward, from 2.5 below the middle to 2.5 above it. Six passes ask
    // for 30 units in all, and the value of exactly 1 afterwards shows that the list stops at its
    // end instead of running on.
    for (int i = 0; i < 6; ++i) {
        engine::ScriptedInput::Press(screen(middle + engine::Vec3{2.6f, -2.5f, 0}));
        // The waits put press, move and release into different frames, so that they are seen as a
        // drag.
        engine::ScriptedInput::Wait(1);
        engine::ScriptedInput::Move(screen(middle + engine::Vec3{2.6f, 2.5f, 0}));
        engine::ScriptedInput::Wait(1);
        engine::ScriptedInput::Release(screen(middle + engine::Vec3{2.6f, 2.5f, 0}));
        runtime.StepFrames(4);
    }
    EXPECT_FLOAT_EQ(popup->scrollArea->Value(), 1);
    const engine::Rect view = popup->scrollArea->sceneObject()->GetComponent<engine::ClipRect>()->worldRect();
    const engine::Vec3 at = last->sceneObject()->transform().position();
    EXPECT_TRUE(view.Contains({at.x, at.y})) << "the last row is in the view";
    ASSERT_FALSE(popup->Rows().empty());
    // Uses the last row's x with the first row's y: the first row must have left the view, or the
    // list would simply be short enough to show both.
    EXPECT_FALSE(view.Contains({at.x, popup->Rows().front()->sceneObject()->transform().position().y}));
    tapSwitch();
    EXPECT_FALSE(last->toggleOn) << "the scrolled-in switch answers";
    // The tap has to reach the quest itself, not just the look of the switch.
    EXPECT_FALSE(QuestOf("Get1000Points").IsOnReward());

    // Opening again starts at the top.
    Scene::ClosePopup(QuestPopupHandler::kPopupName);
    runtime.AdvanceSeconds(kPastTransition);
    EXPECT_FLOAT_EQ(Open()->scrollArea->Value(), 0);
    engine::Input::Reset();
}

TEST_F(QuestScreensTest, CollectingShowsTheShapeThenRewardsAndSwitchesItOn) {
    QuestOf("Collect300Stars").SetState(STATE::ACHIEVED);
    QuestItem* row = Row("Collect300Stars");
    ASSERT_NE(row, nullptr);
    // The same shape is shown at 0.35 in the row and at 1.2 in the popup, so each place has to set
    // the scale for itself.
    EXPECT_FLOAT_EQ(row->RewardBlock()->sceneObject()->transform().localScale().x, 0.35f);
    row->OnClickGet();
    // Stops shortly after the opening, while the shine is still hidden. The check after another
    // 0.6 seconds, at 0.7 in all, finds it on.
    runtime.AdvanceSeconds(0.1);
    ASSERT_TRUE(Scene::IsPopupOpen(QuestRewardPopupHandler::kPopupName));
    auto* reward = Handler<QuestRewardPopupHandler>(QuestRewardPopupHandler::kPopupName);
    EXPECT_EQ(reward->title->text(), "Shiny Dance");
    ASSERT_NE(reward->Piece(), nullptr);
    EXPECT_FLOAT_EQ(reward->Piece()->sceneObject()->transform().localScale().x, 1.2f);
    EXPECT_FALSE(reward->shine->activeSelf());
    runtime.AdvanceSeconds(0.6);
    EXPECT_TRUE(reward->shine->activeSelf());
    EXPECT_EQ(QuestOf("Collect300Stars").State(), STATE::ACHIEVED) << "collected only when the popup closes";

    CloseReward();
    // Closing with OK moves the quest to REWARDED and also puts its shape into use, without a
    // separate flip of the switch.
    EXPECT_EQ(QuestOf("Collect300Stars").State(), STATE::REWARDED);
    EXPECT_TRUE(QuestOf("Collect300Stars").IsOnReward());
    // The row pointer is still good: the list stayed open beneath the reward popup and the row was
    // redrawn in place.
    EXPECT_EQ(Shown(*row), "mask switch ");
    EXPECT_EQ(row->blockHolderBG->spriteName(), QuestItem::kBlockBgOn);
    EXPECT_EQ(collections, 1);
    EXPECT_EQ((Strings{"Quest", "Get", "Shiny Dance"}), logged[logged.size() - 1]);

    // Switching the shape off and on again, each with its own burst.
    EXPECT_FALSE(row->activeEffect->isPlaying()) << "setting the switch is no flip";
    // Called directly, as a flip of the switch would do, so the effects and the quest's flag can
    // be checked without any touch input.
    row->OnToggleUse(false);
    EXPECT_FALSE(QuestOf("Collect300Stars").IsOnReward());
    EXPECT_EQ(row->blockHolderBG->spriteName(), QuestItem::kBlockBg);
    EXPECT_TRUE(row->inactiveEffect->isPlaying());
    EXPECT_FALSE(row->activeEffect->isPlaying());
    // Leaves a second between the flips, because the check after the second one expects the first
    // burst to be over.
    runtime.AdvanceSeconds(1.0);
    row->OnToggleUse(true);
    EXPECT_TRUE(QuestOf("Collect300Stars").IsOnReward());
    EXPECT_TRUE(row->activeEffect->isPlaying());
    EXPECT_FALSE(row->inactiveEffect->isPlaying());
    ASSERT_FALSE(logged.empty());
    // Switching on is the last thing logged, and the entry carries the quest's title, not its id.
    EXPECT_EQ(logged.back(), (Strings{"Quest", "Use", "Shiny Dance"}));
}

// The reward shape is drawn over the popup's panel, also when its piece served a row of the
// list before: hiding it changes the pixels where its cells lie.
TEST_F(QuestScreensTest, TheRewardShapeShowsOverItsPanel) {
    // The pixel checks need a frame that is really drawn; headless gives one without a window on
    // the screen.
    engine::WindowOptions window;
    window.headless = true;
    ASSERT_TRUE(engine::Window::Open(window));
    // The list opened once before: the pieces its rows gave back were cut by its view.
    Open();
    Scene::ClosePopup(QuestPopupHandler::kPopupName);
    runtime.AdvanceSeconds(kPastTransition);
    QuestOf("Get700Points").SetState(STATE::ACHIEVED);
    QuestOf("Get1000Points").SetState(STATE::ACHIEVED);
    QuestRewardPopupHandler* reward = CollectReward("Get700Points");
    ASSERT_NE(reward, nullptr);
    // Keeps a picture for a person to look at; its result is not checked here and the test does
    // not read the file back.
    engine::Screenshot::Write(std::string(BP_BINARY_DIR) + "/quest_reward.png");
    const engine::Image shown = engine::Window::frame();
    engine::Camera* camera = Scene::PopupCamera();
    ASSERT_NE(camera, nullptr);
    std::vector<engine::Vec3> cells;
    // The cell positions are taken while the piece still shows, and the same points are then read
    // in both frames.
    for (const auto& tile : reward->Piece()->Tiles()) cells.push_back(camera->WorldToScreenPoint(tile->transform().position()));
    ASSERT_FALSE(cells.empty());
    // Hiding the whole piece and stepping one frame gives a second picture that differs by the
    // shape, so a changed pixel means the shape was visible there.
    reward->Piece()->sceneObject()->SetActive(false);
    runtime.StepFrames(1);
    const engine::Image hidden = engine::Window::frame();
    // A point off the centre, clear of a cell's star: a third of the cell spacing.
    float spacing = 1e9f;
    // Finds the smallest distance between two cells by comparing all pairs. The limit of one pixel
    // leaves out a cell compared with itself, whose distance is 0.
    for (const engine::Vec3& a : cells)
        for (const engine::Vec3& b : cells)
            if (std::hypot(a.x - b.x, a.y - b.y) > 1.0f) spacing = std::min(spacing, std::hypot(a.x - b.x, a.y - b.y));
    // Still 1e9 when the shape has a single cell, in which case there is no spacing to work with.
    ASSERT_LT(spacing, 1e9f);
    int changed = 0;
    for (const engine::Vec3& at : cells) {
        // Screen points count up from the bottom and image rows down from the top, so y is turned
        // over: at a height of 960, a point at 100 is read from row 859.
        const int x = static_cast<int>(at.x - spacing / 3), y = shown.height() - 1 - static_cast<int>(at.y + spacing / 3);
        const engine::Rgba8 p = shown.GetPixel(x, y), q = hidden.GetPixel(x, y);
        // Adds up the differences of the three colour channels. A change of 20 in each makes 60
        // and does not count yet, so slight differences in shade do not pass for the shape.
        if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60) ++changed;
    }
    EXPECT_EQ(changed, static_cast<int>(cells.size())) << "cells whose centre shows the shape";
    engine::Window::Close();
}

// The largest reward shape, three rows high, stands clear of the popup's title and OK button.
TEST_F(QuestScreensTest, TheLargestRewardShapeClearsTheTitleAndTheOkButton) {
    QuestOf("Collect10000Stars").SetState(STATE::ACHIEVED);
    // Opens the list ahead of the collection; CollectReward() then finds it standing and uses it
    // as it is.
    Open();
    QuestRewardPopupHandler* reward = CollectReward("Collect10000Stars");
    ASSERT_NE(reward, nullptr);
    engine::Rect shape;
    bool first = true;
    for (const engine::Renderer* part : reward->Piece()->sceneObject()->GetComponentsInChildren<engine::Renderer>()) {
        // Parts that are switched off still have bounds but draw nothing, and counting them would
        // make the shape look larger than what the player sees.
        if (!part->enabled() || !part->sceneObject()->activeInHierarchy()) continue;
        const engine::Rect b = part->worldBounds();
        // The first part sets the rectangle. Growing it from the default one instead would pull
        // that rectangle's own position into the result.
        if (first) shape = b;
        shape = engine::Rect::MinMax(std::min(shape.xMin(), b.xMin()), std::min(shape.yMin(), b.yMin()),
                                     std::max(shape.xMax(), b.xMax()), std::max(shape.yMax(), b.yMax()));
        first = false;
    }
    // Fails when no part was drawn, since the empty rectangle would make the comparisons below
    // meaningless.
    ASSERT_FALSE(first);
    engine::Transform* okAt = reward->transform().Find("window/ok");
    engine::SceneObject* ok = okAt ? okAt->sceneObject() : nullptr;
    ASSERT_NE(ok, nullptr);
    // Takes the collider, so the shape has to stay clear of the area that answers a tap and not
    // just of the button's picture.
    const engine::Rect button = ok->GetComponent<engine::BoxCollider>()->worldBounds();
    // World y grows upward: the shape's lowest edge must lie above the button's top, and its
    // highest edge below the title's bottom.
    EXPECT_GT(shape.yMin(), button.yMax()) << "the shape reaches down onto OK";
    EXPECT_LT(shape.yMax(), reward->title->worldBounds().yMin()) << "the shape reaches up to the title";
}

// An achieved row reads: its title, its description and its star badge each stand out from
// what lies under them, measured on the drawn frame with and without them.
TEST_F(QuestScreensTest, AnAchievedRowsTextsAndBadgeReadOnIt) {
    engine::WindowOptions window;
    window.headless = true;
    ASSERT_TRUE(engine::Window::Open(window));
    QuestOf("Get700Points").SetState(STATE::ACHIEVED);
    QuestItem* row = Row("Get700Points");
    ASSERT_NE(row, nullptr);
    runtime.StepFrames(2);
    engine::Camera* camera = Scene::PopupCamera();
    struct Case {
        const char* what;
        engine::SceneObject* part;
        engine::Rect bounds;
        double needed;
    };
    // The bounds are read while all parts show. The description is held to the small-text limit,
    // the title and the badge to the one for icons.
    const Case cases[] = {
        {"title", row->titleText->sceneObject(), row->titleText->worldBounds(), testsupport::kIconContrast},
        {"description", row->descText->sceneObject(), row->descText->worldBounds(), testsupport::kSmallTextContrast},
        {"badge", row->newBadge.get(), row->newBadge->GetComponent<engine::SpriteRenderer>()->worldBounds(),
         testsupport::kIconContrast},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.part->activeInHierarchy());
        const engine::Image shown = engine::Window::frame();
        // Hides one part for a single frame to get the background beneath it, then brings it back
        // and draws again, so the next case starts from the complete row.
        c.part->SetActive(false);
        runtime.StepFrames(1);
        const engine::Image hidden = engine::Window::frame();
        c.part->SetActive(true);
        runtime.StepFrames(1);
        const engine::Vec3 a = camera->WorldToScreenPoint({c.bounds.xMin(), c.bounds.yMin(), 0});
        const engine::Vec3 b = camera->WorldToScreenPoint({c.bounds.xMax(), c.bounds.yMax(), 0});
        // The casts cut off fractions, so 10.7 becomes 10; the added 1 keeps the far edge of the
        // part inside the measured area.
        EXPECT_GE(testsupport::ElementContrast(shown, hidden, static_cast<int>(a.x), static_cast<int>(a.y),
                                               static_cast<int>(b.x) + 1, static_cast<int>(b.y) + 1),
                  c.needed);
    }
    engine::Window::Close();
}

TEST_F(QuestScreensTest, VideoButtonsPlayOnlyAReadyVideo) {
    struct Case {
        const char* what;
        bool online;
        bool ready;
        bool plays;
    };
    const Case cases[] = {
        {"offline", false, true, false},
        {"no video ready", true, false, false},
        {"video ready", true, true, true},
    };
    // Registers the toast class so that a toast raised by a click could be recorded; all three
    // cases expect the history to stay as long as it was.
    engine::NativeRegistry::Register(engine::Toasts::CreateClass());
    for (const Case& c : cases) {
        engine::Network::ForceReachable(c.online);
        videoReady = c.ready;
        // Clears the callback and the log, so whatever is found after the click was caused by this
        // case.
        earned = nullptr;
        logged.clear();
        const std::size_t toasts = engine::Toasts::History().size();
        Row("WatchVideos5Times")->OnClickVideo();
        EXPECT_EQ(static_cast<bool>(earned), c.plays) << c.what;
        EXPECT_EQ(engine::Toasts::History().size(), toasts) << c.what;
        const bool failLogged = !logged.empty() && logged.back() == Strings{"VideoAds", "Fail", "WatchVideos5Times"};
        // The failure is logged when the device is online and no video is ready. Offline the click
        // leaves no such entry, and with a ready video there is no failure to log.
        EXPECT_EQ(failLogged, c.online && !c.ready) << c.what;
    }
    // The last case is the one that reached the show hook, so this is the event name it passed
    // along.
    EXPECT_EQ(earnedEvent, QuestItem::kEarnedEvent);

    // Five videos achieve the quest; the caption counts down on the way.
    QuestItem* row = Row("WatchVideos5Times");
    // The count still starts at five: the ready case above clicked but never called earned(), and
    // a video counts when it is earned, not when it is started. After the first one the caption is
    // therefore text_x4.
    const char* captions[] = {"text_x4", "text_x3", "text_x2", "text_x1"};
    for (const char* caption : captions) {
        row->OnClickVideo();
        // Must follow the click, which is what hands over the callback for this video.
        earned();
        EXPECT_EQ(row->videoCaption, caption);
    }
    row->OnClickVideo();
    earned();
    EXPECT_EQ(QuestOf("WatchVideos5Times").State(), STATE::ACHIEVED);
    // The row changes to its achieved look by itself, without the list being opened again.
    EXPECT_EQ(Shown(*row), "outline badge mask get ");
}

TEST_F(QuestScreensTest, TryVideoLendsTheShapeForThreeHours) {
    QuestItem* row = Row("WatchVideoToTry1");
    // Opening the list for the row let some time pass, so the clock is set back to ten exactly
    // before the video. The stored time can then be compared to the second.
    runtime.clock().SetUtcNow(DateText::FromLocal({2026, 4, 2, 10, 0, 0}));
    row->OnClickVideo();
    ASSERT_TRUE(earned);
    earned();
    runtime.AdvanceSeconds(0.1);
    EXPECT_EQ(QuestOf("WatchVideoToTry1").WatchedVideoTime(), "2026/04/02 10:00:00");
    ASSERT_TRUE(Scene::IsPopupOpen(QuestRewardPopupHandler::kPopupName)) << "the reward popup opens at once";
    CloseReward();
    EXPECT_TRUE(QuestOf("WatchVideoToTry1").IsOnReward());
    EXPECT_EQ(Shown(*row), "mask timer ");
    // Compares seven characters, which leaves the last digit free: anything from 02:59:50 to
    // 02:59:59 passes, so the popups may take up to ten seconds.
    EXPECT_EQ(row->timerText->text().substr(0, 7), "02:59:5") << "three hours less the popups' seconds";

    // The loan from 10:00 runs out at 13:00. At 11:30 an hour and a half is left, at 13:00
    // nothing, and an hour later the text stays at zero instead of going negative.
    const std::pair<CivilTime, const char*> clock[] = {
        {{2026, 4, 2, 11, 30, 0}, "01:30:00"},
        {{2026, 4, 2, 13, 0, 0}, "00:00:00"},
        {{2026, 4, 2, 14, 0, 0}, "00:00:00"},
    };
    for (const auto& [now, shown] : clock) {
        runtime.clock().SetUtcNow(DateText::FromLocal(now));
        EXPECT_EQ(QuestItem::RemainingText(QuestOf("WatchVideoToTry1").WatchedVideoTime()), shown);
    }
    // A text that cannot be read as a time counts as run out.
    EXPECT_EQ(QuestItem::RemainingText("not a time"), "00:00:00");
}

}  // namespace

namespace {

TEST_F(QuestScreensTest, AchievedQuestsDropInOneBannerAtATime) {
    QuestOf("Collect300Stars").SetState(STATE::ACHIEVED);
    QuestOf("Use50Rotates").SetState(STATE::ACHIEVED);
    // Times in seconds from the achievements, with the title expected at each. The first banner is
    // still down at 3.0 and the second has taken over by 3.6; that one stands at 6.9 and nothing
    // is left at 7.2.
    const std::pair<double, const char*> timeline[] = {
        {0.1, "Shiny Dance"}, {3.0, "Shiny Dance"}, {3.6, "Lonly One"}, {6.9, "Lonly One"}, {7.2, ""}};
    double at = 0.0;
    std::vector<engine::SceneObject*> shown;
    std::vector<std::size_t> bannersMade;
    for (const auto& [when, title] : timeline) {
        // The table holds absolute times, so the clock moves by the difference from the last
        // entry.
        runtime.AdvanceSeconds(when - at);
        at = when;
        EXPECT_EQ(BannerTitle(), title) << when;
        if (engine::SceneObject* banner = banners->Banner()) {
            shown.push_back(banner);
            // Counts the banners under the shared parent, hidden ones included, so one waiting in
            // the pool is in the number. Equal counts at the first and the last moment mean none
            // was added in between.
            bannersMade.push_back(banner->transform().parent()->sceneObject()->GetComponentsInChildren<QuestBanner>(true).size());
            auto* texts = banner->GetComponent<QuestBanner>();
            ASSERT_NE(texts, nullptr);
            // The title and the description are each drawn twice, and a reused banner must have
            // its shadow texts replaced too, or the old title would show behind the new one.
            EXPECT_EQ(texts->titleShadow->text(), title) << when;
            EXPECT_EQ(texts->descriptionShadow->text(), QuestBannerHandler::kDescription) << when;
        }
    }
    // Once the queue has run empty the depth is back at its starting value.
    EXPECT_FLOAT_EQ(banners->currentZ, 0.0f);
    // Four of the five moments have a banner; the last has none. The front entry is thus the first
    // banner's object and the back entry the second's.
    ASSERT_EQ(shown.size(), 4u);
    // The second banner comes from the pool: no banner is made for it.
    ASSERT_FALSE(bannersMade.empty());
    EXPECT_EQ(bannersMade.front(), bannersMade.back());
    EXPECT_FALSE(shown.front()->activeSelf()) << "returned to the pool";
    EXPECT_FALSE(shown.back()->activeSelf()) << "returned to the pool";
}

// A banner that has dropped in lies at the top of the view, clear of the board,
// draws in front of every part of the board and the hand, and its line reads at a glance.
TEST_F(QuestScreensTest, ADroppedBannerReadsAtTheTopInFrontOfTheBoardAndHand) {
    engine::WindowOptions window;
    window.headless = true;
    ASSERT_TRUE(engine::Window::Open(window));
    QuestOf("Collect300Stars").SetState(STATE::ACHIEVED);
    // Lets the drop finish and adds a little, so the position is measured at rest.
    runtime.AdvanceSeconds(QuestBannerHandler::QUEST_DOWN_TIME + 0.3);
    engine::SceneObject* banner = banners->Banner();
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(engine::Screenshot::Write(std::string(BP_BINARY_DIR) + "/quest_banner.png"));

    const engine::Camera* camera = Scene::SceneCamera();
    const engine::Rect view = camera->viewRect();
    const engine::Rect panel = banner->transform().Find("panel")->sceneObject()->GetComponent<engine::SpriteRenderer>()->worldBounds();
    EXPECT_GE(panel.yMin(), view.yMin());
    EXPECT_LE(panel.yMax(), view.yMax());
    EXPECT_GE(panel.xMin(), view.xMin());
    EXPECT_LE(panel.xMax(), view.xMax());
    const engine::Rect board = Controller()->boardBG->GetComponent<engine::SpriteRenderer>()->worldBounds();
    EXPECT_GE(panel.yMin(), board.yMax()) << "clear of the board";

    int behind = 0;
    for (engine::SceneObject* part : {Controller()->board->sceneObject(), Controller()->blockManager->sceneObject()}) {
        // Includes hidden parts, so a piece that is shown later cannot come out in front of the
        // banner either. The highest order found is the one to beat.
        for (const engine::Renderer* drawn : part->GetComponentsInChildren<engine::Renderer>(true)) {
            behind = std::max(behind, drawn->sortingOrder());
        }
    }
    // Each drawn part of the banner has to be above that order; a single text below it could
    // vanish behind the board.
    for (const engine::Renderer* drawn : banner->GetComponentsInChildren<engine::Renderer>()) {
        EXPECT_GT(drawn->sortingOrder(), behind) << drawn->sceneObject()->name();
    }

    // Screen pixels of the design's 960: the description stands more than 18 of them high.
    const engine::Rect line = banner->GetComponent<QuestBanner>()->description->worldBounds();
    // Projects the upper and the lower edge of the text and takes the difference, which gives its
    // height in screen pixels.
    const float pixels = camera->WorldToScreenPoint({0, line.yMax(), 0}).y - camera->WorldToScreenPoint({0, line.yMin(), 0}).y;
    EXPECT_GT(pixels, 18.0f);
    engine::Window::Close();
}

TEST_F(QuestScreensTest, ProgressTextCountsPastTheGoalWhileTheBarStopsAtItsFrame) {
    struct Case {
        int points;
        const char* text;
        float bar;
    };
    // The goal is 700, so 350 fills half of 1.68. At 800 the text goes on to 114%, from 800 / 700
    // = 1.142, while the bar stays at its full 1.68.
    const Case cases[] = {{0, "0%", 0.0f}, {350, "50%", 0.84f}, {700, "100%", 1.68f}, {800, "114%", 1.68f}};
    for (const Case& c : cases) {
        // A record made while the quest was not tracked: no event achieves it yet.
        Preferences::SetInt(TLTargetQuest::POINTS_KEY, c.points);
        QuestItem* row = Row("Get700Points");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->progressText->text(), c.text) << c.points;
        EXPECT_NEAR(row->progress->size().x, c.bar, 1e-4f) << c.points;
        // Closing makes the next pass open the list again, and that is when the row reads the
        // newly stored points.
        Scene::ClosePopup(QuestPopupHandler::kPopupName);
        runtime.AdvanceSeconds(kPastTransition);
    }
    EXPECT_EQ(QuestItem::ProgressText(-0.5f), "0%") << "a damaged counter shows no progress";
    // A counter at its largest runs far past any int once it is a percentage.
    EXPECT_EQ(QuestItem::ProgressText(3.0e7f), "2147483647%");
    // As a percentage 3.0e7 is 3,000,000,000, beyond the largest int of 2,147,483,647. The text
    // stops at that number, and infinity ends at the same limit.
    EXPECT_EQ(QuestItem::ProgressText(std::numeric_limits<float>::infinity()), "2147483647%");
    // NaN compares false with both limits, so clamping alone does not settle it; the expected
    // answer is no progress.
    EXPECT_EQ(QuestItem::ProgressText(std::numeric_limits<float>::quiet_NaN()), "0%");
}

TEST_F(QuestScreensTest, RowTextsAndTheirShadowsAndTheSwitchShowItsState) {
    TLQuest& lent = QuestOf("WatchVideoToTry1");
    // Looks the row up at each call, so the same lambda serves before and after the loan.
    const auto texts = [this] {
        QuestItem* row = Row("WatchVideoToTry1");
        return Strings{row->titleText->text(), row->titleTextShadow->text(), row->descText->text(),
                       row->descTextShadow->text()};
    };
    // Title and description each come twice, the text and its shadow, and the two must agree.
    const Strings expected{lent.Title(), lent.Title(), "Watch a video to use", "Watch a video to use"};
    EXPECT_EQ(texts(), expected);
    Row("WatchVideoToTry1")->OnClickVideo();
    ASSERT_TRUE(earned);
    earned();
    runtime.AdvanceSeconds(kPastTransition);
    CloseReward();
    ASSERT_TRUE(lent.IsOnReward());
    EXPECT_EQ(texts(), expected) << "a lent shape's row keeps its description";
    QuestItem* lentRow = Row("WatchVideoToTry1");
    EXPECT_EQ(lentRow->timerTextShadow->text(), lentRow->timerText->text());
    // A few seconds of the three hours are gone, so the hours already read 02.
    EXPECT_EQ(lentRow->timerText->text().substr(0, 3), "02:");

    QuestOf("Get700Points").SetState(STATE::REWARDED);
    // The state was set from outside while the list stood, so the list has to be opened anew for
    // the row to take it up.
    Scene::ClosePopup(QuestPopupHandler::kPopupName);
    runtime.AdvanceSeconds(kPastTransition);
    QuestItem* row = Row("Get700Points");
    // Reads the sprite's name at each call, so it gives the look after the latest flip.
    const auto look = [row] { return row->toggle->GetComponent<engine::SpriteRenderer>()->spriteName(); };
    EXPECT_EQ(look(), QuestItem::kToggleOffSprite);
    row->OnToggleUse(true);
    EXPECT_EQ(look(), QuestItem::kToggleOnSprite);
    EXPECT_EQ(row->toggleText->text(), "ON");
    row->OnToggleUse(false);
    EXPECT_EQ(look(), QuestItem::kToggleOffSprite);
}

// Adds the pause popup to the quest setup and checks the badge on the quests button. That button
// counts the waiting quests and hides its badge for good once the list has been opened.
class QuestsButtonTest : public QuestScreensTest {
protected:
    engine::SceneObject* OpenPause() {
        // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(Scene::ShowPopup(PausePopupHandler::kPopupName));
        runtime.AdvanceSeconds(kPastTransition);
        auto* pause = Handler<PausePopupHandler>(PausePopupHandler::kPopupName);
        return pause ? pause->questBanner.get() : nullptr;
    }
    void ClosePause() {
        Scene::ClosePopup(PausePopupHandler::kPopupName);
        runtime.AdvanceSeconds(kPastTransition);
    }
    // Takes a null button as "no badge". It asks for the whole hierarchy, so a badge that is on
    // inside a hidden popup does not count as showing.
    static bool BadgeShows(engine::SceneObject* button) {
        auto* quests = button ? button->GetComponent<QuestBannerButton>() : nullptr;
        return quests && quests->newBadge && quests->newBadge->activeInHierarchy();
    }
};

// The badge through a player's first achievements: none before, on from the achievement, off
// when the list opens over the pause popup, and never again after, even for later quests.
TEST_F(QuestsButtonTest, BadgeFromTheFirstAchievementUntilTheListOpens) {
    engine::SceneObject* button = OpenPause();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(BadgeShows(button)) << "nothing achieved";
    ClosePause();

    // The two events achieve one quest each, Get700Points and Collect300Stars, which gives the
    // count of 2 below.
    TLQuestEvents::OnGetPoints.Invoke(700);
    TLQuestEvents::OnCollectStars.Invoke(300);
    ASSERT_EQ(QuestOf("Get700Points").State(), STATE::ACHIEVED);
    button = OpenPause();
    EXPECT_TRUE(BadgeShows(button)) << "two quests wait";
    EXPECT_EQ(button->GetComponent<QuestBannerButton>()->achievedCount, 2);

    // Sends the message by name to the popup's object, the way a click on its button would arrive,
    // so the handler's own path to the list is tested.
    engine::World::Find(PausePopupHandler::kPopupName, true)->SendMessage("OnClickQuestBanner");
    runtime.AdvanceSeconds(kPastTransition);
    ASSERT_TRUE(Scene::IsPopupOpen(QuestPopupHandler::kPopupName));
    EXPECT_FALSE(BadgeShows(button)) << "the list opened";

    Row("Get700Points")->OnClickGet();
    runtime.AdvanceSeconds(kPastTransition);
    CloseReward();
    // The same button object is still there under the list, and it recounts when a quest is
    // collected: of the two waiting, one is left.
    EXPECT_EQ(button->GetComponent<QuestBannerButton>()->achievedCount, 1) << "recounted after the collection";
    // One quest still waits, so it is the cleared first-time flag that keeps the badge off here,
    // not the count.
    EXPECT_FALSE(BadgeShows(button));
    Scene::ClosePopup(QuestPopupHandler::kPopupName);
    runtime.AdvanceSeconds(kPastTransition);
    ClosePause();

    TLQuestEvents::OnGetPoints.Invoke(1000);
    EXPECT_FALSE(BadgeShows(OpenPause())) << "once opened, the list never brings the badge back";
}

// Collecting the last waiting quest hides the badge while it shows (a list opened without
// clearing the first-time flag, as before the flag was kept).
TEST_F(QuestsButtonTest, CollectingTheLastWaitingQuestHidesTheBadge) {
    QuestOf("Collect300Stars").SetState(STATE::ACHIEVED);
    engine::SceneObject* button = OpenPause();
    ASSERT_TRUE(BadgeShows(button));
    // The state has to change before the event is raised, because the button recounts the achieved
    // quests when the event arrives.
    QuestOf("Collect300Stars").SetState(STATE::REWARDED);
    QuestItem::OnClickGetEvent.Invoke();
    EXPECT_FALSE(BadgeShows(button));
}

TEST_F(QuestsButtonTest, TheResultPopupsQuestsButtonCarriesTheBadgeToo) {
    QuestOf("Collect300Stars").SetState(STATE::ACHIEVED);
    // The popup is found without being shown; the second argument lets the search take in objects
    // that are not active.
    engine::SceneObject* result = engine::World::Find(ResultPopupHandler::kPopupName, true);
    ASSERT_NE(result, nullptr);
    const auto buttons = result->GetComponentsInChildren<QuestBannerButton>(true);
    ASSERT_EQ(buttons.size(), 1u);
    QuestBannerButton* button = buttons.front();
    EXPECT_EQ(button->sceneObject()->name(), "questBanner");
    // Called by hand, as the popup is never opened in this test. For the same reason the check
    // below looks at the badge's own flag and not at its parents.
    button->UpdateUI();
    EXPECT_TRUE(button->newBadge->activeSelf());
}

TEST_F(QuestScreensTest, TheMouseWheelScrollsTheListBothWaysWithinItsEnds) {
    engine::Input::Install();
    engine::Input::Reset();
    QuestPopupHandler* popup = Open();
    ASSERT_NE(popup, nullptr);
    engine::Camera* camera = Scene::PopupCamera();
    ASSERT_NE(camera, nullptr);
    // Picks a point inside the list, as the wheel is fed together with a pointer position.
    const engine::Vec3 middle = popup->scrollArea->transform().position() - engine::Vec3{0, 3.5f, 0};
    const engine::Vec3 at = camera->WorldToScreenPoint(middle);
    // Feeds the notches, lets one frame handle them and gives the new scroll value, where 0 is the
    // top and 1 the end.
    const auto wheel = [&](float notches) {
        engine::Input::FeedWheel({at.x, at.y}, notches);
        runtime.StepFrames(1);
        return popup->scrollArea->Value();
    };
    const float oneNotch = wheel(-1);
    EXPECT_GT(oneNotch, 0.0f);
    // Two single notches move the list twice as far as one, so the step does not depend on where
    // the list stands.
    EXPECT_NEAR(wheel(-1), 2 * oneNotch, 1e-4f);
    // 100 notches ask for far more than the list has left, so both directions must stop exactly at
    // their ends.
    EXPECT_FLOAT_EQ(wheel(-100), 1.0f);
    EXPECT_FLOAT_EQ(wheel(100), 0.0f);
    engine::Input::Reset();
}

}  // namespace
