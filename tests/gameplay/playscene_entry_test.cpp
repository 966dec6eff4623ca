#include <string>

#include "engine/render/Screen.h"
#include "engine/storage/Preferences.h"
#include "puzzle/TLConst.h"
#include "playscene_fixture.h"

using Vantrel::PlaySceneHandler;
using Vantrel::SaveInstantData;
using Vantrel::Scene;
using namespace playscenetest;

namespace {

class PlaySceneEntryTest : public PlaySceneFixture {};

// The entry table: which game the scene starts, by the tutorial flag, the stored game and the
// parameter.
struct EntryCase {
    const char* label;
    bool finishedTutorial;
    bool storedGame;
    const char* param;
    // Expected right after the entry (before the transition ends).
    bool savedOnEntry;
    int scoreOnEntry;
};

constexpr int kStoredScore = 120;

class PlaySceneEntryTable : public PlaySceneFixture, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(PlaySceneEntryTable, StartsTheGameTheEntryAsksFor) {
    const EntryCase& c = GetParam();
    ASSERT_TRUE(root);
    if (c.finishedTutorial) FinishTutorial();
    if (c.storedGame) *root->instantSaveData = StoredGame(kStoredScore);

    Enter(std::string(c.param));
    ASSERT_NE(Controller(), nullptr);

    // A new game stores itself by its full save; a resume and a first start store nothing.
    EXPECT_EQ(engine::Preferences::HasKey(SaveInstantData::kSaveKey), c.savedOnEntry) << c.label;
    if (c.savedOnEntry) {
        const Data::InstantSave stored = SaveInstantData::DeserializeGame();
        EXPECT_TRUE(SaveInstantData::HoldsRunningGame(stored)) << c.label;
        EXPECT_EQ(stored.saveBoardSize, (std::vector<int>{8, 8})) << c.label;
    }
    EXPECT_EQ(Controller()->CurrentScore(), c.scoreOnEntry) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Entries, PlaySceneEntryTable,
    ::testing::Values(
        // A stored game and "editor": a new 8 by 8 game whose full save overwrites the stored one.
        EntryCase{"editor over a stored game", true, true, "editor", true, 0},
        EntryCase{"stored game resumed", true, true, "", false, kStoredScore},
        EntryCase{"no stored game", true, false, "", true, 0},
        // A first start: nothing on entry; the tutorial game comes after the transition.
        EntryCase{"first start", false, true, "", false, 0}),
    [](const auto& info) {
        std::string name = info.param.label;
        for (char& ch : name) {
            if (ch == ' ') ch = '_';
        }
        return name;
    });

TEST_F(PlaySceneEntryTest, FirstStartPlaysTheTutorialOneFrameAfterTheTransitionWithoutACompetition) {
    int competitions = 0;
    int tutorialSetups = 0;
    Vantrel::PlaySceneServices::Hooks hooks;
    hooks.autoLogin = [](std::function<void(bool)> done) { done(true); };
    hooks.startCompetition = [&competitions](std::function<void(bool)> done) {
        ++competitions;
        done(false);
    };
    hooks.setupTutorial = [&tutorialSetups](Vantrel::Tavlor& tavlor) {
        ++tutorialSetups;
        EXPECT_TRUE(tavlor.isTutorialMode);
        return true;
    };
    // After the registration, whose own tutorial hooks these replace.
    BuildScreens();
    Vantrel::PlaySceneServices::Install(std::move(hooks));

    ASSERT_TRUE(Scene::ChangeTo(PlaySceneHandler::kSceneName));
    EXPECT_FALSE(engine::Preferences::HasKey(SaveInstantData::kSaveKey));
    runtime.AdvanceSeconds(kPastTransition);
    EXPECT_EQ(tutorialSetups, 1);
    EXPECT_TRUE(Controller()->isTutorialMode);
    EXPECT_TRUE(engine::Preferences::HasKey(SaveInstantData::kSaveKey));
    EXPECT_EQ(competitions, 0);
}

TEST_F(PlaySceneEntryTest, FirstStartWithoutATutorialBuiltPlaysANormalGame) {
    BuildScreens();
    Vantrel::PlaySceneServices::Hooks noTutorial;
    noTutorial.setupTutorial = [](Vantrel::Tavlor&) { return false; };
    Vantrel::PlaySceneServices::Install(std::move(noTutorial));
    ASSERT_TRUE(Scene::ChangeTo(PlaySceneHandler::kSceneName));
    runtime.AdvanceSeconds(kPastTransition);
    ASSERT_NE(Controller(), nullptr);
    EXPECT_FALSE(Controller()->isTutorialMode);
    EXPECT_TRUE(SaveInstantData::HoldsRunningGame(SaveInstantData::DeserializeGame()));
}

TEST_F(PlaySceneEntryTest, AResumedGameAsksNoCompetitionAndTheNextNewGameDoes) {
    FinishTutorial();
    Enter();
    runtime.AdvanceSeconds(kPastTransition);
    int competitions = 0;
    Vantrel::PlaySceneServices::Hooks hooks;
    hooks.autoLogin = [](std::function<void(bool)> done) { done(true); };
    hooks.startCompetition = [&competitions](std::function<void(bool)> done) {
        ++competitions;
        done(true);
    };
    Vantrel::PlaySceneServices::Install(std::move(hooks));

    // The new-game event of a resumed game.
    Handler()->isToCompetition = false;
    Vantrel::Tavlor::OnNewGame.Invoke();
    EXPECT_EQ(competitions, 0);
    EXPECT_FALSE(Handler()->competitionObject->activeSelf());
    EXPECT_TRUE(Handler()->isToCompetition);

    // The next fresh game asks for one and shows the strip when it starts.
    Vantrel::Tavlor::OnNewGame.Invoke();
    EXPECT_EQ(competitions, 1);
    EXPECT_TRUE(Handler()->competitionObject->activeSelf());
    EXPECT_FLOAT_EQ(Handler()->topBgObject->transform().localScale().y, PlaySceneHandler::kStripShownScaleY);
}

TEST_F(PlaySceneEntryTest, BackKeyOpensQuitOnlyWhileNoSceneOpenedPopupShows) {
    FinishTutorial();
    Enter();
    runtime.AdvanceSeconds(kPastTransition);

    Handler()->isPopupOpen = true;
    Handler()->OnEscape();
    EXPECT_FALSE(Scene::IsPopupOpen("QuitPopup"));

    Handler()->isPopupOpen = false;
    Handler()->OnEscape();
    EXPECT_TRUE(Scene::IsPopupOpen("QuitPopup"));
    EXPECT_TRUE(Handler()->isPopupOpen);
}

TEST_F(PlaySceneEntryTest, APopupThatIsNotBuiltLeavesTheBackKeyWorking) {
    FinishTutorial();
    Enter();
    runtime.AdvanceSeconds(kPastTransition);
    // The card collection belongs to a part not built in this test.
    Handler()->OnClickCollect();
    EXPECT_FALSE(Handler()->isPopupOpen);
}

// The return-day counter against today's date 2026-12-18.
struct ReturnDayCase {
    const char* stored;  // null: nothing stored
    int streakBefore;
    int streakAfter;
    const char* storedAfter;
};

TEST_F(PlaySceneEntryTest, ReturnDayCounterFollowsTheStoredDate) {
    const ReturnDayCase cases[] = {
        {nullptr, 0, 0, "2026/12/18"},        // first start: today, nothing counted
        {"2026/12/17", 4, 5, "2026/12/18"},   // one day old
        {"2026/12/15", 4, 0, "2026/12/18"},   // three days old
        {"2026/12/20", 4, 4, "2026/12/20"},   // in the future: both keys unchanged
        {"2026/12/18", 4, 4, "2026/12/18"},   // same day
        {"2025/12/31", 4, 0, "2026/12/18"},   // across a year
        {"garbage", 4, 4, "2026/12/18"},      // unreadable: counts as today
        {"2026/12/17", 2147483647, 2147483647, "2026/12/18"},  // damaged count: held, never wraps
        {"2026/12/17", -7, 1, "2026/12/18"},  // negative count: counted from 0
    };
    for (const ReturnDayCase& c : cases) {
        engine::Preferences::DeleteAll();
        if (c.stored) engine::Preferences::SetString(PlaySceneHandler::kLastReturnDateKey, c.stored);
        engine::Preferences::SetInt(PlaySceneHandler::kContinuousReturnDayKey, c.streakBefore);
        PlaySceneHandler::CountReturnDay(2026, 12, 18);
        EXPECT_EQ(engine::Preferences::GetInt(PlaySceneHandler::kContinuousReturnDayKey, -1), c.streakAfter)
            << (c.stored ? c.stored : "none");
        EXPECT_EQ(engine::Preferences::GetString(PlaySceneHandler::kLastReturnDateKey, ""), c.storedAfter)
            << (c.stored ? c.stored : "none");
    }
}

TEST_F(PlaySceneEntryTest, ArmedBoosterIsTheMaskStatus) {
    using Props = PlaySceneHandler::PropsType;
    const std::pair<Props, bool> cases[] = {
        {Props::None, false}, {Props::Train, true}, {Props::Barrel, true}, {Props::Color, true}, {Props::Refresh, true}};
    for (const auto& [type, masked] : cases) {
        PlaySceneHandler::curPropsType = type;
        EXPECT_EQ(PlaySceneHandler::isInPropsMaskStatus(), masked) << static_cast<int>(type);
    }
    PlaySceneHandler::curPropsType = Props::None;
}


// The board stands higher and its cells sit closer on a screen wider than 3:5; a screen of
// exactly 3:5 still gets the narrow layout.
struct AspectCase {
    int width, height;
    float boardY;
    float tileGap;
};

class PlaySceneAspectTable : public PlaySceneFixture, public ::testing::WithParamInterface<AspectCase> {
protected:
    ~PlaySceneAspectTable() override {
        engine::Screen::Reset();
        puzzle::TLConst::TILE_GAP = gap;
        puzzle::TLConst::TILE_SCALE = scale;
    }
    const float gap = puzzle::TLConst::TILE_GAP;
    const float scale = puzzle::TLConst::TILE_SCALE;
};

TEST_P(PlaySceneAspectTable, TheBoardTakesTheWideLayoutOnlyAboveThreeToFive) {
    const AspectCase& c = GetParam();
    engine::Screen::SetSize(c.width, c.height);
    FinishTutorial();
    Enter();
    Vantrel::Tavlor* controller = Controller();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->boardBG);
    EXPECT_NEAR(controller->boardBG->transform().localPosition().y, c.boardY, 1e-4f);
    EXPECT_NEAR(puzzle::TLConst::TILE_GAP, c.tileGap, 1e-4f);
    // The board follows the tutorial page of the same layout.
    const bool wide = c.boardY < 5.2f;
    ASSERT_TRUE(controller->board);
    EXPECT_EQ(controller->board->tutorial.get(), (wide ? controller->tutorial1 : controller->tutorial2).get());
    EXPECT_EQ(controller->board->tutorial.get(), controller->Tutorial());
}

INSTANTIATE_TEST_SUITE_P(Screens, PlaySceneAspectTable,
                         ::testing::Values(AspectCase{600, 1000, 5.35f, 1.52f},  // exactly 0.6
                                           AspectCase{620, 1000, 5.11f, 1.45f},
                                           AspectCase{580, 1000, 5.35f, 1.52f}));

}  // namespace

TEST_F(PlaySceneEntryTest, TheTrophyShowsTheStoredBestOnEntryAndAfterANewBest) {
    const auto trophy = [] { return Handler()->highscoreLabel->text(); };
    FinishTutorial();
    engine::Preferences::SetInt(Vantrel::Tavlor::HIGHSCORE_KEY, 919);
    engine::Preferences::SetInt(Vantrel::Tavlor::PLAYED_GAME_COUNT_KEY, 3);
    Enter();
    runtime.AdvanceSeconds(kPastTransition);
    ASSERT_NE(Controller(), nullptr);
    EXPECT_EQ(trophy(), "919");

    Controller()->UpdateScore(500, 0.3f);
    Controller()->UpdateHighScore(); // not a new best: the stored one stays
    EXPECT_EQ(trophy(), "919");
    Controller()->UpdateScore(700, 0.3f);
    Controller()->UpdateHighScore();
    EXPECT_EQ(trophy(), "1200");

    // Entered again, as after a restart of the app, it reads the store afresh.
    engine::Preferences::SetInt(Vantrel::Tavlor::HIGHSCORE_KEY, 1500);
    ASSERT_TRUE(Scene::ChangeTo(PlaySceneHandler::kSceneName, std::string(PlaySceneHandler::kEditorParam)));
    runtime.AdvanceSeconds(kPastTransition);
    EXPECT_EQ(trophy(), "1500");
}

namespace {

// The score label of a resumed game counts up to its score; the new game after it shows 0 at
// once rather than counting the last score down over the empty board.
TEST_F(PlaySceneEntryTest, ANewGameShowsItsScoreOfNoughtAtOnceAfterAResumedOne) {
    FinishTutorial();
    *root->instantSaveData = StoredGame(120);
    Enter();
    runtime.AdvanceSeconds(kPastTransition);
    Vantrel::CountAnimation* label = Handler()->currentScoreLabel.get();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text->text(), "120");
    Controller()->NewGame(kSide, kSide);
    std::vector<std::string> shown;
    for (int frame = 0; frame < 20; ++frame) {
        shown.push_back(label->text->text());
        runtime.StepFrames(1);
    }
    EXPECT_EQ(shown, std::vector<std::string>(20, "0"));
}

}  // namespace
