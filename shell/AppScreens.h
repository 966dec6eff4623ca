// Registers the screens the app shell itself owns in the screen catalogue: the app-level
// popups ("QuitPopup", "RateUsPopup", "RewardPopup", "WarningPopup") and the network alert
// ("NetworkAlertPopup"), each a handler with its template's look, and an empty "PlayScene"
// unless the gameplay has registered its own. Boot::Start calls it.
#pragma once

namespace Vantrel {

class AppScreens {
public:
    static constexpr const char* kPlaySceneName = "PlayScene";

    static void Register();

private:
    static void RegisterQuitPopup();
    static void RegisterRateUsPopup();
    static void RegisterRewardPopup();
    static void RegisterWarningPopup();
    static void RegisterNetworkAlertPopup();
};

}  // namespace Vantrel
