// What the pause popup needs of subsystems above the gameplay: the player's own scores of
// today's and of the all-time world ranking (the leaderboard cache), the interstitial after a
// restart (through the ad facade, so VIP time shows none) and the targeting-ads consent page.
// Each call goes through a replaceable function; without one the scores read 0, no
// interstitial is ready and the consent page stays shut. Main thread.
#pragma once

#include <functional>

namespace Vantrel {

class PausePopupServices {
public:
    struct Hooks {
        std::function<int()> todayScore;
        std::function<int()> totalScore;
        std::function<bool()> canShowInsertAd;
        std::function<void(std::function<void()> onClosed, std::function<void()> onShow)> showInsertAd;
        std::function<void()> showOptOutAdsSetting;
    };

    // Installs the hooks that are set; the others keep theirs.
    static void Install(Hooks hooks);
    // Back to no hooks (tests).
    static void Reset();

    static int TodayScore();
    static int TotalScore();
    static bool CanShowInsertAd();
    static void ShowInsertAd(std::function<void()> onClosed, std::function<void()> onShow);
    static void ShowOptOutAdsSetting();
};

}  // namespace Vantrel
