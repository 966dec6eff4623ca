// Counts an integer shown on a text up or down to a target over a given time (scores on the
// play scene and the result popup, totals on the reward popups). The text is written on every
// step as plain digits or, for FLOAT, with group separators and one decimal ("1,234.0"). A new
// count on the same object first completes the one still running, so it jumps to its target.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/UIText.h"
#include "engine/tween/Sequence.h"

namespace Vantrel {

class CountAnimation : public engine::Component {
public:
    enum class numericType { INT = 0, FLOAT = 1 };

    static constexpr const char* kIdSuffix = "_COUNT_ANIMATION";

    // The value shown.
    int num = 0;
    numericType type = numericType::INT;
    // Where the value is written: a world text, a UI text, or both.
    engine::Handle<engine::TextRenderer> text;
    engine::Handle<engine::UIText> uiText;

    // Counts from `num` to `target` over `durationSec` with the default ease.
    engine::Sequence Do(int target, float durationSec);
    void UpdateText();
    // Forgets the value without touching the text.
    void Reset() { num = 0; }

    // "<instance id of the object>_COUNT_ANIMATION".
    std::string SequenceId() const;
    // The value as UpdateText writes it for `kind`.
    static std::string Format(int value, numericType kind);
    // Group separators every three digits and one decimal place: 12345 -> "12,345.0".
    static std::string FormatN1(int value);
};

}  // namespace Vantrel
