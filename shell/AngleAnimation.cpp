/*
 * Tweens the angle inside a sequence; each step stores the value in num, and UpdateText carries it
 * to the renderer. The callbacks hold a handle to the component and check it, because the tween
 * may outlive it.
 */
#include "shell/AngleAnimation.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace Vantrel {

std::string AngleAnimation::SequenceId() const { return std::to_string(sceneObject()->GetInstanceID()) + kIdSuffix; }

engine::Sequence AngleAnimation::Do(engine::MeshRenderer* target, float startAngle, float endAngle,
                                    float durationSec) {
    const std::string id = SequenceId();
    // Must come before progress changes, so that the old run's last write reaches its own renderer
    // and not the new target.
    engine::Tweens::Complete(id);
    progress = target;
    const engine::Handle<AngleAnimation> self(this);
    auto angle = engine::Tween::Value<float>(startAngle, endAngle, durationSec, [self](const float& value) {
        if (!self) return;
        self->num = value;
        self->UpdateText();
    });
    angle.SetEase(engine::Ease::OutSine);
    engine::Sequence sequence = engine::Sequence::Create();
    sequence.Insert(0, angle).SetId(id).OnComplete([self, endAngle] {
        if (!self) return;
        // Ends on the exact angle, whatever the last step delivered.
        self->num = endAngle;
        self->UpdateText();
    });
    return sequence;
}

void AngleAnimation::UpdateText() {
    if (engine::MeshRenderer* renderer = progress.get()) renderer->SetFloat(kAngleName, num);
}

}  // namespace Vantrel
