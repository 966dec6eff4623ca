// The consent flow. At boot, Begin locks the scene and asks, once per install, for the Korean
// terms on a device whose locale country holds "KR" and for the worldwide terms anywhere
// else; once they are accepted (at once when they already are) it unlocks and runs the
// callback. The pause popup opens the targeting-ads page through ShowOptOutAdsSetting. The
// consent object carries its own camera above every screen, and its pages are made from
// their templates on first use. Every page keeps the scene locked, so the back key does
// nothing on any of them: only their buttons end them. Main thread; the instance is found or
// made under a lock.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ads/OptOutAds.h"
#include "ads/TOSKor.h"
#include "ads/TOSWorld.h"
#include "ads/VTConsentSetting.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Vantrel {

class VTConsent : public engine::Component {
public:
    static constexpr const char* kTemplate = "VTConsent";
    static constexpr const char* kTOSKorTemplate = "TOSKor";
    static constexpr const char* kTOSWorldTemplate = "TOSWorld";
    static constexpr const char* kOptOutAdsTemplate = "OptOutAds";
    static constexpr const char* kKoreaCountry = "KR";
    static constexpr const char* kCompanySetting = "app.companyName";
    static constexpr const char* kDefaultCompany = "vantrel";
    static constexpr int kOptOutSettingPage = 0;

    engine::Handle<TOSWorld> tosWorld;
    engine::Handle<TOSKor> tosKor;
    engine::Handle<OptOutAds> optOutAds;

    static void Begin(std::function<void()> callback);
    static void ShowOptOutAdsSetting();
    // The live consent object, found in the scene or made from its template; null when the
    // template is missing.
    static VTConsent* Instance();
    static bool IsTermsAgreed();
    // The app's company name (a build setting).
    static std::string PubID();
    // The page settings loaded so far (none before the first Instance).
    static const std::optional<VTConsentSetting>& Setting();
    // Forgets the callback and the loaded settings (tests).
    static void Reset();

    void ShowTOSKOR();
    void ShowTOSWorldwide();
    void ShowOptOutAds(int page);
    void OnDidAgreedAllTOSKor();
    void OnDidAcceptTOSWorld();
    void OnDidAgreeTargetingAds();
    void FinishConsent();

private:
    template <class Page>
    Page* MakePage(engine::Handle<Page>& page, const char* templateName);

    int korToken_ = 0;
    int worldToken_ = 0;
    int optOutToken_ = 0;
};

} // namespace Vantrel
