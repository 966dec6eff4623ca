#include "ads/TOSKor.h"

#include "engine/storage/Preferences.h"

namespace Vantrel {
namespace {

const ToggleButton* ToggleOf(const std::any& arg)
{
    const auto* toggle = std::any_cast<ToggleButton*>(&arg);
    return toggle ? *toggle : nullptr;
}

} // namespace

TOSKor::TOSKor()
{
    Answer("OnClickTermsOfServiceButton", [this](const std::any& arg) {
        if (const ToggleButton* toggle = ToggleOf(arg)) OnClickTermsOfServiceButton(*toggle);
    });
    Answer("OnClickProtectionPolicyButton", [this](const std::any& arg) {
        if (const ToggleButton* toggle = ToggleOf(arg)) OnClickProtectionPolicyButton(*toggle);
    });
}

std::string TOSKor::Format(const std::string& pattern, const std::string (&values)[4])
{
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const bool placeholder = pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}'
            && pattern[i + 1] >= '0' && pattern[i + 1] <= '3';
        if (placeholder) {
            text += values[pattern[i + 1] - '0'];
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
    if (engine::TextRenderer* label = termsOfServicesLabel.get()) label->SetText(Format(labelTemplate, values));
}

void TOSKor::OnClickTermsOfServiceButton(const ToggleButton& toggle)
{
    isTermsOfService = toggle.IsOn();
    CheckAgreement();
}

void TOSKor::OnClickProtectionPolicyButton(const ToggleButton& toggle)
{
    isProtectionPolicy = toggle.IsOn();
    CheckAgreement();
}

void TOSKor::CheckAgreement()
{
    if (!isTermsOfService || !isProtectionPolicy) return;
    engine::Preferences::SetInt(kTermsAgreeKey, 1);
    engine::Preferences::Save();
    OnDidAgreedAllTOSKor.Invoke();
}

} // namespace Vantrel
