/*
 * Drives the real frame loop on a hand-advanced clock, resetting the world and loop at both ends
 * of its life.
 */
#include "engine/core/HeadlessRuntime.h"

#include <cmath>

#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Keeps 60 frames of 1/60 s from counting as 61 through rounding.
constexpr double kFrameCountSlack = 1e-9;
}  // namespace

HeadlessRuntime::HeadlessRuntime() : clock_(std::make_shared<ManualClock>()) {
    World::Reset();
    FrameLoop::Reset();
    Time::SetClock(clock_);
}

HeadlessRuntime::~HeadlessRuntime() {
    World::Reset();
    FrameLoop::Reset();
    Time::SetClock(nullptr);
}

void HeadlessRuntime::StepFrames(int n, double dt) {
    for (int i = 0; i < n; ++i) {
        // The clock moves first because Step() opens by beginning the frame in Time, so that frame
        // already sees dt.
        clock_->Advance(dt);
        FrameLoop::Step();
    }
}

void HeadlessRuntime::AdvanceSeconds(double seconds, double dt) {
    if (seconds <= 0.0 || dt <= 0.0) return;
    // Rounds up to whole frames: 0.25 s at 0.1 s gives 2.5, so 3 frames run.
    StepFrames(static_cast<int>(std::ceil(seconds / dt - kFrameCountSlack)), dt);
}

}  // namespace engine
