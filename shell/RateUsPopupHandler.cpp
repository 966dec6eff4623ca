/*
 * Turns the popup's three messages into a close whose result is held as a std::string, so the
 * opener's callback must read the std::any as that type.
 */
#include "shell/RateUsPopupHandler.h"

#include <string>

#include "shell/Scene.h"
#include "shell/VTSoundHelper.h"

namespace Vantrel {

RateUsPopupHandler::RateUsPopupHandler() {
    Answer("OnClickSend", [this] { OnClickSend(); });
    Answer("OnClickNoThanks", [this] { OnClickNoThanks(); });
    Answer("OnEscape", [this] { OnEscape(); });
}

void RateUsPopupHandler::OnClickSend() {
    VTSoundHelper::Play("button");
    Scene::ClosePopup(kPopupName, std::string(kRate));
}

void RateUsPopupHandler::OnClickNoThanks() {
    VTSoundHelper::Play("button");
    Scene::ClosePopup(kPopupName, std::string(kCancel));
}

// The back key declines without the button sound.
void RateUsPopupHandler::OnEscape() { Scene::ClosePopup(kPopupName, std::string(kCancel)); }

}  // namespace Vantrel
