// Test helper: steps the headless frame loop until a request is done, sleeping a little
// between frames so the servers on other threads can answer. Bounded by a frame count, so a
// client that never finishes fails the test instead of hanging it.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/HeadlessRuntime.h"

namespace engine::testing {

inline constexpr int kMaxFrames = 10000;

inline bool StepUntil(HeadlessRuntime& runtime, const std::function<bool()>& finished, int maxFrames = kMaxFrames)
{
    for (int frame = 0; frame < maxFrames && !finished(); ++frame) {
        runtime.StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return finished();
}

}  // namespace engine::testing
