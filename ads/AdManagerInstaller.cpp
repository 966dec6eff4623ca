#include "ads/AdManagerInstaller.h"

#include "ads/AdManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "framework/Context.h"
#include "framework/Module.h"
#include "framework/PlatformContext.h"

namespace Vantrel::Promotion {

void AdManagerInstaller::Install()
{
    engine::Templates::Register(Module::ModuleCntx, [](engine::SceneObject& root) {
        root.AddComponent<PlatformContext>();
        root.AddComponent<AdManager>();
    });
}

AdManager* AdManagerInstaller::Live() { return dynamic_cast<AdManager*>(Context::AdManager()); }

void AdManagerInstaller::FillShellHooks(AdsShellServices::Hooks& hooks)
{
    hooks.adRun = [](int mode) {
        if (AdManager* manager = Live())
            manager->Run(mode);
    };
    hooks.adStop = [] {
        if (AdManager* manager = Live())
            manager->Stop();
    };
    hooks.skipInterstitial = [](float seconds) {
        if (AdManager* manager = Live())
            manager->SkipInterstitial(seconds);
    };
}

}  // namespace Vantrel::Promotion
