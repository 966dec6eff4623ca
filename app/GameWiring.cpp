#include "app/GameWiring.h"

#include "ads/AdHostOverlay.h"
#include "ads/AdsHooks.h"
#include "automation/ServerInstaller.h"
#include "gameplay/PlayScreens.h"
#include "online/Dravix.h"
#include "online/PlaySceneOnline.h"
#include "online/ResultPopupOnline.h"
#include "online/SocialOnline.h"
#include "progression/ProgressionHooks.h"
#include "shell/EditorScreens.h"

namespace App {

void InstallSubsystems() {
    // The profile's ad-test flag starts the automation server during the boot.
    Orvane::ServerInstaller::Install();
    Vantrel::PlayScreens::Register();
    Vantrel::EditorScreens::Register();
    Vantrel::AdsHooks::Install();
    // What the desktop ad host plays shows above every screen.
    Vantrel::AdHostOverlay::Create();
    Vantrel::Dravix::Install();
    Vantrel::ResultPopupOnline::Install();
    Vantrel::SocialOnline::Install();
    Vantrel::PlaySceneOnline::Install();
    Vantrel::ProgressionHooks::Install();
}

}  // namespace App
