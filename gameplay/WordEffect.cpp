/*
 * Picks a sprite for the word by the number of cleared lines, shows it at full opacity and runs
 * one timed sequence that ends by handing the object back to the pool. Show goes through word,
 * colour, bounds and animation in that order; ShowPerfect uses a fixed word and skips the bounds
 * step. The sprite renderer is looked up at each use, and a missing one leaves out the picture and
 * the fade but not the return to the pool.
 */
#include "gameplay/WordEffect.h"

#include <random>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "framework/VTPool.h"
#include "shell/Scene.h"

namespace Vantrel {

namespace {

constexpr int kTwoLines = 2;
constexpr int kThreeLines = 3;

// The word is decoration: it must not draw from the game's seeded sequence, which a resumed
// game replays.
int DrawIndex(int first, int last) {
    static std::mt19937 generator{std::random_device{}()};
    // uniform_int_distribution includes both ends, so the exclusive last is lowered by one: the
    // range {3, 5} yields 3 or 4.
    return std::uniform_int_distribution<int>(first, last - 1)(generator);
}

}  // namespace

// Two lines draw from good, cool and nice (0 to 2), three from great and welldone (3 and 4), and
// any other count from awesome and amazing (5 and 6).
std::pair<int, int> WordEffect::WordRange(int removedLineCount) {
    if (removedLineCount == kTwoLines) return {0, 3};
    if (removedLineCount == kThreeLines) return {3, 5};
    return {5, static_cast<int>(WORDS.size())};
}

engine::SpriteRenderer* WordEffect::image() const {
    return sceneObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
}

std::string WordEffect::CurrentSprite() const {
    const engine::SpriteRenderer* sprite = image();
    return sprite ? sprite->spriteName() : std::string();
}

void WordEffect::Show(int removedLineCount, float scale) {
    shownScale_ = scale;
    SetWord(removedLineCount);
    // A reused word may still have the zero alpha its last fade ended on.
    SetColor(engine::Color::White());
    CheckAndFixOutOfCameraBounds();
    Animate(scale, engine::Ease::InOutBack);
}

void WordEffect::ShowPerfect(float scale) {
    if (engine::SpriteRenderer* sprite = image()) sprite->SetSprite(std::string(kSpriteFormat) + kPerfectWord);
    SetColor(engine::Color::White());
    Animate(scale, engine::Ease::OutBack);
}

void WordEffect::SetWord(int removedLineCount) {
    const auto [first, last] = WordRange(removedLineCount);
    const int index = DrawIndex(first, last);
    if (engine::SpriteRenderer* sprite = image()) sprite->SetSprite(std::string(kSpriteFormat) + WORDS[index]);
}

void WordEffect::SetColor(engine::Color color) {
    if (engine::SpriteRenderer* sprite = image()) sprite->SetColor(color);
}

void WordEffect::CheckAndFixOutOfCameraBounds() {
    engine::Transform& at = transform();
    engine::Vec3 local = at.localPosition();
    if (const engine::Camera* camera = Scene::SceneCamera()) {
        // Measured at the largest size the word swells to, not at the size the pooled object
        // happens to have (0 after its last pop), which would let it run off the screen.
        const engine::Vec3 scale = at.localScale();
        // A shown scale of 1 is measured at 1.4 * 1.1 = 1.54; the object's own scale is put back
        // after the measurement.
        const float peak = kPeakGrowth * shownScale_;
        at.SetLocalScale({peak, peak, peak});
        const engine::Rect bounds = Scene::GetRenderBound(*sceneObject());
        at.SetLocalScale(scale);
        const engine::Rect view = camera->viewRect();
        // A right edge at 5.3 in a view ending at 5.0 takes 0.3 off the local x.
        if (bounds.xMax() > view.xMax()) {
            local.x -= bounds.xMax() - view.xMax();
        } else if (bounds.xMin() < view.xMin()) {
            local.x += view.xMin() - bounds.xMin();
        }
    }
    local.z = 0;
    at.SetLocalPosition(local);
}

// The pop takes 0 to 0.5 s, the word then holds until 1.0 s, and swell and fade run together until
// 1.4 s.
engine::Sequence WordEffect::Animate(float scale, engine::Ease ease) {
    engine::SceneObject& object = *sceneObject();
    object.transform().SetLocalScale({0, 0, 0});
    engine::SpriteRenderer* sprite = image();
    engine::Sequence sequence = engine::Sequence::Create();
    sequence.Insert(0, engine::Tween::Scale(object, scale, ANIMATION_SEC).SetEase(ease));
    sequence.Insert(kFadeStart, engine::Tween::Scale(object, kSwell * scale, kFadeSeconds).SetEase(engine::Ease::OutBack));
    if (sprite) {
        sequence.Insert(kFadeStart, engine::Tween::Fade([sprite] { return sprite->color(); },
                                                        [sprite](const engine::Color& c) { sprite->SetColor(c); }, 0,
                                                        kFadeSeconds)
                                        .SetEase(engine::Ease::Linear));
    }
    // From here on the object belongs to the pool, so callers must not hold on to it beyond the
    // sequence.
    sequence.SetTarget(object).OnComplete([&object] { VTPool::Abandon(&object); });
    return sequence;
}

}  // namespace Vantrel
