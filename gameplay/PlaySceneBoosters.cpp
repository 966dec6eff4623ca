/*
 * Carries a booster from the tap on its button to its use on the board. processPropsClick decides
 * between disarming, a rewarded video, the offer popup and arming; showPropsMask arms and
 * restorePageState undoes it. The armed type is the static PlaySceneHandler::curPropsType, shared
 * with the handler, while the mask, the lit button and the board's depth only show it.
 * OnMouseUpEventBefore ends the path by disarming and then taking one booster from the bar.
 */
#include "gameplay/PlaySceneBoosters.h"

#include <any>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/MainThreadDispatcher.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "framework/LogAndroidGridge.h"
#include "framework/ToastBridge.h"
#include "gameplay/PlaySceneHandler.h"
#include "gameplay/PlaySceneServices.h"
#include "gameplay/PropsBarBehaviourScript.h"
#include "gameplay/PropsRewardServices.h"
#include "gameplay/Tavlor.h"
#include "gameplay/TutorialInstaller.h"
#include "gameplay/TutorialManager.h"
#include "shell/NetworkAlertPopHandler.h"
#include "shell/Scene.h"
#include "shell/VTSoundHelper.h"

namespace Vantrel {

namespace {

constexpr float kRestZ = 0.0f;

// World depth is set, so the result does not depend on where the parent stands; x and y stay as
// they are.
void SetWorldZ(engine::SceneObject* object, float z) {
    if (!object) return;
    engine::Vec3 at = object->transform().position();
    at.z = z;
    object->transform().SetPosition(at);
}

void Stats(const std::string& name) { PlaySceneServices::StatsEvent(name); }

}  // namespace

GameProps::PropsType PlaySceneBoosters::Armed() {
    // The handler has an enum of its own, so the value goes through int. Both enums must keep the
    // same numbers for the same boosters.
    return static_cast<PropsType>(static_cast<int>(PlaySceneHandler::curPropsType));
}

PropsBarBehaviourScript* PlaySceneBoosters::BarOf(const PlaySceneHandler& scene) {
    engine::SceneObject* bar = scene.propsBar.get();
    return bar ? bar->GetComponent<PropsBarBehaviourScript>() : nullptr;
}

const char* PlaySceneBoosters::EventWord(PropsType type) {
    switch (type) {
        case PropsType::Train: return "train";
        case PropsType::Barrel: return "barrel";
        case PropsType::Color: return "color";
        case PropsType::Refresh: return "refresh";
        case PropsType::None: break;
    }
    return "";
}

const char* PlaySceneBoosters::MaskChildName(PropsType type) {
    // The refresh booster is the one whose mask child differs from its event word; a new booster
    // needs its child's name in kMaskChildren too.
    return type == PropsType::Refresh ? "plant" : EventWord(type);
}

void PlaySceneBoosters::processPropsClick(PlaySceneHandler& scene, PropsType type) {
    if (!GameProps::IsBooster(type)) return;
    if (PlaySceneServices::IsTutorialActive()) {
        TutorialManager* page = TutorialInstaller::CurrentPage();
        // In the tutorial only the train can be armed, and only when the page agrees. The type is
        // set directly, without showPropsMask, which refuses to work during a tutorial.
        if (type == PropsType::Train && page && page->checkToActivePropsGuide()) {
            PlaySceneHandler::curPropsType = PlaySceneHandler::PropsType::Train;
        }
        return;
    }
    if (Armed() != PropsType::None) {
        // A second tap on the armed booster disarms it; a tap on another one is ignored until
        // then.
        if (Armed() == type) restorePageState(scene, type);
        return;
    }
    PropsBarBehaviourScript* bar = BarOf(scene);
    if (bar && bar->isAdImgShow(type)) {
        LogAndroidGridge::d(true, PlaySceneHandler::kLogTag,
                            std::string("processPropsClick ad img is show, propsType: ") + GameProps::TypeName(type));
        Stats(std::string("props_click_") + EventWord(type) + "_reward_ad");
        WatchVideoForOne(scene, type);
        return;
    }
    // Without a bar the stock is unknown, which is treated as having none: the offer popup opens.
    if (!bar || !bar->isHaveProps(type)) {
        toGetProps(scene, type);
        return;
    }
    showPropsMask(scene, type);
    Stats(std::string("props_click_") + EventWord(type));
}

void PlaySceneBoosters::WatchVideoForOne(PlaySceneHandler&, PropsType type) {
    // The network is checked before the ad, so an offline player gets the network popup and not
    // the loading toast.
    if (!PlaySceneServices::IsOnline()) {
        NetworkAlertPopHandler::mode = kNetworkPopupVideoMode;
        Scene::ShowPopup(kNetworkPopup);
        return;
    }
    if (!PropsRewardServices::CanShowRewardAd()) {
        ToastBridge::showToast(kAdLoadingToast);
        return;
    }
    LogAndroidGridge::d(true, PlaySceneHandler::kLogTag, "processPropsClick canShowRewardAd is true");
    PropsRewardServices::ShowRewardAd([type] {
        // The ad host may call from its own thread: game state changes on the main thread.
        engine::MainThreadDispatcher::Enqueue([type] {
            Stats(kEarnedEvent);
            PropsRewardServices::RecordRewardPropTime(type);
            // The scene is looked up again, since the page that started the video may be gone when
            // the grant runs.
            auto* scene = engine::World::FindObjectOfType<PlaySceneHandler>();
            if (!scene) return;
            if (PropsBarBehaviourScript* bar = BarOf(*scene)) bar->achieveProps(type, 1);
            // The earned booster is armed at once, after achieveProps has put it in the bar, so
            // the player need not tap again.
            showPropsMask(*scene, type);
        });
    });
}

void PlaySceneBoosters::toGetProps(PlaySceneHandler& scene, PropsType type) {
    VTSoundHelper::Play(kButtonSound);
    // The flag goes up before the popup is asked for, so a close callback can still lower it. The
    // handle keeps that callback from touching a destroyed scene.
    scene.isPopupOpen = true;
    engine::Handle<PlaySceneHandler> self(&scene);
    const bool shown = Scene::ShowPopup(kMorePropsPopup, std::any(type), [self](const std::any&) {
        if (self) self->isPopupOpen = false;
    });
    // A popup that did not open will never close: the back key must keep working.
    if (!shown) scene.isPopupOpen = false;
    Stats(std::string("props_buy_") + EventWord(type));
}

void PlaySceneBoosters::ShowMaskFor(PlaySceneHandler& scene, PropsType type) {
    engine::SceneObject* mask = scene.propsMaskContainer.get();
    // A mask that is already up is left alone, so its fade does not start again.
    if (!mask || mask->activeSelf()) return;
    mask->SetActive(true);
    const std::string wanted = MaskChildName(type);
    for (const char* name : kMaskChildren) {
        engine::Transform* child = mask->transform().Find(name);
        if (!child) continue;
        // One child is switched on and its siblings off, which clears the child left on by the
        // booster before.
        child->sceneObject()->SetActive(wanted == name);
        if (wanted != name) continue;
        engine::Transform* bg = child->Find(kMaskBackground);
        auto* sprite = bg ? bg->sceneObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
        if (!sprite) continue;
        // The fade runs from alpha 0 to kMaskAlpha, 0.7, so the black has to be made transparent
        // first.
        sprite->SetColor(engine::Color::Black().WithAlpha(0.0f));
        engine::Handle<engine::SpriteRenderer> fade(sprite);
        // The tween outlives this call, so it reads and writes the sprite through a handle that
        // turns empty when the sprite is destroyed.
        engine::Tween::Fade([fade] { return fade ? fade->color() : engine::Color::Black(); },
                            [fade](const engine::Color& c) {
                                if (fade) fade->SetColor(c);
                            },
                            kMaskAlpha, kMaskFadeSeconds)
            .SetEase(engine::Ease::Linear)
            .SetTarget(*bg->sceneObject());
    }
}

void PlaySceneBoosters::SetBoardZ(PlaySceneHandler& scene, float z) {
    Tavlor* controller = scene.tavlor.get();
    puzzle::Board* board = controller ? controller->board.get() : nullptr;
    SetWorldZ(board ? board->sceneObject() : nullptr, z);
}

void PlaySceneBoosters::showPropsMask(PlaySceneHandler& scene, PropsType type) {
    if (PlaySceneServices::IsTutorialActive() || !GameProps::IsBooster(type)) return;
    PlaySceneHandler::curPropsType = static_cast<PlaySceneHandler::PropsType>(static_cast<int>(type));
    ShowMaskFor(scene, type);
    if (PropsBarBehaviourScript* bar = BarOf(scene)) bar->highlightPropsBtn(type);
    // The board moves to depth -4 while a booster is armed; restorePageState brings it back to
    // kRestZ.
    SetBoardZ(scene, kArmedBoardZ);
}

void PlaySceneBoosters::RestoreButton(PropsBarBehaviourScript& bar, PropsType type) {
    bar.refreshPropsView(type);
    engine::SceneObject* button = bar.GetPropsTransform(type);
    if (!button) return;
    if (engine::Transform* light = button->transform().Find(PropsBarBehaviourScript::NAME_PROPS_BAR_LIGHT)) {
        light->sceneObject()->SetActive(false);
    }
    SetWorldZ(button, kRestZ);
}

void PlaySceneBoosters::restorePageState(PlaySceneHandler& scene, PropsType type) {
    if (!GameProps::IsBooster(type)) return;
    // Each part is undone on its own, so a missing mask or bar does not keep the board and the
    // armed type from being reset.
    if (engine::SceneObject* mask = scene.propsMaskContainer.get(); mask && mask->activeSelf()) mask->SetActive(false);
    if (PropsBarBehaviourScript* bar = BarOf(scene)) RestoreButton(*bar, type);
    SetBoardZ(scene, kRestZ);
    PlaySceneHandler::curPropsType = PlaySceneHandler::PropsType::None;
}

void PlaySceneBoosters::restorePageState(PlaySceneHandler& scene) { restorePageState(scene, Armed()); }

void PlaySceneBoosters::OnMouseUpEventBefore(PlaySceneHandler& scene, puzzle::BoardTile*, PropsType type) {
    // Disarming clears curPropsType, so the spending below relies on the type passed in and not on
    // Armed().
    restorePageState(scene, type);
    if (PlaySceneServices::IsTutorialActive()) return;
    if (PropsBarBehaviourScript* bar = BarOf(scene)) bar->consumeProps(type);
}

}  // namespace Vantrel
