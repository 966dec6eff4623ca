/*
 * Drives a cell's renderers and hands its pointer events up to the piece it hangs under. The
 * look-changing methods touch a renderer only when its handle is set, so a cell lacking a part
 * skips that step. Pointer events look the piece up through the parent each time, so the cell
 * stores no link to it and an event without a piece is dropped.
 */
#include "puzzle/board/BlockTile.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider.h"
#include "engine/tween/Tween.h"
#include "puzzle/board/Block.h"

namespace puzzle {

namespace {

Block* PieceOf(const BlockTile& tile)
{
    // Looked up afresh because a pooled cell can hang under another parent on its next use.
    engine::Transform* parent = tile.transform().parent();
    return parent != nullptr ? parent->sceneObject()->GetComponent<Block>() : nullptr;
}

} // namespace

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
    if (star) {
        star->sceneObject()->SetActive(active);
    }
    // Recorded even when there is no star renderer, so HasStar follows the request and not the
    // picture.
    hasStar = active;
}

void BlockTile::ActiveDropShadow(bool active)
{
    if (dropShadow) {
        dropShadow->sceneObject()->SetActive(active);
    }
}

void BlockTile::AnimateScale(float scale)
{
    engine::Transform* parent = transform().parent();
    engine::Tween tween = engine::Tween::Scale(*sceneObject(), scale, SCALE_TIME);
    if (parent != nullptr) {
        tween.SetId(parent->sceneObject()->GetInstanceID());
    }
}

void BlockTile::ShowMagicBlock()
{
    SetSprite(MAGIC_SPRITE);
}

void BlockTile::OnPointerDown(const engine::PointerEventData& data)
{
    if (Block* piece = PieceOf(*this)) {
        piece->OnPointerDown(data);
    }
}

void BlockTile::OnPointerDrag(const engine::PointerEventData& data)
{
    if (Block* piece = PieceOf(*this)) {
        piece->OnPointerDrag(data);
    }
}

void BlockTile::OnPointerUp(const engine::PointerEventData& data)
{
    if (Block* piece = PieceOf(*this)) {
        piece->OnPointerUp(data);
    }
}

void BlockTile::OnTriggerEnter(engine::BoxCollider& other)
{
    engine::Log::Info(std::string(TAG) + " contact with " + other.sceneObject()->name());
}

} // namespace puzzle
