/*
 * Keeps the handles in one function-local static and serves them through matching setters and
 * getters. A setter overwrites its handle, so the latest registration wins. A getter reads a raw
 * pointer out of the handle at the moment of the call, so callers should fetch it again rather
 * than keep it.
 */
#include "framework/Context.h"

#include "framework/PlatformContext.h"

namespace Vantrel {

Context::References& Context::Refs()
{
    // Constructed on first use, so a setter called during another translation unit's static
    // initialisation still finds the handles ready.
    static References references;
    return references;
}

PlatformContext* Context::VTPlatform()
{
    return Refs().vtPlatform.get();
}

IPursewellContext* Context::Pursewell()
{
    return Refs().pursewell.get();
}

ISocialPlatform* Context::SocialPlatformBase()
{
    return Refs().socialPlatformBase.get();
}

engine::Component* Context::Flurry()
{
    return Refs().flurry.get();
}

engine::Component* Context::OSTREL()
{
    return Refs().ostrel.get();
}

IAdManager* Context::AdManager()
{
    return Refs().adManager.get();
}

IAppsFlyerManager* Context::AppsFlyerHelper()
{
    return Refs().appsFlyerHelper.get();
}

void Context::SetVTPlatform(PlatformContext* platform)
{
    Refs().vtPlatform = platform;
}

void Context::SetPursewell(IPursewellContext* pursewell)
{
    Refs().pursewell = pursewell;
}

void Context::SetSocialPlatformBase(ISocialPlatform* social)
{
    Refs().socialPlatformBase = social;
}

void Context::SetFlurry(engine::Component* flurry)
{
    Refs().flurry = flurry;
}

void Context::SetOSTREL(engine::Component* ostrel)
{
    Refs().ostrel = ostrel;
}

void Context::SetAdManager(IAdManager* adManager)
{
    Refs().adManager = adManager;
}

void Context::SetAppsFlyerHelper(IAppsFlyerManager* appsFlyer)
{
    Refs().appsFlyerHelper = appsFlyer;
}

} // namespace Vantrel
