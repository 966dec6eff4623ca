/*
 * Runs the squash as one routine that starts the x tween, waits, then starts the y tween. Enabling
 * and `Do` both go through `Restart`, which keeps a single routine alive, and `Reset` puts back
 * the scale read in `Awake`. Both tweens are tied to the object, so killing by object ends them
 * together, along with whatever else is tweening it.
 */
#include "shell/PuddingAnimation.h"

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneObjectHelpers.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace Vantrel {

namespace {
constexpr float kHalf = 0.5f;
constexpr int kEndless = -1;

// The x or y scale of `object` towards `to`, as an absolute value.
engine::Tween ScaleAxis(engine::SceneObject& object, bool yAxis, float to, float seconds) {
    engine::Transform& t = object.transform();
    return engine::Tween::To<float>([&t, yAxis] { return yAxis ? t.localScale().y : t.localScale().x; },
                                    [&t, yAxis](const float& v) {
                                        // Reads the scale afresh and changes one axis, so the
                                        // overlapping x and y tweens don't overwrite each other.
                                        engine::Vec3 s = t.localScale();
                                        (yAxis ? s.y : s.x) = v;
                                        t.SetLocalScale(s);
                                    },
                                    to, seconds)
        .SetTarget(object);
}
}  // namespace

void PuddingAnimation::Awake() { originalScale_ = transform().localScale(); }

void PuddingAnimation::OnEnable() { Do(*sceneObject()); }

PuddingAnimation* PuddingAnimation::Do(engine::SceneObject& target) {
    auto* pudding = engine::GetOrAddComponent<PuddingAnimation>(target);
    pudding->Restart();
    return pudding;
}

void PuddingAnimation::Restart() {
    // Adding the component already started it from OnEnable; one swing at a time.
    engine::Routines::Stop(routine_);
    routine_ = engine::Routines::Start(this, Swing());
}

engine::Routine PuddingAnimation::Swing() {
    engine::SceneObject& object = *sceneObject();
    // Stopping the old routine is not enough: the tweens it started run on their own.
    engine::Tweens::Kill(object);
    auto x = ScaleAxis(object, false, targetScale.x, duration * kHalf).SetEase(ease);
    if (!playOnce) x.SetLoops(kEndless, engine::LoopType::Yoyo);
    co_await engine::WaitSeconds{yDelay};
    auto y = ScaleAxis(object, true, targetScale.y, duration * kHalf).SetEase(ease);
    if (playOnce) {
        // A handle, as the component may be gone when the tween completes. The y tween ends last:
        // with the defaults x is done at 0.6 s and y at 0.7 s, and the return then takes 0.6 s.
        const engine::Handle<PuddingAnimation> self(this);
        y.OnComplete([self] {
            if (self) self->TweenScaleToOriginal();
        });
    } else {
        y.SetLoops(kEndless, engine::LoopType::Yoyo);
    }
}

void PuddingAnimation::Reset() {
    engine::Routines::Stop(routine_);
    routine_ = 0;
    engine::Tweens::Kill(*sceneObject());
    transform().SetLocalScale(originalScale_);
}

void PuddingAnimation::TweenScaleToOriginal() { engine::Tween::Scale(*sceneObject(), originalScale_, duration * kHalf); }

}  // namespace Vantrel
