/*
 * Checks what making a piece produces: which cells carry stars, where the cells sit, which
 * rotation is recorded, and what the make counter, magic flag and pool do. The tests remake one
 * pooled piece and inspect its tiles. Star rolls come from a shared seeded generator, so the
 * expected values form one running sequence in which the order of the makes matters. Comparing the
 * seed as well as the stars shows whether a make drew at all.
 */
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
#include "framework/VTPool.h"
#include "puzzle/Data/Root.h"
#include "puzzle/VTTool.h"
#include "puzzle/board/Block.h"
#include "puzzle/board/BlockTemplates.h"

using puzzle::Block;
using puzzle::BlockTile;
using puzzle::TLConst;
using Type = TLConst::BLOCK_TYPE;
using Rotation = Block::ROTATION;
using VTCommon::VTTool;

namespace {

constexpr auto kMode = TLConst::GAME_MODE::CLASSIC;

class PieceMaking : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::UseTestDataInMemory();
        puzzle::BlockTemplates::Register();
        piece = Vantrel::VTPool::GetItem<Block>(Block::POOL_BLOCK);
        ASSERT_NE(piece, nullptr);
        // Seeded last, so nothing done while setting up can shift the sequence the tests count
        // from.
        VTTool::SetSeed(0);
    }

    // Entry i belongs to Tiles()[i]. Tiles run from the bottom row up and left to right, so the
    // expected lists read in that order and skip empty grid positions.
    std::vector<bool> Stars() const
    {
        std::vector<bool> stars;
        for (const auto& tile : piece->Tiles()) {
            stars.push_back(tile->HasStar());
        }
        return stars;
    }

    engine::HeadlessRuntime runtime;
    Block* piece = nullptr;
};

// From state 0 the seeded draws are 38, 7719, 21238, 2437, 8855, 11797, 8365, 32285: a star
// roll of draw % 100 against 70 gives star, star, star, star, star, none, star, none.
TEST_F(PieceMaking, StarsFollowTheShapeClassInDrawOrder)
{
    // A draw is bits 16 to 30 of the state held in seedAfter: 2531011 >> 16 is 38, which is below
    // 70 and gives a star, while 773150046 >> 16 is 11797, whose 97 gives none. The state wraps as
    // a signed 32-bit number, hence the negative values. Cases share it, so adding or moving one
    // that draws changes the rows after it.
    struct Case {
        Type type;
        std::vector<bool> stars;
        int seedAfter;
    };
    const std::vector<Case> cases = {
        {Type::T3_3, {false, false, false}, 0},                              // no star cell: no draw
        {Type::T4_1, {true, false, false, false}, 2531011},                  // draw 38
        {Type::R5_3, {true, false, false, false, true}, 2531011},           // reward: starred, no draw
        {Type::T5_1, {false, false, true, false, false}, 505908858},         // draw 7719
        {Type::T9_1, {false, false, false, false, true, false, false, false, false}, -755606699},
        {Type::T4_2, {false, false, false, true}, 159719620},                // draw 2437
        {Type::T4_2, {false, false, false, true}, -1567142793},              // draw 8855
        {Type::T4_2, {false, false, false, false}, 773150046},               // draw 11797: 97
        {Type::T4_2, {false, false, false, true}, 548247209},                // draw 8365
        {Type::R9_1, {true, false, true, false, true, false, true, false, true}, 548247209},
        {Type::T1_1, {false}, 548247209},
    };
    for (const Case& c : cases) {
        piece->GenerateBlock(kMode, c.type, 0);
        EXPECT_EQ(Stars(), c.stars) << "shape " << static_cast<int>(c.type);
        // The state catches a missing or surplus draw even when the stars happen to match.
        EXPECT_EQ(VTTool::Seed(), c.seedAfter) << "shape " << static_cast<int>(c.type);
    }
}

TEST_F(PieceMaking, SetAStarsSixtyPercent)
{
    // This data set lowers the star threshold from 70 to 60. The seventh draw tells them apart:
    // its 65 earned a star in the test above and earns none here.
    ASSERT_TRUE(Data::Root::SetPostfix("A"));
    std::vector<bool> stars;
    for (int i = 0; i < 8; ++i) {
        piece->GenerateBlock(kMode, Type::T4_1, 0);
        stars.push_back(piece->Tiles().front()->HasStar());
    }
    // Draws % 100: 38, 19, 38, 37, 55, 97, 65, 85.
    EXPECT_EQ(stars, (std::vector<bool>{true, true, true, true, true, false, false, false}));
}

TEST_F(PieceMaking, DataPiecesStarByFlagWithoutDrawing)
{
    // The last argument also sets the rotation, so 1 is recorded as A90. The star on the second
    // cell comes from the data and not from a roll.
    piece->GenerateBlockFromData(kMode, Type::T4_4, 1);
    EXPECT_EQ(Stars(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(piece->Rotation(), Rotation::A90);
    piece->GenerateBlockFromData(kMode, Type::R6_1, 0);
    EXPECT_EQ(Stars(), (std::vector<bool>(6, false)));
    EXPECT_EQ(piece->Rotation(), Rotation::A0);
    // Still the value from SetUp, so neither make touched the generator.
    EXPECT_EQ(VTTool::Seed(), 0);
}

TEST_F(PieceMaking, RotationIsRecordedButTheGridKeepsTableOrientation)
{
    // Only 0 to 3 name a quarter turn. Other values fall back to A0 instead of wrapping: 9 would
    // give A90 if it were taken modulo 4.
    const std::vector<std::pair<int, Rotation>> cases = {
        {0, Rotation::A0}, {1, Rotation::A90}, {2, Rotation::A180}, {3, Rotation::A270},
        {4, Rotation::A0}, {9, Rotation::A0}, {-1, Rotation::A0},
    };
    for (const auto& [argument, stored] : cases) {
        piece->GenerateBlock(kMode, Type::T4_3, argument);
        EXPECT_EQ(piece->Rotation(), stored) << argument;
        // The argument does not turn the grid; it equals the table's shape whichever rotation is
        // recorded.
        EXPECT_EQ(piece->Matrix(), TLConst::BLOCK_SHAPES()[static_cast<int>(Type::T4_3)]) << argument;
    }
}

TEST_F(PieceMaking, CellsAreLaidOutRowsUpLeftToRightAroundTheCentre)
{
    piece->GenerateBlock(kMode, Type::T4_3, 0); // rows from the bottom: 111, 100
    const float gap = TLConst::TILE_GAP;
    // A cell sits at column * gap - OffsetX and row * gap - OffsetY, where each offset is half the
    // span between the outer cells. Three columns give an offset of gap and two rows give gap / 2,
    // so column 2 of row 0 lands at (gap, -gap / 2). The two empty grid positions get no tile.
    const std::vector<engine::Vec3> expected = {
        {-gap, -gap / 2, 0}, {0, -gap / 2, 0}, {gap, -gap / 2, 0}, {-gap, gap / 2, 0},
    };
    // Fatal on a mismatch, because the loop indexes the tiles by the expected count.
    ASSERT_EQ(piece->Tiles().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const engine::Transform& cell = piece->Tiles()[i]->transform();
        EXPECT_TRUE(engine::Vec3::Approximately(cell.localPosition(), expected[i], 1e-5f)) << i;
        EXPECT_TRUE(engine::Vec3::Approximately(cell.localScale(), engine::Vec3::One() * TLConst::TILE_SCALE));
        EXPECT_EQ(cell.parent(), &piece->transform());
    }
    EXPECT_FLOAT_EQ(piece->OffsetX(), gap);
    EXPECT_FLOAT_EQ(piece->OffsetY(), gap / 2);
    EXPECT_EQ(piece->Tiles()[0]->bg->spriteName(), "block_violet");
}

TEST_F(PieceMaking, EveryMakeCountsAndAnUnknownShapeMakesNothing)
{
    // The counter is static and still holds makes from other tests, so it starts from zero here.
    Block::drawCount = 0;
    piece->GenerateBlock(kMode, Type::T2_1, 0);
    piece->GenerateQuestBlock(kMode, Type::R4_1, 4);
    piece->GenerateBlockFromData(kMode, Type::T1_1, 0);
    EXPECT_EQ(Block::drawCount, 3);
    // COUNT is no shape: the make is not counted, and the cell of the previous T1_1 piece is gone
    // as well, leaving the piece empty.
    piece->GenerateBlock(kMode, Type::COUNT, 0);
    EXPECT_EQ(Block::drawCount, 3);
    EXPECT_TRUE(piece->Tiles().empty());
}

TEST_F(PieceMaking, OnlyDrawnPiecesLoseTheMagicFlag)
{
    piece->GenerateBlock(kMode, Type::T2_1, 0);
    piece->SetIsMagicBlock(true);
    // A make from data keeps both the flag and the glow, whereas GenerateBlock clears the two
    // together.
    piece->GenerateBlockFromData(kMode, Type::T2_2, 0);
    EXPECT_TRUE(piece->IsMagicBlock());
    EXPECT_TRUE(piece->glow->sceneObject()->activeSelf());
    piece->GenerateBlock(kMode, Type::T2_1, 0);
    EXPECT_FALSE(piece->IsMagicBlock());
    EXPECT_FALSE(piece->glow->sceneObject()->activeSelf());
}

TEST_F(PieceMaking, MagicBlockDropsItsStarsAndTurnsGold)
{
    piece->GenerateBlock(kMode, Type::R4_3, 0);
    piece->ChangeToMagicBlock();
    for (const auto& tile : piece->Tiles()) {
        // The star flag and the visible star object are separate state, so both are checked.
        EXPECT_FALSE(tile->HasStar());
        EXPECT_FALSE(tile->star->sceneObject()->activeSelf());
        EXPECT_EQ(tile->bg->spriteName(), "block_gold");
    }
}

TEST_F(PieceMaking, AbandonReturnsTheCellsAndThePiece)
{
    piece->GenerateBlock(kMode, Type::T4_5, 0);
    // A copy of the handles taken before Abandon, so the cells can still be examined whatever
    // happens to the piece's own list.
    const std::vector<engine::Handle<BlockTile>> cells = piece->Tiles();
    piece->Abandon();
    EXPECT_EQ(piece->State, Vantrel::VTRecycler::RECYCLE_STATE::ABANDONED);
    for (const auto& cell : cells) {
        EXPECT_EQ(cell->State, Vantrel::VTRecycler::RECYCLE_STATE::ABANDONED);
        EXPECT_FALSE(cell->sceneObject()->activeSelf());
    }
    // The next make reuses recycled cells instead of lending new ones.
    runtime.StepFrames(2);
    Block* next = Vantrel::VTPool::GetItem<Block>(Block::POOL_BLOCK);
    ASSERT_EQ(next, piece);
    next->GenerateBlock(kMode, Type::T4_5, 0);
    // Four cells in use means the old ones were taken up again; had they stayed lent, the second
    // make would bring the count to eight.
    EXPECT_EQ(Vantrel::VTPool::GetUsingItems(Block::POOL_BLOCK_TILE).size(), 4u);
}

} // namespace
