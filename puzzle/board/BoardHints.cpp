// The board's hints, windows and removals: the cells a piece would fill, the 4 by 4 windows
// of the fullest area, clearing cells away, and the sweeps and shakes of the board.
#include "puzzle/board/Board.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "puzzle/board/Block.h"
#include "puzzle/board/BlockServices.h"
#include "puzzle/board/BoardShared.h"

namespace puzzle {

using BoardShared::Range;

namespace {

// The wiggles of a shaken cell and the rocking of ShakeRot.
constexpr float kShakeDistance = 0.05f;
// Four wiggles, each shorter than the last, so the shake dies away over 0.28 seconds in all.
constexpr float kShakeTimes[] = {0.1f, 0.08f, 0.06f, 0.04f};
constexpr float kRockAngle = 15.0f, kRockTime = 0.075f, kRockDuration = 1.5f;

} // namespace

// ---- hints ----

void Board::ShowHintBlock(const std::vector<int>& indices)
{
    // The same hint asked for again before its routine has had a frame is left alone, so its marks
    // and idle time do not start over.
    if (HintJustShown(indices)) {
        return;
    }
    for (const int i : indices) {
        if (i >= 0 && static_cast<std::size_t>(i) < tiles.size() && tiles[static_cast<std::size_t>(i)]) {
            tiles[static_cast<std::size_t>(i)]->ShowHint();
        }
    }
    // One hint routine at a time: one left running would bring its marks back after the
    // hint is hidden.
    if (hasHintCoroutine) {
        engine::Routines::Stop(hintCoroutine);
    }
    hintCells.assign(indices.begin(), indices.end());
    hintGridGeneration = gridGeneration;
    // Stays true until the routine comes back from its first NextFrame, and so marks the span in
    // which a repeated request is ignored.
    hintBeforeFirstFrame = true;
    hintCoroutine = engine::Routines::Start(this, coAnimateHint(indices));
    hasHintCoroutine = true;
}

// Compares the request with the last hint: same cells in the same order, same grid, routine still
// running. HideHintBlock leaves hasHintCoroutine set, so IsRunning is the test that notices a
// hidden hint.
bool Board::HintJustShown(const std::vector<int>& indices) const
{
    if (!hasHintCoroutine || !hintBeforeFirstFrame || hintGridGeneration != gridGeneration || indices != hintCells ||
        !engine::Routines::IsRunning(hintCoroutine)) {
        return false;
    }
    // The cells are asked too, since one of them may have lost its mark in the meantime. Indices
    // outside the board are ignored, just as ShowHintBlock ignores them.
    return std::all_of(indices.begin(), indices.end(), [this](int i) {
        const bool onBoard = i >= 0 && static_cast<std::size_t>(i) < tiles.size() && tiles[static_cast<std::size_t>(i)];
        return !onBoard || tiles[static_cast<std::size_t>(i)]->HintJustShown();
    });
}

// Shows the marks again after more than 20 seconds without input. The indices are taken by value
// because the routine outlives the caller's list. The loop has no exit of its own; HideHintBlock
// or the next hint stops it.
engine::Routine Board::coAnimateHint(std::vector<int> indices)
{
    float idle = 0.0f;
    while (true) {
        co_await engine::NextFrame{};
        hintBeforeFirstFrame = false;
        // Held input restarts the count, so only an unbroken idle time brings the hint back.
        if (engine::Input::AnyHeld()) {
            idle = 0.0f;
            continue;
        }
        idle += engine::Time::deltaTime();
        if (idle > HINT_IDLE_TIME) {
            for (const int i : indices) {
                if (i >= 0 && static_cast<std::size_t>(i) < tiles.size() && tiles[static_cast<std::size_t>(i)]) {
                    tiles[static_cast<std::size_t>(i)]->ShowHint();
                }
            }
            idle = 0.0f;
        }
    }
}

void Board::HideHintBlock()
{
    if (!hasHintCoroutine) {
        return;
    }
    engine::Routines::Stop(hintCoroutine);
    // The marks are taken from the whole grid, not just from hintCells, so marks of an earlier
    // hint go as well.
    for (const engine::Handle<BoardTile>& tile : tiles) {
        if (tile) {
            tile->HideHint();
        }
    }
}

// ---- windows ----

Board::TileList Board::WindowTiles(int x, int y, int side, bool filledOnly) const
{
    // Places outside the board are left out, so a window over the edge gives a shorter list and
    // needs no range check by the caller.
    TileList cells;
    for (int r = y; r < y + side; ++r) {
        for (int c = x; c < x + side; ++c) {
            BoardTile* tile = TileAt(c, r);
            if (tile != nullptr && (!filledOnly || tile->HasBlock())) {
                cells.emplace_back(tile);
            }
        }
    }
    return cells;
}

int Board::FilledCount(const TileList& list)
{
    return static_cast<int>(std::count_if(list.begin(), list.end(),
                                          [](const engine::Handle<BoardTile>& tile) { return tile && tile->HasBlock(); }));
}

Board::TileList Board::GetSquareTiles(int x, int y) const
{
    return WindowTiles(x, y, SQUARE_SIDE, true);
}

// The windows hold filled cells only, so the list's size is its score. An 8 by 8 board has 25
// windows; on a tie the first one wins, lowest row and then leftmost. A board without blocks, or
// smaller than 4 by 4, gives an empty list.
Board::TileList Board::GetMaxSquareTiles() const
{
    TileList best;
    for (int y = 0; y <= height - SQUARE_SIDE; ++y) {
        for (int x = 0; x <= width - SQUARE_SIDE; ++x) {
            TileList window = GetSquareTiles(x, y);
            if (window.size() > best.size()) {
                best = std::move(window);
            }
        }
    }
    return best;
}

Board::TileList Board::GetSquare3X3Tiles(int x, int y) const
{
    return WindowTiles(x, y, SQUARE3_SIDE, false);
}

Board::TileList Board::GetMaxSquare3X3Tiles() const
{
    TileList best;
    // These windows include their empty cells, so size says nothing and the blocks are counted
    // apart. Starting from 0 with a strict comparison means an empty board gives an empty list,
    // not nine empty cells.
    int bestCount = 0;
    for (int y = 0; y <= height - SQUARE3_SIDE; ++y) {
        for (int x = 0; x <= width - SQUARE3_SIDE; ++x) {
            TileList window = GetSquare3X3Tiles(x, y);
            const int count = FilledCount(window);
            if (count > bestCount) {
                bestCount = count;
                best = std::move(window);
            }
        }
    }
    return best;
}

// ---- removals ----

void Board::SendStarOf(BoardTile& tile)
{
    // GainStar expects the star to be counted already, so the count goes up first.
    ++starAnimCount;
    GainStar(&tile);
}

void Board::RemoveCell(BoardTile& tile, bool sendStar)
{
    // A flag left on an empty cell by a drag preview (or by an earlier removal) is no star.
    const bool heldBlock = tile.HasBlock();
    // The block must be read before this call, which empties the cell; the star flag outlasts it
    // and can be read afterwards.
    tile.RemoveBlock();
    tile.RemoveBlockSquareUI();
    if (sendStar && heldBlock && tile.HasStar()) {
        SendStarOf(tile);
    }
}

// Stars of these cells are not collected, unlike in RemoveByMagicBlock.
void Board::RemoveRandomSquare(const TileList& list)
{
    for (const engine::Handle<BoardTile>& tile : list) {
        if (tile) {
            RemoveCell(*tile, false);
        }
    }
}

void Board::RemoveByMagicBlock(const TileList& list)
{
    for (const engine::Handle<BoardTile>& tile : list) {
        if (tile) {
            RemoveCell(*tile, true);
        }
    }
}

void Board::RemoveSingleByMagicBlock(BoardTile* tile)
{
    if (tile == nullptr) {
        return;
    }
    RemoveCell(*tile, true);
    BlockServices::PlaySound(Board::REMOVE_SOUND);
}

// Plays the removal sound once per cell, while RemoveByMagicBlock empties its list silently.
void Board::RemoveBlocks(const TileList& list)
{
    for (const engine::Handle<BoardTile>& tile : list) {
        if (tile) {
            RemoveSingleByMagicBlock(tile.get());
        }
    }
}

void Board::RemoveTargetHorLineByMagicBlock(int lineIndex)
{
    // A row outside the board finds no cells, leaves the list empty and so changes nothing.
    TileList filled;
    for (int c = 0; c < width; ++c) {
        if (BoardTile* tile = TileAt(c, lineIndex); tile != nullptr && tile->HasBlock()) {
            filled.emplace_back(tile);
        }
    }
    RemoveByMagicBlock(filled);
}

void Board::RemoveTargetVerLineByMagicBlock(int verIndex)
{
    TileList filled;
    for (int r = 0; r < height; ++r) {
        if (BoardTile* tile = TileAt(verIndex, r); tile != nullptr && tile->HasBlock()) {
            filled.emplace_back(tile);
        }
    }
    RemoveByMagicBlock(filled);
}

void Board::RemoveSameColorByMagicBlock(BoardTile* boardTile)
{
    if (boardTile == nullptr) {
        return;
    }
    // The colour is copied and the matching cells are gathered before the first removal, because
    // the given cell is among those emptied when it holds a block.
    const std::string color = boardTile->GetBlockColor();
    TileList same;
    for (const engine::Handle<BoardTile>& tile : tiles) {
        if (tile && tile->HasBlock() && tile->GetBlockColor() == color) {
            same.push_back(tile);
        }
    }
    for (const engine::Handle<BoardTile>& tile : same) {
        RemoveSingleByMagicBlock(tile.get());
    }
}

void Board::moveBlockToTarget(BoardTile& source, BoardTile& target)
{
    // Star, piece and shape are all read from the source, so it is emptied last.
    target.SetHasStar(source.HasStar());
    if (Block* piece = source.GetPlacedBlock()) {
        target.PlaceBlock(piece);
    } else {
        // Cells of a restored game hold no piece: their shape carries the colour.
        target.Init(target.BoardType(), source.BlockType(), true, source.HasStar());
    }
    source.RemoveBlockSlient();
}

void Board::PackLine(std::vector<BoardTile*> line, bool towardsStart)
{
    // The line is a copy, so it can be reversed in place; the loop below then packs towards the
    // front in either case.
    if (!towardsStart) {
        std::reverse(line.begin(), line.end());
    }
    // Counts the blocks met so far and so names the next place to fill. It never passes the
    // source, and the places between are already empty, so no block is overwritten: with blocks at
    // 1 and 3, the first goes to 0 and the second to 1.
    std::size_t next = 0;
    for (BoardTile* source : line) {
        if (source == nullptr || !source->HasBlock()) {
            continue;
        }
        BoardTile* target = line[next++];
        if (target != source && target != nullptr) {
            moveBlockToTarget(*source, *target);
        }
    }
}

void Board::shuffleBoardTiles()
{
    auto rowPart = [this](int r, int from, int to) {
        std::vector<BoardTile*> cells;
        for (int c = from; c < to; ++c) {
            cells.push_back(TileAt(c, r));
        }
        return cells;
    };
    auto columnPart = [this](int c, int from, int to) {
        std::vector<BoardTile*> cells;
        for (int r = from; r < to; ++r) {
            cells.push_back(TileAt(c, r));
        }
        return cells;
    };
    // Each half row is packed towards its outer edge. On 8 columns, 0 to 3 pack towards column 0
    // and 4 to 7 towards column 7; with an odd width the right half has one cell more.
    for (int r = 0; r < height; ++r) {
        PackLine(rowPart(r, 0, width / 2), true);
        PackLine(rowPart(r, width / 2, width), false);
    }
    // The columns work on the result of the rows, halves going to the bottom and the top, so the
    // blocks gather in the four corners. Nothing here is random.
    for (int c = 0; c < width; ++c) {
        PackLine(columnPart(c, 0, height / 2), true);
        PackLine(columnPart(c, height / 2, height), false);
    }
    // The moves can complete rows or columns without a piece being placed, so lines are checked
    // here.
    CheckAndRemoveEachLines();
}

// ---- sweeps and shakes ----

void Board::ToGrayTiles()
{
    engine::Routines::Start(this, coTileToGray());
}

engine::Routine Board::coTileToGray()
{
    // Column plus row runs from 0 to width + height - 2, which makes 15 diagonals on an 8 by 8
    // board, or 0.75 seconds from the bottom left to the top right corner. Blocks are tested as
    // each diagonal is reached, so cells emptied meanwhile are skipped.
    const int steps = width + height - 1;
    for (int s = 0; s < steps; ++s) {
        for (const engine::Handle<BoardTile>& tile : tiles) {
            if (tile && tile->HasBlock() && tile->VerIndex() + tile->HorIndex() == s) {
                tile->AnimateTileToGray();
            }
        }
        co_await engine::WaitSeconds{GRAY_STEP_TIME};
    }
}

void Board::ClearEffectTiles()
{
    engine::Routines::Start(this, coTileClearEffect());
}

engine::Routine Board::coTileClearEffect()
{
    const int steps = width + height - 1;
    for (int k = 0; k < steps; ++k) {
        for (const engine::Handle<BoardTile>& tile : tiles) {
            // Row minus column falls from height - 1, the top left cell, to 1 - width, the bottom
            // right one. Empty cells glow too.
            if (tile && tile->HorIndex() - tile->VerIndex() == height - 1 - k) {
                tile->AnimateGlow();
            }
        }
        co_await engine::WaitSeconds{GLOW_STEP_TIME};
    }
}

void Board::ShakeTiles(const TileList& list)
{
    for (const engine::Handle<BoardTile>& tile : list) {
        if (tile) {
            Shake(*tile);
        }
    }
}

void Board::Shake(BoardTile& tile)
{
    // Eight three-point wiggles: each names its three offsets from the cell's position.
    using V = engine::Vec3;
    static const V kWiggles[8][3] = {
        {V::Up(), V::Right(), V::Down()}, {V::Up(), V::Left(), V::Down()},  {V::Down(), V::Right(), V::Up()},
        {V::Down(), V::Left(), V::Up()},  {V::Right(), V::Up(), V::Left()}, {V::Right(), V::Down(), V::Left()},
        {V::Left(), V::Up(), V::Right()}, {V::Left(), V::Down(), V::Right()},
    };
    engine::SceneObject& cell = *tile.sceneObject();
    const engine::Vec3 home = cell.transform().localPosition();
    engine::Sequence wiggles = engine::Sequence::Create();
    for (const float duration : kShakeTimes) {
        const auto& wiggle = kWiggles[Range(0, 8)];
        wiggles.Append(engine::Tween::LocalPath(cell,
                                                {home + wiggle[0] * kShakeDistance, home + wiggle[1] * kShakeDistance,
                                                 home + wiggle[2] * kShakeDistance},
                                                duration));
    }
    engine::Handle<engine::SceneObject> handle(&cell);
    // Each wiggle ends beside the home position, so the cell is set back exactly when the last one
    // is done.
    wiggles.OnComplete([handle, home] {
        if (handle) {
            handle->transform().SetLocalPosition(home);
        }
    });
}

void Board::ShakeRot(engine::SceneObject* go, float, float)
{
    if (go != nullptr) {
        engine::Routines::Start(this, coShakeRot(engine::Handle<engine::SceneObject>(go)));
    }
}

engine::Routine Board::coShakeRot(engine::Handle<engine::SceneObject> go)
{
    if (!go) {
        co_return;
    }
    engine::Sequence rocking = engine::Sequence::Create();
    rocking.Append(engine::Tween::LocalRotate(*go, {0.0f, 0.0f, kRockAngle}, kRockTime))
        .Append(engine::Tween::LocalRotate(*go, {0.0f, 0.0f, -kRockAngle}, kRockTime))
        .SetLoops(-1)
        .SetTarget(*go);
    co_await engine::WaitSeconds{kRockDuration};
    // The sequence loops without end, so it must be killed here, before the rotation is reset, or
    // it would go on turning the object.
    rocking.Kill();
    if (go) {
        // The object ends at zero rotation, whatever rotation it had before the rocking.
        go->transform().SetLocalEulerAngles(engine::Vec3::Zero());
    }
}

} // namespace puzzle
