/*
 * Checks quarter turns twice over: as a pure function on shape grids, and on a live piece whose
 * turn is animated. On the live piece the grid and the recorded rotation change as soon as the
 * turn is asked for, while the cells, the callback and the rotate event wait for the tween to end.
 * A new turn started in the meantime first completes the one under way.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TestData.h"

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsAssets.h"
#include "engine/tween/Tweens.h"
#include "framework/VTPool.h"
#include "puzzle/board/Block.h"
#include "puzzle/board/BlockTemplates.h"

using puzzle::Block;
using puzzle::IntGrid;
using puzzle::TLConst;
using Type = TLConst::BLOCK_TYPE;
using Rotation = Block::ROTATION;

namespace {

// An angle in [0, 360).
float Wrapped(float degrees)
{
    // fmod keeps the sign of its input, so -90 stays -90 and needs 360 added to become 270. This
    // lets equal turns compare equal whichever way the engine reports the angle.
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0 ? wrapped + 360.0f : wrapped;
}

TEST(PieceTurns, FourQuarterTurnsAreTheIdentityForEveryShape)
{
    for (int t = 0; t < TLConst::SHAPE_COUNT; ++t) {
        const IntGrid& shape = TLConst::BLOCK_SHAPES()[static_cast<std::size_t>(t)];
        IntGrid turned = shape;
        for (int quarter = 1; quarter <= 4; ++quarter) {
            turned = Block::RotateMatrixCounterClockwise(turned);
            // After an odd number of turns rows and columns have swapped; after an even number the
            // size is the original one again. Checking each turn finds a wrong size that four
            // turns together could hide.
            const bool upright = quarter % 2 == 0;
            EXPECT_EQ(turned.Rows(), upright ? shape.Rows() : shape.Columns()) << t << " turn " << quarter;
            EXPECT_EQ(turned.Columns(), upright ? shape.Columns() : shape.Rows()) << t << " turn " << quarter;
        }
        EXPECT_EQ(turned, shape) << "shape " << t;
    }
}

TEST(PieceTurns, AQuarterTurnIsClockwiseOnScreen)
{
    struct Case {
        Type type;
        const char* turned; // bottom row first
    };
    // Rows are stored bottom first, so a turn sends column x, row y to column y, row (columns - 1
    // - x). For 111 / 100 the bottom row becomes the left column, and the single cell at (0, 1)
    // moves to (1, 2), which gives 10 / 10 / 11. With y pointing up, that is clockwise on screen.
    const std::vector<Case> cases = {
        {Type::T4_3, "10/10/11"}, // 111 / 100
        {Type::T2_2, "1/1"},
        {Type::T2_1, "11"},
        {Type::T3_3, "11/01"},    // 01 / 11
        {Type::R5_4, "10/10/10/11"}, // 1111 / 1000
        {Type::T5_3, "111/001/001"}, // 001 / 001 / 111
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Block::RotateMatrixCounterClockwise(TLConst::BLOCK_SHAPES()[static_cast<int>(c.type)]),
                  IntGrid::FromRows(c.turned))
            << static_cast<int>(c.type);
    }
}

class PieceRotation : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::UseTestDataInMemory();
        puzzle::BlockTemplates::Register();
        piece = Vantrel::VTPool::GetItem<Block>(Block::POOL_BLOCK);
        ASSERT_NE(piece, nullptr);
        piece->GenerateBlock(TLConst::GAME_MODE::CLASSIC, Type::T4_3, 0);
    }

    // The event is static and the tests' listeners capture local variables by reference, so they
    // must be gone before another test raises it.
    void TearDown() override { Block::OnRotateEvent.Clear(); }

    engine::HeadlessRuntime runtime;
    Block* piece = nullptr;
};

// Turning the matrix directly needs no frames: rotation and grid are right after each call, and
// the fourth turn brings both back to the start.
TEST_F(PieceRotation, RotateMatrixCyclesRotationAndGrid)
{
    const IntGrid start = piece->Matrix();
    const std::vector<Rotation> expected = {Rotation::A90, Rotation::A180, Rotation::A270, Rotation::A0};
    for (Rotation rotation : expected) {
        piece->RotateMatrix();
        EXPECT_EQ(piece->Rotation(), rotation);
    }
    EXPECT_EQ(piece->Matrix(), start);
}

TEST_F(PieceRotation, AnimatedTurnChangesTheGridAtOnceAndTheCellsAtTheEnd)
{
    int callbacks = 0;
    int events = 0;
    Block::OnRotateEvent.Add([&events] { ++events; });
    piece->Rotate([&](Block* turned) {
        EXPECT_EQ(turned, piece);
        ++callbacks;
    });
    // No frame has run yet, so these values come from the call itself. Code that reads the grid
    // during the animation sees the turned shape.
    EXPECT_EQ(piece->Rotation(), Rotation::A90);
    EXPECT_EQ(piece->Matrix(), IntGrid::FromRows("10/10/11"));
    // Listeners are told only once the animation is over, not when the grid changes.
    EXPECT_EQ(events, 0);

    runtime.AdvanceSeconds(Block::ROTATE_TIME + 0.05);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(events, 1);
    // A clockwise quarter turn is -90 degrees, which wraps to 270.
    EXPECT_NEAR(Wrapped(piece->transform().localEulerAngles().z), 270.0f, 0.01f);
    for (const auto& tile : piece->Tiles()) {
        // Each cell is turned back by 90 degrees inside the piece: 270 + 90 is a full circle, so
        // its picture stays upright on screen.
        EXPECT_NEAR(Wrapped(tile->transform().localEulerAngles().z), 90.0f, 0.01f);
    }
}

TEST_F(PieceRotation, ASecondTurnCompletesTheFirst)
{
    int events = 0;
    Block::OnRotateEvent.Add([&events] { ++events; });
    // A null callback is accepted, and the rotate event is still raised for such a turn.
    piece->Rotate(nullptr);
    runtime.StepFrames(2);
    piece->Rotate(nullptr);
    EXPECT_EQ(events, 1); // the first turn was completed by the second
    runtime.AdvanceSeconds(Block::ROTATE_TIME + 0.05);
    EXPECT_EQ(events, 2);
    EXPECT_EQ(piece->Rotation(), Rotation::A180);
    // Both quarter turns count in full although the first was cut short: -180 wraps to 180. Had
    // the first been dropped halfway, the angle would be off.
    EXPECT_NEAR(Wrapped(piece->transform().localEulerAngles().z), 180.0f, 0.01f);
}

} // namespace
