// Speed of the routine scheduler: one frame that resumes many waiting routines.
#include <benchmark/benchmark.h>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/World.h"
#include "engine/routine/Routines.h"

namespace {

// Both benchmarks start 10,000 endless coroutines on one component and differ only in what each
// waits for: the next frame, or a delay of zero seconds. One frame is stepped before timing, which
// keeps the first pass out of the result.
constexpr int kRoutines = 10000;

class Host : public engine::Component {};

// The coroutine holds a reference, so the caller's counter must outlive every resume.
engine::Routine EveryFrame(long& steps) {
    for (;;) {
        ++steps;
        co_await engine::NextFrame{};
    }
}

void BM_FrameResuming10000Routines(benchmark::State& state) {
    engine::HeadlessRuntime runtime;
    Host* host = engine::World::Create("runner")->AddComponent<Host>();
    long steps = 0;
    for (int i = 0; i < kRoutines; ++i) engine::Routines::Start(host, EveryFrame(steps));
    runtime.StepFrames(1);
    for (auto _ : state) runtime.StepFrames(1);
    // Counts one resume per routine per frame.
    state.SetItemsProcessed(state.iterations() * kRoutines);
    benchmark::DoNotOptimize(steps);
}
BENCHMARK(BM_FrameResuming10000Routines)->Unit(benchmark::kMicrosecond);

engine::Routine WaitsSeconds(long& steps) {
    for (;;) {
        ++steps;
        // A zero delay has no time to wait out, so this measures the timed wait itself.
        co_await engine::WaitSeconds{0.0};
    }
}

void BM_FrameResuming10000TimedRoutines(benchmark::State& state) {
    engine::HeadlessRuntime runtime;
    Host* host = engine::World::Create("runner")->AddComponent<Host>();
    long steps = 0;
    for (int i = 0; i < kRoutines; ++i) engine::Routines::Start(host, WaitsSeconds(steps));
    runtime.StepFrames(1);
    for (auto _ : state) runtime.StepFrames(1);
    state.SetItemsProcessed(state.iterations() * kRoutines);
    benchmark::DoNotOptimize(steps);
}
BENCHMARK(BM_FrameResuming10000TimedRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
