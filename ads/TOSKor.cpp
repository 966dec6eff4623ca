/*
 * Fills in the label of a terms page and records the agreement once both toggles are on. Each
 * toggle handler stores its box's state and then calls CheckAgreement, which does the saving and
 * notifying.
 */
#include "ads/TOSKor.h"

#include "engine/storage/Preferences.h"

namespace Vantrel {

std::string TOSKor::Format(const std::string& pattern, const std::string (&values)[4])
{
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // The length test guards the reads at i + 1 and i + 2, so a '{' near the end is copied as
        // text, as is "{4}".
        const bool placeholder = pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}'
            && pattern[i + 1] >= '0' && pattern[i + 1] <= '3';
        if (placeholder) {
            text += values[pattern[i + 1] - '0'];
            // Skips the digit, and the brace follows with the loop's own step. Inserted values are
            // not scanned for placeholders.
            i += 2;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

void TOSKor::Initialize(const VTConsentSetting& setting)
{
    const std::string values[4] = { setting.companyDisplayName, setting.privacyPolicyURL, setting.emailAddressForCRM,
        setting.emailAddressForCRM };
    if (engine::UIText* label = termsOfServicesLabel.get()) label->SetText(Format(labelTemplate, values));
}

void TOSKor::OnClickTermsOfServiceButton(const engine::UIToggle& toggle)
{
    isTermsOfService = toggle.isOn();
    CheckAgreement();
}

void TOSKor::OnClickProtectionPolicyButton(const engine::UIToggle& toggle)
{
    isProtectionPolicy = toggle.isOn();
    CheckAgreement();
}

void TOSKor::CheckAgreement()
{
    if (!isTermsOfService || !isProtectionPolicy) return;
    // Stored and saved before the event, so listeners already find the key.
    engine::Preferences::SetInt(kTermsAgreeKey, 1);
    engine::Preferences::Save();
    OnDidAgreedAllTOSKor.Invoke();
}

} // namespace Vantrel
