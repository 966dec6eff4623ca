// The settings of the consent pages, one asset per build, named after the app's company name:
// the company's display name, the addresses of the terms of service, the privacy policy and
// the advertising partners' page (opened in the browser), and the e-mail address for
// questions. A missing field reads as the empty text.
#pragma once

#include <optional>
#include <string>

namespace Vantrel {

struct VTConsentSetting {
    std::string companyDisplayName;
    std::string termsOfServiceURL;
    std::string privacyPolicyURL;
    std::string advertisingPartnersURL;
    std::string emailAddressForCRM;

    // None when the asset is missing or holds no object.
    static std::optional<VTConsentSetting> Load(const std::string& assetName);
    bool DidFillEverything() const;
};

} // namespace Vantrel
