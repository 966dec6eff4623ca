/*
 * Builds an editor piece from the shape tables as one child tile per filled grid cell, centred on
 * the piece's own object. The tile handles kept here let later calls recolour or drop the cells
 * together. Before a piece is generated again, DestroyBlockTiles has to run, because generating
 * only forgets the old handles.
 */
#include "puzzle/editor/Block.h"

#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "puzzle/editor/EditorTemplates.h"

namespace ETemplate {

using puzzle::TLConst;

void Block::GenerateBlockFromData(TLConst::BLOCK_TYPE shape, bool starred)
{
    tiles.clear();
    type = shape;
    hasStar = starred;
    // The shape is used directly as an index, so it must lie within the shape, star and colour
    // tables alike.
    const std::size_t at = static_cast<std::size_t>(shape);
    const puzzle::IntGrid& grid = TLConst::BLOCK_SHAPES()[at];
    const puzzle::IntGrid& stars = TLConst::BLOCK_STAR()[at];
    const std::string sprite = "block_" + TLConst::COLOR()[at];
    // Half the grid's width, which centres the piece: three columns give an offset of one gap and
    // cells at -1, 0 and 1 gaps, two columns give cells at -0.5 and 0.5. Row 0 gets the smallest
    // y.
    offsetX = TLConst::TILE_GAP * static_cast<float>(grid.Columns() - 1) / 2.0f;
    offsetY = TLConst::TILE_GAP * static_cast<float>(grid.Rows() - 1) / 2.0f;
    for (int i = 0; i < grid.Rows(); ++i) {
        for (int j = 0; j < grid.Columns(); ++j) {
            if (grid.At(i, j) == 0) {
                continue;
            }
            engine::SceneObject* cell = engine::Templates::Instantiate(templateBlockTile, sceneObject());
            auto* tile = cell ? cell->GetComponent<BlockTile>() : nullptr;
            // A cell that cannot be made is skipped, so tiles may hold fewer entries than
            // TileCount reports.
            if (tile == nullptr) {
                continue;
            }
            cell->transform().SetLocalPosition(
                {TLConst::TILE_GAP * static_cast<float>(j) - offsetX, TLConst::TILE_GAP * static_cast<float>(i) - offsetY, 0});
            cell->transform().SetLocalScale({TLConst::TILE_SCALE, TLConst::TILE_SCALE, TLConst::TILE_SCALE});
            tile->SetSprite(sprite);
            tile->SetColor(engine::Color::White());
            tile->SetStar(false);
            tile->SetStar(starred && stars.At(i, j) == 1);
            tiles.emplace_back(tile);
        }
    }
    matrix = grid;
    ++drawCount;
}

void Block::DestroyBlockTiles()
{
    for (const engine::Handle<BlockTile>& tile : tiles) {
        if (tile) {
            puzzle::EditorTemplates::Drop(tile->sceneObject());
        }
    }
    tiles.clear();
}

// The tiles go first, while their parent object still exists.
void Block::Destroy()
{
    DestroyBlockTiles();
    puzzle::EditorTemplates::Drop(sceneObject());
}

void Block::SetTilesColor(const engine::Color& color)
{
    for (const engine::Handle<BlockTile>& tile : tiles) {
        if (tile) {
            tile->SetColor(color);
        }
    }
}

void Block::SetEnableChildCollider(bool enable)
{
    for (engine::BoxCollider* collider : sceneObject()->GetComponentsInChildren<engine::BoxCollider>(true)) {
        collider->SetEnabled(enable);
    }
}

void Block::OnClick()
{
    OnMouseClickEvent.Invoke(this);
}

// Counts the filled cells in the shape table, not the live tiles, so the answer holds before
// generation and after DestroyBlockTiles. Shapes from R1_1 onward count as zero.
int Block::TileCount() const
{
    if (type >= TLConst::BLOCK_TYPE::R1_1) {
        return 0;
    }
    const puzzle::IntGrid& grid = TLConst::BLOCK_SHAPES()[static_cast<std::size_t>(type)];
    int count = 0;
    for (int i = 0; i < grid.Rows(); ++i) {
        for (int j = 0; j < grid.Columns(); ++j) {
            count += grid.At(i, j) != 0 ? 1 : 0;
        }
    }
    return count;
}

} // namespace ETemplate
