// ETemplate::BoardTile is one cell of the level editor's grid: its board type, whether it is
// painted (and with which shape, for the colour), its star flag, and the block and star
// sprites that show it. The editor makes each cell from its template and destroys it when it
// drops the grid (no pool). A press on it, the pointer entering it while held, and the release
// of a press that began on it raise its own events, which the editor's handler follows.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/input/IPointerHandler.h"
#include "engine/input/ITriggerHandler.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/VTRecycler.h"
#include "puzzle/TLConst.h"
#include "puzzle/board/BlockEvent.h"
#include "puzzle/editor/ETileInfo.h"

namespace ETemplate {

class BoardTile : public Vantrel::VTRecycler, public engine::IPointerHandler, public engine::ITriggerHandler {
public:
    static constexpr const char* BLOCK_SPRITE_PREFIX = "block_";

    engine::Handle<engine::SpriteRenderer> block;
    engine::Handle<engine::SpriteRenderer> star;
    // One element per board type, indexed by the type's value.
    std::vector<engine::Handle<engine::SceneObject>> typeElements;

    puzzle::BlockEvent<BoardTile*> OnMouseDownEvent;
    puzzle::BlockEvent<BoardTile*> OnMouseEnterEvent;
    puzzle::BlockEvent<BoardTile*> OnMouseUpEvent;

    // Paint colour → colour name, and → the shape a painted cell takes (that shape's colour).
    static const std::map<puzzle::TILE_COLOR, std::string>& colorDic();
    static const std::map<puzzle::TILE_COLOR, puzzle::TLConst::BLOCK_TYPE>& blockTypeDic();

    void InitWithType(puzzle::TLConst::BOARD_TYPE type);
    void Init(puzzle::TLConst::BOARD_TYPE type, puzzle::TLConst::BLOCK_TYPE shape, bool filled, bool starred);
    void SwitchTypeElements(puzzle::TLConst::BOARD_TYPE type);
    // Toggles the cell: a painted cell is emptied, an empty one painted with the stroke.
    void PlaceBlock(const puzzle::ETileInfo& tileInfo);
    void RemoveBlock() {}

    puzzle::TLConst::BOARD_TYPE BoardType() const { return boardType; }
    puzzle::TLConst::BLOCK_TYPE BlockType() const { return blockType; }
    int Index() const { return index; }
    void SetIndex(int value) { index = value; }
    bool Enable() const { return enable; }
    void SetEnable(bool value) { enable = value; }
    bool HasBlock() const { return hasBlock; }
    void SetHasBlock(bool value) { hasBlock = value; }
    bool HasStar() const { return hasStar; }
    void SetHasStar(bool value) { hasStar = value; }
    bool CanPlaceBlock() const;

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerEnter(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnTriggerEnter(engine::BoxCollider& other) override;

private:
    void ShowBlock(const std::string& colorName);

    puzzle::TLConst::BOARD_TYPE boardType = puzzle::TLConst::BOARD_TYPE::EMPTY;
    puzzle::TLConst::BLOCK_TYPE blockType = puzzle::TLConst::BLOCK_TYPE::T1_1;
    int index = 0;
    bool enable = false;
    bool hasBlock = false;
    bool hasStar = false;
};

} // namespace ETemplate
