/*
 * Runs a consent page with two links, an accept button and a small popup behind the close button.
 * The constructor ties handler names to methods, and Initialize has to supply the links before
 * either is opened. Hiding the page is left to whoever listens for the accept event.
 */
#include "ads/TOSWorld.h"

#include "framework/Platform.h"

namespace Vantrel {

TOSWorld::TOSWorld()
{
    // The lambdas capture this, so they must not be called after the page is gone.
    Answer("OnClickTermsOfSercvicesLink", [this] { OnClickTermsOfSercvicesLink(); });
    Answer("OnClickPrivacyPolicyLink", [this] { OnClickPrivacyPolicyLink(); });
    Answer("OnClickAcceptButton", [this] { OnClickAcceptButton(); });
    Answer("OnClickCloseButton", [this] { OnClickCloseButton(); });
    Answer("OnClickMiniPopupCloseButton", [this] { OnClickMiniPopupCloseButton(); });
}

void TOSWorld::Initialize(const VTConsentSetting& setting)
{
    termsOfServiceURL = setting.termsOfServiceURL;
    privacyPolicyURL = setting.privacyPolicyURL;
    UpdateUI();
}

void TOSWorld::UpdateUI() { ApplyCompanyLayout(kPlainLayout); }

void TOSWorld::OnEnable()
{
    // A popup left open earlier does not show again when the page is enabled.
    if (engine::SceneObject* box = miniPopup.get()) box->SetActive(false);
}

void TOSWorld::OnClickTermsOfSercvicesLink() { OpenLink(termsOfServiceURL); }

void TOSWorld::OnClickPrivacyPolicyLink() { OpenLink(privacyPolicyURL); }

void TOSWorld::OnClickAcceptButton()
{
    // Set before the event, so listeners already see the consent.
    Platform::SetIsGDPRAgreed(true);
    OnDidAcceptTOSWorld.Invoke();
}

void TOSWorld::OnClickCloseButton()
{
    if (engine::SceneObject* box = miniPopup.get()) box->SetActive(true);
}

void TOSWorld::OnClickMiniPopupCloseButton()
{
    if (engine::SceneObject* box = miniPopup.get()) box->SetActive(false);
}

} // namespace Vantrel
