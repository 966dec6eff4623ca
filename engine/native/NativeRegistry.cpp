#include "engine/native/NativeRegistry.h"

#include "engine/core/ProcessState.h"

#include <mutex>
#include <unordered_map>

namespace engine {
namespace {

struct RegistryState {
    std::mutex mutex;
    std::unordered_map<std::string, NativeClassPtr> classes;
    NativeObjectPtr currentActivity;
};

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
    const std::string name = nativeClass->ClassName();
    state.classes[name] = std::move(nativeClass);
}

void NativeRegistry::Unregister(const std::string& className)
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.classes.erase(className);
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
}

} // namespace engine
