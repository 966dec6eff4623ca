/*
 * Carries work from other threads to the main thread through a mutex-guarded queue with an atomic
 * flag beside it. Enqueue fills the queue; Drain, hooked into the Dispatch phase, swaps it out and
 * runs the actions with the lock released. Static initialisation registers Drain and Clear, so
 * neither needs a call to set it up.
 */
#include "engine/routine/MainThreadDispatcher.h"

#include <atomic>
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
    // Set with the first action queued, cleared when the queue is taken: a frame with nothing
    // queued, nearly every one, drains without taking the lock.
    std::atomic<bool> any{false};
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
    state.any.store(true, std::memory_order_release);
}

void MainThreadDispatcher::Drain() {
    DispatchState& state = State();
    if (!state.any.load(std::memory_order_acquire)) {
        return;
    }
    {
        std::lock_guard lock(state.mutex);
        // draining is empty here, so the swap leaves queued empty but with storage to reuse.
        // Because the lock is released before the actions run, one of them can call Enqueue
        // without deadlock.
        state.draining.swap(state.queued);
        state.any.store(false, std::memory_order_relaxed);
    }
    for (std::function<void()>& action : state.draining) {
        if (!action) {
            Log::Warning("MainThreadDispatcher: skipped an empty action");
            continue;
        }
        // Caught per action, so a throw neither stops the actions behind it nor skips the final
        // clear.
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

// Called from a running action, this drops only what is still queued; the batch already in
// draining runs on.
void MainThreadDispatcher::Clear() {
    DispatchState& state = State();
    std::lock_guard lock(state.mutex);
    state.queued.clear();
    state.any.store(false, std::memory_order_relaxed);
}

}  // namespace engine
