/*
 * Sizes a red bar to a count of check-ins and keeps the count, so that Start can draw a value set
 * earlier.
 */
#include "progression/CheckInProgressHandler.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace Vantrel {

void CheckInProgressHandler::Start() { setProgress(progress); }

float CheckInProgressHandler::Fraction(int value) { return std::clamp(static_cast<float>(value) / kSpan, 0.0f, 1.0f); }

void CheckInProgressHandler::setProgress(int value) {
    progress = value;
    auto* strip = sceneObject()->GetComponent<engine::SpriteRenderer>();
    engine::Transform* red = sceneObject()->transform().Find("red");
    auto* bar = red ? red->sceneObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!strip || !bar) return;
    const engine::Vec2 size = bar->size();
    // A count of 3 on a strip 4.4 wide gives 0.3 × 4.4 = 1.32; the bar's height is kept.
    const float width = Fraction(value) * strip->size().x;
    bar->SetSize({width, size.y});
    red->sceneObject()->SetActive(width > 0);
}

}  // namespace Vantrel
