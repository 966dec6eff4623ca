/*
 * Fills two hook tables through which the play scene and the game controller reach the booster
 * code. The hooks hold no scene pointer: those that need the scene or its bar look it up when
 * called, so installing needs no scene, and a call made with none loaded does nothing.
 */
#include "gameplay/BoosterInstaller.h"

#include <utility>

#include "engine/core/World.h"
#include "gameplay/PlaySceneBoosters.h"
#include "gameplay/PlaySceneHandler.h"
#include "gameplay/PlaySceneServices.h"
#include "gameplay/PropsBarBehaviourScript.h"
#include "gameplay/RewardPropsManager.h"
#include "gameplay/TavlorServices.h"
#include "puzzle/board/BoardTile.h"
#include "puzzle/board/BoosterEffectTemplates.h"

namespace Vantrel {

namespace {

using PropsType = GameProps::PropsType;

PlaySceneHandler* LiveScene() { return engine::World::FindObjectOfType<PlaySceneHandler>(); }

// Null when there is no play scene or that scene has no bar, so callers test one pointer for both
// cases.
PropsBarBehaviourScript* LiveBar() {
    PlaySceneHandler* scene = LiveScene();
    return scene ? PlaySceneBoosters::BarOf(*scene) : nullptr;
}

void RestoreTrainButton() {
    if (PropsBarBehaviourScript* bar = LiveBar()) PlaySceneBoosters::RestoreButton(*bar, PropsType::Train);
}

// Cheap tests come first: 25 empty cells pass, 26 do not. The shake is recorded only after the bar
// has really started its animation, so a failed try does not use it up.
bool TryBounce(int emptyCells) {
    if (emptyCells > BoosterInstaller::kBounceEmptyCells || !RewardPropsManager::CanShowRewardBtnShake()) return false;
    PropsBarBehaviourScript* bar = LiveBar();
    if (!bar || !bar->toDoAdGiftsAnim()) return false;
    RewardPropsManager::UpdateRewardBtnHasShake();
    return true;
}

}  // namespace

void BoosterInstaller::Install() {
    puzzle::BoosterEffectTemplates::Register();

    PlaySceneServices::Hooks scene;
    scene.refreshBoosters = [] {
        if (PropsBarBehaviourScript* bar = LiveBar()) bar->refreshAllPropsView();
    };
    scene.restoreTrainButton = RestoreTrainButton;
    scene.processPropsClick = [](int type) {
        if (PlaySceneHandler* handler = LiveScene()) {
            PlaySceneBoosters::processPropsClick(*handler, static_cast<PropsType>(type));
        }
    };
    // The tile arrives as an untyped pointer and must be a puzzle::BoardTile, because the cast
    // does not check it.
    scene.boardTouchBefore = [](void* tile, int type) {
        if (PlaySceneHandler* handler = LiveScene()) {
            PlaySceneBoosters::OnMouseUpEventBefore(*handler, static_cast<puzzle::BoardTile*>(tile),
                                                    static_cast<PropsType>(type));
        }
    };
    PlaySceneServices::Install(std::move(scene));

    TavlorServices::Hooks controller;
    controller.resetBoosterBounce = RewardPropsManager::ResetRewardBtnShakeStatus;
    controller.tryBoosterBounce = TryBounce;
    TavlorServices::Install(std::move(controller));
}

}  // namespace Vantrel
