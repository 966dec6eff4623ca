// The worldwide terms and privacy page: links to the terms of service and the privacy policy,
// an accept button that stores the GDPR consent and raises OnDidAcceptTOSWorld, and a close
// button that only opens a confirmation box: the page stays until accepted.
#pragma once

#include <string>

#include "ads/ConsentPage.h"
#include "ads/VTConsentSetting.h"
#include "puzzle/board/BlockEvent.h"

namespace Vantrel {

class TOSWorld : public ConsentPage {
public:
    static constexpr PlainLayout kPlainLayout{ { 580, 530 }, { 560, 500 }, { 270, 250 } };

    puzzle::BlockEvent<> OnDidAcceptTOSWorld;
    engine::Handle<engine::SceneObject> miniPopup;
    std::string termsOfServiceURL;
    std::string privacyPolicyURL;

    TOSWorld();

    void Initialize(const VTConsentSetting& setting);
    void UpdateUI();
    void OnEnable() override;
    void OnClickTermsOfSercvicesLink();
    void OnClickPrivacyPolicyLink();
    void OnClickAcceptButton();
    void OnClickCloseButton();
    void OnClickMiniPopupCloseButton();
};

} // namespace Vantrel
