// The engine's time facade. Once per frame FrameLoop calls BeginFrame, which reads the
// installed clock and updates the frame count and the scaled and unscaled deltas and totals.
// realtimeSinceStartup and the wall clocks read the clock live and are safe from any thread;
// the rest is main-thread state. Tests install a ManualClock with SetClock (or HeadlessRuntime).
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "engine/core/IClock.h"

namespace engine {

class Time {
public:
    static constexpr float kDefaultMaximumDeltaTime = 1.0f / 3.0f;
    static constexpr int kDefaultTargetFrameRate = 60;

    // Frames begun so far (1 during the first frame).
    static std::int64_t frameCount();
    // Scaled seconds of this frame: min(real delta, maximumDeltaTime) * timeScale.
    static float deltaTime();
    // Real seconds since the previous frame.
    static float unscaledDeltaTime();
    // Sums of the two deltas at the start of this frame.
    static double time();
    static double unscaledTime();
    // Real seconds since the clock was installed, read now.
    static double realtimeSinceStartup();

    static float timeScale();
    static void SetTimeScale(float scale);  // negative values are taken as 0
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);  // 0 or less: unpaced
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);

    static std::chrono::system_clock::time_point UtcNow();
    // The local wall clock as a time point whose UTC reading shows local fields.
    static std::chrono::system_clock::time_point LocalNow();
    static std::chrono::seconds UtcOffset();

    // Installs `clock` (null: a SystemClock) and restarts every counter at zero.
    static void SetClock(std::shared_ptr<IClock> clock);
    static void Reset() { SetClock(nullptr); }

    // Called by FrameLoop at the start of each frame.
    static void BeginFrame();
};

}  // namespace engine
