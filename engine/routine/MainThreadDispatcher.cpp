#include "engine/routine/MainThreadDispatcher.h"

#include <mutex>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {

struct DispatchState {
    std::mutex mutex;
    std::vector<std::function<void()>> queued;
    std::vector<std::function<void()>> draining;  // main thread only; kept to reuse its storage
};

DispatchState& State() {
    static DispatchState state;
    return state;
}

[[maybe_unused]] const bool kInstalled = [] {
    FrameLoop::AddHook(FramePhase::Dispatch, &MainThreadDispatcher::Drain);
    World::AddResetListener(&MainThreadDispatcher::Clear);
    return true;
}();

}  // namespace

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    DispatchState& state = State();
    std::lock_guard lock(state.mutex);
    state.queued.push_back(std::move(action));
}

void MainThreadDispatcher::Drain() {
    DispatchState& state = State();
    {
        std::lock_guard lock(state.mutex);
        state.draining.swap(state.queued);
    }
    for (std::function<void()>& action : state.draining) {
        if (!action) {
            Log::Warning("MainThreadDispatcher: skipped an empty action");
            continue;
        }
        try {
            action();
        } catch (const std::exception& e) {
            Log::Error(std::string("A main-thread action failed: ") + e.what());
        } catch (...) {
            Log::Error("A main-thread action failed");
        }
    }
    state.draining.clear();
}

std::size_t MainThreadDispatcher::pendingCount() {
    DispatchState& state = State();
    std::lock_guard lock(state.mutex);
    return state.queued.size();
}

void MainThreadDispatcher::Clear() {
    DispatchState& state = State();
    std::lock_guard lock(state.mutex);
    state.queued.clear();
}

}  // namespace engine
