// The leaderboard spinner's other animator: a frame every 0.166 s on a clock that never
// wraps, frames 1, 2, 3, 4 and round again. An alternative to LeaderBoardLoading for the
// spinner image of the leaderboard popup's template; runs while the image is shown.
#pragma once

#include "online/LeaderBoardLoadingFrames.h"

namespace Vantrel {

class LeaderBoardLoadingAnim : public LeaderBoardLoadingFrames {
public:
    static constexpr float kFrameSeconds = 0.166f;

protected:
    int Advance(float deltaTime) override;

private:
    float clock_ = 0.0f;
};

} // namespace Vantrel
