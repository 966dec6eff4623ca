#include "ads/OptOutAds.h"

#include "framework/Platform.h"

namespace Vantrel {

OptOutAds::OptOutAds()
{
    Answer("OnClickTargetingAdsToggle", [this](const std::any& arg) {
        if (const auto* toggle = std::any_cast<ToggleButton*>(&arg); toggle && *toggle)
            OnClickTargetingAdsToggle(**toggle);
    });
    Answer("OnClickAdvertisingNetworksAndTheirPartnersLink", [this] { OnClickAdvertisingNetworksAndTheirPartnersLink(); });
    Answer("OnClickHereLink", [this] { OnClickHereLink(); });
    Answer("OnClickOkButton", [this] { OnClickOkButton(); });
    Answer("OnClickCloseOptionButton", [this] { OnClickCloseOptionButton(); });
}

void OptOutAds::Initialize(const VTConsentSetting& setting)
{
    advertisingPartnersURL = setting.advertisingPartnersURL;
    privacyPolicyURL = setting.privacyPolicyURL;
    UpdateUI();
}

void OptOutAds::UpdateUI() { ApplyCompanyLayout(kPlainLayout); }

void OptOutAds::Show(int page)
{
    if (ToggleButton* toggle = _toggle.get()) toggle->SetIsOn(Platform::IsTargetingAdsAgreed());
    ConsentPage::Show();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (engine::SceneObject* shown = pages[i].get()) shown->SetActive(static_cast<int>(i) == page);
    }
}

void OptOutAds::OnClickTargetingAdsToggle(const ToggleButton& toggle)
{
    Platform::SetIsTargetingAdsAgreed(toggle.IsOn());
}

void OptOutAds::OnClickAdvertisingNetworksAndTheirPartnersLink() { OpenLink(advertisingPartnersURL); }

void OptOutAds::OnClickHereLink() { OpenLink(privacyPolicyURL); }

void OptOutAds::OnClickOkButton() { OnDidAgreeTargetingAds.Invoke(); }

void OptOutAds::OnClickCloseOptionButton() { OnDidAgreeTargetingAds.Invoke(); }

} // namespace Vantrel
