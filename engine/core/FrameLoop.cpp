#include "engine/core/FrameLoop.h"

#include <array>
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {

struct Hook {
    FrameLoop::HookId id;
    std::function<void()> run;
    // Read without the lock while the phase runs: a hook removed by an earlier hook of the
    // same phase is skipped at once.
    std::atomic<bool> active{true};
};

// The hooks of one phase as a frame runs them, rebuilt only after hooks were added or removed,
// so a frame takes the lock only then. Shared so that a phase run from inside one of its hooks
// keeps its own list. Only the frame's thread builds or reads the lists.
using HookList = std::shared_ptr<const std::vector<Hook*>>;

struct LoopState {
    std::mutex mutex;
    // A deque keeps every hook at its address while other threads add more.
    std::array<std::deque<Hook>, FrameLoop::kPhaseCount> hooks;
    std::array<HookList, FrameLoop::kPhaseCount> lists;
    // Set under the lock by whoever adds or removes a hook; read without it by the frame.
    std::array<std::atomic<bool>, FrameLoop::kPhaseCount> listStale{};
    FrameLoop::HookId nextId = 1;
    bool paused = false;
    bool quitRequested = false;
    bool quitDone = false;
};

LoopState& State() {
    static LoopState state;
    return state;
}

constexpr std::array<const char*, FrameLoop::kPhaseCount> kPhaseNames = {
    "Input", "Dispatch", "Update", "Routines", "LateUpdate", "Tweens", "Render", "EndOfFrame"};

HookList CurrentHooks(std::size_t index) {
    LoopState& state = State();
    HookList& list = state.lists[index];
    if (list && !state.listStale[index].load(std::memory_order_acquire)) return list;
    std::lock_guard lock(state.mutex);
    auto fresh = std::make_shared<std::vector<Hook*>>();
    for (Hook& hook : state.hooks[index]) {
        if (hook.active.load(std::memory_order_relaxed)) fresh->push_back(&hook);
    }
    list = std::move(fresh);
    state.listStale[index].store(false, std::memory_order_relaxed);
    return list;
}

void RunHooks(FramePhase phase) {
    const auto index = static_cast<std::size_t>(phase);
    const HookList list = CurrentHooks(index);
    for (Hook* hook : *list) {
        if (!hook->active.load(std::memory_order_acquire)) continue;
        try {
            hook->run();
        } catch (const std::exception& e) {
            Log::Error(std::string("A ") + kPhaseNames[index] + " hook failed: " + e.what());
        } catch (...) {
            Log::Error(std::string("A ") + kPhaseNames[index] + " hook failed");
        }
    }
}

}  // namespace

FrameLoop::HookId FrameLoop::AddHook(FramePhase phase, std::function<void()> hook) {
    LoopState& state = State();
    std::lock_guard lock(state.mutex);
    const HookId id = state.nextId++;
    const auto index = static_cast<std::size_t>(phase);
    Hook& added = state.hooks[index].emplace_back();
    added.id = id;
    added.run = std::move(hook);
    state.listStale[index] = true;
    return id;
}

void FrameLoop::RemoveHook(HookId id) {
    LoopState& state = State();
    std::lock_guard lock(state.mutex);
    for (std::size_t index = 0; index < state.hooks.size(); ++index) {
        for (Hook& hook : state.hooks[index]) {
            if (hook.id != id) continue;
            hook.active.store(false, std::memory_order_release);
            state.listStale[index] = true;
        }
    }
}

void FrameLoop::RunPhase(FramePhase phase) {
    switch (phase) {
        case FramePhase::Update: World::RunUpdate(); break;
        case FramePhase::LateUpdate: World::RunLateUpdate(); break;
        case FramePhase::EndOfFrame: World::RunEndOfFrame(); break;
        default: break;
    }
    RunHooks(phase);
}

void FrameLoop::Step() {
    Time::BeginFrame();
    for (int phase = 0; phase < kPhaseCount; ++phase) RunPhase(static_cast<FramePhase>(phase));
}

void FrameLoop::SetPaused(bool paused) {
    LoopState& state = State();
    if (state.paused == paused) return;
    state.paused = paused;
    World::NotifyApplicationPause(paused);
}

bool FrameLoop::paused() { return State().paused; }

void FrameLoop::RequestQuit() { State().quitRequested = true; }

bool FrameLoop::quitRequested() { return State().quitRequested; }

void FrameLoop::Quit() {
    LoopState& state = State();
    state.quitRequested = true;
    if (state.quitDone) return;
    state.quitDone = true;
    World::NotifyApplicationQuit();
    RunPhase(FramePhase::EndOfFrame);
}

void FrameLoop::Reset() {
    LoopState& state = State();
    state.paused = false;
    state.quitRequested = false;
    state.quitDone = false;
}

}  // namespace engine
