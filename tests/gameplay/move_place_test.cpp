#include "controller_fixture.h"

#include "shell/Scene.h"

namespace controller_test {
namespace {

class MovePlace : public ControllerFixture {};

// Row 0 misses columns 6 and 7; one more cell elsewhere keeps the board from emptying.
TEST_F(MovePlace, ScriptedDragAndDropPlacesAPieceAndClearsALine)
{
    FillRow(0, {6, 7});
    Fill(0, 5);
    Deal({Shape::T2_2, Shape::T1_1, Shape::T1_1});
    Block* piece = Seat(0);
    ASSERT_NE(piece, nullptr);
    std::vector<int> scores;
    const int token = Tavlor::OnUpdateScore.Add([&scores](int s) { scores.push_back(s); });

    DragOnto(*piece, 6, 0);
    runtime.AdvanceSeconds(1.0);

    Tavlor::OnUpdateScore.Remove(token);
    EXPECT_EQ(tavlor->CurrentScore(), 2 + 10);
    EXPECT_EQ(scores, (std::vector<int>{2, 12}));
    EXPECT_EQ(FilledCount(), 1);
    EXPECT_TRUE(Cell(0, 5).HasBlock());
    EXPECT_EQ(root->instantSaveData->placedBlockCount, 1);
    EXPECT_FALSE(tavlor->IsPlacing());
    EXPECT_FALSE(Vantrel::Scene::IsLocked());
    EXPECT_EQ(tavlor->Fillrate(), 1);
}

TEST_F(MovePlace, EmptyingTheBoardAddsTheClearBonus)
{
    FillRow(0, {6, 7});
    Deal({Shape::T2_2, Shape::T1_1, Shape::T1_1});
    DragOnto(*Seat(0), 6, 0);
    runtime.AdvanceSeconds(2.0);
    EXPECT_EQ(FilledCount(), 0);
    EXPECT_EQ(tavlor->CurrentScore(), 12 + Tavlor::CLEAR_BOARD_SCORE);
}

TEST_F(MovePlace, ADropWithACellOverAFilledCellReturnsThePiece)
{
    Fill(7, 3);
    Deal({Shape::T2_2, Shape::T1_1, Shape::T1_1});
    Block* piece = Seat(0);
    const engine::Vec3 seat = piece->transform().position();
    DragOnto(*piece, 6, 3);
    runtime.AdvanceSeconds(0.5);
    EXPECT_EQ(FilledCount(), 1);
    EXPECT_EQ(tavlor->CurrentScore(), 0);
    EXPECT_EQ(root->instantSaveData->placedBlockCount, 0);
    EXPECT_NEAR(piece->transform().position().x, seat.x, 0.01f);
    EXPECT_NEAR(piece->transform().position().y, seat.y, 0.01f);
    EXPECT_EQ(tavlor->SelectedBlock(), nullptr);
}

TEST_F(MovePlace, EveryThirdPieceDealsANewHandAndAdvancesTheSet)
{
    Deal({Shape::T1_1, Shape::T1_1, Shape::T1_1});
    const int columns[] = {0, 2, 4};
    for (int i = 0; i < 3; ++i) {
        DragOnto(*Seat(i), columns[i], 6);
        runtime.AdvanceSeconds(0.6);
    }
    EXPECT_EQ(root->instantSaveData->placedBlockCount, 3);
    EXPECT_EQ(tavlor->SetNumber(), 2);
    EXPECT_EQ(FilledCount(), 3);
    int lent = 0;
    for (const auto& piece : hand->Blocks()) {
        lent += piece && piece->State == Vantrel::VTRecycler::RECYCLE_STATE::OCCUPIED ? 1 : 0;
    }
    EXPECT_EQ(lent, 3);
}

// A piece sent back shrinks to its hand size over the snap's time; lifting another piece
// finishes every hand piece's running move and scale at once.
TEST_F(MovePlace, AReturnedPieceShrinksOverTimeAndTheNextLiftFinishesIt)
{
    Fill(7, 3);
    Deal({Shape::T2_2, Shape::T1_1, Shape::T1_1});
    Block* first = Seat(0);
    const engine::Vec3 seat = first->transform().position();
    DragOnto(*first, 6, 3);
    runtime.AdvanceSeconds(0.05);
    const float midway = first->transform().localScale().x;
    EXPECT_GT(midway, TLConst::BLOCK_GEN_SIZE.x + 0.05f) << "still shrinking";
    EXPECT_LT(midway, 1.0f);
    ASSERT_TRUE(first->IsSnapping());

    // The next piece's first drag frame lands the first one in its seat.
    Block* second = Seat(1);
    engine::ScriptedInput::Press(Screen(second->Tiles().front()->transform().position()));
    engine::ScriptedInput::Wait(1);
    engine::ScriptedInput::Move(Screen(second->Tiles().front()->transform().position() + engine::Vec3{0, 1.0f, 0}));
    runtime.StepFrames(2);
    ASSERT_EQ(tavlor->SelectedBlock(), second);
    EXPECT_FALSE(first->IsSnapping());
    EXPECT_NEAR(first->transform().position().x, seat.x, 1e-4f);
    EXPECT_NEAR(first->transform().position().y, seat.y, 1e-4f);
    EXPECT_NEAR(first->transform().localScale().x, TLConst::BLOCK_GEN_SIZE.x, 1e-4f);
    EXPECT_NEAR(second->transform().localScale().x, 1.0f, 1e-4f) << "the lifted piece is at full size at once";
}

// A new game while a piece still glides onto the board leaves no piece behind and the scene
// unlocked; the new game's hand is whole.
TEST_F(MovePlace, ANewGameDuringTheGlideLeavesNoPieceAndNoLock)
{
    Deal({Shape::T2_2, Shape::T1_1, Shape::T1_1});
    engine::Handle<Block> gliding(Seat(0));
    DragOnto(*gliding, 3, 3);
    ASSERT_TRUE(gliding->IsSnapping());
    ASSERT_TRUE(Vantrel::Scene::IsLocked());

    tavlor->NewGame(8, 8);
    runtime.StepFrames(2);
    EXPECT_FALSE(gliding && gliding->State == Vantrel::VTRecycler::RECYCLE_STATE::OCCUPIED);
    EXPECT_FALSE(tavlor->IsPlacing());
    EXPECT_FALSE(Vantrel::Scene::IsLocked());
    EXPECT_EQ(FilledCount(), 0);
    int lent = 0;
    for (const auto& piece : hand->Blocks()) {
        lent += piece && piece->State == Vantrel::VTRecycler::RECYCLE_STATE::OCCUPIED ? 1 : 0;
    }
    EXPECT_EQ(lent, 3);
}

// While the first placement waits for its stars (scene unlocked), a second drop is placed at
// once by a routine of its own; the scene is unlocked when both have ended.
TEST_F(MovePlace, ADropWhileAPlacementWaitsForItsStarsIsPlacedBesideIt)
{
    FillRow(0, {6, 7}, true);
    Fill(0, 5);
    Deal({Shape::T2_2, Shape::T1_1, Shape::T1_1});
    DragOnto(*Seat(0), 6, 0);
    // The piece glides in with the scene locked; then the stars fly with the scene unlocked.
    for (int frame = 0; frame < 60 && Vantrel::Scene::IsLocked(); ++frame) {
        runtime.StepFrames(1);
    }
    ASSERT_GT(board->StarAnimCount(), 0);
    ASSERT_TRUE(tavlor->IsPlacing());
    ASSERT_FALSE(Vantrel::Scene::IsLocked());

    DragOnto(*Seat(1), 3, 3);
    EXPECT_TRUE(Cell(3, 3).HasBlock());
    EXPECT_EQ(root->instantSaveData->placedBlockCount, 2);
    EXPECT_EQ(tavlor->CurrentScore(), 2 + 10 + 1);

    runtime.AdvanceSeconds(4.0);
    EXPECT_EQ(board->StarAnimCount(), 0);
    EXPECT_FALSE(tavlor->IsPlacing());
    EXPECT_FALSE(Vantrel::Scene::IsLocked());
    EXPECT_GE(tavlor->GaugeCount(), 6);
    EXPECT_EQ(FilledCount(), 2);
    EXPECT_EQ(tavlor->SelectedBlock(), nullptr);
}

} // namespace
} // namespace controller_test
