/*
 * Answers the board's booster callbacks by going through handler to the scene and its tavlor.
 * Either link can be empty, so it is tested before use; the armed booster is static and needs
 * neither.
 */
#include "gameplay/BoardBoosterPart.h"

#include "engine/storage/Preferences.h"
#include "gameplay/PlaySceneHandler.h"
#include "gameplay/PlaySceneServices.h"
#include "gameplay/Tavlor.h"
#include "gameplay/TutorialInstaller.h"
#include "gameplay/TutorialManager.h"

namespace Vantrel {

int BoardBoosterPart::ArmedBooster() const { return static_cast<int>(PlaySceneHandler::curPropsType); }

// False means no tutorial was running and nothing was changed. Otherwise the finished flag and
// step are stored even if the scene is gone.
bool BoardBoosterPart::EndTutorialByTrain(puzzle::Board&) {
    if (!PlaySceneServices::IsTutorialActive()) return false;
    engine::Preferences::SetInt(PlaySceneHandler::kFinishTutorialKey, 1);
    PlaySceneHandler* scene = handler.get();
    if (Tavlor* controller = scene ? scene->tavlor.get() : nullptr) controller->isTutorialMode = false;
    PlaySceneServices::SetTutorialStep(kFinishedTutorialStep);
    if (TutorialManager* page = TutorialInstaller::CurrentPage()) page->closeTutorialPage();
    return true;
}

void BoardBoosterPart::StartGameAfterTutorial(puzzle::Board&) {
    PlaySceneHandler* scene = handler.get();
    if (Tavlor* controller = scene ? scene->tavlor.get() : nullptr) controller->NewGame(kBoardSide, kBoardSide);
}

void BoardBoosterPart::OnBoosterEffectEnd(puzzle::Board&) {
    PlaySceneHandler* scene = handler.get();
    Tavlor* controller = scene ? scene->tavlor.get() : nullptr;
    if (!controller) return;
    // Done before the check below, so tutorial boards get it too.
    controller->checkAllBlocksCanPlace();
    // Only a running real game has a record to keep; the tutorial's boards are never stored.
    if (controller->isTutorialMode || controller->GameState() == Tavlor::GAME_STATE::OVER) return;
    // scene cannot be null here, since a null scene leaves controller null.
    scene->SaveGame();
}

}  // namespace Vantrel
