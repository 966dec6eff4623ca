/*
 * Counts frame time and, each time the interval fills, sends a randomly picked trigger to the
 * ClipAnimator found on the figure or below it.
 */
#include "progression/CardFigureAnima.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/ClipAnimator.h"

namespace Vantrel {

CardFigureAnima::CardFigureAnima() : random_(std::random_device{}()) {}

void CardFigureAnima::Update() { Advance(engine::Time::deltaTime()); }

void CardFigureAnima::Advance(float dt) {
    elapsed += dt;
    if (elapsed < kInterval) return;
    // Keeps the remainder, so 2.5 plus 1.0 leaves 0.5. A long frame still fires once: 7.0 from
    // zero leaves 1.0.
    elapsed = std::fmod(elapsed, kInterval);
    std::uniform_int_distribution<std::size_t> pick(0, kTriggers.size() - 1);
    lastTrigger_ = kTriggers[pick(random_)];
    if (auto* animator = sceneObject()->GetComponentInChildren<engine::ClipAnimator>()) animator->SetTrigger(lastTrigger_);
}

}  // namespace Vantrel
