/*
 * Keeps one process-wide set of hooks and forwards each call to its hook, with a neutral result
 * when that hook is empty. Install merges into the set and Reset empties it.
 */
#include "gameplay/PausePopupServices.h"

#include <utility>

#include "engine/core/HookSet.h"
#include "engine/core/ProcessState.h"

namespace Vantrel {

namespace {

PausePopupServices::Hooks& Current() {
    static PausePopupServices::Hooks hooks;
    // A static's initialiser runs once, so the reset is registered at the first use of the hooks
    // and not again.
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&PausePopupServices::Reset);
    return hooks;
}

}  // namespace

void PausePopupServices::Install(Hooks hooks) {
    Hooks& h = Current();
    // Merging hook by hook lets separate subsystems install their own parts in separate calls.
    engine::ReplaceWhenSet(h.todayScore, hooks.todayScore);
    engine::ReplaceWhenSet(h.totalScore, hooks.totalScore);
    engine::ReplaceWhenSet(h.canShowInsertAd, hooks.canShowInsertAd);
    engine::ReplaceWhenSet(h.showInsertAd, hooks.showInsertAd);
    engine::ReplaceWhenSet(h.showOptOutAdsSetting, hooks.showOptOutAdsSetting);
}

void PausePopupServices::Reset() { Current() = Hooks{}; }

int PausePopupServices::TodayScore() { return Current().todayScore ? Current().todayScore() : 0; }

int PausePopupServices::TotalScore() { return Current().totalScore ? Current().totalScore() : 0; }

bool PausePopupServices::CanShowInsertAd() { return Current().canShowInsertAd && Current().canShowInsertAd(); }

void PausePopupServices::ShowInsertAd(std::function<void()> onClosed, std::function<void()> onShow) {
    // With no hook neither callback runs, so nothing may depend on onClosed alone.
    if (Current().showInsertAd) Current().showInsertAd(std::move(onClosed), std::move(onShow));
}

void PausePopupServices::ShowOptOutAdsSetting() {
    if (Current().showOptOutAdsSetting) Current().showOptOutAdsSetting();
}

}  // namespace Vantrel
