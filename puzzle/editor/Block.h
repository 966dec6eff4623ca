// ETemplate::Block is one piece of the level editor's piece list: its shape and star flag and
// the cells that draw it, made from the cell template and laid out around the piece's centre.
// The editor's handler makes each piece from its template, reshapes it when the author clicks
// it, and destroys it (with its cells) when the list is reset.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "framework/VTRecycler.h"
#include "puzzle/IntGrid.h"
#include "puzzle/TLConst.h"
#include "puzzle/board/BlockEvent.h"
#include "puzzle/editor/BlockTile.h"

namespace ETemplate {

class Block : public Vantrel::VTRecycler {
public:
    enum class ROTATION : int { A0, A90, A180, A270, COUNT };

    // The engine template of the piece's cells.
    std::string templateBlockTile;
    // Pieces made since the start.
    static inline int drawCount = 0;
    puzzle::BlockEvent<Block*> OnMouseClickEvent;

    // Replaces the cells with those of `type`; the star cells of the shape show when `hasStar`.
    void GenerateBlockFromData(puzzle::TLConst::BLOCK_TYPE type, bool hasStar);
    void Destroy();
    void DestroyBlockTiles();
    void SetTilesColor(const engine::Color& color);
    void SetEnableChildCollider(bool enable);
    void OnClick();

    puzzle::TLConst::BLOCK_TYPE Type() const { return type; }
    const std::vector<engine::Handle<BlockTile>>& Tiles() const { return tiles; }
    ROTATION Rotation() const { return rotation; }
    void SetRotation(ROTATION value) { rotation = value; }
    const puzzle::IntGrid& Matrix() const { return matrix; }
    bool IsSnapping() const { return isSnapping; }
    void SetIsSnapping(bool value) { isSnapping = value; }
    bool HasStar() const { return hasStar; }
    const engine::Color& BlockColor() const { return blockColor; }
    void SetBlockColor(const engine::Color& value) { blockColor = value; }
    int Index() const { return index; }
    void SetIndex(int value) { index = value; }
    int TileCount() const;

private:
    std::vector<engine::Handle<BlockTile>> tiles;
    puzzle::TLConst::BLOCK_TYPE type = puzzle::TLConst::BLOCK_TYPE::T1_1;
    ROTATION rotation = ROTATION::A0;
    engine::Color blockColor = engine::Color::White();
    puzzle::IntGrid matrix;
    float offsetX = 0;
    float offsetY = 0;
    bool isSnapping = false;
    bool hasStar = false;
    int index = 0;
};

} // namespace ETemplate
