/*
 * Builds the editor's object templates in code: Register ties each template name to a builder, and
 * the builder fills the root object it is given with colliders, components and child sprites. The
 * builders keep the children they create in the component's own fields, so later code reaches them
 * without a search by name.
 */
#include "puzzle/editor/EditorTemplates.h"

#include <array>

#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/BuiltinSprites.h"
#include "engine/render/SpriteRenderer.h"
#include "puzzle/editor/Block.h"
#include "puzzle/editor/BlockTile.h"
#include "puzzle/editor/BoardTile.h"

namespace puzzle {

namespace {

// Width of one block sprite in world units, used for the colliders of board cells and piece cells
// alike. The cast makes this a floating-point division, so a fraction is not cut off.
constexpr float CELL_EXTENT =
    static_cast<float>(engine::BuiltinSprites::kBlockPixels) / engine::BuiltinSprites::kBlockPixelsPerUnit;
// The look of each board type, by the type's value; EMPTY shows nothing.
constexpr std::array<const char*, 6> TYPE_SPRITES{"", "board_tile", "black", "board_tile", "circle", "panel"};
constexpr const char* STAR_SPRITE = "block_star";

engine::SpriteRenderer* Sprite(engine::SceneObject& parent, const char* name, const char* sprite, int order,
                               bool active)
{
    // The child gets its active state before the renderer is attached, so a hidden sprite is
    // already off when its renderer arrives.
    engine::SceneObject* child = engine::World::Create(name, &parent);
    child->SetActive(active);
    auto* renderer = child->AddComponent<engine::SpriteRenderer>(sprite);
    renderer->SetSortingOrder(order);
    return renderer;
}

void BuildBoardTile(engine::SceneObject& root)
{
    root.AddComponent<engine::BoxCollider>(engine::Vec3{CELL_EXTENT, CELL_EXTENT, 1.0f});
    auto* tile = root.AddComponent<ETemplate::BoardTile>();
    // Makes one child per board type in the order of the type's value, so typeElements can be
    // indexed by that value. A type with an empty sprite name still gets its child, only without a
    // renderer; skipping it would shift the indexes after it.
    for (std::size_t type = 0; type < TYPE_SPRITES.size(); ++type) {
        engine::SceneObject* element = engine::World::Create("type", &root);
        element->SetActive(type == static_cast<std::size_t>(TLConst::BOARD_TYPE::BASIC));
        if (*TYPE_SPRITES[type] != '\0') {
            element->AddComponent<engine::SpriteRenderer>(TYPE_SPRITES[type])
                ->SetSortingOrder(EditorTemplates::TYPE_ORDER);
        }
        tile->typeElements.emplace_back(element);
    }
    tile->block = Sprite(root, "block", "block_blue", EditorTemplates::BLOCK_ORDER, false);
    tile->star = Sprite(root, "star", STAR_SPRITE, EditorTemplates::STAR_ORDER, false);
}

void BuildBlock(engine::SceneObject& root)
{
    root.AddComponent<ETemplate::Block>()->templateBlockTile = EditorTemplates::BLOCK_TILE;
}

void BuildBlockTile(engine::SceneObject& root)
{
    root.AddComponent<engine::BoxCollider>(engine::Vec3{CELL_EXTENT, CELL_EXTENT, 1.0f});
    auto* tile = root.AddComponent<ETemplate::BlockTile>();
    tile->bg = Sprite(root, "bg", "block_blue", EditorTemplates::BLOCK_ORDER, true);
    tile->star = Sprite(root, "star", STAR_SPRITE, EditorTemplates::STAR_ORDER, false);
}

} // namespace

void EditorTemplates::Register()
{
    engine::Templates::Register(BOARD_TILE, BuildBoardTile);
    engine::Templates::Register(BLOCK, BuildBlock);
    engine::Templates::Register(BLOCK_TILE, BuildBlockTile);
}

void EditorTemplates::Drop(engine::SceneObject* object)
{
    if (object == nullptr) {
        return;
    }
    object->SetActive(false);
    // Destruction waits for the end of the frame, so the object is hidden and detached first;
    // otherwise code that walks the parent's children in the same frame would still meet it.
    object->transform().SetParent(nullptr);
    engine::World::Destroy(object);
}

} // namespace puzzle
