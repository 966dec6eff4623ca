// The check-in popup's total strip: its red bar spans the totals 40 to 50, one tenth of the
// strip's width a check-in. Below 40 the bar is empty and above 50 full. The strip's own
// width is that of its sprite; the bar is its child "red", drawn from its left edge.
#pragma once

#include "engine/core/Component.h"

namespace Vantrel {

class CheckInProgressHandler : public engine::Component {
public:
    static constexpr float kSpan = 10.0f;

    int progress = 0;

    void Start() override;
    void setProgress(int value);
    // The share of the strip the bar covers: progress / 10, held to 0..1.
    static float Fraction(int value);
};

}  // namespace Vantrel
