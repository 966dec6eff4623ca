// The game controller's difficulty: the sets of pieces chosen by how the board fills, the fit
// checks, and the magic block with its offer and lesson.
#include "gameplay/Tavlor.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>

#include "engine/core/SceneObjectHelpers.h"
#include "engine/core/Time.h"
#include "engine/routine/Routines.h"
#include "engine/routine/Waits.h"
#include "engine/storage/Preferences.h"
#include "framework/VTPool.h"
#include "gameplay/HandManager.h"
#include "gameplay/TavlorRules.h"
#include "gameplay/TavlorServices.h"
#include "gameplay/TavlorTuning.h"
#include "puzzle/Data/Root.h"
#include "puzzle/TLHelper.h"
#include "puzzle/VTTool.h"
#include "shell/Scene.h"

namespace Vantrel {

using puzzle::Block;
using puzzle::TLConst;

using namespace TavlorTuning;

namespace {

// A use at set 5 still counts at set 37 (37 - 5 = 32) and is forgotten at set 38.
constexpr int MAGIC_WINDOW_SETS = 32;
constexpr float MAGIC_OFFER_DELAY = 2.0f;
// With no popup counted yet, accepting the popup gives the magic block at once; with one counted,
// accepting leads to the video; from two on, the click goes straight to the video.
constexpr int MAX_MAGIC_POPUP_COUNT = 2;

// Where the magic-block lesson puts its parts, from the controller and the target's centre.
const engine::Vec3 LESSON_BACKDROP_SHIFT{0.0f, 0.0f, -3.0f};
const engine::Vec3 LESSON_MASK_SHIFT{0.0f, 0.0f, -3.0f};
const engine::Vec3 LESSON_OUTLINE_SHIFT{-1.48f, -1.48f, -4.0f};
// Index 4 is the middle of nine cells listed line by line, whether by rows or by columns.
constexpr std::size_t LESSON_CENTRE_CELL = 4;

} // namespace

// ---- difficulty, fits and the magic block ----

const puzzle::BlockManager::DifficultyTable* Tavlor::GetDifficulty(int placedBlockCount)
{
    // An empty name means no table was chosen: the caller gets null and the current difficulty
    // stays as it was.
    const std::string name = TavlorRules::DifficultyName(engine::Preferences::GetInt(PLAYED_GAME_COUNT_KEY, 0),
                                                         placedBlockCount, fillrate, puzzle::TLHelper::BaseSetNumber());
    if (name.empty()) {
        return nullptr;
    }
    // Set before the data is looked up, so the difficulty changes even when the data is not loaded
    // and null is returned.
    SetCurrentDifficulty(name);
    const std::shared_ptr<::Data::Root> root = ::Data::Root::Data();
    if (!root || !root->gameData) {
        return nullptr;
    }
    // The result points into this data and does not keep it alive, so it must not be held past the
    // data's life.
    const ::Data::GameData& data = *root->gameData;
    if (name == "special") {
        return &data.difficulty_special;
    }
    if (name == "easy") {
        return &data.difficulty_easy;
    }
    if (name == "normal") {
        return &data.difficulty_normal;
    }
    // Any name other than the three above ends here, not just the hard one.
    return &data.difficulty_hard;
}

// Counts places for the piece as it is turned now. It can also leave a hint behind through FitsOn,
// so a pass that wants its own hint must call ClearHint first.
int Tavlor::CheckCanPlaceCurrentBlocksOnBoard(const Block& b)
{
    const puzzle::Board* target = board.get();
    return target ? FitsOn(*target, b) : 0;
}

// Anchors yields a bit set with one bit for each position where the shape fits, so the bit count
// is the number of places and the lowest bit is the first place.
int Tavlor::FitsOn(const puzzle::Board& target, const Block& b)
{
    const puzzle::BoardMask::Shape& shape = b.MaskShape();
    const puzzle::BoardMask::Bits anchors = target.Mask().Anchors(shape);
    // Both forms of the hint are tested, the pending one and the laid-out cells. The first fit
    // therefore stays when later pieces or turns also fit, until ClearHint.
    if (anchors != 0 && pendingHint.anchor == kNoHint && hintIndices.empty()) {
        pendingHint = {shape.bits, std::countr_zero(anchors), target.Width()};
    }
    return std::popcount(anchors);
}

int Tavlor::FitHand(std::vector<int>& fits)
{
    ClearHint();
    const puzzle::BlockManager* hand = blockManager.get();
    if (!hand) {
        // Without a hand the vector ends up empty; without a board it keeps one zero per seat, so
        // callers may index it by seat only in the second case.
        fits.clear();
        return 0;
    }
    const auto& seats = hand->Blocks();
    const puzzle::Board* target = board.get();
    if (!target) {
        fits.assign(seats.size(), 0);
        return 0;
    }
    // Every seat's count is written below, so the vector is only sized (a hand of three
    // pieces is not worth a call to clear it first).
    fits.resize(seats.size());
    // The pass runs after every move: the open cells are read once, each piece is looked at
    // through one handle, and only the first fit is kept for the hint.
    const puzzle::BoardMask& mask = target->Mask();
    int placeable = 0;
    for (std::size_t seat = 0; seat < seats.size(); ++seat) {
        // Resizing keeps counts from the last pass, so the zero must be written before an empty
        // seat is skipped.
        fits[seat] = 0;
        const Block* piece = seats[seat].get();
        if (!piece || piece->State != VTRecycler::RECYCLE_STATE::OCCUPIED) {
            continue;
        }
        fits[seat] = FitSeat(mask, target->Width(), *piece, placeable);
    }
    return placeable;
}

// The caller passes the same placeable counter for all seats of a pass, starting at 0, and must
// have called ClearHint before the first seat, as the hint is set here without looking at an older
// one.
int Tavlor::FitSeat(const puzzle::BoardMask& mask, int boardWidth, const Block& piece, int& placeable)
{
    const puzzle::BoardMask::Shape& shape = piece.MaskShape();
    const puzzle::BoardMask::Bits anchors = mask.Anchors(shape);
    if (anchors == 0) {
        return 0;
    }
    // The counter is tested before it is raised: the first fitting piece sees 0 and sets the hint,
    // the second sees 1 and leaves it alone.
    if (placeable++ == 0) {
        pendingHint = {shape.bits, std::countr_zero(anchors), boardWidth};
    }
    return std::popcount(anchors);
}

// Both forms must go together. If old cells stayed, LayOutHint would append the next hint's cells
// to them.
void Tavlor::ClearHint()
{
    pendingHint.anchor = kNoHint;
    hintIndices.clear();
}

// Const because reading the hint is what triggers it; the pending hint and the cell list are
// mutable for this reason.
void Tavlor::LayOutHint() const
{
    if (pendingHint.anchor == kNoHint) {
        return;
    }
    // The first place in the cells' order (rows from the bottom, each left to right), and the
    // shape's cells in the same order, read off its mask.
    constexpr int kStride = puzzle::BoardMask::kStride;
    const int width = pendingHint.boardWidth;
    // Mask rows are kStride apart but board rows are width apart, so row and column are split out
    // and joined again. An anchor at row 2, column 3 on a board 8 wide becomes 2 * 8 + 3 = 19; a
    // shape cell one row up and one column right then lands on 19 + 8 + 1 = 28.
    const int origin = pendingHint.anchor % kStride + width * (pendingHint.anchor / kStride);
    // Each step clears the lowest set bit, so 1011 goes to 1010, 1000 and 0, and the loop runs
    // once per cell of the shape.
    for (puzzle::BoardMask::Bits rest = pendingHint.shape; rest != 0; rest &= rest - 1) {
        const int cell = std::countr_zero(rest);
        hintIndices.push_back(origin + width * (cell / kStride) + cell % kStride);
    }
    // Marks the hint as laid out; otherwise the next read would append the same cells again.
    pendingHint.anchor = kNoHint;
}

// The reference is to the member list, so its contents change with the next ClearHint or
// AddHintBlock.
const std::vector<int>& Tavlor::HintIndices() const
{
    LayOutHint();
    return hintIndices;
}

void Tavlor::AddHintBlock(int boardTileIndex, const std::vector<int>& blockIndices)
{
    // The pending hint is laid out first so that its cells come before the added ones and are not
    // appended behind them at a later read.
    LayOutHint();
    for (int offset : blockIndices) {
        hintIndices.push_back(boardTileIndex + offset);
    }
}

void Tavlor::ShowHintBlock()
{
    if (board) {
        board->ShowHintBlock(HintIndices());
    }
}

// The reward square is chosen only when the hand holds one and no plain square; with both, or
// neither, the plain square is the answer.
TLConst::BLOCK_TYPE Tavlor::MagicBlockTypeOf(bool hasSquare, bool hasRewardSquare)
{
    return hasRewardSquare && !hasSquare ? TLConst::BLOCK_TYPE::R9_1 : TLConst::BLOCK_TYPE::T9_1;
}

// Works in two passes, because the magic type depends on the whole hand and must be known before a
// piece is dimmed or offered. Returns the number of pieces that fit, not the number of places.
int Tavlor::GetPlaceableBlockCount()
{
    ClearHint();
    puzzle::BlockManager* hand = blockManager.get();
    if (!hand) {
        magicBlockType = MagicBlockTypeOf(false, false);
        return 0;
    }
    // The pass runs after every move: each seat's handle is read once, for the magic type, the
    // fit (as FitHand counts it) and the tint.
    const auto& seats = hand->Blocks();
    const std::size_t seatCount = seats.size();
    const puzzle::Board* target = board.get();
    // A hand of the usual three seats keeps its pieces and fits on the stack; the members
    // hold a larger one.
    std::array<Block*, TLConst::MAX_GEN_BLOCK_COUNT> piecesOnStack{};
    std::array<int, TLConst::MAX_GEN_BLOCK_COUNT> fitsOnStack{};
    Block** lent = piecesOnStack.data();
    int* fitCounts = fitsOnStack.data();
    if (seatCount > piecesOnStack.size()) {
        lentPieces.resize(seatCount);
        handFits.resize(seatCount);
        lent = lentPieces.data();
        fitCounts = handFits.data();
    }
    bool hasSquare = false;
    bool hasRewardSquare = false;
    int placeable = 0;
    for (std::size_t seat = 0; seat < seatCount; ++seat) {
        Block* piece = LentPiece(seats[seat]);
        lent[seat] = piece;
        fitCounts[seat] = 0;
        if (!piece) {
            continue;
        }
        hasSquare = hasSquare || piece->Type() == TLConst::BLOCK_TYPE::T9_1;
        hasRewardSquare = hasRewardSquare || piece->Type() == TLConst::BLOCK_TYPE::R9_1;
        // Without a board the counts stay 0, so the pieces are treated as not fitting.
        if (target) {
            fitCounts[seat] = FitSeat(target->Mask(), target->Width(), *piece, placeable);
        }
    }
    magicBlockType = MagicBlockTypeOf(hasSquare, hasRewardSquare);
    const bool rotateMode = hand->IsRotateMode();
    int totalFits = 0;
    for (std::size_t seat = 0; seat < seatCount; ++seat) {
        Block* piece = lent[seat];
        if (!piece) {
            continue;
        }
        const int fits = fitCounts[seat];
        float alpha = 1.0f;
        if (fits <= 0) {
            // The count holds for the present turn only, so in rotate mode a piece without a place
            // keeps its full tint.
            alpha = rotateMode ? 1.0f : DIM_ALPHA;
            // The type is compared first because IsUsedMagicBlock is more than a look: it can
            // clear the stored flag.
            if (piece->Type() == magicBlockType && !IsUsedMagicBlock()) {
                OfferMagicBlock(seat, seats[seat]);
            }
        } else {
            totalFits += fits;
            if (piece->Type() == magicBlockType) {
                // The video button is for a piece with no place, so it is taken away once the
                // piece fits again.
                piece->SetIsEnabledVideoButton(false);
            }
        }
        TintPiece(*piece, alpha);
    }
    // This is the sum of places over the hand. One piece with a single place gives the hint; two
    // pieces with one place each make 2 and give none.
    if (totalFits == 1 && !isTutorialMode) {
        ShowHintBlock();
    }
    return placeable;
}

void Tavlor::OfferMagicBlock(std::size_t seat, const engine::Handle<Block>& piece)
{
    if (magicOffers.size() <= seat) {
        magicOffers.resize(seat + 1);
    }
    MagicOffer& last = magicOffers[seat];
    const std::int64_t frame = engine::Time::frameCount();
    // The piece's id is compared as well as the frame, since a seat may be dealt a new piece
    // within the same frame.
    if (last.pieceId == piece.id() && last.frame == frame && (last.endedAtStart || engine::Routines::IsRunning(last.routine))) {
        return;
    }
    const engine::RoutineId routine = engine::Routines::Start(this, CoShowVideoButton(piece, MAGIC_OFFER_DELAY));
    // A routine that ended inside Start, as when no video can be shown, is no longer running; the
    // flag tells it from one stopped later, which may be started again.
    last = {piece.id(), frame, routine, !engine::Routines::IsRunning(routine)};
}

// Tries each lent piece in its four turns. The hint is the first fit found, so it may show the
// piece in a turn it does not have at the moment.
bool Tavlor::GetPlaceableByRotate()
{
    ClearHint();
    if (!blockManager) {
        return false;
    }
    bool any = false;
    for (const auto& piece : blockManager->Blocks()) {
        if (!IsLent(piece)) {
            continue;
        }
        // The loop does not stop at a fit: all four quarter turns must run for the piece to end up
        // as it began.
        for (int turn = 0; turn < 4; ++turn) {
            piece->RotateMatrix();
            if (CheckCanPlaceCurrentBlocksOnBoard(*piece) > 0) {
                any = true;
            }
        }
    }
    if (any) {
        ShowHintBlock();
    }
    return any;
}

// Only renews the tints. Unlike GetPlaceableBlockCount it ignores rotate mode, starts no offer and
// does not clear the hint.
void Tavlor::checkAllBlocksCanPlace()
{
    if (!blockManager) {
        return;
    }
    for (const auto& piece : blockManager->Blocks()) {
        if (IsLent(piece)) {
            TintPiece(*piece, CheckCanPlaceCurrentBlocksOnBoard(*piece) <= 0 ? DIM_ALPHA : 1.0f);
        }
    }
}

int Tavlor::CheckFillrateOnBoard() const
{
    if (!board) {
        return 0;
    }
    const int cells = static_cast<int>(board->Tiles().size());
    // With 64 cells of which 44 are empty, FillRate is given 20 filled out of 64.
    return TavlorRules::FillRate(cells - GetEmptyTileOnBoard(), cells);
}

int Tavlor::GetEmptyTileOnBoard() const
{
    if (!board) {
        return 0;
    }
    const auto& tiles = board->Tiles();
    // A missing tile is not counted as filled, so it ends up among the empty ones.
    const auto filled = std::count_if(tiles.begin(), tiles.end(), [](const auto& tile) { return tile && tile->HasBlock(); });
    return static_cast<int>(tiles.size()) - static_cast<int>(filled);
}

bool Tavlor::IsPossibleMagicBlock() const { return TavlorServices::IsOnline() && TavlorServices::CanShowRewardAd(); }

int Tavlor::StoredUsedMagicBlock()
{
    // The count is taken before the value: a change in between shows as a new count next time.
    const std::uint64_t changes = engine::Preferences::ChangeCount();
    // The stored count starts without a value, which never equals a number, so the first call
    // reads the store.
    if (usedMagicBlockReadAt != changes) {
        usedMagicBlockStored = engine::Preferences::GetInt("isUsedMagicBlock", 0);
        usedMagicBlockReadAt = changes;
    }
    return usedMagicBlockStored;
}

// The flag expires lazily: nothing resets it as sets go by, but the first query past the window
// clears it and answers false.
bool Tavlor::IsUsedMagicBlock()
{
    if (StoredUsedMagicBlock() == 0) {
        return false;
    }
    const int currentSet = TavlorRules::SetNumberFor(Record().placedBlockCount);
    if (currentSet - lastSetNumberUsedMagicBlock <= MAGIC_WINDOW_SETS) {
        return true;
    }
    engine::Preferences::SetInt("isUsedMagicBlock", 0);
    return false;
}

void Tavlor::SetIsUsedMagicBlock(bool value)
{
    engine::Preferences::SetInt("isUsedMagicBlock", value ? 1 : 0);
    // Clearing the flag leaves the start of the window alone; only a use moves it.
    if (value) {
        lastSetNumberUsedMagicBlock = TavlorRules::SetNumberFor(Record().placedBlockCount);
    }
}

// The piece is taken as a handle by value, since the routine outlives the call and the piece may
// be gone when it wakes.
engine::Routine Tavlor::CoShowVideoButton(engine::Handle<Block> block, float time)
{
    if (!IsPossibleMagicBlock()) {
        co_return;
    }
    co_await engine::WaitSeconds{time};
    // The state is read anew after the wait: meanwhile the player may have lifted a piece, made
    // room for this one, entered magic mode or ended the game.
    const bool magicMode = blockManager && blockManager->IsMagicBlockMode();
    const bool idle = currentMouseState == MOUSE_STATE::NONE || currentMouseState == MOUSE_STATE::UP;
    if (!block || gameState != GAME_STATE::PLAY || magicMode || !idle || CheckCanPlaceCurrentBlocksOnBoard(*block) > 0) {
        co_return;
    }
    // A vanished piece also ends the wait, or the routine would never finish; this is why the
    // piece is tested again below.
    engine::WaitUntil settled([block] { return !block || !block->IsSnapping(); });
    co_await settled;
    if (!block) {
        co_return;
    }
    block->SetIsEnabledVideoButton(true);
    if (engine::Preferences::GetInt("is_show_magicblock_video", 0) == 0) {
        TavlorServices::LogEvent("VideoAds", "Show", "MagicBlock");
        engine::Preferences::SetInt("is_show_magicblock_video", 1);
    }
}

void Tavlor::OnClickVideoMagicBlock(Block* block)
{
    if (!block) {
        return;
    }
    // The popup and the video answer later, so they hold the piece by handle and not by the raw
    // pointer.
    engine::Handle<Block> handle(block);
    if (!IsPossibleMagicBlock()) {
        block->SetIsEnabledVideoButton(false);
        Scene::ShowPopup("WarningPopup");
        return;
    }
    if ((board && board->StarAnimCount() > 0) || gameState != GAME_STATE::PLAY) {
        return;
    }
    const auto watch = [this, handle] {
        const engine::Handle<Tavlor> self(this);
        ShowVideoAdRotate(
            "MagicBlock",
            [self, handle](bool earned) {
                if (self && handle && earned) {
                    self->GainRewardMagicBlock(handle.get());
                }
            },
            "ad_magic_reward_earned");
    };
    const int shown = engine::Preferences::GetInt(REWARD_VIDEO_MAGIC_BLOCK_SHOW_COUNT_KEY, 0);
    if (shown >= MAX_MAGIC_POPUP_COUNT) {
        watch();
        return;
    }
    // Counted when the popup opens, not when it is accepted, so a refusal also uses up a showing.
    // The callback works with the old count in shown.
    engine::Preferences::SetInt(REWARD_VIDEO_MAGIC_BLOCK_SHOW_COUNT_KEY, shown + 1);
    engine::Preferences::Save();
    Scene::ShowPopup("MagicBlockPopup", shown, [this, handle, shown, watch](const std::any& result) {
        // The pointer form of the cast gives null for a result that is not a bool, so closing
        // without an answer counts as a refusal.
        const bool* accepted = std::any_cast<bool>(&result);
        if (!accepted || !*accepted || !handle) {
            return;
        }
        if (shown == 0) {
            GainRewardMagicBlock(handle.get());
        } else if (IsPossibleMagicBlock()) {
            watch();
        } else {
            handle->SetIsEnabledVideoButton(false);
            Scene::ShowPopup("WarningPopup");
        }
    });
}

void Tavlor::GainRewardMagicBlock(Block* block)
{
    if (!block || !blockManager) {
        return;
    }
    engine::SetShown(rotateVideoButton, false);
    blockManager->SetIsMagicBlockMode(true);
    SetEnbaleRotateButton(false);
    // Read before the loop, which changes this piece too; the comparison needs the type it had at
    // the start.
    const TLConst::BLOCK_TYPE type = block->Type();
    for (const auto& piece : blockManager->Blocks()) {
        if (!IsLent(piece)) {
            continue;
        }
        // All lent pieces of the type turn magic, not just the clicked one; the others lose their
        // collider and cannot be lifted.
        if (piece->Type() == type) {
            piece->ChangeToMagicBlock();
            piece->SetIsEnabledVideoButton(false);
            TintPiece(*piece, 1.0f);
        } else {
            piece->SetEnableCollider(false);
            TintPiece(*piece, DIM_ALPHA);
        }
    }
    // The first magic block ever shows the player where it goes.
    if (engine::Preferences::GetInt(REWARD_VIDEO_MAGIC_BLOCK_SHOW_COUNT_KEY, 0) == 1) {
        StartMagicBlockTutorial(*block);
    }
    GrantAttribution("magicblock");
}

void Tavlor::StartMagicBlockTutorial(const Block& block)
{
    // Gives back the hand of an earlier lesson before its handle is overwritten below, after which
    // it could not be returned to the pool.
    StopMagicBlockTutorial();
    if (!board) {
        return;
    }
    const puzzle::Board::TileList window = board->GetMaxSquare3X3Tiles();
    if (window.size() <= LESSON_CENTRE_CELL || !window[LESSON_CENTRE_CELL]) {
        return;
    }
    HandManager* hand = VTPool::GetItem<HandManager>(HandManager::kTemplateName, scoreFeedbackContainer.get());
    if (!hand) {
        return;
    }
    handManager = hand;
    const engine::Vec3 centre = window[LESSON_CENTRE_CELL]->transform().position();
    hand->StartAnimation(block.transform().position(), centre);
    hand->SetPositionBG(transform().position() + LESSON_BACKDROP_SHIFT);
    hand->SetPositionMask(centre + LESSON_MASK_SHIFT);
    hand->SetPositionDashBound(centre + LESSON_OUTLINE_SHIFT);
}

void Tavlor::StopMagicBlockTutorial()
{
    HandManager* hand = handManager.get();
    // The member is emptied first, so a second call finds no hand and does not return the same one
    // to the pool twice.
    handManager = engine::Handle<HandManager>();
    if (!hand) {
        return;
    }
    hand->StopAnimation();
    VTPool::Abandon(hand->sceneObject());
}

HandManager* Tavlor::MagicBlockHand() const { return handManager.get(); }

// Draws a new random number at each call, so a caller that needs the same value twice must keep
// it.
int Tavlor::GetStageLevel() { return VTCommon::VTTool::Rand(0, SEED_RANGE); }

} // namespace Vantrel
