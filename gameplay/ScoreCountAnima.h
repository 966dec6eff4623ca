// ScoreCountAnima is the total-score label of the result popup: Do adds a finished game's
// score to the score store at once and then counts the label up to the new total, so closing
// the popup early loses nothing. Once counted, the label follows the store (cards bought from
// the popup spend it). The result popup drives it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/UIText.h"
#include "engine/tween/Sequence.h"

namespace Vantrel {

class ScoreCountAnima : public engine::Component {
public:
    enum class numericType { INT = 0, FLOAT = 1 };

    static constexpr const char* kIdSuffix = "_COUNT_ANIMATION";

    int num = 0;
    numericType type = numericType::INT;
    engine::Handle<engine::UIText> text;

    // Adds target to the total score, then counts from the old total to the new one.
    engine::Sequence Do(int target, float durationSec);
    void UpdateText();
    // Between counts the label shows the store's total as it is now.
    void Update() override;
    // Forgets the value without touching the label.
    void Reset() { num = 0; }

    // "<label object's name>_COUNT_ANIMATION".
    std::string SequenceId() const;
    // The shown value part of the way from start to end, in 64 bits so that no span between
    // two totals overflows.
    static int Between(int start, int end, float progress);

private:
    bool counting_ = false;
    bool counted_ = false;
};

} // namespace Vantrel
