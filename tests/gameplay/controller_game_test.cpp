/*
 * Drives the game controller and checks its bookkeeping: score and best score, play time, star
 * gauge, line achievements, tutorial plans and the random seed. Results are read through the
 * controller's getters and, where they are stored, from the preferences too. The callbacks hooked
 * here are static and capture locals, so each is taken off again before its test ends. The fixture
 * has already started a game, which makes a NewGame() in a test at least the second; it begins
 * from score 0 unless the tutorial key was removed first.
 */
#include "controller_fixture.h"

#include <set>
#include <string>

#include "puzzle/VTTool.h"

namespace controller_test {
namespace {

class ControllerGame : public ControllerFixture {};

TEST_F(ControllerGame, NewGameResetsTheGameAndClearsTheSnapshots)
{
    // Every value is first moved away from its starting point, as a reset of something already at
    // its default would prove nothing.
    engine::Preferences::SetString("Tavlor_Save_Previous_0", "x");
    engine::Preferences::SetString("Tavlor_Save_Previous_2", "y");
    tavlor->UpdateScore(50, 0.3f);
    tavlor->SetSetNumber(4);
    tavlor->SetCurrentDifficulty("hard");
    root->instantSaveData->placedBlockCount = 9;
    int newGames = 0;
    const int token = Tavlor::OnNewGame.Add([&newGames] { ++newGames; });

    tavlor->NewGame(8, 8);

    // Taken off before the checks, because the handler refers to the local counter while the event
    // itself is static.
    Tavlor::OnNewGame.Remove(token);
    EXPECT_EQ(newGames, 1);
    EXPECT_EQ(tavlor->CurrentScore(), 0);
    EXPECT_EQ(tavlor->SetNumber(), 1);
    EXPECT_EQ(tavlor->CurrentDifficulty(), "normal");
    EXPECT_EQ(tavlor->GaugeCount(), 0);
    EXPECT_EQ(tavlor->GameState(), Tavlor::GAME_STATE::PLAY);
    EXPECT_EQ(root->instantSaveData->placedBlockCount, 0);
    EXPECT_GE(root->instantSaveData->savefirstSeed, 0);
    EXPECT_LT(root->instantSaveData->savefirstSeed, 64000);
    EXPECT_FALSE(engine::Preferences::HasKey("Tavlor_Save_Previous_0"));
    EXPECT_FALSE(engine::Preferences::HasKey("Tavlor_Save_Previous_2"));
    EXPECT_EQ(board->Tiles().size(), 64u);
    EXPECT_EQ(FilledCount(), 0);
}

TEST_F(ControllerGame, FirstGameAfterAFinishedTutorialKeepsItsScore)
{
    // Removing the key brings back the state just after the tutorial. The first NewGame() then
    // keeps the 37 points and writes the key; the second finds it and starts from 0.
    engine::Preferences::DeleteKey(Tavlor::FINISH_TUTORIAL_KEY);
    tavlor->UpdateScore(37, 0.3f);
    tavlor->NewGame(8, 8);
    EXPECT_EQ(tavlor->CurrentScore(), 37);
    EXPECT_TRUE(engine::Preferences::HasKey(Tavlor::FINISH_TUTORIAL_KEY));
    tavlor->NewGame(8, 8);
    EXPECT_EQ(tavlor->CurrentScore(), 0);
}

TEST_F(ControllerGame, PlayTimeRaisesOncePerWholeSecond)
{
    std::vector<float> raised;
    Tavlor::OnTimeChanged = [&raised](float t) { raised.push_back(t); };
    // Only a change of the whole second raises the event: 12.2 moves from 0 to 12, 12.9 is still
    // 12, and 13.0 moves on. The value passed is the exact time, not the rounded one.
    tavlor->SetPlayTime(12.2f);
    tavlor->SetPlayTime(12.9f);
    tavlor->SetPlayTime(13.0f);
    // This is a single callback slot, not a list like OnNewGame, so assigning replaces whatever
    // was there and null clears it.
    Tavlor::OnTimeChanged = nullptr;
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_FLOAT_EQ(raised[0], 12.2f);
    EXPECT_FLOAT_EQ(raised[1], 13.0f);
}

// A new game puts the play time back through its setter, so the label shows 0 again.
TEST_F(ControllerGame, ANewGameRaisesThePlayTimeBackToZero)
{
    tavlor->SetPlayTime(12.5f);
    std::vector<float> raised;
    // Hooked after the 12.5 was set, so the list holds only what NewGame() raises, and that must
    // be exactly one value.
    Tavlor::OnTimeChanged = [&raised](float t) { raised.push_back(t); };
    tavlor->NewGame(8, 8);
    Tavlor::OnTimeChanged = nullptr;
    EXPECT_EQ(raised, std::vector<float>{0.0f});
    EXPECT_FLOAT_EQ(tavlor->PlayTime(), 0.0f);
}

// Stars reaching the gauge one by one.
TEST_F(ControllerGame, StarArrivalsFillTheGaugeAndCharges)
{
    // Six stars make a full gauge, and the angle is the whole percentage with the fraction
    // dropped: 1 star gives 16, 5 give 83. A multiple of six shows 100 instead of 0, and the
    // charge is counted with the star after it: 6 stars have no charge, 7 have one, 13 have two.
    // Rotating is already allowed at the sixth star, before any charge is counted.
    const struct {
        int stars;
        int angle;
        int charges;
        bool rotate;
    } rows[] = {{1, 16, 0, false}, {5, 83, 0, false}, {6, 100, 0, true}, {7, 16, 1, true},
                {12, 100, 1, true}, {13, 16, 2, true}};
    int arrived = 0;
    for (const auto& row : rows) {
        // `arrived` carries over from row to row, so only the missing stars are sent and the rows
        // must stay in rising order.
        while (arrived < row.stars) {
            Board::OnArrivedStarPoint.Invoke();
            ++arrived;
        }
        EXPECT_EQ(tavlor->GaugeCount(), row.stars);
        EXPECT_EQ(tavlor->GaugeAngle(), row.angle) << row.stars;
        EXPECT_EQ(tavlor->RotateChargeCount(), row.charges) << row.stars;
        EXPECT_EQ(tavlor->IsRotateEnable(), row.rotate) << row.stars;
        // The store gets the running total of stars, not the remainder within the current gauge.
        EXPECT_EQ(engine::Preferences::GetInt(Tavlor::ROTATE_GAUGE_KEY), row.stars);
        EXPECT_EQ(engine::Preferences::GetInt(Tavlor::ROTATE_CHARGE_KEY), row.charges);
    }
    EXPECT_EQ(tavlor->GainedStarCount(), 13);
}

TEST_F(ControllerGame, NewBestIsAnnouncedOncePerGameAndNeverInTheFirstGame)
{
    engine::Preferences::SetInt(Tavlor::HIGHSCORE_KEY, 10);
    engine::Preferences::SetInt(Tavlor::PLAYED_GAME_COUNT_KEY, 0);
    tavlor->UpdateScore(11, 0.3f);
    EXPECT_TRUE(tavlor->DidAchieveHighscore());
    tavlor->NewGame(8, 8);
    engine::Preferences::SetInt(Tavlor::PLAYED_GAME_COUNT_KEY, 3);
    // UpdateScore() adds to the score: 5 and then 6 make 11, the first total above the best of 10.
    tavlor->UpdateScore(5, 0.3f);
    EXPECT_FALSE(tavlor->IsNewBestScore());
    tavlor->UpdateScore(6, 0.3f);
    // The two getters differ after the best is passed: DidAchieveHighscore() stays true for the
    // game, while IsNewBestScore() is already false again.
    EXPECT_TRUE(tavlor->DidAchieveHighscore());
    EXPECT_FALSE(tavlor->IsNewBestScore());
    tavlor->UpdateHighScore();
    EXPECT_EQ(engine::Preferences::GetInt(Tavlor::HIGHSCORE_KEY), 11);
}

TEST_F(ControllerGame, OnlyAScoreAboveTheBestIsANewBest)
{
    struct Case {
        int score;
        bool newBest;
    };
    const Case cases[] = {{9, false}, {10, false}, {11, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        // Both keys are written anew in each round, so a best raised by one row cannot leak into
        // the next. NewGame() puts the score at 0, which makes the added amount the final score.
        engine::Preferences::SetInt(Tavlor::HIGHSCORE_KEY, 10);
        engine::Preferences::SetInt(Tavlor::PLAYED_GAME_COUNT_KEY, 3);
        tavlor->NewGame(8, 8);
        tavlor->UpdateScore(c.score, 0.3f);
        EXPECT_EQ(tavlor->DidAchieveHighscore(), c.newBest);
    }
}

TEST_F(ControllerGame, RemoveAchievementsForTwoToSixLinesOnly)
{
    // 2 and 6 are the ends of the accepted range, 1 and 7 lie just outside. No call is made for 3,
    // so its missing key shows that a call writes only its own entry.
    for (int lines : {1, 2, 6, 7}) {
        tavlor->SaveRemoveAchievement(lines);
    }
    EXPECT_EQ(engine::Preferences::GetInt("remove_2line"), 1);
    EXPECT_EQ(engine::Preferences::GetInt("remove_6line"), 1);
    EXPECT_FALSE(engine::Preferences::HasKey("remove_1line"));
    EXPECT_FALSE(engine::Preferences::HasKey("remove_7line"));
    EXPECT_FALSE(engine::Preferences::HasKey("remove_3line"));
}

TEST_F(ControllerGame, TutorialPlansOpenOnlyTheirCells)
{
    tavlor->SetupTutorialPlans();
    // An ASSERT, because index 4 is read at the end of the test.
    ASSERT_EQ(tavlor->TutorialPlans().size(), 5u);
    const struct {
        int plan;
        int open;
        int filled;
        int stars;
    } rows[] = {{1, 8, 7, 0}, {2, 16, 14, 3}, {3, 24, 21, 3}, {4, 28, 25, 0}};
    for (const auto& row : rows) {
        int open = 0;
        int filled = 0;
        int stars = 0;
        // In a plan's cell, entry 0 is 1 for an open cell, entry 2 counts as filled and entry 3 as
        // starred. Plan 1 opens 8 cells and fills 7, leaving one gap.
        for (const auto& cell : Tavlor::MissionPlan(row.plan)) {
            open += cell[0] == 1 ? 1 : 0;
            filled += cell[2];
            stars += cell[3];
        }
        EXPECT_EQ(open, row.open) << row.plan;
        EXPECT_EQ(filled, row.filled) << row.plan;
        EXPECT_EQ(stars, row.stars) << row.plan;
    }
    EXPECT_EQ(tavlor->TutorialPlans()[4], Tavlor::MissionPlan(1));
}

// Installs whose seeded sequence stands at the same point (the last game's) still start
// different games; a resumed game goes on from the seed it stored.
TEST_F(ControllerGame, ANewGameDrawsAFreshFirstSeedAndAResumedGameKeepsItsOwn)
{
    constexpr int kLastGamesSeed = 4242;
    constexpr int kInstalls = 3;
    std::set<int> firstSeeds;
    for (int install = 0; install < kInstalls; ++install) {
        engine::Preferences::OpenInMemory();
        // Every round starts from the same seed, so a first seed drawn from that sequence would
        // come out the same three times and leave one entry in the set.
        VTCommon::VTTool::SetSeed(kLastGamesSeed);
        tavlor->NewGame(8, 8);
        firstSeeds.insert(root->instantSaveData->savefirstSeed);
    }
    // Two of the three draws may agree by chance; the check fails only when all of them are equal.
    EXPECT_GT(firstSeeds.size(), 1u) << "every install plays the same first game";

    constexpr int kStoredSeed = 777;
    const int piece = static_cast<int>(puzzle::TLConst::BLOCK_TYPE::T1_1);
    tavlor->NewGameForSave(8, 8, Tavlor::Plan(64, std::vector<int>{1, 0, 0, 0}), {{piece, 0}, {piece, 0}, {piece, 0}},
                           120, 3, 60, kStoredSeed);
    EXPECT_EQ(VTCommon::VTTool::Seed(), kStoredSeed);
}

} // namespace
} // namespace controller_test
