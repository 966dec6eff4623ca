/*
 * Locks the scene, shows the page the user still has to answer, then unlocks and calls the
 * caller's callback. Begin and ShowOptOutAdsSetting are the ways in, and both get the consent
 * object from Instance. MakePage builds a page on first use; the page's event leads to an OnDid
 * handler, which hides it and calls FinishConsent. Callback, settings and instance sit in one
 * shared state that the static entry points can reach.
 */
#include "ads/VTConsent.h"

#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Settings.h"
#include "framework/Debugger.h"
#include "framework/NativeInterface.h"
#include "framework/Platform.h"
#include "shell/Scene.h"

namespace Vantrel {
namespace {

struct ConsentState {
    std::mutex lock;
    std::function<void()> callback;
    std::optional<VTConsentSetting> setting;
    engine::Handle<VTConsent> instance;
};

ConsentState& State()
{
    static ConsentState state;
    // A static initialiser runs once, so Reset is registered a single time, at the first use of
    // the state.
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&VTConsent::Reset);
    return state;
}

void LoadSettingOnce(ConsentState& state)
{
    // A failed load stores empty settings, so neither the load nor its warning repeats until
    // Reset.
    if (state.setting) return;
    state.setting = VTConsentSetting::Load(VTConsent::PubID());
    if (!state.setting) {
        // The pages still work; their texts and links are then empty.
        engine::Log::Warning("VTConsent : no page settings named " + VTConsent::PubID());
        state.setting = VTConsentSetting{};
    }
    Diagnostics::Debugger::Assert(state.setting->DidFillEverything(), "VTConsent : Fill everything!");
}

} // namespace

void VTConsent::Begin(std::function<void()> callback)
{
    Scene::Lock();
    // Stored before a page can show, because FinishConsent takes it from the state.
    State().callback = std::move(callback);
    VTConsent* consent = Instance();
    if (!consent) {
        engine::Log::Error("VTConsent : no consent object; the flow goes on without asking");
        Scene::Unlock();
        if (auto done = State().callback) done();
        return;
    }
    // The country is searched for anywhere in the locale text. A match asks only about the terms
    // key, any other locale only about the GDPR flag.
    if (NativeInterface::GetCurrentLocaleID().find(kKoreaCountry) != std::string::npos) {
        if (!IsTermsAgreed()) {
            consent->ShowTOSKOR();
            return;
        }
    } else if (!Platform::IsGDPRAgreed()) {
        consent->ShowTOSWorldwide();
        return;
    }
    consent->FinishConsent();
}

void VTConsent::ShowOptOutAdsSetting()
{
    Scene::Lock();
    // Drops a callback left by Begin, so closing the settings page only unlocks the scene.
    State().callback = nullptr;
    if (VTConsent* consent = Instance()) {
        consent->ShowOptOutAds(kOptOutSettingPage);
    } else {
        Scene::Unlock();
    }
}

VTConsent* VTConsent::Instance()
{
    ConsentState& state = State();
    std::lock_guard guard(state.lock);
    if (!state.instance) state.instance = engine::World::FindObjectOfType<VTConsent>(true);
    if (engine::World::FindObjectsOfType<VTConsent>(true).size() < 2) {
        if (!state.instance && engine::Templates::Has(kTemplate)) {
            if (engine::SceneObject* made = engine::Templates::Instantiate(kTemplate))
                state.instance = made->GetComponent<VTConsent>();
        }
        LoadSettingOnce(state);
    }
    // Null when neither the search nor the template gave an object; both callers test for it.
    return state.instance.get();
}

// The key's presence counts, not its value.
bool VTConsent::IsTermsAgreed() { return engine::Preferences::HasKey(TOSKor::kTermsAgreeKey); }

std::string VTConsent::PubID() { return engine::Settings::GetString(kCompanySetting, kDefaultCompany); }

const std::optional<VTConsentSetting>& VTConsent::Setting() { return State().setting; }

void VTConsent::Reset()
{
    ConsentState& state = State();
    std::lock_guard guard(state.lock);
    state.callback = nullptr;
    state.setting.reset();
    state.instance = nullptr;
}

template <class Page>
Page* VTConsent::MakePage(engine::Handle<Page>& page, const char* templateName)
{
    // A living page is reused without a second Initialize.
    if (!page) {
        engine::SceneObject* made = engine::Templates::Instantiate(templateName, sceneObject());
        Page* component = made ? made->GetComponent<Page>() : nullptr;
        // The handle is still empty here, so the next call tries again.
        if (!component) return nullptr;
        component->Initialize(Setting() ? *Setting() : VTConsentSetting{});
        page = component;
    }
    return page.get();
}

void VTConsent::ShowTOSKOR()
{
    TOSKor* page = MakePage(tosKor, kTOSKorTemplate);
    // With no page there would be no answer to wait for, so the flow ends rather than leave the
    // scene locked.
    if (!page) return FinishConsent();
    // The page is reused, so the token is kept to remove this listener; otherwise each showing
    // would add another.
    korToken_ = page->OnDidAgreedAllTOSKor.Add([this] { OnDidAgreedAllTOSKor(); });
    page->Show();
}

void VTConsent::ShowTOSWorldwide()
{
    TOSWorld* page = MakePage(tosWorld, kTOSWorldTemplate);
    if (!page) return FinishConsent();
    worldToken_ = page->OnDidAcceptTOSWorld.Add([this] { OnDidAcceptTOSWorld(); });
    page->Show();
}

void VTConsent::ShowOptOutAds(int page)
{
    OptOutAds* shown = MakePage(optOutAds, kOptOutAdsTemplate);
    if (!shown) return FinishConsent();
    optOutToken_ = shown->OnDidAgreeTargetingAds.Add([this] { OnDidAgreeTargetingAds(); });
    shown->Show(page);
}

void VTConsent::OnDidAgreedAllTOSKor()
{
    if (TOSKor* page = tosKor.get()) {
        page->OnDidAgreedAllTOSKor.Remove(korToken_);
        page->Hide();
    }
    FinishConsent();
}

void VTConsent::OnDidAcceptTOSWorld()
{
    if (TOSWorld* page = tosWorld.get()) {
        page->OnDidAcceptTOSWorld.Remove(worldToken_);
        page->Hide();
    }
    FinishConsent();
}

void VTConsent::OnDidAgreeTargetingAds()
{
    if (OptOutAds* page = optOutAds.get()) {
        page->OnDidAgreeTargetingAds.Remove(optOutToken_);
        page->Hide();
    }
    FinishConsent();
}

void VTConsent::FinishConsent()
{
    // Released before the callback runs, so a flow started there takes its own lock.
    Scene::Unlock();
    // The callback may start another flow; it runs once.
    const std::function<void()> callback = std::move(State().callback);
    // A moved-from std::function has an unspecified value, so it is cleared explicitly. Doing so
    // before the call keeps a callback that a nested Begin stores.
    State().callback = nullptr;
    if (callback) callback();
}

} // namespace Vantrel
