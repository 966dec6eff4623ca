/*
 * Passes sprite, colour and star changes on to whichever of the cell's two renderers are set, and
 * hands clicks to the parent piece.
 */
#include "puzzle/editor/BlockTile.h"

#include "engine/core/Transform.h"
#include "puzzle/editor/Block.h"

namespace ETemplate {

void BlockTile::SetSprite(const std::string& spriteName)
{
    if (bg) {
        bg->SetSprite(spriteName);
    }
}

void BlockTile::SetColor(const engine::Color& color)
{
    if (bg) {
        bg->SetColor(color);
    }
    if (star) {
        star->SetColor(color);
    }
}

void BlockTile::SetStar(bool active)
{
    hasStar = active;
    if (star) {
        star->sceneObject()->SetActive(active);
    }
}

void BlockTile::OnPointerClick(const engine::PointerEventData&)
{
    engine::Transform* parent = transform().parent();
    if (Block* piece = parent ? parent->sceneObject()->GetComponent<Block>() : nullptr) {
        // Kept last: the editor's click handler destroys the piece's cells, this one included.
        piece->OnClick();
    }
}

} // namespace ETemplate
