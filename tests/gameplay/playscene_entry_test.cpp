#include <string>

#include "engine/storage/Preferences.h"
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
    bool gameOnEntry;
    int scoreOnEntry;
    bool toCompetition;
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

    EXPECT_EQ(engine::Preferences::HasKey(SaveInstantData::kSaveKey), c.gameOnEntry) << c.label;
    const Data::InstantSave stored = SaveInstantData::DeserializeGame();
    if (c.gameOnEntry) {
        EXPECT_TRUE(SaveInstantData::HoldsRunningGame(stored)) << c.label;
        EXPECT_EQ(Controller()->CurrentScore(), c.scoreOnEntry) << c.label;
        EXPECT_EQ(stored.saveBoardSize, (std::vector<int>{8, 8})) << c.label;
    }
    EXPECT_EQ(Handler()->isToCompetition, c.toCompetition) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Entries, PlaySceneEntryTable,
    ::testing::Values(
        // A stored game and "editor": a new 8 by 8 game whose full save overwrites the stored one.
        EntryCase{"editor over a stored game", true, true, "editor", true, 0, true},
        EntryCase{"stored game resumed", true, true, "", true, kStoredScore, true},
        EntryCase{"no stored game", true, false, "", true, 0, true},
        // A first start: nothing on entry; the tutorial game comes after the transition.
        EntryCase{"first start", false, true, "", false, 0, true}),
    [](const auto& info) {
        std::string name = info.param.label;
        for (char& ch : name) {
            if (ch == ' ') ch = '_';
        }
        return name;
    });

TEST_F(PlaySceneEntryTest, FirstStartPlaysOneFrameAfterTheTransitionWithoutACompetition) {
    int competitions = 0;
    Vantrel::PlaySceneServices::Hooks hooks;
    hooks.autoLogin = [](std::function<void(bool)> done) { done(true); };
    hooks.startCompetition = [&competitions](std::function<void(bool)> done) {
        ++competitions;
        done(false);
    };
    Vantrel::PlaySceneServices::Install(std::move(hooks));

    Enter();
    EXPECT_FALSE(engine::Preferences::HasKey(SaveInstantData::kSaveKey));
    runtime.AdvanceSeconds(kPastTransition);
    EXPECT_TRUE(SaveInstantData::HoldsRunningGame(SaveInstantData::DeserializeGame()));
    // The first game is the tutorial's (here the stand-in normal game), so the tutorial flag
    // stays unset and no competition was asked for.
    EXPECT_FALSE(engine::Preferences::HasKey(PlaySceneHandler::kFinishTutorialKey));
    EXPECT_EQ(competitions, 0);
}

TEST_F(PlaySceneEntryTest, AResumedGameAsksNoCompetitionAndTheNextNewGameDoes) {
    ASSERT_TRUE(root);
    FinishTutorial();
    *root->instantSaveData = StoredGame(kStoredScore);
    int competitions = 0;
    Vantrel::PlaySceneServices::Hooks hooks;
    hooks.autoLogin = [](std::function<void(bool)> done) { done(true); };
    hooks.startCompetition = [&competitions](std::function<void(bool)> done) {
        ++competitions;
        done(true);
    };
    Vantrel::PlaySceneServices::Install(std::move(hooks));

    Enter();
    EXPECT_EQ(competitions, 0);
    EXPECT_FALSE(Handler()->competitionObject->activeSelf());

    Controller()->NewGame(kSide, kSide);
    EXPECT_EQ(competitions, 1);
    EXPECT_TRUE(Handler()->competitionObject->activeSelf());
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
    // The pause popup belongs to a part not built in this test.
    Handler()->OnClickPause();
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

}  // namespace
