/*
 * Forwards each call to a hook held in one shared set, and returns 0 or does nothing while that
 * hook is empty. Install replaces hooks one by one, so parts of the subsystem can install at
 * different times; Reset empties the whole set.
 */
#include "framework/AdsServices.h"

#include "engine/core/HookSet.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

#include <set>
#include <string>

namespace Vantrel {
namespace {

AdsServices::Hooks& Installed()
{
    static AdsServices::Hooks hooks;
    // Initialised once, on first access, so Reset is registered a single time.
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&AdsServices::Reset);
    return hooks;
}

void NoteMissingOnce(const std::string& what)
{
    static std::set<std::string> noted;
    // insert reports false for a text already noted, which keeps repeated calls out of the log.
    // Reset does not clear this memory.
    if (noted.insert(what).second)
        engine::Log::Info("AdsServices: no " + what + " installed yet; doing nothing");
}

} // namespace

void AdsServices::Install(Hooks hooks)
{
    Hooks& h = Installed();
    engine::ReplaceWhenSet(h.elapseTime, hooks.elapseTime);
    engine::ReplaceWhenSet(h.consentAgree, hooks.consentAgree);
    engine::ReplaceWhenSet(h.skipNextHotSplashAdShow, hooks.skipNextHotSplashAdShow);
}

void AdsServices::Reset() { Installed() = Hooks{}; }

float AdsServices::ElapseTime()
{
    if (const auto& hook = Installed().elapseTime)
        return hook();
    return 0.0f;
}

void AdsServices::ConsentAgree(bool isAgreed)
{
    if (const auto& hook = Installed().consentAgree)
        hook(isAgreed);
}

void AdsServices::SkipNextHotSplashAdShow()
{
    if (const auto& hook = Installed().skipNextHotSplashAdShow)
        return hook();
    NoteMissingOnce("splash ad switch");
}

} // namespace Vantrel
