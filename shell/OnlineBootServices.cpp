/*
 * Holds one process-wide set of hooks and forwards the boot's call to it. Install merges into the
 * set, Reset empties it, and a call that finds no hook only logs an error.
 */
#include "shell/OnlineBootServices.h"

#include <utility>

#include "engine/core/HookSet.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace Vantrel {
namespace {

OnlineBootServices::Hooks& Installed() {
    static OnlineBootServices::Hooks hooks;
    // A static initialiser runs once, so Reset is registered a single time, on first use.
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&OnlineBootServices::Reset);
    return hooks;
}

}  // namespace

void OnlineBootServices::Install(Hooks hooks) {
    Hooks& h = Installed();
    engine::ReplaceWhenSet(h.gameBackendInitialize, hooks.gameBackendInitialize);
}

void OnlineBootServices::Reset() { Installed() = Hooks{}; }

void OnlineBootServices::GameBackendInitialize(const std::string& publicKey, const std::string& privateKey,
                                               const std::string& apiUrl) {
    // The return ends the call here, so the error below is logged only when no hook is set.
    if (const auto& hook = Installed().gameBackendInitialize) return hook(publicKey, privateKey, apiUrl);
    engine::Log::Error("OnlineBootServices: the game-backend client was not installed before the boot");
}

}  // namespace Vantrel
