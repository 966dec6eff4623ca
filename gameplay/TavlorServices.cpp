#include "gameplay/TavlorServices.h"

#include <set>
#include <utility>

#include "framework/Debugger.h"

namespace Vantrel {

namespace {

TavlorServices::Hooks& Installed()
{
    static TavlorServices::Hooks hooks;
    return hooks;
}

// Each missing seam says once that it is not wired yet.
void NoteDefault(const std::string& what)
{
    static std::set<std::string> noted;
    if (noted.insert(what).second) {
        Diagnostics::Debugger::LogWarning("TavlorServices: no " + what + " installed; doing nothing");
    }
}

template <class F>
void Assign(F& target, F& source)
{
    if (source) {
        target = std::move(source);
    }
}

} // namespace

void TavlorServices::Install(Hooks hooks)
{
    Hooks& h = Installed();
    Assign(h.isOnline, hooks.isOnline);
    Assign(h.canShowRewardAd, hooks.canShowRewardAd);
    Assign(h.showRewardAd, hooks.showRewardAd);
    Assign(h.preloadAds, hooks.preloadAds);
    Assign(h.loadBannerAd, hooks.loadBannerAd);
    Assign(h.statsEvent, hooks.statsEvent);
    Assign(h.logEvent, hooks.logEvent);
    Assign(h.startStage, hooks.startStage);
    Assign(h.attribution, hooks.attribution);
    Assign(h.expireTimedRewards, hooks.expireTimedRewards);
    Assign(h.reportLeaderboard, hooks.reportLeaderboard);
    Assign(h.showFloatingReward, hooks.showFloatingReward);
    Assign(h.resetBoosterBounce, hooks.resetBoosterBounce);
    Assign(h.tryBoosterBounce, hooks.tryBoosterBounce);
    Assign(h.vibrate, hooks.vibrate);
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
    if (Installed().logEvent) {
        Installed().logEvent(name, a, b);
    } else {
        NoteDefault("event log");
    }
}

void TavlorServices::StartStage(const std::string& stage)
{
    if (Installed().startStage) {
        Installed().startStage(stage);
    } else {
        NoteDefault("stage events");
    }
}

void TavlorServices::Attribution(const std::string& name, const std::string& key, const std::string& value)
{
    if (Installed().attribution) {
        Installed().attribution(name, key, value);
    } else {
        NoteDefault("attribution");
    }
}

void TavlorServices::ExpireTimedRewards()
{
    if (Installed().expireTimedRewards) {
        Installed().expireTimedRewards();
    } else {
        NoteDefault("quest expiry");
    }
}

void TavlorServices::ReportLeaderboard(const std::string& leaderboardId, int score)
{
    if (Installed().reportLeaderboard) {
        Installed().reportLeaderboard(leaderboardId, score);
    } else {
        NoteDefault("leaderboard");
    }
}

void TavlorServices::ShowFloatingReward(int lines)
{
    if (Installed().showFloatingReward) {
        Installed().showFloatingReward(lines);
    } else {
        NoteDefault("floating reward box");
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
        NoteDefault("vibration");
    }
}

} // namespace Vantrel
