/*
 * Reports the player's answer to the offer through the popup's close result. The event log gets an
 * entry when the popup is entered and another when it is declined; watching adds none here.
 */
#include "shell/RewardPopupHandler.h"

#include "shell/AdsShellServices.h"
#include "shell/Scene.h"
#include "shell/VTSoundHelper.h"

namespace Vantrel {

RewardPopupHandler::RewardPopupHandler() {
    Answer("OnClickWatch", [this] { OnClickWatch(); });
    Answer("OnClickNoThanks", [this] { OnClickNoThanks(); });
    Answer("OnEscape", [this] { OnEscape(); });
}

void RewardPopupHandler::OnEnterPopup(const std::any&) { AdsShellServices::LogEvent(kVideoAdsEvent, {kShow, kRotate}); }

void RewardPopupHandler::OnClickWatch() {
    VTSoundHelper::Play("button");
    Scene::ClosePopup(kPopupName, true);
}

// Shared by the button and the back key; only the button adds a sound.
void RewardPopupHandler::Decline() {
    Scene::ClosePopup(kPopupName, false);
    AdsShellServices::LogEvent(kVideoAdsEvent, {kHide, kRotate});
}

void RewardPopupHandler::OnClickNoThanks() {
    VTSoundHelper::Play("button");
    Decline();
}

void RewardPopupHandler::OnEscape() { Decline(); }

}  // namespace Vantrel
