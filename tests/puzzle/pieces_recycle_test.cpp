// A piece given back to the pool keeps its cells and takes them back when it is made again;
// made so, it must look exactly like a piece made from fresh instances.
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TestData.h"

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsAssets.h"
#include "framework/VTPool.h"
#include "puzzle/VTTool.h"
#include "puzzle/board/Block.h"
#include "puzzle/board/BlockTemplates.h"

using puzzle::Block;
using puzzle::BlockTile;
using puzzle::TLConst;
using Type = TLConst::BLOCK_TYPE;
using VTCommon::VTTool;

namespace {

constexpr auto kMode = TLConst::GAME_MODE::CLASSIC;
constexpr int kSeed = 4;

// What can be seen or looked up of one cell.
struct CellLook {
    std::string name;
    engine::Vec3 position;
    engine::Vec3 euler;
    engine::Vec3 scale;
    bool shown;
    bool underPiece;
    std::string sprite;
    engine::Color colour;
    bool star;
    bool starShown;
    bool shadowShown;
    bool colliderOn;

    bool operator==(const CellLook&) const = default;
};

std::vector<CellLook> Look(const Block& piece)
{
    std::vector<CellLook> cells;
    for (const auto& tile : piece.Tiles()) {
        const engine::Transform& t = tile->transform();
        cells.push_back({tile->sceneObject()->name(), t.localPosition(), t.localEulerAngles(), t.localScale(),
                         tile->sceneObject()->activeInHierarchy(), t.parent() == &piece.transform(),
                         tile->bg->spriteName(), tile->bg->color(), tile->HasStar(), tile->star->sceneObject()->activeSelf(),
                         tile->dropShadow->sceneObject()->activeSelf(), tile->collider->enabled()});
    }
    return cells;
}

// Cells shown under the piece, whether or not it lists them.
int ShownCells(const Block& piece)
{
    int shown = 0;
    for (const engine::Transform* child : piece.transform().children()) {
        if (child->sceneObject()->GetComponent<BlockTile>() != nullptr && child->sceneObject()->activeSelf()) {
            ++shown;
        }
    }
    return shown;
}

class PieceRecycling : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::UseTestDataInMemory();
        puzzle::BlockTemplates::Register();
        hand = engine::World::Create("container");
    }

    Block* Lend() { return Vantrel::VTPool::GetItem<Block>(Block::POOL_BLOCK, hand); }

    void Make(Block& piece, Type type)
    {
        VTTool::SetSeed(kSeed);
        piece.GenerateBlock(kMode, type, 0);
        piece.SetEnableChildCollider(true);
    }

    // Leaves the piece as play does before it is given back: tinted, lifted, turned, gold.
    static void Wear(Block& piece)
    {
        piece.SetTilesColor({0.5f, 0.5f, 0.5f, 0.5f});
        piece.ActiveTilesDropShadow(true);
        piece.RotateTiles();
        piece.ChangeToMagicBlock();
        piece.SetEnableChildCollider(false);
    }

    engine::HeadlessRuntime runtime;
    engine::SceneObject* hand = nullptr;
};

} // namespace

TEST_F(PieceRecycling, ARecycledPieceLooksLikeAFreshOne)
{
    // (shape before the return, shape made again): the same, larger, smaller, another colour.
    const std::vector<std::tuple<Type, Type>> cases = {
        {Type::T4_1, Type::T4_1}, {Type::T1_1, Type::T9_1}, {Type::T9_1, Type::T2_1},
        {Type::T3_2, Type::T5_1}, {Type::R5_3, Type::T4_2}, {Type::T5_1, Type::R9_1},
    };
    for (const auto& [before, after] : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(before)) + " -> " + std::to_string(static_cast<int>(after)));
        Block* recycled = Lend();
        ASSERT_NE(recycled, nullptr);
        Make(*recycled, before);
        Wear(*recycled);
        const std::vector<engine::Handle<BlockTile>> oldCells = recycled->Tiles();
        recycled->Abandon();
        runtime.StepFrames(1);

        ASSERT_EQ(Lend(), recycled);
        Make(*recycled, after);
        Block* fresh = Lend(); // none is free: a new instance with new cells
        ASSERT_NE(fresh, recycled);
        Make(*fresh, after);

        EXPECT_EQ(recycled->Type(), fresh->Type());
        EXPECT_EQ(recycled->Matrix(), fresh->Matrix());
        EXPECT_EQ(Look(*recycled), Look(*fresh));
        EXPECT_EQ(ShownCells(*recycled), static_cast<int>(recycled->Tiles().size()));
        // The old cells came back first, in their order.
        const std::size_t kept = std::min(oldCells.size(), recycled->Tiles().size());
        for (std::size_t i = 0; i < kept; ++i) {
            EXPECT_EQ(recycled->Tiles()[i], oldCells[i]) << "cell " << i;
        }

        recycled->Abandon();
        fresh->Abandon();
        runtime.StepFrames(1);
        Vantrel::VTPool::ClearPool();
        runtime.StepFrames(1);
    }
}

TEST_F(PieceRecycling, SpareCellsLentToAnotherPieceMeanwhileAreNotTakenBack)
{
    Block* a = Lend();
    Block* b = Lend();
    Make(*a, Type::T9_1);
    Make(*b, Type::T1_1);
    a->Abandon();
    b->Abandon();
    runtime.StepFrames(1);

    ASSERT_EQ(Lend(), a);
    Make(*a, Type::T1_1); // eight of its cells stay behind, hidden
    ASSERT_EQ(Lend(), b);
    Make(*b, Type::T9_1); // draws them from the pool
    a->Abandon();
    runtime.StepFrames(1);
    ASSERT_EQ(Lend(), a);
    Make(*a, Type::T9_1);

    for (Block* piece : {a, b}) {
        EXPECT_EQ(ShownCells(*piece), 9);
        for (const auto& tile : piece->Tiles()) {
            EXPECT_EQ(tile->transform().parent(), &piece->transform());
            EXPECT_TRUE(tile->sceneObject()->activeInHierarchy());
        }
    }
    for (const auto& mine : a->Tiles()) {
        for (const auto& theirs : b->Tiles()) {
            EXPECT_NE(mine, theirs); // no cell is lent twice
        }
    }
}
