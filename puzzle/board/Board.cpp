#include "puzzle/board/Board.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/SweptTrigger.h"
#include "engine/render/ClipAnimator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "framework/Debugger.h"
#include "framework/VTPool.h"
#include "puzzle/TLConst.h"
#include "puzzle/board/Block.h"
#include "puzzle/board/BlockServices.h"

namespace puzzle {

using Vantrel::VTPool;
using Vantrel::Diagnostics::Debugger;

namespace {

constexpr engine::Color kOpaqueWhite = engine::Color::White();
constexpr engine::Color kClearWhite = engine::Color::White().WithAlpha(0.0f);

// The star's flight to the gauge.
constexpr float kTargetDepth = -5.0f;
constexpr float kFlightDepth = -2.0f;
constexpr float kSideMin = 0.5f, kSideMax = 2.0f;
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

// The wiggles of a shaken cell and the rocking of ShakeRot.
constexpr float kShakeDistance = 0.05f;
constexpr float kShakeTimes[] = {0.1f, 0.08f, 0.06f, 0.04f};
constexpr float kRockAngle = 15.0f, kRockTime = 0.075f, kRockDuration = 1.5f;

// The engine's unseeded generator: star flights and shakes need not repeat on resume.
std::mt19937& Generator()
{
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

// Both ends included; the ends may come in either order.
float Range(float a, float b)
{
    std::uniform_real_distribution<float> draw(std::min(a, b), std::max(a, b));
    return draw(Generator());
}

// The maximum excluded.
int Range(int min, int max)
{
    if (max <= min) {
        return min;
    }
    std::uniform_int_distribution<int> draw(min, max - 1);
    return draw(Generator());
}

void WarnOnce(bool& warned, const std::string& message)
{
    if (!warned) {
        warned = true;
        Debugger::LogWarning(message);
    }
}

bool UsableType(TLConst::BOARD_TYPE type)
{
    return type == TLConst::BOARD_TYPE::BASIC || type == TLConst::BOARD_TYPE::JELLY;
}

bool ValidShape(int shape)
{
    return shape >= 0 && shape < TLConst::SHAPE_COUNT;
}

bool ValidBoardType(int type)
{
    return type >= static_cast<int>(TLConst::BOARD_TYPE::EMPTY) && type <= static_cast<int>(TLConst::BOARD_TYPE::BOX);
}

int TwoDigits(const std::string& code, std::size_t at)
{
    return (code[at] - '0') * 10 + (code[at + 1] - '0');
}

std::string CellName(int column, int row)
{
    return "Tile(" + std::to_string(column) + "," + std::to_string(row) + ")";
}

float BoundsHalfWidth(const engine::SceneObject& container)
{
    return BlockServices::Bounds(container).width / 2.0f;
}

} // namespace

// ---- grid ----

BoardTile* Board::TileAt(int column, int row) const
{
    if (column < 0 || column >= width || row < 0 || row >= height) {
        return nullptr;
    }
    const auto slot = static_cast<std::size_t>(column + row * width);
    return slot < tiles.size() ? tiles[slot].get() : nullptr;
}

bool Board::CanPlaceShape(const IntGrid& matrix) const
{
    return mask.Fits(BoardMask::ShapeOf(matrix));
}

BoardMask::Bits Board::PlacementAnchors(const IntGrid& matrix) const
{
    return mask.Anchors(BoardMask::ShapeOf(matrix));
}

void Board::OnTileChanged(const BoardTile& tile)
{
    if (TileAt(tile.VerIndex(), tile.HorIndex()) == &tile) {
        mask.SetCell(tile.VerIndex(), tile.HorIndex(), tile.HasBlock(), UsableType(tile.BoardType()));
    }
}

bool Board::LendCells(int boardWidth, int boardHeight)
{
    engine::SceneObject* parent = boardContainer ? boardContainer.get() : sceneObject();
    for (int r = 0; r < boardHeight; ++r) {
        for (int c = 0; c < boardWidth; ++c) {
            engine::SceneObject* item = VTPool::GetItem(BoardTile::POOL_NAME, parent);
            BoardTile* tile = item != nullptr ? item->GetComponent<BoardTile>() : nullptr;
            if (tile == nullptr) {
                if (item != nullptr) {
                    VTPool::Abandon(item);
                }
                Debugger::LogError("Board: the pool lent no cell \"" + std::string(BoardTile::POOL_NAME) + "\"");
                return false;
            }
            item->SetName(CellName(c, r));
            engine::Transform& cell = item->transform();
            cell.SetLocalPosition({TLConst::TILE_GAP * static_cast<float>(c), TLConst::TILE_GAP * static_cast<float>(r), 0.0f});
            cell.SetLocalScale(engine::Vec3::One() * TLConst::TILE_SCALE);
            tile->AttachToBoard(this, c + r * boardWidth, r, c);
            tiles.emplace_back(tile);
        }
    }
    return true;
}

void Board::BuildGrid(int boardWidth, int boardHeight, const CellInit& initCell)
{
    if (!BoardMask::ValidSize(boardWidth, boardHeight)) {
        Debugger::LogError("Board: a " + std::to_string(boardWidth) + " by " + std::to_string(boardHeight) +
                           " grid is out of range; building an empty " + std::to_string(DEFAULT_SIDE) + " by " +
                           std::to_string(DEFAULT_SIDE) + " grid");
        BuildGrid(DEFAULT_SIDE, DEFAULT_SIDE, EmptyCell);
        return;
    }
    width = boardWidth;
    height = boardHeight;
    starAnimCount = 0;
    tiles.clear();
    ++gridGeneration;
    mask.Reset(width, height);
    if (!LendCells(width, height)) {
        AbandonAllTiles();
        width = 0;
        height = 0;
        mask.Reset(0, 0);
        return;
    }
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        initCell(*tiles[i], static_cast<int>(i));
    }
    AlignBoard();
}

void Board::EmptyCell(BoardTile& tile, int)
{
    tile.InitWithType(TLConst::BOARD_TYPE::BASIC);
}

void Board::GenerateBoard(int boardWidth, int boardHeight)
{
    BuildGrid(boardWidth, boardHeight, EmptyCell);
}

bool Board::PlanIsValid(const Plan& plan, int cellCount)
{
    if (static_cast<int>(plan.size()) < cellCount) {
        return false;
    }
    return std::all_of(plan.begin(), plan.begin() + cellCount, [](const std::vector<int>& entry) {
        return entry.size() == PLAN_ENTRY_SIZE && ValidBoardType(entry[0]) && ValidShape(entry[1]);
    });
}

void Board::GenerateBoard(int boardWidth, int boardHeight, const Plan& plan)
{
    const int cellCount = BoardMask::ValidSize(boardWidth, boardHeight) ? boardWidth * boardHeight : 0;
    if (cellCount == 0 || !PlanIsValid(plan, cellCount)) {
        Debugger::LogError("Board: the board plan is short or malformed; building an empty board");
        GenerateBoard(boardWidth, boardHeight);
        return;
    }
    const CellInit fromPlan = [&plan](BoardTile& tile, int i) {
        const std::vector<int>& e = plan[static_cast<std::size_t>(i)];
        tile.Init(static_cast<TLConst::BOARD_TYPE>(e[0]), static_cast<TLConst::BLOCK_TYPE>(e[1]), e[2] == 1, e[3] == 1);
    };
    BuildGrid(boardWidth, boardHeight, fromPlan);
}

bool Board::CodeIsValid(const std::string& code)
{
    if (code.size() != CODE_LENGTH ||
        !std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    return ValidShape(TwoDigits(code, 2));
}

bool Board::CodesAreValid(const std::vector<std::string>& codes, int cellCount)
{
    return static_cast<int>(codes.size()) >= cellCount &&
           std::all_of(codes.begin(), codes.begin() + cellCount, CodeIsValid);
}

void Board::GenerateBoardFromData(int boardWidth, int boardHeight, const std::vector<std::string>& codes)
{
    const int cellCount = BoardMask::ValidSize(boardWidth, boardHeight) ? boardWidth * boardHeight : 0;
    if (cellCount == 0 || !CodesAreValid(codes, cellCount)) {
        Debugger::LogError("Board: the board codes are short or malformed; building an empty board");
        GenerateBoard(boardWidth, boardHeight);
        return;
    }
    const CellInit fromCodes = [&codes](BoardTile& tile, int i) {
        const std::string& code = codes[static_cast<std::size_t>(i)];
        tile.Init(TLConst::BOARD_TYPE::BASIC, static_cast<TLConst::BLOCK_TYPE>(TwoDigits(code, 2)),
                  TwoDigits(code, 0) == 1, TwoDigits(code, 4) == 1);
    };
    BuildGrid(boardWidth, boardHeight, fromCodes);
}

void Board::AlignBoard()
{
    if (!boardContainer) {
        return;
    }
    const float halfWidth = BoundsHalfWidth(*boardContainer);
    boardContainer->transform().SetLocalPosition({-(halfWidth - TLConst::TILE_GAP / 2.0f), 0.0f, 0.0f});
}

void Board::AbandonAllTiles()
{
    for (const engine::Handle<BoardTile>& tile : tiles) {
        if (tile) {
            VTPool::Abandon(tile->sceneObject());
        }
    }
    tiles.clear();
    highlightTiles.clear();
    ++gridGeneration;
    mask.Reset(width, height);
}

void Board::HideAllShadows()
{
    for (const engine::Handle<BoardTile>& tile : tiles) {
        if (tile) {
            tile->HideShadow();
        }
    }
}

// ---- lines and stars ----

bool Board::LineIsFull(int fixed, bool isRow, bool isHighlight) const
{
    const int length = isRow ? width : height;
    for (int i = 0; i < length; ++i) {
        const BoardTile* tile = isRow ? TileAt(i, fixed) : TileAt(fixed, i);
        if (tile == nullptr || !(tile->HasBlock() || (isHighlight && tile->HasShadow()))) {
            return false;
        }
    }
    return length > 0;
}

std::vector<int> Board::GetRemoveableHorizonLines(bool isHighlight) const
{
    std::vector<int> rows;
    for (int r = 0; r < height; ++r) {
        if (LineIsFull(r, true, isHighlight)) {
            rows.push_back(r);
        }
    }
    return rows;
}

std::vector<int> Board::GetRemoveableVerticalLines(bool isHighlight) const
{
    std::vector<int> columns;
    for (int c = 0; c < width; ++c) {
        if (LineIsFull(c, false, isHighlight)) {
            columns.push_back(c);
        }
    }
    return columns;
}

std::array<std::vector<int>, 2> Board::GetRemoveableAllLines() const
{
    return {GetRemoveableHorizonLines(false), GetRemoveableVerticalLines(false)};
}

void Board::CollectStar(BoardTile& tile)
{
    if (tile.HasStar()) {
        ++starAnimCount;
        tile.SetHasStar(false);
        tile.SetIsAnimateOn(true);
    }
    tile.RemoveBlock();
}

std::vector<int> Board::CheckAndRemoveEachLines()
{
    // Both lists first: a cell on a full row and a full column is emptied once, both lines count.
    const std::vector<int> rows = GetRemoveableHorizonLines(false);
    const std::vector<int> columns = GetRemoveableVerticalLines(false);
    for (const int r : rows) {
        for (int c = 0; c < width; ++c) {
            CollectStar(*TileAt(c, r));
        }
        engine::Routines::Start(this, coRemoveHorizonLine(r));
    }
    for (const int c : columns) {
        for (int r = 0; r < height; ++r) {
            CollectStar(*TileAt(c, r));
        }
        engine::Routines::Start(this, coRemoveVerticalLine(c));
    }
    return {static_cast<int>(rows.size() + columns.size())};
}

engine::Routine Board::coRemoveHorizonLine(int row)
{
    return coRemoveLine(row, true);
}

engine::Routine Board::coRemoveVerticalLine(int column)
{
    return coRemoveLine(column, false);
}

engine::Routine Board::coRemoveLine(int fixed, bool isRow)
{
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

void Board::SetHighlightRemoveableLines(const Block& piece)
{
    const std::vector<int> rows = GetRemoveableHorizonLines(true);
    const std::vector<int> columns = GetRemoveableVerticalLines(true);
    for (const engine::Handle<BoardTile>& tile : highlightTiles) {
        if (tile) {
            tile->ClearHighlightBlock();
        }
    }
    if (rows.empty() && columns.empty()) {
        return;
    }
    highlightTiles.clear();
    auto highlight = [&](BoardTile* tile) {
        if (tile != nullptr && !tile->HasShadow()) {
            tile->HighlightBlock(piece);
            highlightTiles.emplace_back(tile);
        }
    };
    for (const int r : rows) {
        for (int c = 0; c < width; ++c) {
            highlight(TileAt(c, r));
        }
    }
    for (const int c : columns) {
        for (int r = 0; r < height; ++r) {
            highlight(TileAt(c, r));
        }
    }
}

void Board::ClearHighlightRemoveableLines()
{
    // A piece dropped elsewhere must not leave the lines in its colour.
    for (const engine::Handle<BoardTile>& tile : highlightTiles) {
        if (tile) {
            tile->ClearHighlightBlock();
        }
    }
    highlightTiles.clear();
}

bool Board::TutorialAtStarStep() const
{
    static bool warned = false;
    if (!tutorial) {
        WarnOnce(warned, "Board: no tutorial is set; stars take the normal flight");
        return false;
    }
    return tutorial->CurrentStep() == TUTORIAL_STAR_STEP;
}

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

engine::Vec3 Board::StarTarget(engine::Vec3 start) const
{
    static bool warned = false;
    if (!rotate) {
        WarnOnce(warned, "Board: no rotate gauge is set; stars fly to where they start");
    }
    const engine::Vec3 gauge = rotate ? rotate->transform().position() : start;
    return gauge + engine::Vec3{0.0f, 0.0f, kTargetDepth};
}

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
    if (auto* sprite = starObject->GetComponentInChildren<engine::SpriteRenderer>(true)) {
        sprite->SetColor(kOpaqueWhite);
    }
    const bool tutorialFlight = TutorialAtStarStep();
    const engine::Vec3 p = InGameCamera(star.position());
    const engine::Vec3 target = StarTarget(p);
    star.SetPosition({p.x, p.y, target.z + kFlightDepth});
    FlyStar(*starObject, p, target, tutorialFlight);
    if (tutorialFlight) {
        starSequence += kTutorialStagger;
    }
}

void Board::FlyStar(engine::SceneObject& star, engine::Vec3 p, engine::Vec3 target, bool tutorialFlight)
{
    const engine::Vec3 s = star.transform().localScale();
    const float a = Range(kSideMin, kSideMax);
    const float b = Range(kDropMin, kDropMax);
    const int side = Range(0, 2);
    const float t0 = tutorialFlight ? Range(kTutorialStartMin, kTutorialStartMax) : Range(kStartMin, kStartMax);
    const float d = Range(kFlightMin, kFlightMax);
    const engine::Vec3 w1{side == 1 ? p.x - a : p.x + a, p.y - b, target.z + kFlightDepth};
    const float pathTime = tutorialFlight ? d + starSequence : d;
    const float spinStart = tutorialFlight ? t0 : 0.0f;

    engine::Handle<Board> self(this);
    engine::Handle<engine::SceneObject> starHandle(&star);
    const unsigned generation = gridGeneration;
    engine::Sequence flight = engine::Sequence::Create();
    flight.Insert(t0, engine::Tween::Scale(star, s * kGrowScale, kGrowTime).SetEase(engine::Ease::OutCirc));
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
    flight.OnComplete([starHandle, s] {
        if (starHandle) {
            starHandle->transform().SetLocalScale(s);
        }
    });
}

void Board::OnStarArrived(engine::Handle<engine::SceneObject> starObject, unsigned starGeneration)
{
    OnArrivedStarPoint.Invoke();
    // A star sent before the grid was rebuilt was not counted in this grid's count.
    if (starGeneration == gridGeneration && starAnimCount > 0) {
        --starAnimCount;
    }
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
    co_await engine::WaitSeconds{kStarKeepTime};
    if (starObject) {
        VTPool::Abandon(starObject.get());
    }
}

// ---- hints ----

void Board::ShowHintBlock(const std::vector<int>& indices)
{
    for (const int i : indices) {
        if (i >= 0 && static_cast<std::size_t>(i) < tiles.size() && tiles[static_cast<std::size_t>(i)]) {
            tiles[static_cast<std::size_t>(i)]->ShowHint();
        }
    }
    hintCoroutine = engine::Routines::Start(this, coAnimateHint(indices));
    hasHintCoroutine = true;
}

engine::Routine Board::coAnimateHint(std::vector<int> indices)
{
    float idle = 0.0f;
    while (true) {
        co_await engine::NextFrame{};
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
    for (const engine::Handle<BoardTile>& tile : tiles) {
        if (tile) {
            tile->HideHint();
        }
    }
}

// ---- windows ----

Board::TileList Board::WindowTiles(int x, int y, int side, bool filledOnly) const
{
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
    ++starAnimCount;
    GainStar(&tile);
}

void Board::RemoveCell(BoardTile& tile, bool sendStar)
{
    // A flag left on an empty cell by a drag preview (or by an earlier removal) is no star.
    const bool heldBlock = tile.HasBlock();
    tile.RemoveBlock();
    tile.RemoveBlockSquareUI();
    if (sendStar && heldBlock && tile.HasStar()) {
        SendStarOf(tile);
    }
}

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
    if (!towardsStart) {
        std::reverse(line.begin(), line.end());
    }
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
    for (int r = 0; r < height; ++r) {
        PackLine(rowPart(r, 0, width / 2), true);
        PackLine(rowPart(r, width / 2, width), false);
    }
    for (int c = 0; c < width; ++c) {
        PackLine(columnPart(c, 0, height / 2), true);
        PackLine(columnPart(c, height / 2, height), false);
    }
    CheckAndRemoveEachLines();
}

// ---- sweeps and shakes ----

void Board::ToGrayTiles()
{
    engine::Routines::Start(this, coTileToGray());
}

engine::Routine Board::coTileToGray()
{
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
    rocking.Kill();
    if (go) {
        go->transform().SetLocalEulerAngles(engine::Vec3::Zero());
    }
}

// ---- lifecycle and the booster part ----

void Board::CheckInspectorMemebr() const
{
    Debugger::Assert(static_cast<bool>(boardContainer), "Inspector memeber boardContainer is null");
}

void Board::Awake()
{
    CheckInspectorMemebr();
    const engine::Camera* mainCamera = engine::Camera::main();
    tutorial = mainCamera != nullptr && mainCamera->aspect() > WIDE_ASPECT ? tutorial1 : tutorial2;
}

void Board::Start()
{
    // The effects the player will most likely use first are made before their first use.
    preloadedTrainEffect = Preload(trainEffectTemplate);
    preloadedBarrelEffect = Preload(barrelEffectTemplate);
    preloadedBulletEffect = Preload(bulletEffectTemplate);
    preloadedColorEffect = Preload(colorEffectTemplate);
}

void Board::OnEnable()
{
    engine::Handle<Board> self(this);
    mouseUpToken = BoardTile::OnMouseUpEvent.Add([self](BoardTile* tile) {
        if (self) {
            self->OnMouseUpEvent(tile);
        }
    });
    collisionToken = BoardTile::OnCollisionHappened.Add([self](engine::BoxCollider* other, BoardTile* tile) {
        if (self) {
            self->OnCollisionHappened(other, tile);
        }
    });
}

void Board::OnDisable()
{
    BoardTile::OnMouseUpEvent.Remove(mouseUpToken);
    BoardTile::OnCollisionHappened.Remove(collisionToken);
}

// ---- boosters ----

namespace {

constexpr float kRadToDeg = 57.29578f;
// A sprite faces up: a bullet turned this much from its flight direction faces the cell.
constexpr float kFacingOffset = -90.0f;
constexpr float kTrainStartGaps = 1.0f;
constexpr float kTrainEndGaps = 2.0f;
constexpr float kTrainDropGaps = 0.5f;
constexpr float kBarrelDropGaps = 2.0f;
constexpr float kShotStartGaps = 1.5f;
constexpr float kGunRightGaps = 0.4f;
constexpr float kGunDropGaps = 1.2f;
constexpr float kAreaDropGaps = 1.5f;

void PlayClip(engine::SceneObject* effect, const char* clip, bool loop)
{
    if (effect == nullptr) {
        return;
    }
    if (auto* animator = effect->GetComponent<engine::ClipAnimator>()) {
        animator->Play(clip, loop);
    }
}

void DestroyEffect(const engine::Handle<engine::SceneObject>& effect)
{
    if (effect) {
        engine::World::Destroy(effect.get());
    }
}

std::string ColorBulletName(int index)
{
    return std::string(Board::COLOR_BULLET_NAME_PREFIX) + "_" + std::to_string(index);
}

} // namespace

void Board::SweepMover(engine::SceneObject& mover)
{
    if (auto* sweep = mover.GetComponent<engine::SweptTrigger>()) {
        sweep->Sweep();
    }
}

engine::SceneObject* Board::InstantiateBeside(const std::string& name)
{
    engine::Transform* parent = transform().parent();
    return engine::Templates::Instantiate(name, parent != nullptr ? parent->sceneObject() : nullptr);
}

engine::SceneObject* Board::Preload(const std::string& name)
{
    static bool warned = false;
    if (!engine::Templates::Has(name)) {
        WarnOnce(warned, "Board: no booster effect template '" + name + "'; boosters empty cells without a look");
        return nullptr;
    }
    engine::SceneObject* effect = InstantiateBeside(name);
    if (effect != nullptr) {
        effect->SetActive(false);
    }
    return effect;
}

engine::SceneObject* Board::TakeEffect(engine::Handle<engine::SceneObject>& preloaded, const std::string& name)
{
    engine::SceneObject* effect = preloaded.get();
    preloaded = {};
    if (effect == nullptr) {
        effect = Preload(name);
    }
    if (effect != nullptr) {
        effect->SetActive(true);
    }
    return effect;
}

void Board::BoosterEffectEnded()
{
    if (boosterPart) {
        boosterPart->OnBoosterEffectEnd(*this);
    }
}

void Board::OnMouseUpEvent(BoardTile* tile)
{
    // Cells of another grid (a pooled cell lent elsewhere) are none of this board's business.
    if (tile == nullptr || !tile->HasBlock() || TileAt(tile->VerIndex(), tile->HorIndex()) != tile) {
        return;
    }
    static bool warned = false;
    if (!boosterPart) {
        WarnOnce(warned, "Board: no booster part is set; no booster is armed");
    }
    toUseProps(tile, boosterPart ? boosterPart->ArmedBooster() : PROPS_NONE);
}

void Board::toUseProps(BoardTile* cell, int type)
{
    if (cell == nullptr) {
        return;
    }
    engine::Handle<BoardTile> handle(cell);
    OnMouseUpEventBefore.Invoke(cell, type);
    if (!handle) {
        return;
    }
    switch (type) {
    case PROPS_TRAIN: {
        const bool fromTutorial = boosterPart && boosterPart->EndTutorialByTrain(*this);
        engine::Routines::Start(this, doTrainAnimUnitlComplete(handle, fromTutorial));
        break;
    }
    case PROPS_BARREL:
        playBarrelAnim(cell->VerIndex());
        break;
    case PROPS_COLOR:
        playColorEffect(cell);
        break;
    case PROPS_REFRESH:
        playAreaRemoveAnim(cell);
        break;
    default:
        break;
    }
    if (handle) {
        OnMouseUpEventAfter.Invoke(handle.get(), type);
    }
}

engine::Routine Board::doTrainAnimUnitlComplete(engine::Handle<BoardTile> boardTile, bool isTutorialActive)
{
    if (!boardTile) {
        co_return;
    }
    playTrainAnim(boardTile->HorIndex());
    engine::WaitUntil trainsGone{[this] { return runningTrainCount == 0; }};
    co_await trainsGone;
    if (isTutorialActive && boosterPart) {
        boosterPart->StartGameAfterTutorial(*this);
        OnTutorialEnd.Invoke();
    }
}

void Board::playTrainAnim(int lineIndex)
{
    const BoardTile* first = TileAt(0, lineIndex);
    const BoardTile* last = TileAt(width - 1, lineIndex);
    if (first == nullptr || last == nullptr) {
        return;
    }
    ++runningTrainCount;
    const float gap = TLConst::TILE_GAP;
    const float x0 = first->transform().position().x - kTrainStartGaps * gap;
    const float x1 = last->transform().position().x + kTrainEndGaps * gap;
    const float y = first->transform().position().y - kTrainDropGaps * gap;
    engine::Handle<engine::SceneObject> effect(TakeEffect(preloadedTrainEffect, trainEffectTemplate));
    if (effect) {
        effect->transform().SetPosition({x0, y, EFFECT_Z});
        SweepMover(*effect);
    }
    engine::Handle<Board> self(this);
    engine::Tween::Value<float>(x0, x1, TRAIN_TIME,
                                [effect, y](const float& x) {
                                    if (effect) {
                                        effect->transform().SetPosition({x, y, EFFECT_Z});
                                        SweepMover(*effect);
                                    }
                                })
        .OnStart([effect] { PlayClip(effect.get(), BoosterEffectTemplates::ANIMATION_CLIP, true); })
        .OnComplete([self, effect] {
            DestroyEffect(effect);
            if (self) {
                --self->runningTrainCount;
                self->BoosterEffectEnded();
            }
        });
}

void Board::playBarrelAnim(int verIndex)
{
    const BoardTile* bottom = TileAt(verIndex, 0);
    if (bottom == nullptr || TileAt(verIndex, height - 1) == nullptr) {
        return;
    }
    engine::Handle<engine::SceneObject> barrel(TakeEffect(preloadedBarrelEffect, barrelEffectTemplate));
    engine::Handle<engine::SceneObject> shot(TakeEffect(preloadedBulletEffect, bulletEffectTemplate));
    if (barrel) {
        const engine::Vec3 b = bottom->transform().position();
        barrel->transform().SetPosition({b.x, b.y - kBarrelDropGaps * TLConst::TILE_GAP, EFFECT_Z});
        PlayClip(barrel.get(), BoosterEffectTemplates::ANIMATION_CLIP, false);
    }
    // The shot waits out of sight until it is fired.
    if (shot) {
        shot->SetActive(false);
    }
    engine::Routines::Start(this, emissionBullet(shot, barrel, verIndex));
}

engine::Routine Board::emissionBullet(engine::Handle<engine::SceneObject> shot, engine::Handle<engine::SceneObject> barrel,
                                      int verIndex)
{
    engine::WaitSeconds aim{SHOT_DELAY};
    co_await aim;
    const BoardTile* bottom = TileAt(verIndex, 0);
    const BoardTile* top = TileAt(verIndex, height - 1);
    if (bottom == nullptr || top == nullptr) {
        DestroyEffect(shot);
        DestroyEffect(barrel);
        co_return;
    }
    const float x = bottom->transform().position().x;
    const float y0 = bottom->transform().position().y - kShotStartGaps * TLConst::TILE_GAP;
    const float y1 = top->transform().position().y;
    engine::Handle<Board> self(this);
    engine::Tween::Value<float>(y0, y1, SHOT_TIME,
                                [shot, x](const float& y) {
                                    if (shot) {
                                        shot->transform().SetPosition({x, y, EFFECT_Z});
                                        SweepMover(*shot);
                                    }
                                })
        .OnStart([shot, x, y0] {
            if (!shot) {
                return;
            }
            shot->transform().SetPosition({x, y0, EFFECT_Z});
            shot->SetActive(true);
            SweepMover(*shot);
            PlayClip(shot.get(), BoosterEffectTemplates::ANIMATION_CLIP, false);
        })
        .OnComplete([self, shot, barrel] {
            DestroyEffect(shot);
            DestroyEffect(barrel);
            if (self) {
                self->BoosterEffectEnded();
            }
        });
}

void Board::playColorEffect(BoardTile* boardTile)
{
    const BoardTile* corner = TileAt(0, height - 1);
    if (boardTile == nullptr || corner == nullptr) {
        return;
    }
    engine::Handle<engine::SceneObject> effect(TakeEffect(preloadedColorEffect, colorEffectTemplate));
    if (effect) {
        const engine::Vec3 c = corner->transform().position();
        effect->transform().SetPosition(
            {c.x + kGunRightGaps * TLConst::TILE_GAP, c.y - kGunDropGaps * TLConst::TILE_GAP, EFFECT_Z});
        PlayClip(effect.get(), BoosterEffectTemplates::COLOR_CLIP, true);
    }
    engine::Routines::Start(this, emitBulletToTargetBlock(effect, engine::Handle<BoardTile>(boardTile)));
}

engine::Routine Board::emitBulletToTargetBlock(engine::Handle<engine::SceneObject> colorEffect,
                                               engine::Handle<BoardTile> boardTile)
{
    if (!boardTile) {
        DestroyEffect(colorEffect);
        co_return;
    }
    const std::string color = boardTile->GetBlockColor();
    engine::Vec3 start = boardTile->transform().position();
    if (colorEffect) {
        engine::Transform* anchor = colorEffect->transform().Find(BoosterEffectTemplates::ANCHOR);
        start = anchor != nullptr ? anchor->position() : colorEffect->transform().position();
    }
    const unsigned generation = gridGeneration;
    for (int i = static_cast<int>(tiles.size()) - 1; i >= 0 && generation == gridGeneration; --i) {
        const BoardTile* cell = tiles[static_cast<std::size_t>(i)].get();
        if (cell == nullptr || !cell->HasBlock() || cell->GetBlockColor() != color) {
            continue;
        }
        FireColorBullet(start, *cell);
        engine::WaitSeconds next{BULLET_INTERVAL};
        co_await next;
    }
    DestroyEffect(colorEffect);
}

void Board::FireColorBullet(engine::Vec3 start, const BoardTile& target)
{
    engine::SceneObject* made = InstantiateBeside(colorBulletTemplate);
    if (made == nullptr) {
        return;
    }
    made->SetName(ColorBulletName(target.Index()));
    const engine::Vec3 from{start.x, start.y, COLOR_BULLET_Z};
    const engine::Vec3 cell = target.transform().position();
    const engine::Vec3 to{cell.x, cell.y, COLOR_BULLET_Z};
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    made->transform().SetPosition(from);
    if (distance > 0.0f) {
        made->transform().SetEulerAngles({0.0f, 0.0f, std::atan2(dy, dx) * kRadToDeg + kFacingOffset});
    }
    SweepMover(*made);
    engine::Handle<engine::SceneObject> bullet(made);
    engine::Handle<Board> self(this);
    const float flight = distance > 0.0f ? distance / BULLET_SPEED_DIVISOR : BULLET_MIN_TIME;
    engine::Tween::Value<engine::Vec3>(from, to, flight,
                                       [bullet](const engine::Vec3& at) {
                                           if (bullet) {
                                               bullet->transform().SetPosition(at);
                                               SweepMover(*bullet);
                                           }
                                       })
        .OnComplete([self, bullet] {
            if (bullet) {
                // Gone at once: a spent bullet meets nothing more.
                bullet->SetActive(false);
                engine::World::Destroy(bullet.get());
            }
            if (self) {
                self->BoosterEffectEnded();
            }
        });
}

void Board::playAreaRemoveAnim(BoardTile* boardTile)
{
    if (boardTile == nullptr) {
        return;
    }
    const int column = boardTile->VerIndex();
    const int row = boardTile->HorIndex();
    const unsigned generation = gridGeneration;
    engine::Handle<Board> self(this);
    auto blast = [self, column, row, generation] {
        if (!self || generation != self->gridGeneration) {
            return;
        }
        for (const engine::Handle<BoardTile>& tile : self->getAreaTiles(self->TileAt(column, row))) {
            if (tile && tile->HasBlock()) {
                self->RemoveSingleByMagicBlock(tile.get());
            }
        }
        self->BoosterEffectEnded();
    };
    engine::SceneObject* effect = TakeEffect(preloadedAreaEffect, areaEffectTemplate);
    auto* animator = effect != nullptr ? effect->GetComponent<engine::ClipAnimator>() : nullptr;
    if (animator == nullptr || !animator->HasClip(BoosterEffectTemplates::ANIMATION_CLIP)) {
        if (effect != nullptr) {
            engine::World::Destroy(effect);
        }
        blast();
        return;
    }
    const engine::Vec3 c = boardTile->transform().position();
    effect->transform().SetPosition({c.x, c.y - kAreaDropGaps * TLConst::TILE_GAP, EFFECT_Z});
    engine::Handle<engine::SceneObject> handle(effect);
    animator->AddCompletionHandler([handle, blast](const std::string&) {
        if (!handle || !handle->activeSelf()) {
            return;
        }
        handle->SetActive(false);
        engine::World::Destroy(handle.get());
        blast();
    });
    animator->Play(BoosterEffectTemplates::ANIMATION_CLIP, false);
}

Board::TileList Board::getAreaTiles(const BoardTile* tile) const
{
    TileList area;
    if (tile == nullptr) {
        return area;
    }
    for (int r = tile->HorIndex() - 1; r <= tile->HorIndex() + 1; ++r) {
        for (int c = tile->VerIndex() - 1; c <= tile->VerIndex() + 1; ++c) {
            if (BoardTile* cell = TileAt(c, r)) {
                area.emplace_back(cell);
            }
        }
    }
    return area;
}

void Board::OnCollisionHappened(engine::BoxCollider* other, BoardTile* tile)
{
    if (other == nullptr || tile == nullptr || !tile->HasBlock() || TileAt(tile->VerIndex(), tile->HorIndex()) != tile) {
        return;
    }
    const std::string& name = other->sceneObject()->name();
    // A colour bullet is meant for one cell only; it passes over the others on its way.
    if (name.starts_with(COLOR_BULLET_NAME_PREFIX) && name != ColorBulletName(tile->Index())) {
        return;
    }
    RemoveSingleByMagicBlock(tile);
}

} // namespace puzzle
