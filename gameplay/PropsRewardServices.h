// What the booster bar needs of the progression subsystem: whether a rewarded grant of a
// booster is left today, counting one such grant, and showing the rewarded video that grants
// it. The progression subsystem installs its hooks at start-up; until then no grant is left,
// nothing is counted and no video can be shown, and each default says so once in the log.
// Main thread, except that the video's earned callback may arrive on the ad host's thread.
#pragma once

#include <functional>

#include "gameplay/GameProps.h"

namespace Vantrel {

class PropsRewardServices {
public:
    using PropsType = GameProps::PropsType;

    struct Hooks {
        // A rewarded grant of the booster is left today.
        std::function<bool(PropsType type)> hasRemainingRewardPropTimes;
        // One rewarded grant of the booster used today.
        std::function<void(PropsType type)> recordRewardPropTime;
        // A rewarded video can be shown now.
        std::function<bool()> canShowRewardAd;
        // Shows the rewarded video; onEarned may be called on another thread.
        std::function<void(std::function<void()> onEarned)> showRewardAd;
    };

    // Installs the hooks that are set; the others keep their defaults.
    static void Install(Hooks hooks);
    // Back to the defaults (tests).
    static void Reset();

    static bool HasRemainingRewardPropTimes(PropsType type);
    static void RecordRewardPropTime(PropsType type);
    static bool CanShowRewardAd();
    static void ShowRewardAd(std::function<void()> onEarned);
};

}  // namespace Vantrel
