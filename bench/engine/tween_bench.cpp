// One frame of the tween manager with 1,000 live tweens: value tweens through a
// getter and setter, and moves of scene objects (the common case in the game).

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int kLiveTweens = 1000;
constexpr float kFrame = 1.0f / 60.0f;

void BM_StepValueTweens(benchmark::State& state) {
    engine::HeadlessRuntime runtime;
    std::vector<float> values(kLiveTweens, 0.0f);
    for (float& v : values) {
        engine::Tween::To<float>([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 2.0f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state) {
        engine::Tweens::Step(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kLiveTweens);
}
BENCHMARK(BM_StepValueTweens);

void BM_StepObjectMoves(benchmark::State& state) {
    engine::HeadlessRuntime runtime;
    for (int i = 0; i < kLiveTweens; ++i) {
        engine::SceneObject* object = engine::World::Create("cell");
        engine::Tween::Move(*object, {1.0f, 2.0f, 0.0f}, 2.0f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state) engine::Tweens::Step(kFrame, kFrame);
    state.SetItemsProcessed(state.iterations() * kLiveTweens);
}
BENCHMARK(BM_StepObjectMoves);

}  // namespace
