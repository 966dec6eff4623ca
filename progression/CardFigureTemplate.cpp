/*
 * Builds the templates from which card figures are made. RegisterAll walks the merged card list
 * and registers one builder per table card, and each builder makes a "Body" child with a picture
 * and an animator. The animator's clips are small functions that turn a clip's progress p into an
 * offset, a roll and a scale, so one flat picture can act out several motions. CardCollectionCache
 * must be able to supply the cards before RegisterAll runs.
 */
#include "progression/CardFigureTemplate.h"

#include <cmath>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ClipAnimator.h"
#include "engine/render/SpriteRenderer.h"
#include "progression/CardArt.h"
#include "progression/CardCollectionCache.h"

namespace Vantrel {

namespace {

using engine::AnimationClip;
using engine::ClipPose;
using engine::Vec3;

// A full circle in radians, so sin(kTurn * p) makes one complete swing as p goes from 0 to 1.
constexpr float kTurn = engine::math::kPi * 2;
constexpr float kIdleBob = 0.03f;
constexpr float kHopHeight = 0.25f;
constexpr float kSquash = 0.12f;
constexpr float kWaveRoll = 12.0f;
constexpr float kStepRoll = 6.0f;
constexpr float kStepBob = 0.04f;
constexpr float kShake = 0.06f;

// A gentle breathing bob.
ClipPose Bob(float p) { return {{0, kIdleBob * std::sin(kTurn * p), 0}, 0, Vec3::One()}; }

// A crouch, a hop and a squash on landing.
ClipPose Hop(float p) {
    const float lift = std::sin(engine::math::kPi * p);
    // The cosine squashes at both ends and stretches in mid-air: p = 0 gives a scale of 1.06 by
    // 0.94, p = 0.5 gives 0.94 by 1.06 at the full 0.25 lift.
    const float squash = kSquash * std::cos(kTurn * p);
    return {{0, kHopHeight * lift, 0}, 0, {1 + squash * 0.5f, 1 - squash * 0.5f, 1}};
}

// Two sways from side to side.
ClipPose Sway(float p) { return {Vec3::Zero(), kWaveRoll * std::sin(2 * kTurn * p), Vec3::One()}; }

// A waddle: a rock and a bob on each step.
ClipPose Step(float p) {
    // Two swings a clip make four steps, since the bob uses the absolute value: p = 0.125 rolls +6
    // and p = 0.375 rolls -6, both lifted by 0.04.
    const float s = std::sin(2 * kTurn * p);
    return {{0, kStepBob * std::fabs(s), 0}, kStepRoll * s, Vec3::One()};
}

// A shake that dies away.
ClipPose Shake(float p) { return {{kShake * std::sin(3 * kTurn * p) * (1 - p), 0, 0}, 0, Vec3::One()}; }

// The clip names have to match entries of CardFigureAnima::kTriggers, or the trigger can't reach
// its motion.
void AddMotions(engine::ClipAnimator& animator) {
    animator.AddClip(AnimationClip{CardFigureTemplate::kDefaultMotion, 2.0f, true, {}}, Bob);
    animator.AddClip(AnimationClip{"Jump", 0.8f, false, {}}, Hop);
    animator.AddClip(AnimationClip{"Wave", 1.2f, false, {}}, Sway);
    animator.AddClip(AnimationClip{"Walk", 1.2f, false, {}}, Step);
    animator.AddClip(AnimationClip{"Run", 0.6f, false, {}}, Step);
    animator.AddClip(AnimationClip{"Hit", 0.6f, false, {}}, Shake);
    animator.SetDefaultClip(CardFigureTemplate::kDefaultMotion);
}

}  // namespace

std::string CardFigureTemplate::TemplateName(const CardBaseInfo& card) {
    return std::string(card.type == CardBaseInfo::kPersonType ? "CardPeople/Prefabs/Blue/" : "CardDinosaur/Meshes/") + card.name;
}

void CardFigureTemplate::RegisterAll() {
    for (const auto& card : CardCollectionCache::INSTANCE().ObtainCardMergeInfos()) {
        // A card known only from stored progress has no table entry, and TemplateName needs one to
        // choose the folder.
        if (!card->baseInfo) continue;
        // Captured by value, because the builder can run after this loop's variables are gone.
        const std::string picture = CardArt::kFigurePrefix + card->name;
        engine::Templates::Register(TemplateName(*card->baseInfo), [picture](engine::SceneObject& root) {
            engine::SceneObject* body = engine::World::Create("Body", &root);
            body->transform().SetLocalEulerAngles({0, 180, 0});
            body->AddComponent<engine::SpriteRenderer>(picture);
            auto* animator = body->AddComponent<engine::ClipAnimator>();
            AddMotions(*animator);
            animator->Play(kDefaultMotion);
        });
    }
}

}  // namespace Vantrel
