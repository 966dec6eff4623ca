/*
 * Chooses one of two pages when the popup opens and turns each way of leaving it into a true or
 * false result. The constructor binds the method names that the popup's buttons send to the
 * members here.
 */
#include "gameplay/MagicBlockPopupHandler.h"

#include "engine/core/SceneObjectHelpers.h"
#include "shell/Scene.h"
#include "shell/ScreenParam.h"
#include "shell/VTSoundHelper.h"

namespace Vantrel {

MagicBlockPopupHandler::MagicBlockPopupHandler() {
    Answer("OnClickWatch", [this] { OnClickWatch(); });
    Answer("OnClickNoThanks", [this] { OnClickNoThanks(); });
    Answer("OnEscape", [this] { OnEscape(); });
}

void MagicBlockPopupHandler::OnEnterPopup(const std::any& param) {
    const std::optional<int> offers = ScreenParam::Read<int>(param);
    // An empty optional never equals 0, so a parameter that yields no number shows the video page;
    // the free try needs an explicit 0.
    const bool firstOffer = offers == 0;
    engine::SetShown(tryUI, firstOffer);
    engine::SetShown(watchUI, !firstOffer);
}

void MagicBlockPopupHandler::OnClickWatch() {
    VTSoundHelper::Play("button");
    Scene::ClosePopup(kPopupName, true);
}

void MagicBlockPopupHandler::OnClickNoThanks() {
    VTSoundHelper::Play("button");
    Scene::ClosePopup(kPopupName, false);
}

void MagicBlockPopupHandler::OnEscape() { Scene::ClosePopup(kPopupName, false); }

}  // namespace Vantrel
