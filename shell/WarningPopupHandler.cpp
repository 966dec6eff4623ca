/*
 * Binds two message names to handlers that both close the popup by its name; only OK plays the
 * button sound first.
 */
#include "shell/WarningPopupHandler.h"

#include "shell/Scene.h"
#include "shell/VTSoundHelper.h"

namespace Vantrel {

WarningPopupHandler::WarningPopupHandler() {
    Answer("OnClickOK", [this] { OnClickOK(); });
    Answer("OnEscape", [this] { OnEscape(); });
}

void WarningPopupHandler::OnClickOK() {
    VTSoundHelper::Play("button");
    Scene::ClosePopup(kPopupName);
}

void WarningPopupHandler::OnEscape() { Scene::ClosePopup(kPopupName); }

}  // namespace Vantrel
