/*
 * Credits a score first and animates it second: Do writes the new total to ScoreUtil, then a tween
 * moves num from the old total to the new one while UpdateText draws it. During the run counting_
 * keeps Update from jumping to the stored total, and before the first Do counted_ keeps it off the
 * label. The tween callbacks test a Handle, so the component may be gone before they run.
 */
#include "gameplay/ScoreCountAnima.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "gameplay/ScoreUtil.h"
#include "shell/CountAnimation.h"

namespace Vantrel {

std::string ScoreCountAnima::SequenceId() const { return sceneObject()->name() + kIdSuffix; }

int ScoreCountAnima::Between(int start, int end, float progress)
{
    // From 100 to 250 at 0.5 the span is 150, half of it 75, the result 175. At progress 1 the
    // result is exactly end.
    const auto span = static_cast<double>(static_cast<std::int64_t>(end) - start);
    return static_cast<int>(start + static_cast<std::int64_t>(std::llround(span * progress)));
}

engine::Sequence ScoreCountAnima::Do(int target, float durationSec)
{
    ScoreUtil& store = ScoreUtil::INSTANCE();
    num = store.ObtainTotalScore();
    UpdateText();
    store.IncreaseTotalScore(target);
    const int start = num;
    // Read back rather than computed as start + target, because the store holds the total at the
    // int limits.
    const int end = store.ObtainTotalScore();

    const std::string id = SequenceId();
    // Comes before counting_ is set, since the OnComplete of an earlier count clears that flag and
    // rewrites num; start is already taken by then.
    engine::Tweens::Complete(id);
    counting_ = true;
    counted_ = true;
    const engine::Handle<ScoreCountAnima> self(this);
    auto count = engine::Tween::Value<float>(0.0f, 1.0f, durationSec, [self, start, end](const float& progress) {
        if (self) {
            self->num = Between(start, end, progress);
        }
    });
    engine::Sequence sequence = engine::Sequence::Create();
    sequence.Insert(0, count)
        .SetId(id)
        .OnUpdate([self] {
            if (self) {
                self->UpdateText();
            }
        })
        .OnComplete([self, end] {
            if (self) {
                self->counting_ = false;
                self->num = end;
                self->UpdateText();
            }
        });
    return sequence;
}

void ScoreCountAnima::Update()
{
    if (!counted_ || counting_) {
        return;
    }
    const int total = ScoreUtil::INSTANCE().ObtainTotalScore();
    if (total != num) {
        num = total;
        UpdateText();
    }
}

void ScoreCountAnima::UpdateText()
{
    engine::UIText* label = text.get();
    if (label == nullptr) {
        return;
    }
    switch (type) {
    case numericType::INT:
        label->SetText(std::to_string(num));
        break;
    case numericType::FLOAT:
        label->SetText(CountAnimation::FormatN1(num));
        break;
    }
}

} // namespace Vantrel
