/*
 * Keeps one process-wide table of native classes by name, beside the current activity, behind a
 * single mutex. Changes to either go through the same lock and move a version counter, so a caller
 * that keeps a looked-up class can compare versions and look it up again after a change.
 */
#include "engine/native/NativeRegistry.h"

#include "engine/core/ProcessState.h"

#include <atomic>
#include <mutex>
#include <unordered_map>

namespace engine {
namespace {

struct RegistryState {
    std::mutex mutex;
    std::unordered_map<std::string, NativeClassPtr> classes;
    NativeObjectPtr currentActivity;
    std::atomic<uint64_t> version{0};
};

// The first use also hands Reset to ProcessState; the static bool makes that happen once.
RegistryState& State()
{
    static RegistryState state;
    [[maybe_unused]] static const bool resets = ProcessState::Register(&NativeRegistry::Reset);
    return state;
}

} // namespace

void NativeRegistry::Register(NativeClassPtr nativeClass)
{
    if (!nativeClass)
        return;
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Read before the move below, which leaves nativeClass empty.
    const std::string name = nativeClass->ClassName();
    state.classes[name] = std::move(nativeClass);
    ++state.version;
}

void NativeRegistry::Unregister(const std::string& className)
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.classes.erase(className);
    // Moves even when the name was unknown, so a new version doesn't prove that the table differs.
    ++state.version;
}

NativeClassPtr NativeRegistry::Find(const std::string& className)
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    const auto it = state.classes.find(className);
    return it == state.classes.end() ? nullptr : it->second;
}

void NativeRegistry::SetCurrentActivity(NativeObjectPtr activity)
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.currentActivity = std::move(activity);
    ++state.version;
}

NativeObjectPtr NativeRegistry::CurrentActivity()
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.currentActivity;
}

void NativeRegistry::Reset()
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.classes.clear();
    state.currentActivity = nullptr;
    ++state.version;
}

uint64_t NativeRegistry::version() { return State().version.load(); }

} // namespace engine
