#include "puzzle/board/BlockTemplates.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/BuiltinSprites.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "puzzle/TLConst.h"
#include "puzzle/board/Block.h"
#include "puzzle/board/BlockTile.h"

namespace puzzle {

namespace {

// A cell sprite is this wide in its own units; its collider covers it.
constexpr float CELL_EXTENT = static_cast<float>(engine::BuiltinSprites::kBlockPixels)
    / engine::BuiltinSprites::kBlockPixelsPerUnit;
// The touch area of a piece in its own units: a little more than its largest shape.
constexpr float PIECE_TOUCH_EXTENT = 5.0f;
constexpr engine::Vec3 SHADOW_OFFSET{0.08f, -0.08f, 0.0f};
// The rotate ring of a piece in the hand (seats 3.4 units apart, pieces at 0.4) stays inside
// its seat, clear of the neighbouring rings and of the booster bar's badges below, and its
// line still clears the tips of a five-long piece turning round its centre.
constexpr float INDICATOR_SCALE = 8.5f;
constexpr float SHINE_SCALE = 4.0f;
constexpr engine::Vec3 VIDEO_BADGE_POSITION{0.0f, 0.0f, 0.0f};
// The offer's mark spans well over a cell, so that it reads at a glance on a piece in the hand.
constexpr float VIDEO_BADGE_SCALE = 2.6f;

engine::SceneObject& Child(engine::SceneObject& parent, const char* name, bool active = true)
{
    engine::SceneObject* child = engine::World::Create(name, &parent);
    child->SetActive(active);
    return *child;
}

engine::SpriteRenderer* Sprite(engine::SceneObject& object, const char* spriteName, int order)
{
    auto* sprite = object.AddComponent<engine::SpriteRenderer>(spriteName);
    sprite->SetSortingOrder(order);
    return sprite;
}

engine::ParticleEmitter* Effect(engine::SceneObject& parent, const char* name)
{
    auto* effect = Child(parent, name, false).AddComponent<engine::ParticleEmitter>();
    effect->SetSprite("particle");
    effect->SetPlayOnAwake(false);
    effect->SetSortingOrder(BlockTemplates::EFFECT_ORDER);
    return effect;
}

void BuildTile(engine::SceneObject& root)
{
    root.SetTag(BlockTile::TAG);
    auto* collider = root.AddComponent<engine::BoxCollider>(engine::Vec3{CELL_EXTENT, CELL_EXTENT, 1.0f});
    auto* tile = root.AddComponent<BlockTile>();
    tile->collider = collider;
    engine::SceneObject& shadow = Child(root, "dropShadow", false);
    shadow.transform().SetLocalPosition(SHADOW_OFFSET);
    tile->dropShadow = Sprite(shadow, "block_shadow", BlockTemplates::SHADOW_ORDER);
    tile->bg = Sprite(Child(root, "bg"), "block_mint", BlockTemplates::CELL_ORDER);
    tile->star = Sprite(Child(root, "star", false), "block_star", BlockTemplates::STAR_ORDER);
}

Block& BuildPieceBase(engine::SceneObject& root)
{
    root.AddComponent<engine::BoxCollider>(engine::Vec3{PIECE_TOUCH_EXTENT, PIECE_TOUCH_EXTENT, 1.0f});
    auto* piece = root.AddComponent<Block>();
    piece->glow = Effect(root, "glow");
    engine::SceneObject& shine = Child(root, "shine", false);
    shine.transform().SetLocalScale(engine::Vec3::One() * SHINE_SCALE);
    Sprite(shine, "glow", BlockTemplates::EFFECT_ORDER);
    piece->shine = &shine;
    return *piece;
}

void BuildPiece(engine::SceneObject& root)
{
    Block& piece = BuildPieceBase(root);
    engine::SceneObject& indicator = Child(root, "indicator", false);
    indicator.transform().SetLocalScale(engine::Vec3::One() * INDICATOR_SCALE);
    piece.indicator = Sprite(indicator, "ring_thin", BlockTemplates::EFFECT_ORDER);
    piece.indicatorAppear = Effect(root, "indicatorAppear");
    piece.indicatorRing = Effect(root, "indicatorRing");
    engine::SceneObject& badge = Child(root, "videoButton", false);
    badge.transform().SetLocalPosition(VIDEO_BADGE_POSITION);
    piece.videoButton = &badge;
    badge.transform().SetLocalScale(engine::Vec3::One() * VIDEO_BADGE_SCALE);
    piece.giftImage1 = Sprite(Child(badge, "giftImage1"), "badge_video", BlockTemplates::EFFECT_ORDER);
    piece.giftImage2 = Sprite(Child(badge, "giftImage2", false), "icon_gift", BlockTemplates::EFFECT_ORDER);
}

void BuildQuestPiece(engine::SceneObject& root)
{
    BuildPieceBase(root);
}

} // namespace

std::string BlockTemplates::TemplateName(const std::string& folder, const std::string& poolName)
{
    std::string lower = poolName;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return folder + "/" + lower;
}

void BlockTemplates::Register(const std::string& folder)
{
    engine::Templates::Register(TemplateName(folder, Block::POOL_BLOCK), BuildPiece);
    engine::Templates::Register(TemplateName(folder, Block::POOL_QUEST_BLOCK), BuildQuestPiece);
    engine::Templates::Register(TemplateName(folder, Block::POOL_BLOCK_TILE), BuildTile);
    engine::Templates::Register(TemplateName(folder, Block::POOL_QUEST_BLOCK_TILE), BuildTile);
    // A piece of any colour may be dealt, and the quest screens show several at once: painted
    // ahead, in frames of their own, the cells cost no frame that first shows a colour.
    engine::Sprites::PaintAhead("block_shadow");
    for (const std::string& colour : TLConst::COLOR()) engine::Sprites::PaintAhead("block_" + colour);
}

} // namespace puzzle
