/*
 * Holds the process-wide games service and its debug-log switch. Each registers a reset with
 * ProcessState when first touched.
 */
#include "engine/native/GamesService.h"

#include <atomic>

#include "engine/core/ProcessState.h"
#include "engine/native/DesktopGamesService.h"

namespace engine {
namespace {

std::shared_ptr<GamesService>& Installed() {
    static std::shared_ptr<GamesService> service;
    // Being a static, it registers once. The reset must not run during the registration itself,
    // since it enters Installed again.
    [[maybe_unused]] static const bool resets = ProcessState::Register([] { GamesService::Install(nullptr); });
    return service;
}

std::atomic<bool>& DebugLog() {
    static std::atomic<bool> enabled{false};
    [[maybe_unused]] static const bool resets = ProcessState::Register([] { DebugLog() = false; });
    return enabled;
}

}  // namespace

void GamesService::SetDebugLogEnabled(bool enabled) { DebugLog() = enabled; }
bool GamesService::DebugLogEnabled() { return DebugLog(); }

GamesService& GamesService::Current() {
    std::shared_ptr<GamesService>& service = Installed();
    // Also refills the slot after Install(nullptr), so a reference from Current should not be kept
    // across an Install.
    if (!service) service = std::make_shared<DesktopGamesService>();
    return *service;
}

void GamesService::Install(std::shared_ptr<GamesService> service) { Installed() = std::move(service); }

}  // namespace engine
