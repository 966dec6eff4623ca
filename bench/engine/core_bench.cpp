// Speed of the core's hot paths: one frame over many updating objects, and a message sent by
// name to an object with several components.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/FrameLoop.h"
#include "engine/core/HeadlessRuntime.h"
#include "engine/core/World.h"

namespace {

constexpr int kObjects = 2000;
constexpr int kComponentsPerObject = 10;

class Counter : public engine::Component {
public:
    void Update() override { ++updates; }
    int updates = 0;
};

void BM_FrameOf2000UpdatingObjects(benchmark::State& state) {
    engine::HeadlessRuntime runtime;
    for (int i = 0; i < kObjects; ++i) engine::World::Create("object" + std::to_string(i))->AddComponent<Counter>();
    runtime.StepFrames(1);  // Start runs here, not in the measured frames
    for (auto _ : state) runtime.StepFrames(1);
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_FrameOf2000UpdatingObjects)->Unit(benchmark::kMillisecond);

// Answers three names of its own; only the last component also answers the one sent.
class Handler : public engine::Component {
public:
    Handler(int index, bool answersSent) {
        for (const char* name : {"DoDataExchange", "OnLeaveScene", "OnEscape"}) {
            Answer(std::string(name) + std::to_string(index), [this] { ++calls; });
        }
        if (answersSent) Answer("OnEnterScene", [this](const std::any&) { ++calls; });
    }
    int calls = 0;
};

void BM_MessageToObjectWith10Components(benchmark::State& state) {
    engine::HeadlessRuntime runtime;
    engine::SceneObject* object = engine::World::Create("PlayScene");
    for (int i = 0; i < kComponentsPerObject; ++i) object->AddComponent<Handler>(i, i == kComponentsPerObject - 1);
    const std::any arg = 5;
    for (auto _ : state) benchmark::DoNotOptimize(object->SendMessage("OnEnterScene", arg));
}
BENCHMARK(BM_MessageToObjectWith10Components);

}  // namespace
