/*
 * Passes the ad request to the ad manager and keeps both halves of the transition one frame long.
 */
#include "shell/InterstitialTransition.h"

#include "framework/Context.h"
#include "framework/Debugger.h"

namespace Vantrel {

void InterstitialTransition::SetCond(const std::string& zone, bool entering) {
    sceneName = zone;
    isEnter = entering;
    needLock = false;
}

engine::Routine InterstitialTransition::CoTransitionOut(float) {
    Diagnostics::Debugger::Log("InterstitialTransition.CoTransitionOut");
    if (IAdManager* adManager = Context::AdManager()) {
        // The callback ignores its flag and clears the zone. It captures this, so the transition
        // must still exist when it runs.
        adManager->ShowInterstitial(sceneName, isEnter, [this](bool) { sceneName.clear(); });
    }
    co_await engine::NextFrame{};
}

engine::Routine InterstitialTransition::CoTransitionIn(float) { co_await engine::NextFrame{}; }

}  // namespace Vantrel
