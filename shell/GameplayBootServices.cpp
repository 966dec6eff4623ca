/*
 * Keeps one process-wide set of hooks and forwards each boot request to its hook, checking first
 * because calling an empty std::function throws.
 */
#include "shell/GameplayBootServices.h"

#include <set>
#include <string>
#include <utility>

#include "engine/core/HookSet.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace Vantrel {
namespace {

// The first use also registers Reset with the process state, so hooks set later are covered by it.
GameplayBootServices::Hooks& Installed() {
    static GameplayBootServices::Hooks hooks;
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&GameplayBootServices::Reset);
    return hooks;
}

// Keyed by the text, so each missing hook has its own single line; Reset does not clear the set,
// and a later miss stays silent.
void NoteMissingOnce(const std::string& what) {
    static std::set<std::string> noted;
    if (noted.insert(what).second)
        engine::Log::Info("GameplayBootServices: no " + what + " installed yet; doing nothing");
}

}  // namespace

void GameplayBootServices::Install(Hooks hooks) {
    Hooks& h = Installed();
    engine::ReplaceWhenSet(h.instantSaveMigration, hooks.instantSaveMigration);
    engine::ReplaceWhenSet(h.deserializeGame, hooks.deserializeGame);
}

void GameplayBootServices::Reset() { Installed() = Hooks{}; }

void GameplayBootServices::InstantSaveMigration() {
    if (const auto& hook = Installed().instantSaveMigration) return hook();
    NoteMissingOnce("running-game migration");
}

std::shared_ptr<Data::InstantSave> GameplayBootServices::DeserializeGame() {
    if (const auto& hook = Installed().deserializeGame) return hook();
    NoteMissingOnce("running-game reader");
    return nullptr;
}

}  // namespace Vantrel
