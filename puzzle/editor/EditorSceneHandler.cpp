/*
 * Builds an editable level from cell and piece codes and turns the edited scene back into codes.
 * On entry, Load picks the saved or packed codes, clears the old objects, then makes the cells and
 * pieces. The blocks list holds the pieces in creation order, which is the order Save writes,
 * while prevStack, currentStack and nextStack hold the same pieces again for paging. Paging moves
 * a set at a time from the back of one stack to the back of another. Pointer events change cells
 * and pieces directly, and Save copies the result into the level record.
 */
#include "puzzle/editor/EditorSceneHandler.h"

#include <filesystem>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/storage/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "puzzle/Data/Root.h"
#include "puzzle/editor/EditorServices.h"
#include "puzzle/editor/LevelCodes.h"

namespace puzzle {

namespace {

using ETemplate::Block;
using ETemplate::BoardTile;

constexpr int CELL_COUNT = EditorSceneHandler::BOARD_SIDE * EditorSceneHandler::BOARD_SIDE;
constexpr engine::Vec3 SEATS[] = {{-2.2f, 0.0f, 0.0f}, {1.2f, 0.0f, 0.0f}, {4.6f, 0.0f, 0.0f}};

std::shared_ptr<Data::GameData> LevelRecord()
{
    const std::shared_ptr<Data::Root> root = Data::Root::Data();
    return root ? root->gameData : nullptr;
}

template <class T>
void DropChildrenWith(engine::SceneObject* container)
{
    if (container == nullptr) {
        return;
    }
    // Copied because dropping a child may change the container's own list during the loop.
    // Children without a T component stay in place.
    const std::vector<engine::Transform*> children = container->transform().children();
    for (engine::Transform* child : children) {
        if (child->sceneObject()->GetComponent<T>() != nullptr) {
            EditorTemplates::Drop(child->sceneObject());
        }
    }
}

} // namespace

EditorSceneHandler::EditorSceneHandler()
{
    Answer("Save", [this] { Save(); });
    Answer("PlayGame", [this] { PlayGame(); });
    Answer("ResetBoard", [this] { ResetBoard(); });
    Answer("ResetBlocks", [this] { ResetBlocks(); });
    Answer("PrevBlocks", [this] { PrevBlocks(); });
    Answer("NextBlocks", [this] { NextBlocks(); });
    Answer("NextColor", [this] { NextColor(); });
    Answer("NextShape", [this] { NextShape(); });
    Answer("PrevShape", [this] { PrevShape(); });
    Answer("ToggleStar", [this] { ToggleStar(); });
}

void EditorSceneHandler::OnEnterScene(const std::any&)
{
    // Seats come before Load, which may reach AlignNext: that moves pieces only to seats that
    // exist, so with an empty list they would stay parked.
    InitSeatPositions();
    Load();
    ShowChoice();
}

void EditorSceneHandler::InitSeatPositions()
{
    seatPositions.assign(std::begin(SEATS), std::end(SEATS));
}

// Read before the packed data is reloaded: every load empties the context pool, and the
// packed level's holder must be the one left registered.
void EditorSceneHandler::TakeSavedLevel()
{
    const std::shared_ptr<Data::Root> saved = Data::Root::Load();
    Data::Root::Reload();
    if (!saved) {
        ShowStatus("The saved level does not read; the packed level is shown", true);
        return;
    }
    // Fetched after Reload, so it belongs to the packed level. Both saved lists are checked before
    // either is copied, and a fault leaves the packed codes whole.
    const std::shared_ptr<Data::GameData> record = LevelRecord();
    if (!saved->gameData || !record) {
        return;
    }
    if (const std::optional<std::string> fault =
            LevelCodes::FindFault(saved->gameData->board, saved->gameData->blocks, CELL_COUNT)) {
        ShowStatus("The saved level is not loaded: " + *fault, true);
        return;
    }
    record->board = saved->gameData->board;
    record->blocks = saved->gameData->blocks;
    ShowStatus("Loaded the saved level", false);
}

void EditorSceneHandler::Load()
{
    if (Data::Root::GetPostfix().empty()) {
        Data::Root::SetPostfix(DEFAULT_DATA_SET);
    }
    TakeSavedLevel();
    InitBoard();
    InitBlocks();
    const std::shared_ptr<Data::GameData> record = LevelRecord();
    if (record) {
        // Checks whichever level was taken: if the saved codes were refused, the packed ones have
        // not been checked yet.
        if (const std::optional<std::string> fault = LevelCodes::FindFault(record->board, record->blocks, CELL_COUNT)) {
            // None of a bad level is shown, and none of it stays for the test game.
            ShowStatus("The level's codes are not loaded: " + *fault, true);
            record->board.clear();
            record->blocks.clear();
        }
    }
    // A missing record or a cleared board still gives a full grid of empty cells to paint on.
    GenerateBoardFromData(BOARD_SIDE, BOARD_SIDE, record ? record->board : std::vector<std::string>{});
    if (record && !record->blocks.empty()) {
        GenerateBlocksFromData(record->blocks);
    }
    if (dataSet) {
        dataSet->SetText(Data::Root::GetPostfix() + " Set");
    }
}

void EditorSceneHandler::InitBoard()
{
    // MakeTile appends to this list, so without the clear BoardCodes would walk the old grid's
    // entries ahead of the new ones.
    tiles.clear();
    DropChildrenWith<BoardTile>(boardContainer.get());
    tileInfo = ETileInfo{TILE_COLOR::BLUE, false};
}

void EditorSceneHandler::InitBlocks()
{
    currentTurn = 0;
    blocks.clear();
    prevStack.clear();
    currentStack.clear();
    nextStack.clear();
    if (engine::SceneObject* container = blockContainer.get()) {
        for (engine::Transform* child : std::vector<engine::Transform*>(container->transform().children())) {
            if (Block* piece = child->sceneObject()->GetComponent<Block>()) {
                piece->Destroy();
            }
        }
    }
    if (textTurn) {
        textTurn->SetText("0/0");
    }
}

BoardTile* EditorSceneHandler::MakeTile(int column, int row, int width)
{
    engine::SceneObject* object = engine::Templates::Instantiate(templateBoardTile, boardContainer.get());
    BoardTile* tile = object ? object->GetComponent<BoardTile>() : nullptr;
    if (tile == nullptr) {
        engine::Log::Error("EditorSceneHandler : no editor cell template " + templateBoardTile);
        return nullptr;
    }
    object->SetName("Tile(" + std::to_string(column) + "," + std::to_string(row) + ")");
    object->transform().SetLocalPosition(
        {TLConst::TILE_GAP * static_cast<float>(column), TLConst::TILE_GAP * static_cast<float>(row), 0});
    object->transform().SetLocalScale({TLConst::TILE_SCALE, TLConst::TILE_SCALE, TLConst::TILE_SCALE});
    // Column 3 of row 2 on a grid 8 wide gets 3 + 2 * 8 = 19, the position of its code in the
    // plan.
    tile->SetIndex(column + row * width);
    tile->OnMouseDownEvent.Add([this](BoardTile* bt) { OnMouseDownEvent(bt); });
    tile->OnMouseEnterEvent.Add([this](BoardTile* bt) { OnMouseEnterEvent(bt); });
    tile->OnMouseUpEvent.Add([this](BoardTile* bt) { OnMouseUpEvent(bt); });
    tiles.emplace_back(tile);
    return tile;
}

void EditorSceneHandler::GenerateBoard(int width, int height)
{
    GenerateBoardFromData(width, height, {});
}

// An empty plan gives an empty grid; a checked plan has a code for every cell.
void EditorSceneHandler::GenerateBoardFromData(int width, int height, const std::vector<std::string>& plan)
{
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            BoardTile* tile = MakeTile(c, r, width);
            if (tile == nullptr) {
                continue;
            }
            // Computed from column and row instead of counted, so a cell that could not be made
            // does not shift the codes of later cells.
            const std::size_t at = static_cast<std::size_t>(c + r * width);
            const std::optional<LevelCodes::Cell> cell =
                at < plan.size() ? LevelCodes::ParseCell(plan[at]) : std::nullopt;
            if (cell) {
                tile->Init(TLConst::BOARD_TYPE::BASIC, cell->shape, cell->filled, cell->hasStar);
            } else {
                tile->InitWithType(TLConst::BOARD_TYPE::BASIC);
            }
        }
    }
    AlignBoard();
}

void EditorSceneHandler::AlignBoard()
{
    if (!boardContainer) {
        return;
    }
    const float halfWidth = EditorServices::Bounds(*boardContainer).width / 2.0f;
    // Cell 0 is centred on the container's origin, so the grid reaches half a gap to the left of
    // it. With a gap of 1 and a width of 8 the container moves to -(4 - 0.5) = -3.5, and the cell
    // centres run from -3.5 to 3.5.
    boardContainer->transform().SetLocalPosition({-(halfWidth - TLConst::TILE_GAP / 2.0f), 0.0f, 0.0f});
}

Block* EditorSceneHandler::GetBlock(TLConst::BLOCK_TYPE type, bool starred)
{
    engine::SceneObject* object = engine::Templates::Instantiate(templateBlock, blockContainer.get());
    Block* block = object ? object->GetComponent<Block>() : nullptr;
    if (block == nullptr) {
        engine::Log::Error("EditorSceneHandler : no editor piece template " + templateBlock);
        return nullptr;
    }
    // Named by its place in the piece list, which every caller appends it to next.
    object->SetName("Block(" + std::to_string(blocks.size()) + ")");
    block->OnMouseClickEvent.Add([this](Block* clicked) { OnMouseClickEvent(clicked); });
    block->GenerateBlockFromData(type, starred);
    object->transform().SetLocalPosition(NEXT_PARK);
    object->transform().SetLocalRotation(engine::Quat::Identity());
    object->transform().SetLocalScale(TLConst::BLOCK_GEN_SIZE);
    // Follows GenerateBlockFromData because the colliders belong to the cells it makes.
    block->SetEnableChildCollider(true);
    return block;
}

// Each full set is turned over into currentStack, then the whole pile is turned over into
// nextStack, which leaves the first set at the back, in list order. Pieces 0 to 5 give
// currentStack 2 1 0 5 4 3, then nextStack 3 4 5 0 1 2, so the first AlignNext pops 2, 1 and 0.
void EditorSceneHandler::GenerateBlocksFromData(const std::vector<std::string>& plan)
{
    if (plan.empty()) {
        return;
    }
    blocks.clear();
    const auto append = [this](Block* block) {
        if (block != nullptr) {
            blocks.emplace_back(block);
            nextStack.emplace_back(block);
        }
        if (nextStack.size() == static_cast<std::size_t>(SET_SIZE)) {
            MoveSet(nextStack, currentStack);
        }
    };
    for (const std::string& code : plan) {
        const std::optional<LevelCodes::Piece> piece = LevelCodes::ParsePiece(code);
        append(piece ? GetBlock(piece->shape, piece->hasStar) : nullptr);
    }
    // The paging moves whole sets: a short last set is completed with the selected shape.
    if (!nextStack.empty()) {
        ShowStatus("The piece list ends in a short set; it is completed with the selected shape", false);
        // The count is taken once, before the loop, because append empties nextStack when the set
        // is full. With 5 codes, 2 pieces are left over and 1 is added.
        for (std::size_t missing = SET_SIZE - nextStack.size(); missing > 0; --missing) {
            append(GetBlock(selectedBlockType, hasStar));
        }
    }
    while (!currentStack.empty()) {
        nextStack.push_back(std::move(currentStack.back()));
        currentStack.pop_back();
    }
    AlignNext();
}

// Popping reverses a set and the next move reverses it back: 0 1 2 becomes 2 1 0, then 0 1 2
// again. A set therefore takes the same seats whether it is reached forward or back. An empty
// handle is moved too, but left out of the result.
std::vector<Block*> EditorSceneHandler::MoveSet(BlockStack& from, BlockStack& to)
{
    std::vector<Block*> moved;
    for (int i = 0; i < SET_SIZE && !from.empty(); ++i) {
        engine::Handle<Block> block = std::move(from.back());
        from.pop_back();
        to.push_back(block);
        if (block) {
            moved.push_back(block.get());
        }
    }
    return moved;
}

void EditorSceneHandler::MoveTo(Block& block, const engine::Vec3& to)
{
    engine::Tween::LocalMove(*block.sceneObject(), to, MOVE_TIME);
}

void EditorSceneHandler::AlignNext()
{
    // Ends moves still running from the last page turn, so a quick second press does not leave two
    // moves on one piece.
    engine::Tweens::CompleteAll();
    SetCurrentTurn(currentTurn + 1);
    if (currentStack.size() > static_cast<std::size_t>(SET_SIZE - 1)) {
        for (Block* block : MoveSet(currentStack, prevStack)) {
            MoveTo(*block, PREV_PARK);
        }
    }
    // The set's last piece is popped first and takes the leftmost seat: pieces 2, 1 and 0 go to x
    // -2.2, 1.2 and 4.6.
    const std::vector<Block*> shown = MoveSet(nextStack, currentStack);
    for (std::size_t i = 0; i < shown.size() && i < seatPositions.size(); ++i) {
        MoveTo(*shown[i], seatPositions[i]);
    }
}

void EditorSceneHandler::AlignPrevious()
{
    engine::Tweens::CompleteAll();
    // On the first set this asks for turn 0, which SetCurrentTurn ignores; the empty prevStack
    // then ends the call.
    SetCurrentTurn(currentTurn - 1);
    if (prevStack.empty()) {
        return;
    }
    // The shown set leaves first; in the other order MoveSet would pop the set that had just
    // arrived.
    for (Block* block : MoveSet(currentStack, nextStack)) {
        MoveTo(*block, NEXT_PARK);
    }
    const std::vector<Block*> shown = MoveSet(prevStack, currentStack);
    for (std::size_t i = 0; i < shown.size() && i < seatPositions.size(); ++i) {
        MoveTo(*shown[i], seatPositions[i]);
    }
}

void EditorSceneHandler::NextBlocks()
{
    // Past the last set a new one is made from the current choices, so paging forward extends the
    // piece list that Save writes.
    if (nextStack.empty()) {
        for (int i = 0; i < SET_SIZE; ++i) {
            if (Block* block = GetBlock(selectedBlockType, hasStar)) {
                blocks.emplace_back(block);
                nextStack.emplace_back(block);
            }
        }
    }
    AlignNext();
}

void EditorSceneHandler::PrevBlocks()
{
    AlignPrevious();
}

void EditorSceneHandler::SetCurrentTurn(int value)
{
    if (value <= 0) {
        return;
    }
    currentTurn = value;
    if (textTurn) {
        // With 6 pieces, turn 1 reads 1/2. The total is taken from blocks at this moment, so new
        // pieces must be appended before the turn is set, as NextBlocks does.
        textTurn->SetText(std::to_string(value) + "/" + std::to_string(blocks.size() / SET_SIZE));
    }
}

void EditorSceneHandler::ResetBoard()
{
    InitBoard();
    GenerateBoard(BOARD_SIDE, BOARD_SIDE);
}

void EditorSceneHandler::ResetBlocks()
{
    InitBlocks();
    blocks.clear();
}

void EditorSceneHandler::OnMouseDownEvent(BoardTile* bt)
{
    // Colour and star are fixed at the press, so a whole stroke uses the same values even if the
    // choice changes meanwhile.
    tileInfo = ETileInfo{tileColor, hasStar};
    isMouseDown = true;
    bt->PlaceBlock(tileInfo);
}

void EditorSceneHandler::OnMouseEnterEvent(BoardTile* bt)
{
    // A cell entered twice in one stroke is toggled twice and ends up as filled or empty as it
    // began.
    if (isMouseDown) {
        bt->PlaceBlock(tileInfo);
    }
}

void EditorSceneHandler::OnMouseUpEvent(BoardTile*)
{
    isMouseDown = false;
}

void EditorSceneHandler::OnMouseClickEvent(Block* block)
{
    // The Block object itself stays, so its handles in blocks and the paging stacks remain valid
    // and its place in the saved list does not change.
    block->DestroyBlockTiles();
    block->GenerateBlockFromData(selectedBlockType, hasStar);
    block->SetEnableChildCollider(true);
}

// The order is that of tiles, which is filled row by row, so on a complete grid code n belongs to
// index n.
std::vector<std::string> EditorSceneHandler::BoardCodes() const
{
    std::vector<std::string> codes;
    for (const engine::Handle<BoardTile>& tile : tiles) {
        if (tile) {
            codes.push_back(LevelCodes::FormatCell(tile->HasBlock(), tile->BlockType(), tile->HasStar()));
        }
    }
    return codes;
}

// Walks blocks instead of the stacks, because paging reorders the stacks but not this list.
std::vector<std::string> EditorSceneHandler::BlockCodes() const
{
    std::vector<std::string> codes;
    for (const engine::Handle<Block>& block : blocks) {
        if (block) {
            codes.push_back(LevelCodes::FormatPiece(block->Type(), block->HasStar()));
        }
    }
    return codes;
}

bool EditorSceneHandler::Save()
{
    std::vector<std::string> board = BoardCodes();
    std::vector<std::string> pieces = BlockCodes();
    Data::Root::Reload();
    const std::shared_ptr<Data::Root> root = Data::Root::Data();
    if (!root || !root->gameData) {
        ShowStatus("Not saved: no level data is loaded", true);
        return false;
    }
    root->gameData->board = std::move(board);
    root->gameData->blocks = std::move(pieces);
    const JsonWriteResult result = Data::Root::Save(root);
    // After a failed write the new codes still stand in the loaded record, which was changed
    // above.
    if (!result.stored) {
        ShowStatus("Not saved: " + result.error, true);
        return false;
    }
    // The folder is the player's own business; the file's name says which data set it holds.
    ShowStatus("Saved to " + std::filesystem::path(result.location).filename().string(), false);
    return true;
}

void EditorSceneHandler::PlayGame()
{
    EditorServices::InstantSaveMigration();
    // A null result leaves the root's instantSaveData as it was. The scene changes either way, and
    // this method does not call Save.
    if (std::shared_ptr<Data::InstantSave> record = EditorServices::DeserializeGame()) {
        if (const std::shared_ptr<Data::Root> root = Data::Root::Data()) {
            root->instantSaveData = std::move(record);
        }
    }
    EditorServices::ChangeScene(PLAY_SCENE, std::string(PLAY_PARAM));
}

void EditorSceneHandler::NextColor()
{
    tileColor = static_cast<TILE_COLOR>((static_cast<int>(tileColor) + 1) % static_cast<int>(TILE_COLOR::COUNT));
    ShowChoice();
}

void EditorSceneHandler::NextShape()
{
    selectedBlockType = static_cast<TLConst::BLOCK_TYPE>((static_cast<int>(selectedBlockType) + 1) % TLConst::SHAPE_COUNT);
    ShowChoice();
}

void EditorSceneHandler::PrevShape()
{
    // Adding the count keeps the value from going negative: shape 0 gives SHAPE_COUNT - 1, the
    // last shape.
    const int previous = static_cast<int>(selectedBlockType) + TLConst::SHAPE_COUNT - 1;
    selectedBlockType = static_cast<TLConst::BLOCK_TYPE>(previous % TLConst::SHAPE_COUNT);
    ShowChoice();
}

void EditorSceneHandler::ToggleStar()
{
    hasStar = !hasStar;
    ShowChoice();
}

void EditorSceneHandler::ShowChoice()
{
    if (textChoice) {
        textChoice->SetText("Paint " + BoardTile::colorDic().at(tileColor) + "   Shape "
                            + std::to_string(static_cast<int>(selectedBlockType)) + "   Star "
                            + (hasStar ? "on" : "off"));
    }
}

void EditorSceneHandler::ShowStatus(const std::string& text, bool failed)
{
    status = text;
    if (failed) {
        engine::Log::Error("EditorSceneHandler : " + text);
    } else {
        engine::Log::Info("EditorSceneHandler : " + text);
    }
    if (textStatus) {
        textStatus->SetText(text);
    }
}

std::string EditorSceneHandler::GetFilePath()
{
    const std::filesystem::path text = engine::Resources::DataDir() / "Data" / "text";
    const std::string& postfix = Data::Root::GetPostfix();
    // The result is a folder: Data/text under the data directory, or Data/text/A for set A.
    return (postfix.empty() ? text : text / postfix).string();
}

} // namespace puzzle
