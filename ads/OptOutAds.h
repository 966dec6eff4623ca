// The targeting-ads page, opened from the pause popup: a switch that stores the
// targeting-ads consent at once, links to the advertising partners and the privacy policy,
// and OK and close buttons that raise OnDidAgreeTargetingAds. Of its pages only the one asked
// for is shown.
#pragma once

#include <string>
#include <vector>

#include "ads/ConsentPage.h"
#include "ads/VTConsentSetting.h"
#include "puzzle/board/BlockEvent.h"
#include "engine/input/UIToggle.h"

namespace Vantrel {

class OptOutAds : public ConsentPage {
public:
    // The close button sits at the plain frame's corner.
    static constexpr PlainLayout kPlainLayout{ { 580, 650 }, { 560, 630 }, { 270, 305 } };

    puzzle::BlockEvent<> OnDidAgreeTargetingAds;
    engine::Handle<engine::UIToggle> _toggle;
    std::vector<engine::Handle<engine::SceneObject>> pages;
    std::string advertisingPartnersURL;
    std::string privacyPolicyURL;

    OptOutAds();

    void Initialize(const VTConsentSetting& setting);
    void UpdateUI();
    void Show(int page);
    void OnClickTargetingAdsToggle(const engine::UIToggle& toggle);
    void OnClickAdvertisingNetworksAndTheirPartnersLink();
    void OnClickHereLink();
    void OnClickOkButton();
    void OnClickCloseOptionButton();
};

} // namespace Vantrel
