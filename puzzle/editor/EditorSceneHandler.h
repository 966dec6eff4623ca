// EditorSceneHandler runs the level editor scene "EditorScene", which the boot opens instead of
// the play scene when the preference "EDIT_MODE" is 1. It shows the level data's debug board
// on an 8 by 8 grid and its piece list in sets of three, lets the author paint cells and page
// through, add and reshape pieces, saves board and pieces as cell and piece codes into the
// level data and its writable level store (and says where, or why not), and starts a test
// game in the play scene. Codes read back are checked first: a level with a bad code is
// reported and none of it is shown. The scene's buttons send its operations by name; the
// shell's scene handler on the same root enters it (OnEnterScene), and what it needs of the
// shell and the gameplay comes through EditorServices.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/render/TextRenderer.h"
#include "puzzle/TLConst.h"
#include "puzzle/editor/Block.h"
#include "puzzle/editor/BoardTile.h"
#include "puzzle/editor/ETileInfo.h"
#include "puzzle/editor/EditorTemplates.h"

namespace puzzle {

class EditorSceneHandler : public engine::Component {
public:
    static constexpr const char* SCENE_NAME = "EditorScene";
    static constexpr const char* PLAY_SCENE = "PlayScene";
    static constexpr const char* PLAY_PARAM = "editor";
    static constexpr const char* DEFAULT_DATA_SET = "A";
    static constexpr int BOARD_SIDE = 8;
    static constexpr int SET_SIZE = TLConst::MAX_GEN_BLOCK_COUNT;
    static constexpr float MOVE_TIME = 0.2f;
    static constexpr engine::Vec3 NEXT_PARK{10.0f, 0.0f, 0.0f};
    static constexpr engine::Vec3 PREV_PARK{-10.0f, 0.0f, 0.0f};

    std::string templateBoardTile = EditorTemplates::BOARD_TILE;
    std::string templateBlock = EditorTemplates::BLOCK;
    engine::Handle<engine::SceneObject> boardContainer;
    engine::Handle<engine::SceneObject> blockContainer;
    engine::Handle<engine::TextRenderer> dataSet;
    engine::Handle<engine::TextRenderer> textTurn;
    // What the author last needs to know: where a save went, why it failed, a bad code.
    engine::Handle<engine::TextRenderer> textStatus;
    // The author's choices, and their labels.
    engine::Handle<engine::TextRenderer> textChoice;
    TILE_COLOR tileColor = TILE_COLOR::BLUE;
    TLConst::BLOCK_TYPE selectedBlockType = TLConst::BLOCK_TYPE::T1_1;
    bool hasStar = false;

    std::vector<engine::Handle<ETemplate::BoardTile>> tiles;
    std::vector<engine::Handle<ETemplate::Block>> blocks;
    std::vector<engine::Handle<ETemplate::Block>> prevStack;
    std::vector<engine::Handle<ETemplate::Block>> currentStack;
    std::vector<engine::Handle<ETemplate::Block>> nextStack;
    std::vector<engine::Vec3> seatPositions;
    ETileInfo tileInfo;
    bool isMouseDown = false;

    EditorSceneHandler();

    void OnEnterScene(const std::any& param);

    // Buttons.
    bool Save();
    void PlayGame();
    void ResetBoard();
    void ResetBlocks();
    void PrevBlocks();
    void NextBlocks();
    // The author's choices on the desktop: the paint colour, the shape of new and clicked
    // pieces (forward and back) and the star flag.
    void NextColor();
    void NextShape();
    void PrevShape();
    void ToggleStar();

    // Cell and piece handlers.
    void OnMouseDownEvent(ETemplate::BoardTile* bt);
    void OnMouseEnterEvent(ETemplate::BoardTile* bt);
    void OnMouseUpEvent(ETemplate::BoardTile* bt);
    void OnMouseClickEvent(ETemplate::Block* block);

    void Load();
    void InitSeatPositions();
    void InitBoard();
    void InitBlocks();
    void GenerateBoard(int width, int height);
    void GenerateBoardFromData(int width, int height, const std::vector<std::string>& plan);
    void GenerateBlocksFromData(const std::vector<std::string>& plan);
    ETemplate::Block* GetBlock(TLConst::BLOCK_TYPE type, bool starred);
    void AlignNext();
    void AlignPrevious();
    void AlignBoard();
    int CurrentTurn() const { return currentTurn; }
    void SetCurrentTurn(int value);
    static std::string GetFilePath();

    // The codes Save writes: one per cell in index order, one per piece in list order.
    std::vector<std::string> BoardCodes() const;
    std::vector<std::string> BlockCodes() const;
    const std::string& Status() const { return status; }

private:
    using BlockStack = std::vector<engine::Handle<ETemplate::Block>>;

    ETemplate::BoardTile* MakeTile(int column, int row, int width);
    // The saved level's codes in place of the packed ones, when every one of them reads.
    void TakeSavedLevel();
    // Pops up to a set from `from` and pushes each on `to`; the moved pieces in pop order.
    static std::vector<ETemplate::Block*> MoveSet(BlockStack& from, BlockStack& to);
    void MoveTo(ETemplate::Block& block, const engine::Vec3& to);
    void ShowStatus(const std::string& text, bool failed);
    void ShowChoice();

    int currentTurn = 0;
    std::string status;
};

} // namespace puzzle
