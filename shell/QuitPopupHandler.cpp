/*
 * Maps the popup's button and back-key messages to their actions. Both ways of staying close the
 * popup with false, while quitting leaves it open and asks the frame loop to end.
 */
#include "shell/QuitPopupHandler.h"

#include "engine/core/FrameLoop.h"
#include "shell/AdsShellServices.h"
#include "shell/Scene.h"
#include "shell/VTSoundHelper.h"

namespace Vantrel {

QuitPopupHandler::QuitPopupHandler() {
    Answer("OnClickQuit", [this] { OnClickQuit(); });
    Answer("OnClickPlayOn", [this] { OnClickPlayOn(); });
    Answer("OnEscape", [this] { OnEscape(); });
}

void QuitPopupHandler::OnClickQuit() {
    VTSoundHelper::Play("button");
    AdsShellServices::EndStageEvent(false, -1);
    // The launcher stops stepping and runs the quit hooks (last played, reminders, ...).
    engine::FrameLoop::RequestQuit();
}

void QuitPopupHandler::OnClickPlayOn() {
    VTSoundHelper::Play("button");
    Scene::ClosePopup(kPopupName, false);
}

// Unlike the button, the back key plays no sound.
void QuitPopupHandler::OnEscape() { Scene::ClosePopup(kPopupName, false); }

}  // namespace Vantrel
