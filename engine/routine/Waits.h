// What a routine can wait on with co_await: the next frame, seconds of scaled game time,
// seconds of real time, or a condition. Each wait lasts at least until the next frame's
// Routines phase; the routine then resumes in the first Routines phase where it is over.
#pragma once

#include <functional>
#include <utility>

namespace engine {

struct NextFrame {};

struct WaitSeconds {
    double seconds = 0.0;
};

struct WaitSecondsRealtime {
    double seconds = 0.0;
};

struct WaitUntil {
    WaitUntil() = default;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};

}  // namespace engine
