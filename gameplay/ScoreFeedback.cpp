/*
 * Prepares a floating score label, plays its pop and fade, and returns it to the pool. The order
 * inside Show matters: text and scale come first because the camera correction measures the
 * rendered bounds, and Animate comes last because it shrinks the object to nothing. The sequence
 * carries the object's tween id, through which Dismiss can stop it early.
 */
#include "gameplay/ScoreFeedback.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "framework/VTPool.h"
#include "shell/Scene.h"

namespace Vantrel {

namespace {
// Seconds from the start of the sequence: the pop runs from 0.2 to 0.7 with ANIMATION_SEC at 0.5,
// the label rests until 1.2, and the fade ends at 1.6.
constexpr float kPopDelay = 0.2f;
constexpr float kPopScale = 1.5f;
constexpr float kFadeStart = 1.2f;
constexpr float kFadeSec = 0.4f;
} // namespace

void ScoreFeedback::Show(int score, float scale)
{
    SetLabel(score);
    // A reused label still has the zero alpha its last fade ended on, so the colour must be
    // restored before each showing.
    SetColor(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    SetScale(scale);
    CheckAndFixOutOfCameraBounds();
    Animate();
}

void ScoreFeedback::ShowPerfect(int score, float scale)
{
    SetLabel(score);
    SetColor(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    SetScale(scale);
    Animate();
}

void ScoreFeedback::SetLabel(int score)
{
    if (engine::TextRenderer* text = label.get()) {
        // Appended rather than "+" + text: GCC 12 warns falsely on that form when optimising.
        std::string shown = "+";
        shown += std::to_string(score);
        text->SetText(shown);
    }
}

void ScoreFeedback::SetColor(engine::Color color)
{
    if (engine::TextRenderer* text = label.get()) {
        text->SetColor(color);
    }
}

void ScoreFeedback::SetScale(float scale) { transform().SetLocalScale(engine::Vec3(scale, scale, scale)); }

// With edges -4.5 and 4.5, bounds 3.8 to 5.0 and localX 4.4, the overhang of 0.5 gives 3.9. Bounds
// inside both edges leave localX unchanged. World and local units are taken as equal.
float ScoreFeedback::CorrectedX(float localX, float boundsMin, float boundsMax, float leftEdge, float rightEdge)
{
    if (boundsMax > rightEdge) {
        return localX - (boundsMax - rightEdge);
    }
    if (boundsMin < leftEdge) {
        return localX + (leftEdge - boundsMin);
    }
    return localX;
}

void ScoreFeedback::CheckAndFixOutOfCameraBounds()
{
    const engine::Camera* camera = Scene::SceneCamera();
    if (camera == nullptr) {
        return;
    }
    // Depends on the text and scale set just before; measured after Animate has zeroed the scale,
    // the bounds would say nothing about the label's width.
    const engine::Rect bounds = Scene::GetRenderBound(*sceneObject());
    const float right = camera->ViewportToWorldPoint(engine::Vec3(1.0f, 0.0f, 0.0f)).x;
    const float left = camera->ViewportToWorldPoint(engine::Vec3(0.0f, 0.0f, 0.0f)).x;
    const engine::Vec3 local = transform().localPosition();
    transform().SetLocalPosition(
        engine::Vec3(CorrectedX(local.x, bounds.xMin(), bounds.xMax(), left, right), local.y, 0.0f));
}

engine::Sequence ScoreFeedback::Animate()
{
    engine::SceneObject& object = *sceneObject();
    // Keeps the label invisible through the delay before the pop.
    object.transform().SetLocalScale(engine::Vec3(0.0f, 0.0f, 0.0f));
    const engine::Handle<ScoreFeedback> self(this);
    auto fade = engine::Tween::Fade(
        [self] { return self && self->label ? self->label->color() : engine::Color(); },
        [self](const engine::Color& color) {
            if (self) {
                self->SetColor(color);
            }
        },
        0.0f, kFadeSec);
    fade.SetEase(engine::Ease::Linear);
    engine::Sequence sequence = engine::Sequence::Create();
    sequence.Insert(kPopDelay, engine::Tween::Scale(object, kPopScale, ANIMATION_SEC).SetEase(engine::Ease::InOutBack))
        .Insert(kFadeStart, fade)
        .OnComplete([self] {
            if (self) {
                VTPool::Abandon(self->sceneObject());
            }
        });
    // The same id that Dismiss builds from the object; the two must stay alike.
    sequence.SetId(engine::TweenId(object));
    return sequence;
}

void ScoreFeedback::Dismiss()
{
    // Stopped before the object goes back, or the running sequence could fade it and return it
    // again after the pool has lent it anew.
    engine::Tweens::Kill(engine::TweenId(*sceneObject()));
    VTPool::Abandon(sceneObject());
}

} // namespace Vantrel
