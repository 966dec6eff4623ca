/*
 * Connects the ad manager to the app shell and the play scene through tables of callbacks. Each
 * shell callback looks the manager up when it is called, because Install runs before the component
 * exists, and does nothing while there is none. The banner height comes from a static call and
 * needs no manager.
 */
#include "ads/AdManagerInstaller.h"

#include "ads/AdManager.h"
#include "engine/core/SceneObject.h"
#include "framework/Context.h"
#include "framework/Module.h"
#include "gameplay/PlaySceneServices.h"
#include "shell/AdsShellServices.h"

namespace Vantrel::Promotion {

void AdManagerInstaller::Install()
{
    Module::AddComponents("AdManager", [](engine::SceneObject& holder) { holder.AddComponent<AdManager>(); });

    AdsShellServices::Hooks shell;
    shell.adRun = [](int mode) {
        if (AdManager* manager = Live())
            manager->Run(mode);
    };
    shell.adStop = [] {
        if (AdManager* manager = Live())
            manager->Stop();
    };
    shell.skipInterstitial = [](float seconds) {
        if (AdManager* manager = Live())
            manager->SkipInterstitial(seconds);
    };
    AdsShellServices::Install(std::move(shell));

    PlaySceneServices::Hooks scene;
    scene.bannerHeightInPixel = [] { return AdManager::GetBannerHeightInPixel(); };
    PlaySceneServices::Install(std::move(scene));
}

// The cast gives null both when nothing is registered and when the registered manager is of
// another class, so callers must check the result.
AdManager* AdManagerInstaller::Live() { return dynamic_cast<AdManager*>(Context::AdManager()); }

}  // namespace Vantrel::Promotion
