// The board's lines and stars: the full rows and columns a placement makes (read off the mask),
// their clearing, and the stars that fly from cleared cells to the rotate gauge.
#include "puzzle/board/Board.h"

#include <algorithm>
#include <bit>

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "framework/VTPool.h"
#include "puzzle/board/Block.h"
#include "puzzle/board/BlockServices.h"
#include "puzzle/board/BoardShared.h"

namespace puzzle {

using Vantrel::VTPool;

using BoardShared::Range;
using BoardShared::WarnOnce;

namespace {

constexpr engine::Color kOpaqueWhite = engine::Color::White();
// Doubles as the colour the fade reads when its sprite is gone, so a lost star simply counts as
// already clear.
constexpr engine::Color kClearWhite = engine::Color::White().WithAlpha(0.0f);

// The star's flight to the gauge.
constexpr float kTargetDepth = -5.0f;
// Relative to the target's depth, not the gauge's: with the gauge at z 0 the target lies at -5 and
// the star starts at -7, keeping that depth until the bend in its path.
constexpr float kFlightDepth = -2.0f;
constexpr float kSideMin = 0.5f, kSideMax = 2.0f;
// Both ends are negative and the value is subtracted from the start's y, so the bend lies 1.0 to
// 1.5 above the start. Range accepts the ends in this order.
constexpr float kDropMin = -1.0f, kDropMax = -1.5f;
constexpr float kStartMin = 0.0f, kStartMax = 0.1f;
constexpr float kTutorialStartMin = 0.5f, kTutorialStartMax = 0.6f;
constexpr float kFlightMin = 1.2f, kFlightMax = 1.5f;
constexpr float kGrowScale = 1.3f, kGrowTime = 0.3f;
constexpr float kShrinkDelay = 0.7f, kShrinkScale = 0.9f, kShrinkTime = 0.4f;
constexpr float kSpinAngle = -360.0f, kSpinTime = 0.7f;
constexpr int kPathResolution = 10;
constexpr float kTutorialStagger = 0.5f;
constexpr float kStarFadeTime = 0.3f, kStarKeepTime = 2.0f;

// The index of every set bit, lowest first.
std::vector<int> Indices(unsigned bits)
{
    std::vector<int> indices;
    // Clearing the lowest set bit each turn visits only the set ones: 0b100101 gives 0, 2, 5.
    for (; bits != 0; bits &= bits - 1) {
        indices.push_back(std::countr_zero(bits));
    }
    return indices;
}

} // namespace

// ---- lines and stars ----

Board::Lines Board::FullLines(bool withPreview) const
{
    // The preview cells are only passed along as extra filled cells for this one question; the
    // mask itself does not change.
    const BoardMask::Bits alsoFilled = withPreview ? previewCells : 0;
    return {mask.FullRows(alsoFilled), mask.FullColumns(alsoFilled)};
}

std::vector<int> Board::GetRemoveableHorizonLines(bool isHighlight) const
{
    return Indices(FullLines(isHighlight).rows);
}

std::vector<int> Board::GetRemoveableVerticalLines(bool isHighlight) const
{
    return Indices(FullLines(isHighlight).columns);
}

std::array<std::vector<int>, 2> Board::GetRemoveableAllLines() const
{
    const Lines full = FullLines(false);
    return {Indices(full.rows), Indices(full.columns)};
}

// Settles the cell's state at once and leaves the visible part for later: the star becomes an
// animate flag that coRemoveLine picks up when its sweep reaches the tile. Dropping the star flag
// here keeps a cell visited by both a row and a column from raising starAnimCount twice.
void Board::CollectStar(BoardTile& tile)
{
    if (tile.HasStar()) {
        ++starAnimCount;
        tile.SetHasStar(false);
        tile.SetIsAnimateOn(true);
    }
    tile.RemoveBlock();
}

// The cells are emptied before the first animation routine starts, so the routines only play out a
// result already settled. The vector holds a single number, the count of lines: one row and two
// columns give {3}, and no full line gives {0}.
std::vector<int> Board::CheckAndRemoveEachLines()
{
    const Lines full = EmptyFullLines();
    StartLineRemovals(full);
    return {std::popcount(full.rows) + std::popcount(full.columns)};
}

Board::Lines Board::EmptyFullLines()
{
    // Both sets first: a cell on a full row and a full column is emptied once, both lines count.
    const Lines full = FullLines(false);
    for (unsigned rest = full.rows; rest != 0; rest &= rest - 1) {
        const int r = std::countr_zero(rest);
        for (int c = 0; c < width; ++c) {
            CollectStar(*TileAt(c, r));
        }
    }
    for (unsigned rest = full.columns; rest != 0; rest &= rest - 1) {
        const int c = std::countr_zero(rest);
        for (int r = 0; r < height; ++r) {
            CollectStar(*TileAt(c, r));
        }
    }
    return full;
}

// Starts one routine per line, so several lines sweep side by side instead of one after another.
void Board::StartLineRemovals(const Lines& lines)
{
    for (unsigned rest = lines.rows; rest != 0; rest &= rest - 1) {
        engine::Routines::Start(this, coRemoveHorizonLine(std::countr_zero(rest)));
    }
    for (unsigned rest = lines.columns; rest != 0; rest &= rest - 1) {
        engine::Routines::Start(this, coRemoveVerticalLine(std::countr_zero(rest)));
    }
}

engine::Routine Board::coRemoveHorizonLine(int row)
{
    return coRemoveLine(row, true);
}

engine::Routine Board::coRemoveVerticalLine(int column)
{
    return coRemoveLine(column, false);
}

// Sweeps one line a cell at a time from index 0, waiting LINE_STEP_TIME after each. Where two
// lines cross, the routine that arrives first sends the star and drops the animate flag, so the
// second sends none.
engine::Routine Board::coRemoveLine(int fixed, bool isRow)
{
    // Compared again after every wait: once the grid has been rebuilt, the remaining steps would
    // touch tiles of the new grid, so the sweep ends.
    const unsigned generation = gridGeneration;
    const int length = isRow ? width : height;
    for (int i = 0; i < length && generation == gridGeneration; ++i) {
        if (BoardTile* tile = isRow ? TileAt(i, fixed) : TileAt(fixed, i)) {
            if (tile->IsAnimateOn()) {
                GainStar(tile);
                tile->SetIsAnimateOn(false);
            }
            tile->RemoveBlockUI();
        }
        co_await engine::WaitSeconds{LINE_STEP_TIME};
    }
}

// Called again as the preview changes: it gives the previously lit cells their own look back, then
// lights the lines that the preview would fill. Cells showing the shadow are left alone.
void Board::SetHighlightRemoveableLines(const Block& piece)
{
    const Lines full = FullLines(true);
    // Handles are tested because a tile may have gone since it was lit.
    for (const engine::Handle<BoardTile>& tile : highlightTiles) {
        if (tile) {
            tile->ClearHighlightBlock();
        }
    }
    // Their own looks are back: a frame with no line to light touches none of them again.
    highlightTiles.clear();
    if (full.rows == 0 && full.columns == 0) {
        return;
    }
    auto highlight = [&](BoardTile* tile) {
        if (tile != nullptr && !tile->HasShadow()) {
            tile->HighlightBlock(piece);
            highlightTiles.emplace_back(tile);
        }
    };
    for (unsigned rest = full.rows; rest != 0; rest &= rest - 1) {
        for (int c = 0; c < width; ++c) {
            highlight(TileAt(c, std::countr_zero(rest)));
        }
    }
    for (unsigned rest = full.columns; rest != 0; rest &= rest - 1) {
        for (int r = 0; r < height; ++r) {
            highlight(TileAt(std::countr_zero(rest), r));
        }
    }
}

void Board::ClearHighlightRemoveableLines()
{
    // The recoloured cells keep the piece's colour: on a placement they are the cells the clear
    // empties, and they fade in that colour.
    highlightTiles.clear();
}

// Unlike ClearHighlightRemoveableLines, gives each lit cell its own look back before forgetting
// it.
void Board::RestoreHighlightRemoveableLines()
{
    for (const engine::Handle<BoardTile>& tile : highlightTiles) {
        if (tile) {
            tile->ClearHighlightBlock();
        }
    }
    highlightTiles.clear();
}

bool Board::TutorialAtStarStep() const
{
    // Static, so the warning comes once for all boards together, not once per board.
    static bool warned = false;
    if (!tutorial) {
        WarnOnce(warned, "Board: no tutorial is set; stars take the normal flight");
        return false;
    }
    return tutorial->CurrentStep() == TUTORIAL_STAR_STEP;
}

// Carries a point seen by the scene camera over to the game camera. If either camera is missing
// the point comes back unchanged; only a missing game camera is warned about.
engine::Vec3 Board::InGameCamera(engine::Vec3 world) const
{
    static bool warned = false;
    engine::Camera* sceneCamera = BlockServices::SceneCamera();
    if (sceneCamera == nullptr) {
        return world;
    }
    if (!cam) {
        WarnOnce(warned, "Board: no game camera is set; stars start where the cells are");
        return world;
    }
    return engine::Camera::ConvertPoint(*sceneCamera, *cam, world);
}

// Without a gauge the start stands in for it, though the depth offset still applies: a start of
// (2, 3, 0) gives (2, 3, -5).
engine::Vec3 Board::StarTarget(engine::Vec3 start) const
{
    static bool warned = false;
    if (!rotate) {
        WarnOnce(warned, "Board: no rotate gauge is set; stars fly to where they start");
    }
    const engine::Vec3 gauge = rotate ? rotate->transform().position() : start;
    return gauge + engine::Vec3{0.0f, 0.0f, kTargetDepth};
}

// Takes a star from the pool, dresses it as the tile's star and sends it off. CollectStar has
// already counted it, so each way out must either launch a flight or take the count back; a null
// tile leaves the count alone.
void Board::GainStar(BoardTile* tile)
{
    if (tile == nullptr) {
        return;
    }
    engine::SceneObject* starObject = VTPool::GetItem(STAR_POOL_NAME, sceneObject());
    if (starObject == nullptr) {
        // Nothing will fly, so nothing will arrive: the count must not wait for it.
        starAnimCount = std::max(0, starAnimCount - 1);
        return;
    }
    engine::Transform& star = starObject->transform();
    star.SetPosition(tile->transform().position());
    star.SetLocalScale(tile->transform().localScale());
    // A pooled star comes back from coDisposeStar faded to clear, so it must be made opaque before
    // it flies again.
    if (auto* sprite = starObject->GetComponentInChildren<engine::SpriteRenderer>(true)) {
        sprite->SetColor(kOpaqueWhite);
    }
    // Read once, so the flight and the stagger below follow the same answer.
    const bool tutorialFlight = TutorialAtStarStep();
    // Converted before the target is worked out, because StarTarget falls back to this point.
    const engine::Vec3 p = InGameCamera(star.position());
    const engine::Vec3 target = StarTarget(p);
    star.SetPosition({p.x, p.y, target.z + kFlightDepth});
    FlyStar(*starObject, p, target, tutorialFlight);
    if (tutorialFlight) {
        // Raised after the launch, so this star uses the old value and the next tutorial star's
        // path takes 0.5 seconds longer on top of its random time.
        starSequence += kTutorialStagger;
    }
}

// Builds the flight as one sequence of overlapping tweens: grow, bent path, shrink and spin. The
// star must already stand at its start position and scale, since the path leaves from there and
// both scale tweens are multiples of the current scale.
void Board::FlyStar(engine::SceneObject& star, engine::Vec3 p, engine::Vec3 target, bool tutorialFlight)
{
    const engine::Vec3 s = star.transform().localScale();
    const float a = Range(kSideMin, kSideMax);
    const float b = Range(kDropMin, kDropMax);
    // The integer overload leaves out the maximum, so this is 0 or 1: an even choice of bending
    // right or left.
    const int side = Range(0, 2);
    const float t0 = tutorialFlight ? Range(kTutorialStartMin, kTutorialStartMax) : Range(kStartMin, kStartMax);
    const float d = Range(kFlightMin, kFlightMax);
    // With p at (0, 0), a = 1, b = -1.2 and side 1, the bend is at (-1, 1.2).
    const engine::Vec3 w1{side == 1 ? p.x - a : p.x + a, p.y - b, target.z + kFlightDepth};
    const float pathTime = tutorialFlight ? d + starSequence : d;
    // A normal star spins from the first moment, even while its start delay runs; a tutorial star
    // holds still until t0.
    const float spinStart = tutorialFlight ? t0 : 0.0f;

    engine::Handle<Board> self(this);
    engine::Handle<engine::SceneObject> starHandle(&star);
    // Kept with the flight so that OnStarArrived can tell whether the grid was rebuilt meanwhile.
    const unsigned generation = gridGeneration;
    engine::Sequence flight = engine::Sequence::Create();
    flight.Insert(t0, engine::Tween::Scale(star, s * kGrowScale, kGrowTime).SetEase(engine::Ease::OutCirc));
    // Arrival hangs on the path, the last tween to end: it takes at least 1.2 seconds from t0,
    // while the shrink is over at t0 + 1.1.
    flight.Insert(t0, engine::Tween::Path(star, {w1, target}, pathTime, engine::PathType::Linear, kPathResolution)
                          .SetEase(engine::Ease::Linear)
                          .OnComplete([self, starHandle, generation] {
                              if (self) {
                                  self->OnStarArrived(starHandle, generation);
                              }
                          }));
    flight.Insert(t0 + kShrinkDelay, engine::Tween::Scale(star, s * kShrinkScale, kShrinkTime).SetEase(engine::Ease::Linear));
    flight.Insert(spinStart,
                  engine::Tween::LocalRotate(star, {0.0f, 0.0f, kSpinAngle}, kSpinTime, engine::RotateMode::Fast)
                      .SetEase(engine::Ease::Linear));
    // The shrink leaves the star at 0.9 of its size; this restores the launch scale.
    flight.OnComplete([starHandle, s] {
        if (starHandle) {
            starHandle->transform().SetLocalScale(s);
        }
    });
}

// The event fires for every arriving star, including one from an earlier grid; only the count is
// limited to the current grid.
void Board::OnStarArrived(engine::Handle<engine::SceneObject> starObject, unsigned starGeneration)
{
    OnArrivedStarPoint.Invoke();
    // A star sent before the grid was rebuilt was not counted in this grid's count.
    if (starGeneration == gridGeneration && starAnimCount > 0) {
        --starAnimCount;
    }
    // A result of 0 is taken as the routine not having started, so the star goes back to the pool
    // here, without a fade.
    if (engine::Routines::Start(this, coDisposeStar(starObject)) == 0 && starObject) {
        VTPool::Abandon(starObject.get());
    }
}

engine::Routine Board::coDisposeStar(engine::Handle<engine::SceneObject> starObject)
{
    if (!starObject) {
        co_return;
    }
    if (auto* sprite = starObject->GetComponentInChildren<engine::SpriteRenderer>(true)) {
        engine::Handle<engine::SpriteRenderer> target(sprite);
        engine::Tween::ColorTo([target] { return target ? target->color() : kClearWhite; },
                               [target](const engine::Color& c) {
                                   if (target) {
                                       target->SetColor(c);
                                   }
                               },
                               kClearWhite, kStarFadeTime)
            .SetEase(engine::Ease::Linear)
            .SetTarget(*sprite);
    }
    // Outlasts the 0.3 second fade, so the star is already invisible when it is handed back. The
    // handle is tested again because the star may disappear during the wait.
    co_await engine::WaitSeconds{kStarKeepTime};
    if (starObject) {
        VTPool::Abandon(starObject.get());
    }
}

} // namespace puzzle
