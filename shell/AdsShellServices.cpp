/*
 * Passes the shell's ads, consent and analytics calls on to hooks held in one static store. Each
 * call reads the store anew, so a hook installed later serves the calls that follow. A missing
 * hook is no failure: consent goes straight to its callback, a statistics event leaves one log
 * line, and the other calls return without effect.
 */
#include "shell/AdsShellServices.h"

#include <set>
#include <utility>

#include "engine/core/HookSet.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace Vantrel {
namespace {

AdsShellServices::Hooks& Installed() {
    static AdsShellServices::Hooks hooks;
    // Registered once, when the store is first used, however many calls follow.
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&AdsShellServices::Reset);
    return hooks;
}

void NoteMissingOnce(const std::string& what) {
    static std::set<std::string> noted;
    // insert reports true only for a text not yet in the set, so repeated calls log a single line.
    // Reset leaves the set alone, so the line does not come again after it.
    if (noted.insert(what).second) engine::Log::Info("AdsShellServices: no " + what + " installed yet; doing nothing");
}

}  // namespace

void AdsShellServices::Install(Hooks hooks) {
    Hooks& h = Installed();
    // Merging hook by hook lets several calls each fill a part of the struct. A new field in Hooks
    // needs its own line here, or it is never installed.
    engine::ReplaceWhenSet(h.consentBegin, hooks.consentBegin);
    engine::ReplaceWhenSet(h.adRun, hooks.adRun);
    engine::ReplaceWhenSet(h.adStop, hooks.adStop);
    engine::ReplaceWhenSet(h.skipInterstitial, hooks.skipInterstitial);
    engine::ReplaceWhenSet(h.logEvent, hooks.logEvent);
    engine::ReplaceWhenSet(h.endStageEvent, hooks.endStageEvent);
    engine::ReplaceWhenSet(h.pageView, hooks.pageView);
    engine::ReplaceWhenSet(h.reportEvent, hooks.reportEvent);
    engine::ReplaceWhenSet(h.attributionEvent, hooks.attributionEvent);
}

void AdsShellServices::Reset() { Installed() = Hooks{}; }

void AdsShellServices::ConsentBegin(std::function<void()> onSettled) {
    // The callback is moved only on the path that returns, so it is still whole for the fallback
    // below, which runs it before ConsentBegin returns.
    if (const auto& hook = Installed().consentBegin) return hook(std::move(onSettled));
    // A shell without the consent subsystem (its own tests) has nothing to ask.
    if (onSettled) onSettled();
}

void AdsShellServices::AdRun(int mode) {
    if (const auto& hook = Installed().adRun) hook(mode);
}

void AdsShellServices::AdStop() {
    if (const auto& hook = Installed().adStop) hook();
}

void AdsShellServices::SkipInterstitial(float seconds) {
    if (const auto& hook = Installed().skipInterstitial) hook(seconds);
}

void AdsShellServices::LogEvent(const std::string& eventName, const Values& values) {
    if (const auto& hook = Installed().logEvent) hook(eventName, values);
}

void AdsShellServices::EndStageEvent(bool state, int starCount) {
    if (const auto& hook = Installed().endStageEvent) hook(state, starCount);
}

void AdsShellServices::PageView(const std::string& pageName) {
    if (const auto& hook = Installed().pageView) hook(pageName);
}

void AdsShellServices::ReportEvent(const std::string& eventName) {
    if (const auto& hook = Installed().reportEvent) return hook(eventName);
    NoteMissingOnce("statistics channel");
}

void AdsShellServices::AttributionEvent(const std::string& eventName, const EventValues& values) {
    if (const auto& hook = Installed().attributionEvent) hook(eventName, values);
}

}  // namespace Vantrel
