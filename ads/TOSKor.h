// The Korean terms page: two check boxes (the terms of service and the protection of personal
// data) under a text that names the company, the privacy policy and the contact address. The
// moment both boxes are on, "VT_TermsAgree" is stored and OnDidAgreedAllTOSKor raised;
// switching one box on and off again stores nothing.
#pragma once

#include <string>

#include "ads/ConsentPage.h"
#include "ads/VTConsentSetting.h"
#include "engine/input/UIToggle.h"
#include "engine/render/UIText.h"
#include "puzzle/board/BlockEvent.h"

namespace Vantrel {

class TOSKor : public ConsentPage {
public:
    static constexpr const char* kTermsAgreeKey = "VT_TermsAgree";

    puzzle::BlockEvent<> OnDidAgreedAllTOSKor;
    // Its template text holds {0} to {3}: company, privacy policy, contact, contact.
    engine::Handle<engine::UIText> termsOfServicesLabel;
    std::string labelTemplate;
    bool isTermsOfService = false;
    bool isProtectionPolicy = false;

    void Initialize(const VTConsentSetting& setting);
    void OnClickTermsOfServiceButton(const engine::UIToggle& toggle);
    void OnClickProtectionPolicyButton(const engine::UIToggle& toggle);
    void CheckAgreement();

    // The template text with {0} to {3} replaced by the values (any other text kept).
    static std::string Format(const std::string& pattern, const std::string (&values)[4]);
};

} // namespace Vantrel
