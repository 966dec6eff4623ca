// The test runtime: resets the world, installs a ManualClock and steps the real frame loop,
// so routines, tweens, the dispatcher and every hook run exactly as in the game. Create one
// per test (usually in the fixture); its destructor resets the world again.
#pragma once

#include <memory>

#include "engine/core/ManualClock.h"

namespace engine {

class HeadlessRuntime {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    HeadlessRuntime();
    ~HeadlessRuntime();
    HeadlessRuntime(const HeadlessRuntime&) = delete;
    HeadlessRuntime& operator=(const HeadlessRuntime&) = delete;

    ManualClock& clock() { return *clock_; }

    // Advances the clock by dt and runs one frame, n times.
    void StepFrames(int n, double dt = kFrameSeconds);
    // Runs whole frames of dt until at least `seconds` have passed.
    void AdvanceSeconds(double seconds, double dt = kFrameSeconds);

private:
    std::shared_ptr<ManualClock> clock_;
};

}  // namespace engine
