/*
 * Builds boards cell by cell, deals chosen hands and checks how the controller counts the places
 * for a piece, which hint and magic shape it picks, when the video offer appears and which refill
 * table applies. GetPlaceableBlockCount() counts the pieces that fit somewhere, whereas
 * CheckCanPlaceCurrentBlocksOnBoard() counts the places of one piece. That first call is also the
 * pass that refreshes the hint and the magic shape, so it has to run after a Deal() and before
 * either is read.
 */
#include "controller_fixture.h"

#include <functional>
#include <string>

#include "engine/routine/Routines.h"
#include "framework/VTPool.h"

namespace controller_test {
namespace {

class DifficultyFit : public ControllerFixture {
public:
    // The piece comes from the pool and never takes a seat in the hand. The caller ends the loan
    // with Abandon().
    Block* Lend(Shape shape)
    {
        Block* piece = Vantrel::VTPool::GetItem<Block>(Block::POOL_BLOCK);
        piece->GenerateBlockFromData(TLConst::GAME_MODE::CLASSIC, shape, 0);
        return piece;
    }
};

TEST_F(DifficultyFit, FitCountsOnCraftedBoards)
{
    // Row 0 full but column 7; a filled cell at (3, 3).
    FillRow(0, {7});
    Fill(3, 3);
    // The expected counts are 56, 47, 31 and 21. For the 3x3 square, 6 columns by 5 rows of
    // corners give 30, and the 9 with a corner in columns 1 to 3 and rows 1 to 3 cover (3, 3). The
    // single gap in row 0 helps none of the wider shapes.
    const struct {
        Shape shape;
        int fits;
    } rows[] = {
        {Shape::T1_1, 64 - 8},
        {Shape::T2_2, 7 * 7 - 2},      // pairs in rows 1 to 7, two of them over (3, 3)
        {Shape::T4_2, 7 * 5 - 4},      // bars of four in rows 1 to 7, four over (3, 3)
        {Shape::T9_1, 5 * 6 - 9},  // 3x3 squares above row 0, nine cover (3, 3)
    };
    for (const auto& row : rows) {
        Block* piece = Lend(row.shape);
        EXPECT_EQ(tavlor->CheckCanPlaceCurrentBlocksOnBoard(*piece), row.fits) << static_cast<int>(row.shape);
        piece->Abandon();
    }
}

TEST_F(DifficultyFit, TheFirstFitIsRecordedAsTheHint)
{
    for (int r = 0; r < 8; ++r) {
        FillRow(r, r == 5 ? std::vector<int>{6} : std::vector<int>{});
    }
    Deal({Shape::T1_1, Shape::T2_2, Shape::T9_1});
    EXPECT_EQ(tavlor->GetPlaceableBlockCount(), 1);
    // A hint index is column + 8 * row, so the only open cell, (6, 5), is 46.
    EXPECT_EQ(tavlor->HintIndices(), std::vector<int>{6 + 8 * 5});
}

TEST_F(DifficultyFit, TheHintIsTheFirstFitOfTheLastPass)
{
    // Only (6, 5) and (7, 5) are open.
    for (int r = 0; r < 8; ++r) {
        FillRow(r, r == 5 ? std::vector<int>{6, 7} : std::vector<int>{});
    }
    // The hint belongs to the first seat that fits at all. In the first pass the square has no
    // place, so the pair in the next seat gives cells 46 and 47; in the last the single cell comes
    // first and gives 46 alone. The pass in between must leave the hint empty.
    const struct {
        std::vector<Shape> hand;
        int placeable;
        std::vector<int> hint;
        std::vector<int> fits;  // places for each seat
    } passes[] = {
        {{Shape::T9_1, Shape::T2_2, Shape::T1_1}, 2, {6 + 8 * 5, 7 + 8 * 5}, {0, 1, 2}},
        {{Shape::T9_1, Shape::T9_1, Shape::T9_1}, 0, {}, {0, 0, 0}},
        {{Shape::T1_1, Shape::T2_2, Shape::T9_1}, 2, {6 + 8 * 5}, {2, 1, 0}},
    };
    // Kept from pass to pass, as the controller keeps its own: no count may outlive its pass.
    std::vector<int> fits;
    for (const auto& pass : passes) {
        Deal(pass.hand);
        EXPECT_EQ(tavlor->GetPlaceableBlockCount(), pass.placeable);
        EXPECT_EQ(tavlor->HintIndices(), pass.hint) << pass.placeable;
        // Asked again, the hint is the same, not laid out twice.
        EXPECT_EQ(tavlor->HintIndices(), pass.hint);
        EXPECT_EQ(tavlor->FitHand(fits), pass.placeable);
        EXPECT_EQ(fits, pass.fits) << pass.placeable;
    }
}

TEST_F(DifficultyFit, MagicBlockShapePrefersTheBasicSquare)
{
    // The board is empty, so all three shapes fit and only the preference decides: T9_1 wins from
    // the last seat, and R9_1 is taken once T9_1 is absent.
    Deal({Shape::R9_1, Shape::T1_1, Shape::T9_1});
    tavlor->GetPlaceableBlockCount();
    EXPECT_EQ(tavlor->MagicBlockType(), Shape::T9_1);
    Deal({Shape::R9_1, Shape::T1_1, Shape::T2_2});
    tavlor->GetPlaceableBlockCount();
    EXPECT_EQ(tavlor->MagicBlockType(), Shape::R9_1);
}

TEST_F(DifficultyFit, MagicBlockWindowLastsThirtyTwoSets)
{
    root->instantSaveData->placedBlockCount = 12;  // set 5
    tavlor->SetIsUsedMagicBlock(true);
    // The set number is placed / 3 + 1, so 12 pieces are set 5, 108 are set 37 and 111 are set 38.
    // A distance of 32 sets is still inside the window, 33 is outside.
    root->instantSaveData->placedBlockCount = 36 * 3;  // set 37
    EXPECT_TRUE(tavlor->IsUsedMagicBlock());
    root->instantSaveData->placedBlockCount = 37 * 3;  // set 38
    EXPECT_FALSE(tavlor->IsUsedMagicBlock());
    // Asking after the window has ended also writes the flag back as 0.
    EXPECT_EQ(engine::Preferences::GetInt("isUsedMagicBlock"), 0);
}

TEST_F(DifficultyFit, TheWindowFollowsTheStoreWrittenFromOutside)
{
    // The steps build on each other and must keep their order: both ways of losing the key start
    // from a state where the flag was set.
    const struct {
        const char* what;
        std::function<void()> write;
        bool used;
    } steps[] = {
        {"nothing stored", [] {}, false},
        {"set by another writer", [] { engine::Preferences::SetInt("isUsedMagicBlock", 1); }, true},
        {"the key deleted", [] { engine::Preferences::DeleteKey("isUsedMagicBlock"); }, false},
        {"set again", [] { engine::Preferences::SetInt("isUsedMagicBlock", 1); }, true},
        {"a fresh store", [] { engine::Preferences::OpenInMemory(); }, false},
    };
    for (const auto& step : steps) {
        step.write();
        EXPECT_EQ(tavlor->IsUsedMagicBlock(), step.used) << step.what;
        EXPECT_EQ(tavlor->IsUsedMagicBlock(), step.used) << step.what << ", asked again";
    }
}

TEST_F(DifficultyFit, TheMagicOfferOfAPassShowsAfterItsDelay)
{
    int logged = 0;
    Vantrel::TavlorServices::Hooks hooks;
    hooks.isOnline = [] { return true; };
    hooks.canShowRewardAd = [] { return true; };
    hooks.logEvent = [&logged](const std::string& name, const std::string&, const std::string&) {
        logged += name == "VideoAds" ? 1 : 0;
    };
    Vantrel::TavlorServices::Install(std::move(hooks));
    // Two free rows at most between full ones: no 3 by 3 square fits.
    for (int row : {1, 4, 7}) {
        FillRow(row, {});
    }
    Deal({Shape::T9_1, Shape::T1_1, Shape::T1_1});
    Block* square = Seat(0);
    // Other routines may already be running, so the count is compared with this baseline.
    const int waitingBefore = engine::Routines::runningCount();
    for (int pass = 0; pass < 3; ++pass) {
        EXPECT_EQ(tavlor->GetPlaceableBlockCount(), 2);
    }
    EXPECT_EQ(engine::Routines::runningCount(), waitingBefore + 1) << "the passes of one frame wait as one offer";
    // 1.9 s and then 2.1 s lie on either side of the 2 s delay.
    runtime.AdvanceSeconds(1.9);
    EXPECT_FALSE(square->IsEnabledVideoButton());
    runtime.AdvanceSeconds(0.2);
    EXPECT_TRUE(square->IsEnabledVideoButton());
    EXPECT_EQ(logged, 1);

    // A pass of a later frame makes its own offer: hidden meanwhile, the button comes back.
    tavlor->GetPlaceableBlockCount();
    runtime.AdvanceSeconds(1.0);
    // The first offer left the button on, so it is hidden by hand; only then can the second offer
    // be seen to bring it back, 1.8 s and 2.2 s after its pass.
    square->SetIsEnabledVideoButton(false);
    runtime.AdvanceSeconds(0.8);
    EXPECT_FALSE(square->IsEnabledVideoButton());
    runtime.AdvanceSeconds(0.4);
    EXPECT_TRUE(square->IsEnabledVideoButton());
    EXPECT_EQ(logged, 1) << "the offer is logged once a game";
}

TEST_F(DifficultyFit, TheRefillTableFollowsTheFillRate)
{
    tavlor->SetFillrate(50);
    EXPECT_EQ(tavlor->GetDifficulty(9), &root->gameData->difficulty_easy);
    EXPECT_EQ(tavlor->CurrentDifficulty(), "easy");
    // Three placed pieces are too few for a table, so the result is null and the name keeps its
    // last value. With nine finished games the tenth gets the special table even this early.
    tavlor->SetFillrate(10);
    EXPECT_EQ(tavlor->GetDifficulty(3), nullptr);
    EXPECT_EQ(tavlor->CurrentDifficulty(), "easy");
    engine::Preferences::SetInt(Tavlor::PLAYED_GAME_COUNT_KEY, 9);
    EXPECT_EQ(tavlor->GetDifficulty(3), &root->gameData->difficulty_special);
}

TEST_F(DifficultyFit, FillRateAndEmptyCells)
{
    Fill(0, 0);
    // One cell of 64 is 1.56 percent, and the fraction is dropped.
    EXPECT_EQ(tavlor->CheckFillrateOnBoard(), 1);
    EXPECT_EQ(tavlor->GetEmptyTileOnBoard(), 63);
}

} // namespace
} // namespace controller_test
