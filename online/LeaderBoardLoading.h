// The leaderboard spinner's animator on a one-second loop: each quarter second shows the
// next of the four frames. The one the leaderboard popup's template attaches to its spinner
// image; runs while the image is shown.
#pragma once

#include "online/LeaderBoardLoadingFrames.h"

namespace Vantrel {

class LeaderBoardLoading : public LeaderBoardLoadingFrames {
public:
    static constexpr float kLoopSeconds = 1.0f;

protected:
    int Advance(float deltaTime) override;

private:
    float clock_ = 0.0f;
};

} // namespace Vantrel
