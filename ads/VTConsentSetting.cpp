/*
 * Reads the consent pages' settings out of one JSON asset, field by field, and tells whether all
 * five texts are there.
 */
#include "ads/VTConsentSetting.h"

#include "engine/storage/SettingsAssets.h"

namespace Vantrel {
namespace {

std::string TextOf(const nlohmann::json& asset, const char* field)
{
    const auto found = asset.find(field);
    // A field of another type, such as a number or null, also reads as empty, since get would
    // throw on it.
    return found != asset.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace

std::optional<VTConsentSetting> VTConsentSetting::Load(const std::string& assetName)
{
    const auto asset = engine::SettingsAssets::Load(assetName);
    if (!asset) return std::nullopt;
    VTConsentSetting setting;
    setting.companyDisplayName = TextOf(*asset, "companyDisplayName");
    setting.termsOfServiceURL = TextOf(*asset, "termsOfServiceURL");
    setting.privacyPolicyURL = TextOf(*asset, "privacyPolicyURL");
    setting.advertisingPartnersURL = TextOf(*asset, "advertisingPartnersURL");
    setting.emailAddressForCRM = TextOf(*asset, "emailAddressForCRM");
    return setting;
}

bool VTConsentSetting::DidFillEverything() const
{
    // One empty field is enough for false; the texts' form is not checked.
    return !companyDisplayName.empty() && !termsOfServiceURL.empty() && !privacyPolicyURL.empty()
        && !advertisingPartnersURL.empty() && !emailAddressForCRM.empty();
}

} // namespace Vantrel
