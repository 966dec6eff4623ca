#include "gameplay/MagicBlockPopupHandler.h"

#include "shell/Scene.h"
#include "shell/VTSoundHelper.h"

namespace Vantrel {

namespace {

void Show(const engine::Handle<engine::SceneObject>& page, bool on) {
    if (page) page->SetActive(on);
}

}  // namespace

MagicBlockPopupHandler::MagicBlockPopupHandler() {
    Answer("OnClickWatch", [this] { OnClickWatch(); });
    Answer("OnClickNoThanks", [this] { OnClickNoThanks(); });
    Answer("OnEscape", [this] { OnEscape(); });
}

void MagicBlockPopupHandler::OnEnterPopup(const std::any& param) {
    const int* offers = std::any_cast<int>(&param);
    const bool firstOffer = offers && *offers == 0;
    Show(tryUI, firstOffer);
    Show(watchUI, !firstOffer);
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
