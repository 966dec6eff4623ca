/*
 * Keeps a locked list of distinct reset functions and runs them newest first.
 */
#include "engine/core/ProcessState.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct Registry {
    std::mutex mutex;
    std::vector<ProcessState::ResetFunction> resets;
};

Registry& Resets()
{
    // Built on first use, so static initialisers in other source files can register in whatever
    // order they run.
    static Registry registry;
    return registry;
}

} // namespace

bool ProcessState::Register(ResetFunction reset)
{
    Registry& registry = Resets();
    std::lock_guard lock(registry.mutex);
    if (std::find(registry.resets.begin(), registry.resets.end(), reset) == registry.resets.end()) {
        registry.resets.push_back(reset);
    }
    return true;
}

void ProcessState::ResetAll()
{
    std::vector<ResetFunction> resets;
    {
        Registry& registry = Resets();
        std::lock_guard lock(registry.mutex);
        // The resets run on a copy, outside the lock, so one that calls Register doesn't deadlock.
        resets = registry.resets;
    }
    std::for_each(resets.rbegin(), resets.rend(), [](ResetFunction reset) { reset(); });
}

} // namespace engine
