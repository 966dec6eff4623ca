/*
 * Plays the new-best picture as one tween sequence and hands over when it ends. Both Show
 * overloads lead to Animate; the one taking the controller wraps it in a callback, which is kept
 * in onEnded_ until the sequence completes.
 */
#include "gameplay/NewBestScore.h"

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "framework/VTPool.h"
#include "gameplay/Tavlor.h"

namespace Vantrel {

engine::SpriteRenderer* NewBestScore::image() const {
    return sceneObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
}

void NewBestScore::Show(float scale, Tavlor& controller) {
    tavlor = &controller;
    // The handles are tested when the callback runs, not now; if either is empty by then, the
    // badge is simply not asked for.
    Show(scale, [self = engine::Handle<NewBestScore>(this)] {
        if (self && self->tavlor) self->tavlor->ShowNewBest();
    });
}

void NewBestScore::Show(float scale, std::function<void()> onEnded) {
    onEnded_ = std::move(onEnded);
    // The fade leaves the sprite at alpha 0, so a picture lent again from the pool must be made
    // opaque first.
    SetColor(engine::Color::White());
    Animate(scale, engine::Ease::OutBack);
}

void NewBestScore::SetColor(engine::Color color) {
    if (engine::SpriteRenderer* sprite = image()) sprite->SetColor(color);
}

// The picture grows from nothing during 0 to 0.5 s, rests until 2.0 s, then swells and fades until
// 2.4 s. With a scale of 0.5 the swell ends at 0.7.
engine::Sequence NewBestScore::Animate(float scale, engine::Ease ease) {
    engine::SceneObject& object = *sceneObject();
    object.transform().SetLocalScale({0, 0, 0});
    engine::SpriteRenderer* sprite = image();
    engine::Sequence sequence = engine::Sequence::Create();
    sequence.Insert(0, engine::Tween::Scale(object, scale, ANIMATION_SEC).SetEase(ease));
    sequence.Insert(kFadeStart, engine::Tween::Scale(object, kSwell * scale, kFadeSeconds).SetEase(engine::Ease::OutBack));
    // Without a sprite the fade is left out, but the scaling still runs and the completion step
    // still returns the object.
    if (sprite) {
        sequence.Insert(kFadeStart, engine::Tween::Fade([sprite] { return sprite->color(); },
                                                        [sprite](const engine::Color& c) { sprite->SetColor(c); }, 0,
                                                        kFadeSeconds)
                                        .SetEase(engine::Ease::Linear));
    }
    sequence.SetTarget(object).OnComplete([this, &object] {
        // Taken first: the hand-over may lend this picture again.
        std::function<void()> ended = std::move(onEnded_);
        // A moved-from std::function has an unspecified state, so it is emptied explicitly.
        onEnded_ = nullptr;
        VTPool::Abandon(&object);
        if (ended) ended();
    });
    return sequence;
}

}  // namespace Vantrel
