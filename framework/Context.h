// The framework's service locator: references to the components of the framework template
// object, each stored by the component itself when it is created. A reference reads as null
// until then, and again once its component is gone; every reader copes with null. Filled
// while the template object is created and read afterwards, all on the main thread.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "framework/IAdManager.h"
#include "framework/IAppsFlyerManager.h"
#include "framework/IPursewellContext.h"
#include "framework/ISocialPlatform.h"

namespace Vantrel {

class PlatformContext;

class Context {
public:
    static PlatformContext* VTPlatform();
    static IPursewellContext* Pursewell();
    static ISocialPlatform* SocialPlatformBase();
    static engine::Component* Flurry();
    static engine::Component* OSTREL();
    static IAdManager* AdManager();
    static IAppsFlyerManager* AppsFlyerHelper();

    // The registering object must be a component (the handles watch its lifetime).
    static void SetVTPlatform(PlatformContext* platform);
    static void SetPursewell(IPursewellContext* pursewell);
    static void SetSocialPlatformBase(ISocialPlatform* social);
    static void SetFlurry(engine::Component* flurry);
    static void SetOSTREL(engine::Component* ostrel);
    static void SetAdManager(IAdManager* adManager);
    static void SetAppsFlyerHelper(IAppsFlyerManager* appsFlyer);

private:
    struct References {
        engine::Handle<PlatformContext> vtPlatform;
        engine::Handle<IPursewellContext> pursewell;
        engine::Handle<ISocialPlatform> socialPlatformBase;
        engine::Handle<engine::Component> flurry;
        engine::Handle<engine::Component> ostrel;
        engine::Handle<IAdManager> adManager;
        engine::Handle<IAppsFlyerManager> appsFlyerHelper;
    };
    static References& Refs();
};

} // namespace Vantrel
