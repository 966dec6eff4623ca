/*
 * Registers one builder per booster effect, each adding parts to the root object it is given. The
 * builders share three helpers: a sprite on a child object, a timed clip on the root, and a box
 * with a swept trigger for effects that hit cells as they move. Effects without that box, such as
 * the barrel and the area blast, touch no cells through triggers themselves.
 */
#include "puzzle/board/BoosterEffectTemplates.h"

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/SceneObjectHelpers.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/SweptTrigger.h"
#include "engine/render/ClipAnimator.h"
#include "engine/render/SpriteRenderer.h"
#include "puzzle/TLConst.h"

namespace puzzle {

namespace {

// A mover's box is narrower than a cell so it meets the cells of its own row or column only.
constexpr float kMoverSide = 0.6f;
constexpr float kBulletSide = 0.4f;
constexpr float kIconScale = 2.0f;
// The train is about two cells long and the barrel about a cell high.
constexpr float kTrainScale = 1.6f;
constexpr float kBarrelScale = 1.5f;
constexpr float kBlastScale = 4.0f;
constexpr float kGunAnchorY = 1.0f;

// The sprite sits on a child so that its scale stays off the root; a train drawn at 1.6 still has
// a box of 0.6.
void AddLook(engine::SceneObject& root, const char* sprite, float scale)
{
    engine::SceneObject* look = engine::World::Create("look", &root);
    look->transform().SetLocalScale({scale, scale, 1.0f});
    look->AddComponent<engine::SpriteRenderer>(sprite)->SetSortingOrder(BoosterEffectTemplates::EFFECT_ORDER);
}

// Reuses an animator already on the root, so several clips can be added to one effect.
void AddClip(engine::SceneObject& root, const char* name, float length, bool loop)
{
    auto* animator = engine::GetOrAddComponent<engine::ClipAnimator>(root);
    animator->AddClip({name, length, loop, {}});
}

void AddMover(engine::SceneObject& root, float side, engine::Vec3 centre)
{
    root.AddComponent<engine::BoxCollider>(engine::Vec3{side, side, 1.0f}, centre);
    root.AddComponent<engine::SweptTrigger>();
}

// The clip loops because its 0.4 s is only one cycle and the drive may last longer.
void BuildTrain(engine::SceneObject& root)
{
    AddLook(root, "effect_train", kTrainScale);
    AddClip(root, BoosterEffectTemplates::ANIMATION_CLIP, BoosterEffectTemplates::TRAIN_CLIP_LENGTH, true);
    // The train runs half a gap below its row's centres; its box sits on the row.
    AddMover(root, kMoverSide, {0.0f, 0.5f * TLConst::TILE_GAP, 0.0f});
}

// The barrel has no box: the separate shot is what meets the cells of the column.
void BuildBarrel(engine::SceneObject& root)
{
    AddLook(root, "effect_barrel", kBarrelScale);
    AddClip(root, BoosterEffectTemplates::ANIMATION_CLIP, BoosterEffectTemplates::BARREL_CLIP_LENGTH, false);
}

void BuildBullet(engine::SceneObject& root)
{
    AddLook(root, "particle", 1.0f);
    AddClip(root, BoosterEffectTemplates::ANIMATION_CLIP, BoosterEffectTemplates::BULLET_CLIP_LENGTH, false);
    AddMover(root, kMoverSide, {});
}

void BuildColorGun(engine::SceneObject& root)
{
    AddLook(root, "icon_color", kIconScale);
    AddClip(root, BoosterEffectTemplates::COLOR_CLIP, BoosterEffectTemplates::COLOR_CLIP_LENGTH, true);
    // An empty child that marks a point one unit above the gun's centre, to be found by its name.
    engine::World::Create(BoosterEffectTemplates::ANCHOR, &root)->transform().SetLocalPosition({0.0f, kGunAnchorY, 0.0f});
}

void BuildAreaBlast(engine::SceneObject& root)
{
    AddLook(root, "glow", kBlastScale);
    AddClip(root, BoosterEffectTemplates::ANIMATION_CLIP, BoosterEffectTemplates::AREA_CLIP_LENGTH, false);
}

// Has no clip, so unlike the barrel's shot it offers no clip length to time its flight by.
void BuildColorBullet(engine::SceneObject& root)
{
    AddLook(root, "particle", 1.0f);
    AddMover(root, kBulletSide, {});
}

} // namespace

void BoosterEffectTemplates::Register()
{
    engine::Templates::Register(TRAIN, BuildTrain);
    engine::Templates::Register(BARREL, BuildBarrel);
    engine::Templates::Register(BULLET, BuildBullet);
    engine::Templates::Register(COLOR, BuildColorGun);
    engine::Templates::Register(AREA, BuildAreaBlast);
    engine::Templates::Register(COLOR_BULLET, BuildColorBullet);
}

} // namespace puzzle
