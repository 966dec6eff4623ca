/*
 * Connects the page's named buttons to its handlers and keeps the consent switch in step with the
 * stored flag. Initialize supplies the link addresses and the layout, so it has to run before the
 * links are used. The switch writes the consent itself, which leaves the OK and close buttons with
 * nothing to store.
 */
#include "ads/OptOutAds.h"

#include "framework/Platform.h"

namespace Vantrel {

OptOutAds::OptOutAds()
{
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
    // Set without notifying, so that showing the stored consent does not count as the player
    // changing it.
    if (engine::UIToggle* toggle = _toggle.get()) toggle->SetIsOnWithoutNotify(Platform::IsTargetingAdsAgreed());
    ConsentPage::Show();
    // Show(1) activates the second page and hides the others; an index outside the list hides them
    // all.
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (engine::SceneObject* shown = pages[i].get()) shown->SetActive(static_cast<int>(i) == page);
    }
}

void OptOutAds::OnClickTargetingAdsToggle(const engine::UIToggle& toggle)
{
    Platform::SetIsTargetingAdsAgreed(toggle.isOn());
}

void OptOutAds::OnClickAdvertisingNetworksAndTheirPartnersLink() { OpenLink(advertisingPartnersURL); }

void OptOutAds::OnClickHereLink() { OpenLink(privacyPolicyURL); }

void OptOutAds::OnClickOkButton() { OnDidAgreeTargetingAds.Invoke(); }

// Raises the same event as OK, so listeners cannot tell the two buttons apart.
void OptOutAds::OnClickCloseOptionButton() { OnDidAgreeTargetingAds.Invoke(); }

} // namespace Vantrel
