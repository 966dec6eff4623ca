/*
 * Runs a count as a tween inside a sequence: the tween writes num, and the sequence's update then
 * puts num on the texts through UpdateText. On completion num is set to the exact target and
 * written once more. The closures hold a handle and do nothing once the component is gone.
 */
#include "shell/CountAnimation.h"

#include <cstdint>
#include <cstdlib>

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace Vantrel {

namespace {
constexpr int kDigitsPerGroup = 3;
}  // namespace

std::string CountAnimation::SequenceId() const { return std::to_string(sceneObject()->GetInstanceID()) + kIdSuffix; }

engine::Sequence CountAnimation::Do(int target, float durationSec) {
    const std::string id = SequenceId();
    // Must run before the new tween reads num: with 0 to 100 under way at 40, Do(250, t) counts
    // from 100, not 40.
    engine::Tweens::Complete(id);
    const engine::Handle<CountAnimation> self(this);
    auto count = engine::Tween::To<int>([self] { return self ? self->num : 0; },
                                        [self](const int& value) {
                                            if (self) self->num = value;
                                        },
                                        target, durationSec);
    engine::Sequence sequence = engine::Sequence::Create();
    sequence.Insert(0, count)
        .SetId(id)
        .OnUpdate([self] {
            if (self) self->UpdateText();
        })
        .OnComplete([self, target] {
            if (!self) return;
            self->num = target;
            self->UpdateText();
        });
    return sequence;
}

void CountAnimation::UpdateText() {
    const std::string shown = Format(num, type);
    if (shown.empty()) return;
    if (engine::TextRenderer* t = text.get()) t->SetText(shown);
    if (engine::UIText* t = uiText.get()) t->SetText(shown);
}

std::string CountAnimation::Format(int value, numericType kind) {
    switch (kind) {
        case numericType::INT:
            return std::to_string(value);
        case numericType::FLOAT:
            return FormatN1(value);
    }
    return {};
}

std::string CountAnimation::FormatN1(int value) {
    // Widened first, because the absolute value of the smallest int does not fit an int.
    const std::int64_t wide = value;
    const std::string digits = std::to_string(std::llabs(wide));
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where a multiple of three digits remains: for 12345 that is i = 2,
        // giving "12,345". The i > 0 test keeps 123456 from starting with one.
        if (i > 0 && (digits.size() - i) % kDigitsPerGroup == 0) grouped += ',';
        grouped += digits[i];
    }
    return (wide < 0 ? "-" : "") + grouped + ".0";
}

}  // namespace Vantrel
