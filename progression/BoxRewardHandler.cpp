/*
 * Shows a reward box that slides in, stays for a countdown and offers a rewarded video when
 * tapped. Show finds or builds the box and starts showFloating, which slides the form in, starts
 * the countdown and plays the box animation. Time-out, tap and Close all leave through
 * closeFloating; only a tap leads on to ShowRewardedVideo and, once the video is earned, to
 * ShowRewardPopup. The two slides share initX, the form's resting place, and curCountDown holds
 * the countdown to stop.
 */
#include "progression/BoxRewardHandler.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/net/Network.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "framework/SceneNodeExt2.h"
#include "framework/ToastBridge.h"
#include "gameplay/PlaySceneHandler.h"
#include "gameplay/TavlorServices.h"
#include "progression/BoxRewardLayout.h"
#include "progression/CheckInClickParams.h"
#include "progression/CheckInHelper.h"
#include "progression/CheckInRewardHandler.h"
#include "progression/SceneLockScope.h"
#include "shell/AdsShellServices.h"
#include "shell/NetworkAlertPopHandler.h"
#include "shell/Scene.h"

namespace Vantrel {

namespace {

constexpr int kTenthsPerSecond = 10;
constexpr float kBounceHeight = 0.5f;
constexpr float kBouncePeriod = 1.5f;

void SetActive(engine::SceneObject* object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace

BoxRewardHandler::BoxRewardHandler() { Answer("OnClickFloating", [this] { OnClickFloating(); }); }

// Counting in whole tenths avoids float rounding in the text: 100 gives "10.0s", 57 gives "5.7s".
std::string BoxRewardHandler::CountDownText(int tenths) {
    char text[16];
    std::snprintf(text, sizeof text, "%d.%ds", tenths / kTenthsPerSecond, tenths % kTenthsPerSecond);
    return text;
}

engine::SceneObject* BoxRewardHandler::Part(const char* path) const {
    engine::Transform* found = sceneObject()->transform().Find(path);
    return found ? found->sceneObject() : nullptr;
}

engine::SceneObject* BoxRewardHandler::Form() const { return Part("Form"); }

bool BoxRewardHandler::isFloatingShow() const {
    const engine::SceneObject* form = Form();
    return form && form->activeSelf();
}

float BoxRewardHandler::FormWidth() const {
    const engine::SceneObject* form = Form();
    const auto* sprite = form ? form->GetComponent<engine::SpriteRenderer>() : nullptr;
    return sprite ? sprite->size().x : 0.0f;
}

// The value -1 marks a resting place not learned yet. It must be learned before the form is first
// moved, which is why showFloating and closeFloating call this ahead of their slides; otherwise a
// position in mid-slide would be taken for the resting place.
void BoxRewardHandler::LearnInitX() {
    if (initX == -1 && Form()) initX = Form()->transform().localPosition().x;
}

void BoxRewardHandler::OnEnable() {
    engine::SceneObject* form = Form();
    if (!form || !topAnchor) return;
    const engine::Vec3 at = form->transform().position();
    form->transform().SetPosition({at.x, topAnchor->transform().position().y + kFormAboveTop, at.z});
}

engine::Routine BoxRewardHandler::showFloating(int removedLineCount) {
    // Stored even when the box is already out, so a video started later uses the latest call's
    // count.
    curRemovedLineCount = removedLineCount;
    engine::SceneObject* form = Form();
    if (!form) co_return;
    if (auto* time = Part("Form/Btn/Time")) {
        if (auto* text = time->GetComponent<engine::TextRenderer>()) text->SetText(CountDownText(TIME_STAY * kTenthsPerSecond));
    }
    if (!form->activeSelf()) {
        // Lives until the end of this block, so it also spans the wait for the slide: a coroutine
        // keeps its locals while suspended.
        SceneLockScope lock;
        SetActive(Part("Form/BoxN"), true);
        SetActive(Part("Form/Box"), false);
        LearnInitX();
        const engine::Vec3 rest = form->transform().localPosition();
        // Starts one form width below initX: with initX 0.5 and a width of 2 the slide runs from
        // -1.5 to 0.5. This is set before the form becomes active, so it does not first show at
        // rest.
        form->transform().SetLocalPosition({initX - FormWidth(), rest.y, rest.z});
        form->SetActive(true);
        engine::Tweens::Kill(kMoveTweenId);
        engine::Tween::LocalMove(*form, {initX, rest.y, rest.z}, DURATION_MOVE_IN).SetId(kMoveTweenId);
        AdsShellServices::ReportEvent(kShowEvent);
        co_await engine::WaitSeconds{DURATION_MOVE_IN};
    }
    // The old countdown must end first, or two would write the same label and the earlier one
    // would close the box too soon.
    if (curCountDown != 0) engine::Routines::Stop(curCountDown);
    curCountDown = engine::Routines::Start(this, CoCountDown());
    AdsShellServices::ReportEvent(kTriggerEvent);
    co_await BoxAnimation();
}

engine::Routine BoxRewardHandler::BoxAnimation() {
    engine::SceneObject* big = Part("Box");
    engine::SceneObject* small = Part("Form/Box");
    engine::SceneObject* holder = Part("Form/BoxN");
    if (!big || !small || !holder) co_return;
    {
        SceneLockScope lock;
        const engine::Vec3 centre = centerAnchor ? centerAnchor->transform().position() : sceneObject()->transform().position();
        const engine::Vec3 scale = small->transform().localScale();
        big->transform().SetPosition({centre.x, centre.y, kBoxZ});
        big->transform().SetLocalScale(scale);
        big->SetActive(true);
        engine::Tween::Scale(*big, scale * SCALE_MULTI, DURATION_BOX_ENLARGE).SetEase(engine::Ease::OutQuart);
        co_await engine::WaitSeconds{DURATION_BOX_ENLARGE};
        const engine::Vec3 place = holder->transform().position();
        engine::Tween::Scale(*big, scale, DURATION_BOX_MOVE_NARROW);
        engine::Tween::Move(*big, {place.x, place.y, kBoxZ}, DURATION_BOX_MOVE_NARROW);
        co_await engine::WaitSeconds{DURATION_BOX_MOVE_NARROW};
    }
    big->SetActive(false);
    holder->SetActive(false);
    small->SetActive(true);
    // Finishes a bounce left over from an earlier call before the next one starts under the same
    // id, so two do not move the box at once.
    engine::Tweens::Complete(ANIM_ID_BOX_BOUNCE);
    VTCommon::SceneNodeExt2::Bounce(*small, kBounceHeight, 1, kBouncePeriod, ANIM_ID_BOX_BOUNCE, {});
}

engine::Routine BoxRewardHandler::CoCountDown() {
    engine::SceneObject* time = Part("Form/Btn/Time");
    auto* text = time ? time->GetComponent<engine::TextRenderer>() : nullptr;
    // Zero is included, so the loop makes one pass more than there are tenths, and "0.0s" stays up
    // for one step before the box leaves.
    for (int tenths = TIME_STAY * kTenthsPerSecond; tenths >= 0; --tenths) {
        if (!isFloatingShow()) co_return;
        if (text) text->SetText(CountDownText(tenths));
        co_await engine::WaitSeconds{kCountDownStep};
    }
    // Cleared first so that closeFloating does not stop the very routine that is calling it.
    curCountDown = 0;
    closeFloating(false);
}

void BoxRewardHandler::closeFloating(bool isShowAd) {
    engine::SceneObject* form = Form();
    if (!form || !form->activeSelf()) return;
    engine::Tweens::Complete(ANIM_ID_BOX_BOUNCE);
    if (curCountDown != 0) engine::Routines::Stop(curCountDown);
    curCountDown = 0;
    LearnInitX();
    // A tap during the slide-out still starts the video once the slide ends.
    showAdAfterClose_ = showAdAfterClose_ || isShowAd;
    const engine::Vec3 at = form->transform().localPosition();
    engine::Handle<BoxRewardHandler> self(this);
    engine::Tweens::Kill(kMoveTweenId);
    engine::Tween::LocalMove(*form, {initX - FormWidth(), at.y, at.z}, DURATION_MOVE_OUT)
        .SetId(kMoveTweenId)
        .OnComplete([self] {
            if (!self) return;
            // The exchange reads and clears the request in one step, so a later close by time-out
            // does not start a video again.
            const bool showAd = std::exchange(self->showAdAfterClose_, false);
            if (showAd) self->ShowRewardedVideo();
            if (engine::SceneObject* shown = self->Form()) shown->SetActive(false);
        });
}

void BoxRewardHandler::OnClickFloating() {
    closeFloating(true);
    AdsShellServices::ReportEvent(kClickEvent);
}

// Tests the network before the ad's readiness, so an offline player gets the network popup and not
// the loading toast.
void BoxRewardHandler::ShowRewardedVideo() {
    if (!engine::Network::IsReachable()) {
        NetworkAlertPopHandler::mode = NetworkAlertPopHandler::kVideoNeedsNetworkMode;
        Scene::ShowPopup(NetworkAlertPopHandler::kPopupName);
        return;
    }
    if (!TavlorServices::CanShowRewardAd()) {
        ToastBridge::showToast(kLoadingToast);
        return;
    }
    // Copied so that the callback does not depend on the box, which may be gone or hold a newer
    // count when the video ends.
    const int lines = curRemovedLineCount;
    TavlorServices::ShowRewardAd([lines] { ShowRewardPopup(lines); }, {}, kEarnedEvent);
}

void BoxRewardHandler::ShowRewardPopup(int removedLineCount) {
    if (removedLineCount == -2) return;
    CheckInClickParams params;
    params.showType = CheckInClickParams::SHOW_TYPE_1;
    params.from = CheckInClickParams::FROM_BOX_REWARD;
    params.rs = {CheckInReward(CheckInHelper::getRandomPropsReward(), 1)};
    Scene::ShowPopup(CheckInRewardHandler::kPopupName, std::move(params));
}

BoxRewardHandler* BoxRewardHandler::Find() { return engine::World::FindObjectOfType<BoxRewardHandler>(true); }

BoxRewardHandler* BoxRewardHandler::Instance() {
    if (BoxRewardHandler* box = Find()) return box;
    engine::SceneObject* scene = engine::World::Find(PlaySceneHandler::kSceneName, true);
    if (!scene) {
        engine::Log::Warning("BoxRewardHandler: no play scene for the reward box");
        return nullptr;
    }
    return BoxRewardLayout::Build(*scene);
}

void BoxRewardHandler::Show(int removedLineCount) {
    BoxRewardHandler* box = Instance();
    if (box) engine::Routines::Start(box, box->showFloating(removedLineCount));
}

void BoxRewardHandler::Close() {
    // Uses Find and not Instance, so closing does not build a box just to hide it.
    if (BoxRewardHandler* box = Find()) box->closeFloating(false);
}

}  // namespace Vantrel
