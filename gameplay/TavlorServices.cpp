/*
 * Forwards the controller's requests to whichever subsystem has installed a hook for them, and
 * picks a fallback when none has. All calls read one shared Hooks object, which Install fills
 * piece by piece and Reset empties. Queries without a hook answer false and most commands do
 * nothing, but showing an ad still reports its close and vibration goes to the device. Some
 * missing hooks are logged once, others are skipped silently.
 */
#include "gameplay/TavlorServices.h"

#include <set>
#include <utility>

#include "engine/core/HookSet.h"
#include "engine/core/ProcessState.h"
#include "engine/native/DeviceVibration.h"
#include "framework/Debugger.h"

namespace Vantrel {

namespace {

TavlorServices::Hooks& Installed()
{
    // Created on first use, so an Install from another file's static initialisation does not
    // depend on initialisation order.
    static TavlorServices::Hooks hooks;
    // The static exists only for its initialiser, which registers Reset a single time however
    // often this function runs.
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&TavlorServices::Reset);
    return hooks;
}

// Each missing seam says once that it is not wired yet.
void NoteDefault(const std::string& what)
{
    static std::set<std::string> noted;
    // insert reports true only for a new name, so each text is logged once. Calls that share a
    // text, such as the two rewarded video ones, share that one warning, and Reset does not clear
    // the set.
    if (noted.insert(what).second) {
        Diagnostics::Debugger::LogWarning("TavlorServices: no " + what + " installed; doing nothing");
    }
}

} // namespace

// Merges instead of replacing the whole set, so several subsystems can each install their own part
// in any order. An empty function leaves the current hook in place; removing one takes Reset.
void TavlorServices::Install(Hooks hooks)
{
    Hooks& h = Installed();
    engine::ReplaceWhenSet(h.isOnline, hooks.isOnline);
    engine::ReplaceWhenSet(h.canShowRewardAd, hooks.canShowRewardAd);
    engine::ReplaceWhenSet(h.showRewardAd, hooks.showRewardAd);
    engine::ReplaceWhenSet(h.preloadAds, hooks.preloadAds);
    engine::ReplaceWhenSet(h.loadBannerAd, hooks.loadBannerAd);
    engine::ReplaceWhenSet(h.statsEvent, hooks.statsEvent);
    engine::ReplaceWhenSet(h.logEvent, hooks.logEvent);
    engine::ReplaceWhenSet(h.startStage, hooks.startStage);
    engine::ReplaceWhenSet(h.attribution, hooks.attribution);
    engine::ReplaceWhenSet(h.expireTimedRewards, hooks.expireTimedRewards);
    engine::ReplaceWhenSet(h.reportLeaderboard, hooks.reportLeaderboard);
    engine::ReplaceWhenSet(h.showFloatingReward, hooks.showFloatingReward);
    engine::ReplaceWhenSet(h.resetBoosterBounce, hooks.resetBoosterBounce);
    engine::ReplaceWhenSet(h.tryBoosterBounce, hooks.tryBoosterBounce);
    engine::ReplaceWhenSet(h.vibrate, hooks.vibrate);
}

void TavlorServices::Reset() { Installed() = Hooks{}; }

bool TavlorServices::IsOnline()
{
    if (!Installed().isOnline) {
        NoteDefault("network check");
        return false;
    }
    return Installed().isOnline();
}

bool TavlorServices::CanShowRewardAd()
{
    if (!Installed().canShowRewardAd) {
        NoteDefault("rewarded video");
        return false;
    }
    return Installed().canShowRewardAd();
}

void TavlorServices::ShowRewardAd(std::function<void()> onEarned, std::function<void()> onClosed,
                                  const std::string& earnedEvent)
{
    if (!Installed().showRewardAd) {
        NoteDefault("rewarded video");
        // The close is reported without a reward. ShowVideoAdRotate locks the scene before calling
        // and unlocks it only in onClosed, so without this call the scene would stay locked.
        if (onClosed) {
            onClosed();
        }
        return;
    }
    Installed().showRewardAd(std::move(onEarned), std::move(onClosed), earnedEvent);
}

void TavlorServices::PreloadAds()
{
    if (Installed().preloadAds) {
        Installed().preloadAds();
    } else {
        NoteDefault("ad preloads");
    }
}

void TavlorServices::LoadBannerAd()
{
    if (Installed().loadBannerAd) {
        Installed().loadBannerAd();
    } else {
        NoteDefault("banner");
    }
}

void TavlorServices::StatsEvent(const std::string& name)
{
    if (Installed().statsEvent) {
        Installed().statsEvent(name);
    } else {
        NoteDefault("statistics channel");
    }
}

void TavlorServices::LogEvent(const std::string& name, const std::string& a, const std::string& b)
{
    // Analytics may be absent without a warning; the test is still needed because calling an empty
    // std::function throws.
    if (Installed().logEvent) {
        Installed().logEvent(name, a, b);
    }
}

void TavlorServices::StartStage(const std::string& stage)
{
    if (Installed().startStage) {
        Installed().startStage(stage);
    }
}

void TavlorServices::Attribution(const std::string& name, const std::string& key, const std::string& value)
{
    if (Installed().attribution) {
        Installed().attribution(name, key, value);
    }
}

void TavlorServices::ExpireTimedRewards()
{
    if (Installed().expireTimedRewards) {
        Installed().expireTimedRewards();
    }
}

void TavlorServices::ReportLeaderboard(const std::string& leaderboardId, std::int64_t score)
{
    if (Installed().reportLeaderboard) {
        Installed().reportLeaderboard(leaderboardId, score);
    }
}

void TavlorServices::ShowFloatingReward(int lines)
{
    if (Installed().showFloatingReward) {
        Installed().showFloatingReward(lines);
    }
}

void TavlorServices::ResetBoosterBounce()
{
    if (Installed().resetBoosterBounce) {
        Installed().resetBoosterBounce();
    } else {
        NoteDefault("booster bar");
    }
}

bool TavlorServices::TryBoosterBounce(int emptyCells)
{
    // False tells the caller that no bounce took place.
    if (!Installed().tryBoosterBounce) {
        NoteDefault("booster bar");
        return false;
    }
    return Installed().tryBoosterBounce(emptyCells);
}

void TavlorServices::Vibrate()
{
    if (Installed().vibrate) {
        Installed().vibrate();
    } else {
        // The one command whose fallback does real work, so vibration needs no installed hook.
        engine::DeviceVibration::Vibrate();
    }
}

} // namespace Vantrel
