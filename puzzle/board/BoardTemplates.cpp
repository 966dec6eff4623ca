/*
 * Builds the scene objects for a board tile and for a flying star in code, and registers both
 * builders as named templates. Small helpers create each child with its active state, sorting
 * order and component, and BuildTile stores the results in the BoardTile's fields. Several of
 * those lists are indexed by a type's or colour's number, so their order must match those numbers.
 */
#include "puzzle/board/BoardTemplates.h"

#include <array>

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/BuiltinSprites.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/VTRecycler.h"
#include "puzzle/TLConst.h"
#include "puzzle/board/BlockTemplates.h"
#include "puzzle/board/Board.h"
#include "puzzle/board/BoardTile.h"

namespace puzzle {

namespace {

// A block sprite's side in world units, pixels divided by pixels per unit, so the collider covers
// exactly one block sprite.
constexpr float CELL_EXTENT =
    static_cast<float>(engine::BuiltinSprites::kBlockPixels) / engine::BuiltinSprites::kBlockPixelsPerUnit;

// The look of each board type, by the type's value; EMPTY shows nothing.
// A disabled cell is the board's own blue-grey cell, darkened: the board keeps one look.
constexpr std::array<const char*, 6> TYPE_SPRITES{"", "board_tile", "board_tile", "board_tile", "circle", "panel"};
// Runs parallel to TYPE_SPRITES: both are indexed by the board type's value, so a new type needs
// an entry at the same place in each.
constexpr std::array<engine::Color, 6> TYPE_TINTS{
    engine::Color::White(),          engine::Color::White(),         engine::Color(0.75f, 0.8f, 0.9f),
    engine::Color(0.7f, 1.0f, 0.8f), engine::Color(0.2f, 0.1f, 0.3f), engine::Color(0.8f, 0.6f, 0.4f),
};

// The active state is set before the caller adds a component, so parts that start hidden are
// already inactive when their component arrives.
engine::SceneObject& Child(engine::SceneObject& parent, const char* name, bool active)
{
    engine::SceneObject* child = engine::World::Create(name, &parent);
    child->SetActive(active);
    return *child;
}

engine::SpriteRenderer* Sprite(engine::SceneObject& parent, const char* name, const char* spriteName, int order,
                               bool active)
{
    auto* sprite = Child(parent, name, active).AddComponent<engine::SpriteRenderer>(spriteName);
    sprite->SetSortingOrder(order);
    return sprite;
}

// Inactive and with play on awake off, so building a tile starts no effect.
engine::ParticleEmitter* Effect(engine::SceneObject& parent, const char* name, bool loop)
{
    auto* effect = Child(parent, name, false).AddComponent<engine::ParticleEmitter>();
    effect->SetPlayOnAwake(false);
    effect->SetLoop(loop);
    effect->SetSortingOrder(BoardTemplates::EFFECT_ORDER);
    return effect;
}

void BuildTile(engine::SceneObject& root)
{
    auto* box = root.AddComponent<engine::BoxCollider>(engine::Vec3{CELL_EXTENT, CELL_EXTENT, 1.0f});
    box->SetTrigger(true);
    auto* tile = root.AddComponent<BoardTile>();
    // Each type gets a child, even one without a sprite, so that an index into typeElements equals
    // the type's value. Only the BASIC element starts active.
    for (std::size_t type = 0; type < TYPE_SPRITES.size(); ++type) {
        engine::SceneObject& element = Child(root, "type", type == static_cast<std::size_t>(TLConst::BOARD_TYPE::BASIC));
        if (*TYPE_SPRITES[type] != '\0') {
            auto* sprite = element.AddComponent<engine::SpriteRenderer>(TYPE_SPRITES[type]);
            sprite->SetColor(TYPE_TINTS[type]);
            sprite->SetSortingOrder(BoardTemplates::TYPE_ORDER);
        }
        tile->typeElements.emplace_back(&element);
    }
    // Block, star, shadow, hint and gray overlays all start hidden; their sorting orders, not the
    // order of creation here, decide which covers which.
    tile->block = Sprite(root, "block", "block_mint", BoardTemplates::BLOCK_ORDER, false);
    tile->star = Sprite(root, "star", BoardTile::STAR_SPRITE, BoardTemplates::STAR_ORDER, false);
    tile->shadow = Sprite(root, "shadow", "block_mint", BoardTemplates::SHADOW_ORDER, false);
    tile->shadowStar = Sprite(root, "shadowStar", BoardTile::STAR_SPRITE, BoardTemplates::SHADOW_STAR_ORDER, false);
    tile->hint = Sprite(root, "hint", "hint", BoardTemplates::HINT_ORDER, false);
    tile->gray = Sprite(root, "gray", "block_gray", BoardTemplates::GRAY_ORDER, false);
    tile->disappearParticle = Effect(root, "disappearParticle", false);
    tile->blockCrash = Effect(root, "blockCrash", false);
    tile->bigPiece = Effect(root, "bigPiece", false);
    tile->smallPiece = Effect(root, "smallPiece", false);
    tile->glowParticle = Effect(root, "glowParticle", true);
    tile->glowParticle->SetSprite("glow");
    // Chunks of the crash take the block sprite of each colour, by colour index.
    tile->materials.resize(BoardTile::colorIndexDic().size());
    for (const auto& [colorName, colorIndex] : BoardTile::colorIndexDic()) {
        tile->materials[static_cast<std::size_t>(colorIndex)] = BoardTile::BLOCK_SPRITE_PREFIX + colorName;
    }
}

// The sprite sits on the root itself, and it is the one that the board makes opaque at launch and
// fades after arrival.
void BuildStar(engine::SceneObject& root)
{
    root.AddComponent<Vantrel::VTRecycler>();
    root.AddComponent<engine::SpriteRenderer>("star")->SetSortingOrder(BoardTemplates::FLYING_STAR_ORDER);
}

} // namespace

// Only names the builders. The star's name is made from the same STAR_POOL_NAME that GainStar asks
// the pool for, so the two have to stay in step.
void BoardTemplates::Register(const std::string& folder)
{
    engine::Templates::Register(BlockTemplates::TemplateName(folder, BoardTile::POOL_NAME), BuildTile);
    engine::Templates::Register(BlockTemplates::TemplateName(folder, Board::STAR_POOL_NAME), BuildStar);
}

} // namespace puzzle
