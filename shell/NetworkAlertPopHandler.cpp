/*
 * Fills the alert's text according to the shared mode and answers its buttons and the back key.
 * The constructor ties each message name to a method, OnEnable writes the text and reports the
 * show, and OnEnterPopup stamps the day through NetworkHelper.
 */
#include "shell/NetworkAlertPopHandler.h"

#include "engine/render/TextRenderer.h"
#include "shell/AdsShellServices.h"
#include "shell/AppPopupLayout.h"
#include "shell/NetworkAndroidBridge.h"
#include "shell/NetworkHelper.h"
#include "shell/Scene.h"
#include "shell/VTSoundHelper.h"

namespace Vantrel {

// Shared by all instances and kept between shows, so a caller that does not set it gets the
// previous caller's message.
int NetworkAlertPopHandler::mode = NetworkAlertPopHandler::kDailyPromptMode;

NetworkAlertPopHandler::NetworkAlertPopHandler() {
    Answer("OnclickNetworkOpen", [this] { OnclickNetworkOpen(); });
    Answer("OnclickClose", [this] { OnclickClose(); });
    Answer("OnEscape", [this] { OnEscape(); });
}

void NetworkAlertPopHandler::updateContent() {
    if (!contentText) return;
    const bool dailyPrompt = mode == kDailyPromptMode;
    contentText->SetText(dailyPrompt ? kDailyPromptText : kVideoNeedsNetworkText);
    // The multi-line list reads from the top left, while the single sentence is centred.
    contentText->SetAnchor(dailyPrompt ? engine::TextAnchor::UpperLeft : engine::TextAnchor::MiddleCenter);
    contentText->SetAlignment(dailyPrompt ? engine::TextAlignment::Left : engine::TextAlignment::Center);
    const float fontPixels = dailyPrompt ? kDailyPromptFontSize : kVideoNeedsNetworkFontSize;
    // Design pixels become world units here: at 100 pixels a unit, 55 would give 0.55.
    contentText->SetSize(fontPixels / AppPopupLayout::kPixelsPerUnit);
}

void NetworkAlertPopHandler::OnEnable() {
    // The root is also switched on while the screens are built; only a show on the popup stack
    // is an alert the player sees.
    if (!Scene::IsPopupOpen(kPopupName)) return;
    updateContent();
    AdsShellServices::ReportEvent(kShowEvent);
}

// Stamping on entry makes isNetworkPopupShowToday true for the rest of the local day, however the
// popup is closed.
void NetworkAlertPopHandler::OnEnterPopup(const std::any&) { NetworkHelper::saveNetworkPopShowTime(); }

void NetworkAlertPopHandler::OnclickNetworkOpen() {
    VTSoundHelper::Play("button");
    // If the Android class is not found this call does nothing, and the popup still closes and
    // reports the click.
    NetworkAndroidBridge::OpenNetwork();
    Scene::ClosePopup(kPopupName);
    AdsShellServices::ReportEvent(kOpenEvent);
}

void NetworkAlertPopHandler::OnclickClose() {
    VTSoundHelper::Play("button");
    Scene::ClosePopup(kPopupName);
    AdsShellServices::ReportEvent(kCloseEvent);
}

void NetworkAlertPopHandler::OnEscape() { Scene::ClosePopup(kPopupName); }

}  // namespace Vantrel
