// The board's grid and lifecycle: building the cells from a plan or a saved state, reading
// cells by position and code, and the booster part it holds.
#include "puzzle/board/Board.h"

#include <algorithm>
#include <bit>

#include "engine/core/Transform.h"
#include "framework/Debugger.h"
#include "framework/VTPool.h"
#include "puzzle/TLConst.h"
#include "puzzle/board/Block.h"
#include "puzzle/board/BlockServices.h"

namespace puzzle {

using Vantrel::VTPool;
using Vantrel::Diagnostics::Debugger;

namespace {

// The mask's usable flag comes from this test: a cell of another type is reported as unusable
// whether or not it holds a block.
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

// Expects two digits at `at` and checks nothing itself, so codes pass CodeIsValid first. In
// "011200", position 2 gives 1 * 10 + 2 = 12.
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
    // Without the column test, column 8 of row 0 on an 8-wide board would land on slot 8, which is
    // column 0 of row 1.
    if (column < 0 || column >= width || row < 0 || row >= height) {
        return nullptr;
    }
    const auto slot = static_cast<std::size_t>(column + row * width);
    // The size test matters while cells are still being lent and after they are given back: width
    // and height are then set, but the slot may not exist.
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

// Keeps the mask and the preview bits in step with one cell. VerIndex is the column and HorIndex
// the row, as the TileAt call shows.
void Board::OnTileChanged(const BoardTile& tile)
{
    // A cell that the grid does not hold at its own indices is ignored, so a late report from one
    // already given back cannot alter the current grid's bits.
    if (TileAt(tile.VerIndex(), tile.HorIndex()) != &tile) {
        return;
    }
    mask.SetCell(tile.VerIndex(), tile.HorIndex(), tile.HasBlock(), UsableType(tile.BoardType()));
    const BoardMask::Bits bit = BoardMask::Bit(tile.VerIndex(), tile.HorIndex());
    previewCells = tile.HasShadow() ? previewCells | bit : previewCells & ~bit;
}

// Fills tiles row by row, which gives TileAt its column + row * width order. On failure it stops
// at once and leaves the cells lent so far in tiles for the caller to give back.
bool Board::LendCells(int boardWidth, int boardHeight)
{
    engine::SceneObject* parent = boardContainer ? boardContainer.get() : sceneObject();
    for (int r = 0; r < boardHeight; ++r) {
        for (int c = 0; c < boardWidth; ++c) {
            engine::SceneObject* item = VTPool::GetItem(BoardTile::POOL_NAME, parent);
            BoardTile* tile = item != nullptr ? item->GetComponent<BoardTile>() : nullptr;
            if (tile == nullptr) {
                if (item != nullptr) {
                    // The object came from the pool but has no BoardTile, and it is not in tiles
                    // yet, so it must be returned here.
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

// Shared by the three ways of making a board, which differ only in initCell. It either ends with a
// full grid or, when the pool fails, with a board of size zero.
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
    // This only drops the handles; giving cells back to the pool is the work of AbandonAllTiles.
    tiles.clear();
    // Changes on each build and each clear, so a generation noted earlier no longer matches.
    ++gridGeneration;
    // Sized before any cell is lent or filled, so reports made through OnTileChanged meet a mask
    // of the new size.
    mask.Reset(width, height);
    previewCells = 0;
    if (!LendCells(width, height)) {
        // Must run before the size is zeroed, because it resets the mask to the current width and
        // height; the mask is then reset again to zero by zero.
        AbandonAllTiles();
        width = 0;
        height = 0;
        mask.Reset(0, 0);
        return;
    }
    // A second pass, so that initCell first runs when the whole grid is in place.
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
    // Entries past cellCount are neither checked nor used. The size test comes first, which keeps
    // entry[0] and entry[1] within the entry.
    return std::all_of(plan.begin(), plan.begin() + cellCount, [](const std::vector<int>& entry) {
        return entry.size() == PLAN_ENTRY_SIZE && ValidBoardType(entry[0]) && ValidShape(entry[1]);
    });
}

void Board::GenerateBoard(int boardWidth, int boardHeight, const Plan& plan)
{
    // Zero stands for an invalid size, which is tested before the multiplication.
    const int cellCount = BoardMask::ValidSize(boardWidth, boardHeight) ? boardWidth * boardHeight : 0;
    // One bad entry rejects the whole plan before any cell is lent, so a board is never built from
    // half a plan.
    if (cellCount == 0 || !PlanIsValid(plan, cellCount)) {
        Debugger::LogError("Board: the board plan is short or malformed; building an empty board");
        GenerateBoard(boardWidth, boardHeight);
        return;
    }
    const CellInit fromPlan = [&plan](BoardTile& tile, int i) {
        const std::vector<int>& e = plan[static_cast<std::size_t>(i)];
        // The last two fields are flags that count as set only when exactly 1.
        tile.Init(static_cast<TLConst::BOARD_TYPE>(e[0]), static_cast<TLConst::BLOCK_TYPE>(e[1]), e[2] == 1, e[3] == 1);
    };
    BuildGrid(boardWidth, boardHeight, fromPlan);
}

bool Board::CodeIsValid(const std::string& code)
{
    // Length and digits are settled before TwoDigits reads the code. Only the middle pair has a
    // range to keep; the outer pairs are flags, where anything but 01 means off.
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
        // The code "011200" gives shape 12 with the first flag on and the second off. Codes carry
        // no board type, so each cell is BASIC.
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
    // The first cell's centre is at the container's origin, so half a gap is taken off the shift.
    // With a gap of 1 and bounds 8 wide, the shift is -3.5 and the centres run from -3.5 to 3.5.
    boardContainer->transform().SetLocalPosition({-(halfWidth - TLConst::TILE_GAP / 2.0f), 0.0f, 0.0f});
}

void Board::AbandonAllTiles()
{
    for (const engine::Handle<BoardTile>& tile : tiles) {
        if (tile) {
            VTPool::Abandon(tile->sceneObject());
        }
    }
    // Width and height stay as they were, but with no tiles left TileAt returns null for each
    // position.
    tiles.clear();
    highlightTiles.clear();
    ++gridGeneration;
    mask.Reset(width, height);
    previewCells = 0;
}

void Board::HideAllShadows()
{
    HideShadowsExcept(0);
}

// The cells that show a preview are known from the bits, so a drag frame visits those alone.
void Board::HideShadowsExcept(BoardMask::Bits keep)
{
    // Walks a copy, so changes to previewCells during HideShadow do not disturb the loop. rest &=
    // rest - 1 drops the lowest set bit: 1100 visits bit 2, becomes 1000, then visits bit 3.
    for (BoardMask::Bits rest = previewCells & ~keep; rest != 0; rest &= rest - 1) {
        const int bit = std::countr_zero(rest);
        // Bits are laid out by the mask's fixed stride and not by the board's width, so the column
        // and row are recovered with kStride.
        if (BoardTile* tile = TileAt(bit % BoardMask::kStride, bit / BoardMask::kStride)) {
            tile->HideShadow();
        }
        // Cleared here as well, so the bit goes even when no cell was found for it.
        previewCells &= ~(BoardMask::Bits{1} << bit);
    }
}

void Board::ShowShadows(const TileList& targets, const Block& piece)
{
    const ShadowLook look{piece.Type(), piece.IsMagicBlock()};
    // Cells already showing a preview are skipped below, so after a change of type or magic state
    // they would keep the old look unless all are hidden first.
    if (look != shadowLook) {
        HideAllShadows();
        shadowLook = look;
    }
    BoardMask::Bits wanted = 0;
    for (const engine::Handle<BoardTile>& tile : targets) {
        if (tile) {
            wanted |= BoardMask::Bit(tile->VerIndex(), tile->HorIndex());
        }
    }
    // Only the difference is touched: when a piece moves one column, the cells it leaves are
    // hidden, the newly covered ones are shown and the overlap is left alone.
    HideShadowsExcept(wanted);
    for (const engine::Handle<BoardTile>& tile : targets) {
        if (tile && (previewCells & BoardMask::Bit(tile->VerIndex(), tile->HorIndex())) == 0) {
            tile->ShowShadow(piece);
        }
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
    // A page the game has already chosen for this screen stands.
    if (tutorial) {
        return;
    }
    // With no main camera the choice falls to tutorial2, as it does for a screen that is not wide.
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
    // The callbacks hold a handle and test it, so an event raised after the board is gone does
    // nothing.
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
    // Pairs with OnEnable: without the removal, enabling the board again would handle each event
    // twice.
    BoardTile::OnMouseUpEvent.Remove(mouseUpToken);
    BoardTile::OnCollisionHappened.Remove(collisionToken);
}

} // namespace puzzle
