/*
 * Keeps one process-wide set of hooks and forwards each booster reward call to its hook. The hook
 * is looked up at every call, so an Install or Reset counts from the next call on. A call without
 * its hook answers false or does nothing, and is logged the first time.
 */
#include "gameplay/PropsRewardServices.h"

#include <set>
#include <string>
#include <utility>

#include "engine/core/HookSet.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace Vantrel {

namespace {

// The set is created on first use, and that same first use registers Reset with the process state,
// once.
PropsRewardServices::Hooks& Current() {
    static PropsRewardServices::Hooks hooks;
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&PropsRewardServices::Reset);
    return hooks;
}

// One line per missing service for the whole run.
void Missing(const char* name) {
    // Reset does not clear this set, so a name already logged stays silent after it.
    static std::set<std::string> told;
    if (told.insert(name).second) engine::Log::Info(std::string("PropsRewardServices: no ") + name + " installed");
}

}  // namespace

void PropsRewardServices::Install(Hooks hooks) {
    Hooks& h = Current();
    engine::ReplaceWhenSet(h.hasRemainingRewardPropTimes, hooks.hasRemainingRewardPropTimes);
    engine::ReplaceWhenSet(h.recordRewardPropTime, hooks.recordRewardPropTime);
    engine::ReplaceWhenSet(h.canShowRewardAd, hooks.canShowRewardAd);
    engine::ReplaceWhenSet(h.showRewardAd, hooks.showRewardAd);
}

void PropsRewardServices::Reset() { Current() = Hooks{}; }

bool PropsRewardServices::HasRemainingRewardPropTimes(PropsType type) {
    if (Current().hasRemainingRewardPropTimes) return Current().hasRemainingRewardPropTimes(type);
    Missing("rewarded booster limits");
    return false;
}

void PropsRewardServices::RecordRewardPropTime(PropsType type) {
    if (Current().recordRewardPropTime) return Current().recordRewardPropTime(type);
    Missing("rewarded booster counter");
}

bool PropsRewardServices::CanShowRewardAd() {
    if (Current().canShowRewardAd) return Current().canShowRewardAd();
    Missing("rewarded video check");
    return false;
}

// Without a hook, onEarned is dropped uncalled, so no grant follows.
void PropsRewardServices::ShowRewardAd(std::function<void()> onEarned) {
    if (Current().showRewardAd) return Current().showRewardAd(std::move(onEarned));
    Missing("rewarded video");
}

}  // namespace Vantrel
