#include "ads/StatsBridge.h"

#include "engine/core/ProcessState.h"
#include "engine/native/NativeRegistry.h"

#include <mutex>

namespace Vantrel {
namespace {

// Two threads may report first at once; the handle they share is guarded so that neither
// reads it half-written.
struct StatsClass {
    std::mutex mutex;
    engine::NativeClassPtr handle;
};

StatsClass& statsClass()
{
    static StatsClass statsClass;
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&StatsBridge::Reset);
    return statsClass;
}

} // namespace

engine::NativeClassPtr StatsBridge::TryToFindStatsBridge()
{
    auto& found = statsClass();
    std::lock_guard lock(found.mutex);
    if (!found.handle)
        found.handle = engine::NativeRegistry::Find(CLASS_NAME);
    return found.handle;
}

void StatsBridge::Reset()
{
    auto& found = statsClass();
    std::lock_guard lock(found.mutex);
    found.handle.reset();
}

void StatsBridge::ReportEvent(const std::string& eventStr)
{
    if (const auto bridge = TryToFindStatsBridge())
        bridge->Call(METHOD_REPORT_EVENT, { eventStr });
}

} // namespace Vantrel
