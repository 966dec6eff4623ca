/*
 * Switches a consent page's object on and off, opens its links and reshapes its frame for
 * companies other than the template's. Each layout handle is tested before use, so a page may lack
 * any of these parts.
 */
#include "ads/ConsentPage.h"

#include "ads/AdBridge.h"
#include "ads/VTConsent.h"
#include "engine/native/UrlOpener.h"
#include "engine/render/RectTransform.h"
#include "framework/ToastBridge.h"

namespace Vantrel {

void ConsentPage::Show() { sceneObject()->SetActive(true); }

void ConsentPage::Hide() { sceneObject()->SetActive(false); }

bool ConsentPage::IsShown() const { return sceneObject()->activeSelf(); }

void ConsentPage::OpenLink(const std::string& url)
{
    // A build with no page behind a link tells the player so instead of opening nothing.
    if (url.empty() || !engine::UrlOpener::Open(url)) {
        ToastBridge::showToast(kPageNotAvailableToast);
        return;
    }
    // Reached only once the browser has opened, so a failed link leaves the next splash ad as it
    // was.
    AdBridge::skipNextHotSplashAdShow();
}

void ConsentPage::ApplyCompanyLayout(const PlainLayout& plain)
{
    // Returning here leaves the sizes and positions the page was built with.
    if (VTConsent::PubID() == kTemplateCompany) return;
    if (engine::SceneObject* decoration = characters.get()) decoration->SetActive(false);
    if (engine::UIImage* frame = outline.get()) frame->rectTransform()->SetSizeDelta(plain.outlineSize);
    if (engine::UIImage* inner = board.get()) inner->rectTransform()->SetSizeDelta(plain.boardSize);
    if (engine::SceneObject* close = closeButton.get())
        close->GetComponent<engine::RectTransform>()->SetAnchoredPosition(plain.closeButtonAt);
}

} // namespace Vantrel
