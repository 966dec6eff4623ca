#include "online/LeaderBoardLoading.h"

namespace Vantrel {

namespace {

// Upper ends of frames 1, 2 and 3 in the loop; the rest of it shows frame 4.
constexpr float kFrameEnds[] = { 0.25f, 0.5f, 0.75f };

} // namespace

int LeaderBoardLoading::Advance(float deltaTime)
{
    clock_ += deltaTime;
    if (clock_ >= kLoopSeconds)
        clock_ -= kLoopSeconds;
    int frame = 1;
    for (const float end : kFrameEnds) {
        if (clock_ < end)
            return frame;
        ++frame;
    }
    return frame;
}

} // namespace Vantrel
