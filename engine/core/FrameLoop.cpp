#include "engine/core/FrameLoop.h"

#include <array>
#include <deque>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {

struct Hook {
    FrameLoop::HookId id;
    std::function<void()> run;
    bool active = true;
};

struct LoopState {
    std::mutex mutex;
    // A deque keeps every hook at its address while other threads add more.
    std::array<std::deque<Hook>, FrameLoop::kPhaseCount> hooks;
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

void RunHooks(FramePhase phase) {
    LoopState& state = State();
    const auto index = static_cast<std::size_t>(phase);
    std::size_t count;
    {
        std::lock_guard lock(state.mutex);
        count = state.hooks[index].size();
    }
    for (std::size_t i = 0; i < count; ++i) {
        Hook* hook;
        {
            std::lock_guard lock(state.mutex);
            hook = &state.hooks[index][i];
            if (!hook->active) continue;
        }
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
    state.hooks[static_cast<std::size_t>(phase)].push_back({id, std::move(hook), true});
    return id;
}

void FrameLoop::RemoveHook(HookId id) {
    LoopState& state = State();
    std::lock_guard lock(state.mutex);
    for (auto& phase : state.hooks) {
        for (Hook& hook : phase) {
            if (hook.id == id) hook.active = false;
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
