// A whole session of play driven like a player: the stored game is resumed, pieces are dragged
// onto the board with the scripted pointer (one of them completes a row), the app quits the
// way the launcher does, and a second start from the same preference file must bring back the
// very same board, hand and score.
#include "session_fixture.h"

using Vantrel::SaveInstantData;
using namespace playscenetest;

namespace {

TEST_F(GameSessionTest, PlayedMovesAndAClearedRowSurviveAQuitAndRelaunch) {
    SaveInstantData::SerializeGame(CraftedGame());
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_EQ(Controller()->CurrentScore(), kStoredScore);
    ASSERT_EQ(FilledCount(), kGapColumn + 1);

    // The pair fills (6, 0) and (7, 0): row 0 is complete and clears, the lone cell stays.
    Drop(*Seat(0), kGapColumn, 0);
    EXPECT_EQ(Controller()->CurrentScore(), kStoredScore + 2 + 10);
    EXPECT_EQ(FilledCount(), 1);
    EXPECT_FALSE(Board().TileAt(kGapColumn, 0)->HasBlock());
    EXPECT_TRUE(Board().TileAt(kLoneColumn, kLoneRow)->HasBlock());

    Drop(*Seat(1), 3, 4);
    EXPECT_EQ(Controller()->CurrentScore(), kStoredScore + 13);
    EXPECT_TRUE(Board().TileAt(3, 4)->HasBlock());
    EXPECT_EQ(FilledCount(), 2);
    ASSERT_FALSE(Controller()->IsPlacing());

    const Snapshot played = Take();
    ASSERT_NO_FATAL_FAILURE(QuitAndRelaunch());
    const Snapshot resumed = Take();

    EXPECT_EQ(resumed.score, played.score);
    EXPECT_EQ(resumed.board, played.board);
    EXPECT_EQ(resumed.hand, played.hand);
    // Only the third seat still holds its piece.
    EXPECT_EQ(resumed.hand.at(2), (std::vector<int>{static_cast<int>(Shape::T1_1), 0}));
    EXPECT_EQ(FilledCount(), 2);

    // The resumed game plays on: the last piece of the hand places and scores.
    Drop(*Seat(2), 5, 5);
    EXPECT_TRUE(Board().TileAt(5, 5)->HasBlock());
    EXPECT_EQ(Controller()->CurrentScore(), kStoredScore + 14);
}

}  // namespace
