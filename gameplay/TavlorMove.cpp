// The game controller's hand at work: picking up, dragging and dropping a piece, and placing
// it on the board with its clears.
#include "gameplay/Tavlor.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Time.h"
#include "engine/routine/Routines.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Tweens.h"
#include "framework/LogAndroidGridge.h"
#include "framework/SceneNodeExt2.h"
#include "gameplay/RewardPropsManager.h"
#include "gameplay/RotateToggle.h"
#include "gameplay/ScoreFeedback.h"
#include "gameplay/TavlorRules.h"
#include "gameplay/TavlorServices.h"
#include "gameplay/TavlorTuning.h"
#include "gameplay/WordEffect.h"
#include "puzzle/TLHelper.h"
#include "shell/Scene.h"
#include "shell/VTSoundHelper.h"

namespace Vantrel {

using puzzle::Block;
using puzzle::BoardTile;
using puzzle::TLConst;

using namespace TavlorTuning;

namespace {

// The lifted piece rides this far above the pointer, which keeps it visible over a finger, and
// LIFT_DEPTH shifts it in z from its seat.
constexpr float LIFT_HEIGHT = 3.0f;
constexpr float LIFT_DEPTH = 3.2f;
constexpr float DRAG_SMOOTH_TIME = 0.01f;
constexpr float LIFTED_TILE_SCALE = 0.94f;
constexpr engine::Vec3 LIFTED_PIECE_SCALE{1.0f, 1.0f, 1.0f};
constexpr float PIECE_SCALE_TIME = 0.2f;
constexpr const char* BOARD_LOG_TAG = "boardtitle";
constexpr int BOUNCE_EMPTY_CELLS = 25;
// Compared for equality with the placed count, so the button is offered after the sixth piece and
// not again on later ones.
constexpr int ROTATE_VIDEO_PIECE = 6;
constexpr float MAGIC_RESEAT_DELAY = 0.5f;
constexpr int ADS_FROM_PIECE = 3;

// A critically damped step towards target (the drag's smoothing), velocity kept by the caller.
engine::Vec3 SmoothStep(engine::Vec3 current, engine::Vec3 target, engine::Vec3& velocity, float smoothTime, float dt)
{
    // The floor keeps a smooth time of 0 from dividing by zero. With the drag's 0.01, omega is
    // 200.
    const float omega = 2.0f / std::max(smoothTime, 0.0001f);
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const engine::Vec3 change = current - target;
    const engine::Vec3 temp = (velocity + change * omega) * dt;
    velocity = (velocity - temp * omega) * decay;
    engine::Vec3 result = target + (change + temp) * decay;
    // Never overshoot the target.
    const engine::Vec3 toTarget = target - current;
    const engine::Vec3 toResult = result - target;
    // A positive dot product means the result lies beyond the target as seen from the start. The
    // step then lands on the target and drops its velocity, or the piece would swing back.
    if (toTarget.x * toResult.x + toTarget.y * toResult.y + toTarget.z * toResult.z > 0.0f) {
        result = target;
        velocity = engine::Vec3{};
    }
    return result;
}

} // namespace

// ---- moving a piece ----

void Tavlor::OnMouseDownEvent(Block* block)
{
    // The state changes even when no piece was hit; the selection and the start positions are left
    // alone in that case.
    currentMouseState = MOUSE_STATE::DOWN;
    if (!block) {
        return;
    }
    selectedBlock = block;
    touchBeginPos = PointerWorld();
    // The seat to return to: ResetSelectedBlockWithSound snaps the piece back here, and the drag
    // takes its depth from it.
    selectedBlockOriginPos = block->transform().position();
    // In rotate mode a tap turns the piece: the rings stay until the piece is lifted.
    if (blockManager && !blockManager->IsRotateMode()) {
        blockManager->StopIndicator();
    }
}

// Needs a selected piece, since the handle is used without a test. The drag checks it before
// calling.
void Tavlor::SetSelectedPos(const engine::Vec3& pos) { selectedBlock->transform().SetPosition(pos); }

// Follows the pointer with the held piece. The first accepted move of a press lifts the piece;
// each accepted move then steps it towards the pointer and refreshes the shadows and line
// highlights on the board.
void Tavlor::OnMouseDragEvent()
{
    Block* piece = selectedBlock.get();
    if (!piece || piece->IsSnapping()) {
        return;
    }
    const engine::Vec2 pointer = PointerWorld();
    const float distance = engine::Vec2::Distance(touchBeginPos, pointer);
    const bool rotateMode = blockManager && blockManager->IsRotateMode();
    const bool magicMode = blockManager && blockManager->IsMagicBlockMode();
    // In rotate mode, or with a video button on the piece, a press may be meant as a tap, so small
    // movements are ignored. Otherwise the piece follows from the first movement.
    if (distance < BLOCK_MOVE_MIN_DISTANCE && (rotateMode || piece->IsEnabledVideoButton())) {
        return;
    }
    if (piece->IsEnabledVideoButton()) {
        piece->SetIsEnabledVideoButton(false);
    }
    // Runs once per press, because the state becomes DRAG at the end of this method.
    if (currentMouseState == MOUSE_STATE::DOWN) {
        if (rotateMode) {
            blockManager->StopIndicator();
        }
        AnimateSelcetedBlockScale(LIFTED_PIECE_SCALE, PIECE_SCALE_TIME);
        piece->SetEnableCollider(false);
        if (!magicMode) {
            SetEnableNonSelectedBlocksCollider(false);
        }
        piece->ActiveTilesDropShadow(true);
        // Finishes the scale just started too: the lifted piece is at full size in this frame.
        CompleteAllBlocksAllTweens();
        piece->AnimateTileScale(TLConst::TILE_SCALE * LIFTED_TILE_SCALE);
    }
    const engine::Vec3 target{pointer.x, pointer.y + LIFT_HEIGHT, selectedBlockOriginPos.z - LIFT_DEPTH};
    // A step is never shorter than 1/60 second, so at high frame rates the piece does not lag
    // further behind the pointer, and a frame time of 0 still moves it.
    SetSelectedPos(SmoothStep(piece->transform().position(), target, selectVelocity, DRAG_SMOOTH_TIME,
                              std::max(engine::Time::deltaTime(), 1.0f / 60.0f)));
    if (board) {
        puzzle::Board::TileList targets = CheckTargetBoardTile(*piece);
        // Called with an empty list too, so the shadows are told when the piece leaves a valid
        // spot. The list is moved from only after this last use.
        board->ShowShadows(targets, *piece);
        if (!targets.empty()) {
            prevTargetTiles = std::move(targets);
        }
        if (!magicMode) {
            board->SetHighlightRemoveableLines(*piece);
        }
    }
    currentMouseState = MOUSE_STATE::DRAG;
}

// Answers for the whole piece: one cell without a usable tile makes the result empty. A full
// result follows the order of the piece's cells, which coPlaceBlock relies on when it pairs the
// first tile with the first cell.
puzzle::Board::TileList Tavlor::CheckTargetBoardTile(const Block& b) const
{
    // The cell under each piece cell, found from the grid's geometry: the board lays its
    // cells out on a regular lattice, so the nearest lattice point within half a gap is it.
    puzzle::Board::TileList result;
    if (!board || b.Tiles().empty() || board->Tiles().empty()) {
        return result;
    }
    const bool magicMode = blockManager && blockManager->IsMagicBlockMode();
    // The origin and its two neighbours give the spacing along each axis, so a board lacking one
    // of these three tiles yields no targets.
    BoardTile* origin = board->TileAt(0, 0);
    BoardTile* right = board->TileAt(1, 0);
    BoardTile* up = board->TileAt(0, 1);
    if (!origin || !right || !up) {
        return result;
    }
    const engine::Vec3 o = origin->transform().position();
    const float gapX = right->transform().position().x - o.x;
    const float gapY = up->transform().position().y - o.y;
    // The gaps are divisors below. Tiles lying practically on top of each other would give huge or
    // infinite cell numbers.
    if (std::fabs(gapX) < 1e-4f || std::fabs(gapY) < 1e-4f) {
        return result;
    }
    for (const auto& cell : b.Tiles()) {
        if (!cell) {
            return {};
        }
        const engine::Vec3 p = cell->transform().position();
        const float fx = (p.x - o.x) / gapX;
        const float fy = (p.y - o.y) / gapY;
        // With the origin at x = -4 and a gap of 1, a cell at x = -1.6 gives 2.4 and so column 2.
        // One at x = -4.7 gives -0.7 and so column -1, which lies outside the lattice.
        const int column = static_cast<int>(std::lround(fx));
        const int row = static_cast<int>(std::lround(fy));
        if (std::fabs(fx - static_cast<float>(column)) > 0.5f || std::fabs(fy - static_cast<float>(row)) > 0.5f) {
            return {};
        }
        BoardTile* tile = board->TileAt(column, row);
        if (!tile) {
            return {};
        }
        // A magic piece may lie over occupied or disabled cells, because it clears what is there
        // instead of filling it.
        if (!magicMode) {
            if (!tile->Enable() || tile->HasBlock() || !tile->CanPlaceBlock()) {
                return {};
            }
            // Written on every check that gets this far, while dragging as well as on release,
            // although the method is const: the tile is changed and not the controller.
            tile->SetHasStar(cell->HasStar());
        }
        result.emplace_back(tile);
    }
    return result;
}

// Ends a press in one of two ways. After a drag the piece is placed or sent back to its seat;
// without a drag the press was a tap, which turns the piece in rotate mode and presses its video
// button if it has one.
void Tavlor::OnMouseUpEvent()
{
    Block* piece = selectedBlock.get();
    if (!piece) {
        return;
    }
    if (currentMouseState == MOUSE_STATE::DRAG) {
        // The tutorial is exempt, so a popup open during it does not stop a placement.
        const bool popupBlocks = Scene::IsPopupOpen() && !isTutorialMode;
        if (piece->IsSnapping()) {
            return;
        }
        puzzle::Board::TileList targets;
        // A release over a popup places nothing; the piece goes back to its seat. A placement
        // whose stars are still flying does not hold this one back: it runs beside it.
        if (!popupBlocks) {
            // The cells are looked up afresh at the release. prevTargetTiles may hold a spot that
            // the piece has already left.
            targets = CheckTargetBoardTile(*piece);
        }
        SetEnableNonSelectedBlocksCollider(true);
        const bool placed = !targets.empty();
        if (placed) {
            // The routine reads selectedBlock for its piece, so the selection must still be set
            // here; ShowMove clears it later.
            engine::Routines::Start(this, coPlaceBlock(std::move(targets)));
        } else {
            ResetSelectedBlockWithSound(false);
        }
        if (board) {
            // Lines the piece completes keep its colour through their clear.
            if (placed) {
                board->ClearHighlightRemoveableLines();
            } else {
                board->RestoreHighlightRemoveableLines();
            }
        }
        currentMouseState = MOUSE_STATE::UP;
        return;
    }
    if (blockManager && blockManager->IsRotateMode()) {
        // The turn finishes later, so the callback holds a handle and tests it in case the piece
        // is gone by then.
        engine::Handle<Block> handle(piece);
        piece->Rotate([this, handle](Block*) {
            if (!handle) {
                return;
            }
            // The tint is decided after the turn, since the new orientation may fit where the old
            // one did not.
            TintPiece(*handle, CheckCanPlaceCurrentBlocksOnBoard(*handle) <= 0 ? DIM_ALPHA : 1.0f);
            // The rings come back only if no new press has begun during the turn.
            if (currentMouseState == MOUSE_STATE::UP && blockManager) {
                blockManager->StartIndicator();
            }
        });
    }
    if (piece->IsEnabledVideoButton()) {
        OnClickVideoMagicBlock(piece);
    }
    currentMouseState = MOUSE_STATE::UP;
}

// Returns the held piece to its seat and ends the selection. The piece is dimmed if it fits
// nowhere on the board, except in magic mode, where fitting does not matter.
void Tavlor::ResetSelectedBlockWithSound(bool /*playSound*/)
{
    Block* piece = selectedBlock.get();
    if (!piece) {
        return;
    }
    const bool magicMode = blockManager && blockManager->IsMagicBlockMode();
    const bool rotateMode = blockManager && blockManager->IsRotateMode();
    float alpha = 1.0f;
    if (!magicMode && CheckCanPlaceCurrentBlocksOnBoard(*piece) <= 0) {
        // A piece of the magic type that fits nowhere gets its video button after half a second,
        // provided rotate mode is off and the magic piece has not been used.
        if (!rotateMode && piece->Type() == magicBlockType && !IsUsedMagicBlock()) {
            engine::Routines::Start(this, CoShowVideoButton(engine::Handle<Block>(piece), MAGIC_RESEAT_DELAY));
        }
        alpha = DIM_ALPHA;
    }
    TintPiece(*piece, alpha);
    piece->SnapTo(selectedBlockOriginPos, false);
    AnimateSelcetedBlockScale(TLConst::BLOCK_GEN_SIZE, PIECE_SCALE_TIME);
    piece->ActiveTilesDropShadow(false);
    piece->AnimateTileScale(1.0f);
    // Cleared after the scale animation has started, because AnimateSelcetedBlockScale takes its
    // piece from the selection and would do nothing without it.
    selectedBlock = engine::Handle<Block>();
    if (board) {
        board->HideAllShadows();
    }
    if (rotateMode && blockManager) {
        blockManager->StartIndicator();
    }
}

// Switches the rest of the hand and leaves the held piece alone. In magic mode it does nothing, so
// the mode must be turned off before a call that is meant to take effect.
void Tavlor::SetEnableNonSelectedBlocksCollider(bool active)
{
    if (!blockManager || blockManager->IsMagicBlockMode()) {
        return;
    }
    for (const auto& piece : blockManager->Blocks()) {
        if (piece && piece.get() != selectedBlock.get()) {
            piece->SetEnableCollider(active);
        }
    }
}

void Tavlor::CompleteAllBlocksAllTweens()
{
    if (!blockManager) {
        return;
    }
    for (const auto& piece : blockManager->Blocks()) {
        if (!piece) {
            continue;
        }
        // The transform belongs to the scene object here: its id covers both.
        engine::Tweens::Complete(piece->sceneObject()->GetInstanceID());
        engine::Tweens::Complete(piece->GetInstanceID());
    }
}

void Tavlor::AnimateSelcetedBlockScale(const engine::Vec3& scale, float animatSec)
{
    Block* piece = selectedBlock.get();
    if (!piece) {
        return;
    }
    // An earlier scale tween is brought to its end first, so that two of them do not pull on the
    // same piece. Filing the new one under the same id lets the next call find it.
    engine::Tweens::Complete(piece->GetInstanceID());
    engine::Tween::Scale(*piece->sceneObject(), scale, animatSec)
        .SetEase(engine::Ease::OutQuad)
        .SetId(piece->GetInstanceID());
}

// ---- placing a piece ----

void Tavlor::PlaceTiles(Block& piece, const puzzle::Board::TileList& targets)
{
    // A normal piece is written into its tiles and the method ends there. A magic piece fills
    // nothing: it removes what lies under it and then shuts its mode down.
    const bool magicMode = blockManager && blockManager->IsMagicBlockMode();
    if (!magicMode) {
        for (const auto& tile : targets) {
            if (tile) {
                tile->PlaceBlock(&piece);
            }
        }
        return;
    }
    if (cam) {
        VTCommon::SceneNodeExt2::Shake(*cam->sceneObject(), SHAKE_TIME, {0.5f, 0.5f});
    }
    VTSoundHelper::Play("remove");
    if (board) {
        board->RemoveByMagicBlock(targets);
    }
    // Must precede the collider call below, which returns without effect while the mode is still
    // on.
    blockManager->SetIsMagicBlockMode(false);
    piece.SetIsMagicBlock(false);
    SetEnableNonSelectedBlocksCollider(true);
    SetEnbaleRotateButton(true);
    ShowRotateVideoButton();
    SetIsUsedMagicBlock(true);
    StopMagicBlockTutorial();
}

// Charges for a turn when a piece is placed in rotate mode, and then leaves that mode. Turning the
// piece by taps costs nothing by itself.
void Tavlor::SpendArmedRotation()
{
    if (!blockManager || !blockManager->IsRotateMode()) {
        return;
    }
    // A rewarded turn uses up its flag and spares the gauge. The charge count further down drops
    // in both cases.
    if (isRewardedRotate) {
        isRewardedRotate = false;
    } else {
        SetGaugeCount(gaugeCount - puzzle::TLHelper::RotateChargeCount());
    }
    SetupGaugeCount();
    SetRotateChargeCount(rotateChargeCount - 1);
    SetBadge(rotateChargeCount);
    blockManager->SetIsRotateMode(false);
    SetRotateToggle(false, true);
    blockManager->StopIndicator();
    AnimateButtonEffect();
}

void Tavlor::ScoreMove(const Block& piece, int lines)
{
    SaveRemoveAchievement(lines);
    // One point per cell of the piece, then a separate amount for the lines. A piece of 4 cells
    // that clears 2 lines scores 4 plus whatever GetScorePerRemovedLine gives for 2.
    UpdateScore(static_cast<int>(piece.Tiles().size()), SCORE_DUR);
    if (lines >= 1) {
        UpdateScore(GetScorePerRemovedLine(lines), SCORE_DUR);
    }
}

void Tavlor::ShowMoveEffects(Block& piece, int lines)
{
    VTSoundHelper::Play(lines == 0 ? "put" : "remove");
    // Set just around the score and word effects and emptied straight after, so no later effect
    // picks up this piece.
    effectPiece = engine::Handle<Block>(&piece);
    if (lines >= 1) {
        AnimateScoreFeedback(GetScorePerRemovedLine(lines));
    }
    if (lines >= 2) {
        AnimateWordEffect(lines);
    }
    effectPiece = engine::Handle<Block>();
    // The effects build up: one line shows the score, two add the word and three add the
    // vibration.
    if (lines >= 3) {
        TavlorServices::Vibrate();
    }
}

void Tavlor::HoldPlacementLock()
{
    // Placements can overlap, so the scene is locked by the first and unlocked by the last. With
    // two running the count goes 1, 2, 1, 0, and Scene sees one lock and one unlock.
    if (lockingPlacements++ == 0) {
        Scene::Lock();
    }
}

void Tavlor::ReleasePlacementLock(bool& held)
{
    // The flag belongs to the calling placement. It makes a second release harmless, so
    // coPlaceBlock can release early, at its end and in its cleanup without counting down twice.
    if (!held) {
        return;
    }
    held = false;
    if (--lockingPlacements == 0) {
        Scene::Unlock();
    }
}

namespace {

// Runs its action when the routine that owns it ends, also when the routine is stopped.
struct OnRoutineEnd {
    std::function<void()> action;
    // A coroutine's locals are destroyed both when it finishes and when its suspended frame is
    // destroyed, so the action runs in either case.
    ~OnRoutineEnd()
    {
        if (action) {
            action();
        }
    }
};

} // namespace

// Carries one placement from the release to the check for a next move. The move is made before the
// first wait, and what follows shows it and judges the hand. The tiles are taken by value because
// the routine outlives its caller's list.
engine::Routine Tavlor::coPlaceBlock(puzzle::Board::TileList targetTiles)
{
    // The routine keeps its own handle, since the player may select another piece before this one
    // has landed.
    engine::Handle<Block> piece = selectedBlock;
    if (!piece || targetTiles.empty() || !targetTiles.front() || piece->Tiles().empty()) {
        co_return;
    }
    // Both flags are declared before the cleanup that refers to them. Locals are destroyed in
    // reverse order, so the flags are still alive when the cleanup reads them.
    bool holdsLock = true;
    bool stillGliding = true;
    HoldPlacementLock();
    ++runningPlacements;
    engine::Handle<Tavlor> self(this);
    OnRoutineEnd cleanup{[self, piece, &holdsLock, &stillGliding] {
        if (!self) {
            return;
        }
        // A routine stopped mid-way (a new game) leaves no gliding piece and no locked scene.
        if (stillGliding && IsLent(piece)) {
            piece->Abandon();
        }
        self->ReleasePlacementLock(holdsLock);
        --self->runningPlacements;
    }};

    // The piece glides onto its cells while the move itself is made and stored in this frame,
    // so a kill at any moment after the release resumes with the move made.
    const engine::Vec3 offset = targetTiles.front()->transform().position() - piece->Tiles().front()->transform().position();
    // A piece on its way to the board takes no more presses.
    piece->SetEnableChildCollider(false);
    // One offset moves the whole piece. If its first cell is at (1.2, 0.1) and the first tile at
    // (1.0, 0.0), everything shifts by (-0.2, -0.1) and the other cells land on their tiles as
    // well.
    piece->SnapTo(piece->transform().position() + offset, true);
    const PlacedMove move = MakeMove(*piece, targetTiles);

    // Also ends when the piece disappears, which would otherwise leave the routine waiting
    // forever.
    engine::WaitUntil glided([piece] { return !piece || !piece->IsSnapping(); });
    co_await glided;
    if (!piece) {
        co_return;
    }
    ShowMove(*piece, targetTiles, move);
    // ShowMove has given the piece up, so the cleanup must not do so again.
    stillGliding = false;
    if (move.refill) {
        // Named waits: g++ 12 destroys the captures of a temporary awaitable twice.
        engine::WaitUntil refilled([sequence = *move.refill] { return !sequence.IsActive() || sequence.IsComplete(); });
        co_await refilled;
    }
    if (move.count == ROTATE_VIDEO_PIECE) {
        ShowRotateVideoButton();
    }
    // Counted after the refill, so a newly dealt hand is judged and not the empty one before it.
    const int fitting = GetPlaceableBlockCount();
    bool someFit = fitting > 0;
    if (board && board->StarAnimCount() > 0) {
        // The player may go on while the stars fly. The lock is given up early here, and the
        // release at the end then has no effect.
        ReleasePlacementLock(holdsLock);
        engine::WaitUntil starsLanded([this] { return !board || board->StarAnimCount() == 0; });
        co_await starsLanded;
    }
    // Turning is considered only when nothing fits as it lies.
    if (isRotateEnable && fitting <= 0) {
        someFit = GetPlaceableByRotate();
    }
    if (!someFit && !isTutorialMode) {
        engine::Routine noMove = coNoPieceFits();
        co_await noMove;
    }
    ReleasePlacementLock(holdsLock);
    const int empty = GetEmptyTileOnBoard();
    LogAndroidGridge::d(true, BOARD_LOG_TAG,
                        "GetEmptyTileOnBoard:" + std::to_string(empty) +
                            ";canshowRewardShake = " + (RewardPropsManager::CanShowRewardBtnShake() ? "true" : "false"));
    if (empty <= BOUNCE_EMPTY_CELLS) {
        TavlorServices::TryBoosterBounce(empty);
    }
}

// Makes the whole move in one go, without waiting: the tiles, the rotation charge, the lines, the
// score, the count, the next hand and the save. What ShowMove needs later is returned in the
// PlacedMove.
Tavlor::PlacedMove Tavlor::MakeMove(Block& piece, const puzzle::Board::TileList& targets)
{
    PlacedMove move;
    // The seat is free from now on: the stored hand shows it empty and the next deal fills it.
    if (blockManager) {
        blockManager->EmptySeatOf(piece);
    }
    // Read before PlaceTiles, which turns magic mode off. Asked afterwards, a magic move would
    // pass for a normal one.
    move.magic = blockManager && blockManager->IsMagicBlockMode();
    PlaceTiles(piece, targets);
    if (!move.magic) {
        // The cells hold the piece; they show it once it has glided onto them.
        for (const auto& tile : targets) {
            if (tile) {
                tile->HidePlacedLook();
            }
        }
    }
    SpendArmedRotation();
    if (board) {
        // The lines are taken off the board here and kept in the move; ShowMove starts their
        // removal on screen once the piece has landed.
        move.lines = board->EmptyFullLines();
    }
    ScoreMove(piece, move.LineCount());
    // Taken after the lines are emptied, so a move that clears the board leaves a fill rate of 0
    // for ShowMove to find.
    SetFillrate(CheckFillrateOnBoard());
    TrackingQuest("point");
    ::Data::InstantSave& record = Record();
    // A record may come holding the largest count: it stays there rather than wrap.
    if (record.placedBlockCount < std::numeric_limits<int>::max())
        record.placedBlockCount += 1;
    move.count = record.placedBlockCount;
    if (move.count >= ADS_FROM_PIECE && !isTutorialMode) {
        TavlorServices::PreloadAds();
    }
    // Each full set of placed pieces brings the next hand.
    if (move.count % TavlorRules::PIECES_PER_SET == 0) {
        SetSetNumber(TavlorRules::SetNumberFor(move.count));
        // The new hand is dealt at once; the sequence only slides it in.
        if (blockManager) {
            move.refill = blockManager->UpdateList(GetDifficulty(move.count));
        }
    }
    // Saved last, so the stored game holds the score, the count and a newly dealt hand together.
    SendToPlayScene(SAVE_HISTORY_MESSAGE, true);
    return move;
}

// Shows on screen what MakeMove has already done to the board, once the glide is over. It does not
// change the score or the count.
void Tavlor::ShowMove(Block& piece, const puzzle::Board::TileList& targets, const PlacedMove& move)
{
    if (!move.magic) {
        for (const auto& tile : targets) {
            if (tile) {
                tile->ShowPlacedLook();
            }
        }
    }
    if (board) {
        board->HideAllShadows();
        board->HideHintBlock();
    }
    piece.ActiveTilesDropShadow(false);
    piece.AnimateTileScale(1.0f);
    if (isTutorialMode) {
        OnGetRemoveableLines.Invoke();
        engine::Routines::Start(this, coNextStep());
    }
    if (board) {
        // Follows ShowPlacedLook, so the placed cells are visible before their lines start to go.
        board->StartLineRemovals(move.lines);
    }
    ShowMoveEffects(piece, move.LineCount());
    // Given up after the effects, which still need the piece.
    piece.Abandon();
    // The player may have picked up another piece during the glide; that selection must stay.
    if (selectedBlock.get() == &piece) {
        selectedBlock = engine::Handle<Block>();
    }
    // The board clear and the floating reward are independent, so a move that clears three lines
    // and empties the board gets both.
    if (!isTutorialMode && fillrate == 0) {
        engine::Routines::StartByName(this, "CoBoardClear");
    }
    if (!isTutorialMode && move.LineCount() >= 3) {
        TavlorServices::ShowFloatingReward(move.LineCount());
    }
}

} // namespace Vantrel
