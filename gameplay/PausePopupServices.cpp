#include "gameplay/PausePopupServices.h"

#include <utility>

namespace Vantrel {

namespace {

PausePopupServices::Hooks& Current() {
    static PausePopupServices::Hooks hooks;
    return hooks;
}

template <class F>
void Take(F& into, F& from) {
    if (from) into = std::move(from);
}

}  // namespace

void PausePopupServices::Install(Hooks hooks) {
    Hooks& h = Current();
    Take(h.todayScore, hooks.todayScore);
    Take(h.totalScore, hooks.totalScore);
    Take(h.canShowInsertAd, hooks.canShowInsertAd);
    Take(h.showInsertAd, hooks.showInsertAd);
    Take(h.showOptOutAdsSetting, hooks.showOptOutAdsSetting);
}

void PausePopupServices::Reset() { Current() = Hooks{}; }

int PausePopupServices::TodayScore() { return Current().todayScore ? Current().todayScore() : 0; }

int PausePopupServices::TotalScore() { return Current().totalScore ? Current().totalScore() : 0; }

bool PausePopupServices::CanShowInsertAd() { return Current().canShowInsertAd && Current().canShowInsertAd(); }

void PausePopupServices::ShowInsertAd(std::function<void()> onClosed, std::function<void()> onShow) {
    if (Current().showInsertAd) Current().showInsertAd(std::move(onClosed), std::move(onShow));
}

void PausePopupServices::ShowOptOutAdsSetting() {
    if (Current().showOptOutAdsSetting) Current().showOptOutAdsSetting();
}

}  // namespace Vantrel
