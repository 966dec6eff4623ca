#include "online/LeaderBoardLoadingAnim.h"

#include <cmath>
#include <cstdint>

namespace Vantrel {

int LeaderBoardLoadingAnim::Advance(float deltaTime)
{
    clock_ += deltaTime;
    const auto step = static_cast<std::int64_t>(std::floor(clock_ / kFrameSeconds));
    const int frame = static_cast<int>(step % kFrameCount);
    // Step 0 of each round shows the last frame.
    return frame == 0 ? kFrameCount : frame;
}

} // namespace Vantrel
