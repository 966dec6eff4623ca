/*
 * Plays games to their last move and checks what the controller reports, stores and shows once no
 * piece fits. PlaceTheLastPiece from the fixture ends the game; reports land in the shared trace,
 * totals in the preferences, and the result popup opens some simulated seconds later. Tests that
 * play several games set the stored values again for each one, because preferences outlive a game,
 * and close the popup before the next game begins.
 */
#include "continue_fixture.h"

#include "engine/storage/Preferences.h"

namespace controller_test {
namespace {

using State = Tavlor::GAME_STATE;

class EndOfGame : public ContinueFixture {
protected:
    // Clears the starred top row with a single cell: 11 points and seven stars for the gauge
    // (one more cell keeps the board from being emptied).
    void CollectSevenStars()
    {
        Fill(3, 3);
        // Seven of the eight cells are filled with stars and column 0 stays open, so the single
        // cell dropped there completes the row and brings the count to 7.
        FillRow(7, {0}, true);
        Deal({Shape::T1_1, Shape::T9_1, Shape::T9_1});
        DragOnto(*Seat(0), 0, 7);
        runtime.AdvanceSeconds(3.0);
        ASSERT_EQ(tavlor->GainedStarCount(), 7);
    }
};

TEST_F(EndOfGame, TheLevelQualityFigure)
{
    struct Case {
        int score;
        int best;
        int quality;
    };
    // Scores 20 points either side of a best of 100 give 0, larger gaps keep their sign, and the
    // figure stays between -100 and 100 even for the largest int. A first score against a best of
    // 0 gives 100, but 0 against 0 gives 0.
    const Case cases[] = {
        {150, 100, 28},  {50, 100, -28}, {120, 100, 0}, {80, 100, 0},     {12, 0, 100},
        {0, 0, 0},       {0, 100, -100}, {1000, 100, 100}, {2147483647, 1, 100}, {-5, -10, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Tavlor::LevelQuality(c.score, c.best), c.quality) << c.score << " vs " << c.best;
    }
}

// The first game ever ends with a new best: every report in its order, the totals stored,
// the trophy, then the result popup with the score and the new best.
TEST_F(EndOfGame, EveryStepInItsOrderWithTheTotalsStored)
{
    engine::Preferences::SetInt(Tavlor::TOTAL_GAINED_STAR_KEY, 5);
    engine::Preferences::SetInt(Tavlor::ACHIEVED_STAR_COUNT_KEY, 3);
    engine::Preferences::SetInt(Tavlor::ACHIEVED_ROTATE_COUNT_KEY, 4);
    CollectSevenStars();
    int playTime = -1;
    int occupied = -1;
    // Play time and fill rate depend on the run, so they are read as the game ends and put into
    // the expected trace. The handler refers to locals and is removed before the next assertion
    // can leave the test.
    const int token = Tavlor::OnEndGame.Add([&] {
        playTime = static_cast<int>(tavlor->PlayTime());
        occupied = tavlor->Fillrate();
        EXPECT_EQ(tavlor->GameState(), State::OVER);
    });
    trace.clear();
    PlaceTheLastPiece(0, 0);
    Tavlor::OnEndGame.Remove(token);
    ASSERT_GE(playTime, 0);

    // The cleared row gave 11 points and the last cell adds 1.
    const std::string score = "12";
    Trace expected = {
        "endStage(true,-1)",
        "OnEndGame",
        "event:playinfo|Score|" + score,
        "event:playinfo|Playtime|" + std::to_string(playTime),
        "event:playinfo|Special|False",
        "event:playinfo|GetStar|7",
        "event:playinfo|Continue|False",
        "event:playinfo|SetNumber|1",
        "event:playinfo|Occupied|" + std::to_string(occupied),
        "event:playinfo|Rotate|0",
        "event:playinfo|BlockLeft|1",
        "event:LevelQuality|1|1|100|12|0",
        "best(12)",
        "leaderboard(com.vantrel.ap.zentilor.highscore,12)",
        "best(12)",
    };
    EXPECT_EQ(trace, expected);
    // The seven stars are added to both counters, 5 + 7 = 12 and 3 + 7 = 10, while a game without
    // rotations leaves the 4 as it was.
    EXPECT_EQ(engine::Preferences::GetInt(Tavlor::TOTAL_GAINED_STAR_KEY, 0), 12);
    EXPECT_EQ(engine::Preferences::GetInt(Tavlor::ACHIEVED_STAR_COUNT_KEY, 0), 10);
    EXPECT_EQ(engine::Preferences::GetInt(Tavlor::ACHIEVED_ROTATE_COUNT_KEY, 0), 4);
    EXPECT_EQ(engine::Preferences::GetInt(Tavlor::PLAYED_GAME_COUNT_KEY, 0), 1);
    EXPECT_EQ(engine::Preferences::GetInt(Tavlor::HIGHSCORE_KEY, 0), 12);
    EXPECT_EQ(engine::Preferences::GetInt(Tavlor::HAVINGFUN_SHOW_COUNT_KEY, 0), 0);

    // The grey sweep holds the lock; the trophy follows; the popup comes last.
    EXPECT_TRUE(Vantrel::Scene::IsLocked());
    runtime.AdvanceSeconds(2.2);
    EXPECT_FALSE(Vantrel::Scene::IsLocked());
    EXPECT_TRUE(Only("result(").empty()) << "the trophy shows first";
    runtime.AdvanceSeconds(3.5 + ContinueFixture::kPastPopupAnimation);
    EXPECT_EQ(Only("result("), (Trace{"result(12,12,new)"}));
}

// In these cases the flag is raised by the 15th game, though not by the 14th or 16th, and by a new
// best once three games were played before.
TEST_F(EndOfGame, TheHavingFunFlagFollowsThePlayedGames)
{
    struct Case {
        int playedBefore;
        int best;
        int score;
        int flag;
    };
    const Case cases[] = {
        {13, 500, 12, 0},  // the 14th game
        {14, 500, 12, 1},  // the 15th
        {2, 5, 12, 0},     // a new best, but only the third game
        {3, 5, 12, 1},     // a new best in the fourth
        {15, 500, 12, 0},  // the 16th
        {0, 0, 12, 0},     // the first game ever sets the first best
    };
    for (const Case& c : cases) {
        tavlor->NewGame(8, 8);
        runtime.StepFrames(2);
        engine::Preferences::SetInt(Tavlor::HAVINGFUN_SHOW_COUNT_KEY, 0);
        engine::Preferences::SetInt(Tavlor::PLAYED_GAME_COUNT_KEY, c.playedBefore);
        engine::Preferences::SetInt(Tavlor::HIGHSCORE_KEY, c.best);
        // Set one point short, because the last cell placed adds the missing one: 11 + 1 = 12.
        tavlor->UpdateScore(c.score - 1, 0.0f);
        online = false;
        PlaceTheLastPiece(0, 0);
        EXPECT_EQ(engine::Preferences::GetInt(Tavlor::HAVINGFUN_SHOW_COUNT_KEY, 0), c.flag) << c.playedBefore;
        runtime.AdvanceSeconds(8.0);
        Vantrel::Scene::ClosePopup(Vantrel::ResultPopupParam::kPopupName, std::string("CLOSE"));
        runtime.AdvanceSeconds(ContinueFixture::kPastPopupAnimation);
    }
}

TEST_F(EndOfGame, OnlyRetryStartsTheNextGame)
{
    struct Case {
        std::any result;
        State state;
        int filled;
    };
    // A filled value of -1 means that the board must keep as many filled cells as it had when the
    // game ended.
    const Case cases[] = {
        {std::string("RETRY"), State::PLAY, 0},
        {std::string("CLOSE"), State::OVER, -1},
        {std::any{}, State::OVER, -1},
    };
    for (const Case& c : cases) {
        tavlor->NewGame(8, 8);
        runtime.StepFrames(2);
        // A best of 500 keeps this game from setting a new one, so no trophy delays the popup
        // beyond the 3 s waited.
        engine::Preferences::SetInt(Tavlor::HIGHSCORE_KEY, 500);
        PlaceTheLastPiece(0, 0);
        runtime.AdvanceSeconds(3.0);
        ASSERT_TRUE(IsOpen(Vantrel::ResultPopupParam::kPopupName));
        const int filledAtTheEnd = FilledCount();
        Vantrel::Scene::ClosePopup(Vantrel::ResultPopupParam::kPopupName, c.result);
        runtime.AdvanceSeconds(ContinueFixture::kPastPopupAnimation);
        EXPECT_EQ(tavlor->GameState(), c.state);
        EXPECT_EQ(FilledCount(), c.filled < 0 ? filledAtTheEnd : c.filled);
    }
}

} // namespace
} // namespace controller_test
