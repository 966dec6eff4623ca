// A transition that shows an interstitial ad instead of an effect: the leave asks the ad
// scheduler for the interstitial of the zone `sceneName` for the direction `isEnter`, then
// waits a frame without waiting for the ad; the enter waits a frame. SetCond also turns the
// lock off, since the ad takes the screen itself.
#pragma once

#include "shell/Transition.h"

namespace Vantrel {

class InterstitialTransition : public Transition {
public:
    static constexpr const char* kName = "Interstitial";

    std::string sceneName;
    bool isEnter = false;

    void SetCond(const std::string& zone, bool entering);

    std::string Name() const override { return kName; }
    engine::Routine CoTransitionIn(float duration) override;
    engine::Routine CoTransitionOut(float duration) override;
};

}  // namespace Vantrel
