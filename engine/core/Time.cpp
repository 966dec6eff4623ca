/*
 * Turns readings of one replaceable clock into per-frame times. ClockState holds the clock and its
 * start under a mutex, with atomics that let the system clock be read without it; FrameState holds
 * the counters, has no lock and is advanced by BeginFrame. Live readers go to the clock directly,
 * so their answers move on within a frame while the frame values stand still. SetClock replaces
 * the clock first and then starts the frame state over from the same reading.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "engine/core/SystemClock.h"

namespace engine {

namespace {

struct ClockState {
    std::mutex mutex;
    std::shared_ptr<IClock> clock = std::make_shared<SystemClock>();
    // Initialised from the member above, and systemStart from this one, so the declaration order
    // matters.
    double startSeconds = clock->Seconds();
    // The system clock, as it is installed but in a test, is read without the lock.
    std::atomic<bool> system{true};
    std::atomic<double> systemStart{startSeconds};
};

ClockState& Clock() {
    static ClockState state;
    return state;
}

struct FrameState {
    std::int64_t frameCount = 0;
    double lastFrameSeconds = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    float timeScale = 1.0f;
    float maximumDeltaTime = Time::kDefaultMaximumDeltaTime;
    int targetFrameRate = Time::kDefaultTargetFrameRate;
};

FrameState& Frame() {
    static FrameState state = [] {
        FrameState fresh;
        // The first delta is measured from the clock's start; from 0 it would be the steady
        // clock's whole count so far.
        fresh.lastFrameSeconds = Clock().startSeconds;
        return fresh;
    }();
    return state;
}

// Returns a share, so the clock outlives the call made on it even if SetClock replaces it
// meanwhile.
std::shared_ptr<IClock> CurrentClock() {
    ClockState& state = Clock();
    std::lock_guard lock(state.mutex);
    return state.clock;
}

// The clock read now, with the start it counts from. The frame and the realtime readers run
// often: the system clock is read directly, another clock under the lock without taking a
// share of it (a clock's Seconds() never calls back into Time).
double ClockSeconds(double* startSeconds = nullptr) {
    ClockState& state = Clock();
    if (state.system.load(std::memory_order_acquire)) {
        if (startSeconds) *startSeconds = state.systemStart.load(std::memory_order_relaxed);
        static const SystemClock kSystem;
        // SystemClock has no state, so this instance reads the same as the installed one; the
        // qualified name skips the virtual call.
        return kSystem.SystemClock::Seconds();
    }
    std::lock_guard lock(state.mutex);
    if (startSeconds) *startSeconds = state.startSeconds;
    return state.clock->Seconds();
}

}  // namespace

std::int64_t Time::frameCount() { return Frame().frameCount; }
float Time::deltaTime() { return Frame().deltaTime; }
float Time::unscaledDeltaTime() { return Frame().unscaledDeltaTime; }
double Time::time() { return Frame().time; }
double Time::unscaledTime() { return Frame().unscaledTime; }

double Time::realtimeSinceStartup() {
    double start = 0.0;
    const double now = ClockSeconds(&start);
    return now - start;
}

float Time::timeScale() { return Frame().timeScale; }
void Time::SetTimeScale(float scale) { Frame().timeScale = std::max(0.0f, scale); }
int Time::targetFrameRate() { return Frame().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { Frame().targetFrameRate = fps; }
float Time::maximumDeltaTime() { return Frame().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) { Frame().maximumDeltaTime = std::max(0.0f, seconds); }

std::chrono::system_clock::time_point Time::UtcNow() { return CurrentClock()->UtcNow(); }

std::chrono::system_clock::time_point Time::LocalNow() {
    // Held once so that the time and the offset come from the same clock.
    std::shared_ptr<IClock> clock = CurrentClock();
    return clock->UtcNow() + clock->UtcOffset();
}

std::chrono::seconds Time::UtcOffset() { return CurrentClock()->UtcOffset(); }

void Time::SetClock(std::shared_ptr<IClock> clock) {
    if (!clock) clock = std::make_shared<SystemClock>();
    double start = clock->Seconds();
    {
        ClockState& state = Clock();
        std::lock_guard lock(state.mutex);
        const bool system = dynamic_cast<const SystemClock*>(clock.get()) != nullptr;
        state.clock = std::move(clock);
        state.startSeconds = start;
        if (!system) state.system.store(false, std::memory_order_release);
        state.systemStart.store(start, std::memory_order_relaxed);
        // Raised after the start is stored: a reader whose acquire load sees this store also sees
        // that start.
        if (system) state.system.store(true, std::memory_order_release);
    }
    FrameState& frame = Frame();
    // Settings go back to their defaults along with the counters: time scale, target frame rate
    // and maximum delta.
    frame = FrameState{};
    frame.lastFrameSeconds = start;
}

void Time::BeginFrame() {
    FrameState& frame = Frame();
    double now = ClockSeconds();
    // A clock that steps back, as one set by hand can, gives a frame of zero length.
    double raw = std::max(0.0, now - frame.lastFrameSeconds);
    frame.lastFrameSeconds = now;
    frame.frameCount += 1;
    frame.unscaledDeltaTime = static_cast<float>(raw);
    // The cap comes before the scale. With a real gap of 0.5 s, a maximum of 0.25 and a scale of
    // 2, deltaTime is 0.5 while unscaledDeltaTime is the uncapped 0.5; at scale 1 deltaTime would
    // be 0.25.
    double clamped = std::min(raw, static_cast<double>(frame.maximumDeltaTime));
    double scaled = clamped * frame.timeScale;
    frame.deltaTime = static_cast<float>(scaled);
    // The totals add the double values, not the floats stored above, so narrowing errors do not
    // pile up.
    frame.time += scaled;
    frame.unscaledTime += raw;
}

}  // namespace engine
